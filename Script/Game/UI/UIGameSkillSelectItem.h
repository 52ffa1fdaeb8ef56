#pragma once
// One skill card of an offer: name, description, icon, level box, the new,
// recommend and selected markers, its open and close animations, and the
// click that hands the card to its popup.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/iObject.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace qlData {
class rtDataSkillPlayer;
}

class UIGameSkillSelectItem : public iObject {
public:
    static constexpr const char* kCloseClip = "SkillSelect_Item_Close";

    const qlData::rtDataSkillPlayer* m_dataSkillPlayer = nullptr;
    eng::Ref<eng::Animation> m_ani;
    eng::Ref<eng::TextLabel> m_textSkillName;
    eng::Ref<eng::SceneObject> m_objNew;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjRecommend;
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjSkillSelect;
    eng::Ref<eng::Image> m_imgSkillIcon;
    eng::Ref<eng::SceneObject> m_objSkillLevel;
    eng::Ref<eng::TextLabel> m_textSkillLevel;
    eng::Ref<eng::TextLabel> m_textSkillDescription;
    std::function<void(UIGameSkillSelectItem*)> EventClickSkillSelectItem;

    virtual void SetInfo(const qlData::rtDataSkillPlayer* row);
    // Room for the longest name and description an offer can show.
    void ReserveTexts(size_t nameLength, size_t descriptionLength);
    // With a click callback: the select sound, then the callback with this card.
    virtual void OnClickSelect();

    void SetEvent(std::function<void(UIGameSkillSelectItem*)> click) { EventClickSkillSelectItem = std::move(click); }
    void OnSelected(bool selected);
    void OnRecommend(bool recommend);
    void OnOpenEffect();
    void OnCloseEffect();
    bool IsAniPlaying() const;
    const qlData::rtDataSkillPlayer* GetDataPlayerSkill() const { return m_dataSkillPlayer; }

private:
    std::string m_strText;  // the builder of the card's texts
};
