#pragma once
// The Equip tab's three grids: the owned equipment that is not worn
// (sortable by grade, type or level, a device preference), the chips and the
// common merge materials. Each walks the player's own list, not a copy.

#include "Script/Equip/UIEquipListBase.h"
#include "Script/Equip/UIEquipListItem.h"
#include "Script/Info/PlayerGameInfo.h"

namespace eng {
class TextLabel;
}

class UIEquipListEquip : public UIEquipListBase {
public:
    const EquipSlotMap* m_dicEquipedItemEquipInfo = nullptr;
    PlayerGameInfo::List<ItemEquipInfo>* m_listItemEquipInfo = nullptr;
    eng::Ref<eng::TextLabel> m_textSort;
    EquipSortType m_eEquipSortType = EquipSortType::EST_Grade;
    std::function<void()> EventUpdateUI;
    UIEquipListItem::EquipEvent EventEquipItem;

    void SetEvent(std::function<void()> evtUpdateUI, UIEquipListItem::EquipEvent evtEquipItem);
    void SetInfo(eng::UIRect* viewport) override;
    void OnUpdateUI() override { SetInfo(m_rectScroll.Get()); }
    void OnLanguageChange() override;
    void SortList() override;
    void UpdateDragList(int32_t& slot, int32_t start, float& x, float& y) override;
    int32_t GetDataCount() const override;
    void OnClickSort();

    // Sorts by the kind; the label key of the kind, or null for a kind that sorts nothing.
    static const char* SortList(PlayerGameInfo::List<ItemEquipInfo>& list, EquipSortType type);
    static EquipSortType NextSortType(EquipSortType type);
};

class UIEquipLIstChip : public UIEquipListBase {
public:
    PlayerGameInfo::List<ItemChipInfo>* m_listItemChipInfo = nullptr;
    UIEquipListItem::DescriptionEvent EventOpenItemDescription;

    void SetEvent(UIEquipListItem::DescriptionEvent evt) { EventOpenItemDescription = std::move(evt); }
    void SetInfo(eng::UIRect* viewport) override;
    void OnUpdateUI() override { SetInfo(m_rectScroll.Get()); }
    void SortList() override;
    void UpdateDragList(int32_t& slot, int32_t start, float& x, float& y) override;
    int32_t GetDataCount() const override;
};

class UIEquipListMaterial : public UIEquipListBase {
public:
    PlayerGameInfo::List<ItemMaterialInfo>* m_listItemMaterialInfo = nullptr;
    UIEquipListItem::DescriptionEvent EventOpenItemDescription;

    UIEquipListMaterial() { m_fExtraHeight = 70; }
    void SetEvent(UIEquipListItem::DescriptionEvent evt) { EventOpenItemDescription = std::move(evt); }
    void SetInfo(eng::UIRect* viewport) override;
    void OnUpdateUI() override { SetInfo(m_rectScroll.Get()); }
    void SortList() override;
    void UpdateDragList(int32_t& slot, int32_t start, float& x, float& y) override;
    int32_t GetDataCount() const override;
};
