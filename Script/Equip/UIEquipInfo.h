#pragma once
// The popup that describes one equipment template: grade frame, name, level
// range, base ability, description, what each grade of its grade group adds,
// and the bonuses of its set for 2, 4 and 6 pieces worn. The owned-item
// popup (127) derives it.

#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "framework/ui/UIPopup.h"
#include "platform/Object.h"

class UIItemEquip;
namespace eng {
class Image;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItemEquip;
class rtDataSetItemSkill;
}  // namespace qlData

class UIEquipItemSkillListItem : public eng::Component {
public:
    tamrelData::CommDefine::EquipGrade m_eEquipGrade{};
    eng::Ref<eng::Image> m_imgSkillActive;
    eng::Ref<eng::Image> m_imgSkillInactive;
    eng::Ref<eng::TextLabel> m_textSkillDescription;

    void SetInfo(const qlData::rtDataItemEquip* row, bool active);
};

class UIEquipSetItemSkillListItem : public eng::Component {
public:
    int32_t m_nSetItemCount = 0;
    eng::Ref<eng::SceneObject> m_objSkillActive;
    eng::Ref<eng::SceneObject> m_objSkillInactive;
    eng::Ref<eng::TextLabel> m_textSkillDescription;

    void SetInfo(const qlData::rtDataSetItemSkill* row, bool active);
    static std::string GetEquipActiveOptionDescription(const qlData::rtDataSetItemSkill* row);
};

class UIEquipSetItemSkillInfo : public eng::Component {
public:
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjEquipedEquipItem;
    eng::Ref<eng::TextLabel> m_textEquipedEquipItemNameAndCount;
    std::vector<eng::Ref<UIEquipSetItemSkillListItem>> m_arrUIEquipSetItemSkillItem;

    void SetInfo(const std::vector<const qlData::rtDataSetItemSkill*>& list);
};

class UIEquipInfo : public UIPopup {
public:
    const qlData::rtDataItemEquip* m_dataItemEquip = nullptr;
    eng::Ref<eng::Image> m_arrTopFrame;
    eng::Ref<eng::TextLabel> m_textEquipGrade;
    eng::Ref<eng::TextLabel> m_textEquipName;
    eng::Ref<eng::UIRect> m_rectTranFrame;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<eng::TextLabel> m_textEquipLevel;
    eng::Ref<eng::Image> m_imgEquipStatusTypeIcon;
    eng::Ref<eng::TextLabel> m_textEquipStatusValue;
    eng::Ref<eng::TextLabel> m_textEquipDescription;
    std::vector<eng::Ref<UIEquipItemSkillListItem>> m_arrEquipSkillListItem;
    eng::Ref<UIEquipSetItemSkillInfo> m_UIEquipSetItemSkillInfo;

    virtual float GetFrameHeight() = 0;
    virtual void SetInfo(const qlData::rtDataItemEquip* row);
    virtual float GetSetItemSkillFrameHeight() { return 240; }

    // The text of a grade option, per kind of option, skill and buff; "-" for none.
    static std::string GetEquipActiveOptionDescription(const qlData::rtDataItemEquip* row);
};
