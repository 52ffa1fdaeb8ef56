#pragma once
// The lobby's Equip tab: one scroll holding the worn plane, the equipped
// slots with the totals, and three grids (equipment not worn, chips,
// materials). It owns the merge-possibility index behind the tab's red dots
// and the merge button's dot, and sends the equip request.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Script/Equip/UIEquipListItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UIMenuWindow.h"

class UIMyEquipInfo;
class UIEquipContent;
class UIEquipListEquip;
class UIEquipLIstChip;
class UIEquipListMaterial;
namespace eng {
class Image;
class ScrollView;
}  // namespace eng

class UIEquip : public UIMenuWindow {
public:
    using EquipGrade = tamrelData::CommDefine::EquipGrade;
    using MergeIndex = std::unordered_map<int32_t, bool>;

    eng::Ref<eng::UIRect> m_Scroll;
    eng::Ref<eng::UIRect> m_Rect;
    eng::Ref<eng::UIRect> m_Grid;
    eng::Ref<eng::UIRect> m_rectMyFlight;
    eng::Ref<eng::TextLabel> m_textMyFlight;
    eng::Ref<UIMyEquipInfo> m_UIMyEquipInfo;
    eng::Ref<UIEquipListEquip> m_UIListEquip;
    eng::Ref<UIEquipLIstChip> m_UIListChip;
    eng::Ref<UIEquipListMaterial> m_UIListMaterial;
    std::vector<eng::Ref<UIEquipContent>> m_arrUIEquipContent;
    eng::Ref<eng::Image> m_imgMergeNoti;
    MergeIndex m_dicMergePossibilityIndex;
    bool m_bLevelUpAble = false;
    std::function<void()> EventUpdateUI;

    UIEquip() { m_eUnderMenuType = UnderMenuType::UMT_Equip; }

    void SetLocalize() override;
    bool IsNotiNormal() override { return IsExistMergeableEquip(EquipGrade::EG_Epic3); }
    bool IsNotiLevelup() override { return m_bLevelUpAble; }
    bool IsNotiEquip() override;
    void OnLanguageChange() override;
    void SetActive(bool bActive) override;

    void SetEvent(std::function<void()> evtUpdateUI);
    void SetInfo();
    void OnUpdateUI();
    void OnDragValueChanged(eng::Vector2 value);
    void OnClickOpenEquipMerge();
    void OnEquipItem(const std::shared_ptr<ItemEquipInfo>& item);
    void OnOpenItemDescription(const qlData::rtDataItem* row, const eng::Vector3& position);
    bool IsEquipMergeable(const ItemEquipInfo* item) const;
    bool IsExistMergeableEquip(EquipGrade grade) const;
    UIEquipListItem* GetUIEquipItemForTutorial() const;

    // Keyed by template index: the first copy in list order decides for every
    // copy. Equipped items count as sub candidates; under the no-set rule the
    // owned count of the rule's material is added; a sub count of 0 never merges.
    // Some item of grade <= `grade` is mergeable by the index.
    static bool ExistMergeable(const PlayerGameInfo::List<ItemEquipInfo>& list, const MergeIndex& index,
                               EquipGrade grade);
    static MergeIndex BuildMergePossibilityIndex(const PlayerGameInfo::List<ItemEquipInfo>& list,
                                                 const std::function<int64_t(int32_t)>& materialCount);

private:
    void InitMergePossibilityIndex();
    void UpdateMergeNoti();
    void UpdateLevelUpAble();
    void UpdateContentPosition();
    void ScrollToTop();
};
