/*
 * Connects the player's equipment, chips and materials to the scrolling grid. Each SetInfo keeps a
 * pointer to a list owned by PlayerGameInfo, and the base class then calls back for sorting,
 * counting and filling. Sorting therefore reorders the player's list in place, not a copy.
 * Equipped items are left out of the equipment grid, and chips or materials with no count are left
 * out of theirs.
 */
#include "Script/Equip/UIEquipLists.h"

#include <algorithm>
#include <tuple>

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "framework/ui/IUITools.h"

namespace {

PlayerGameInfo* Player() { return PlayerGameInfo::Instance(); }

// Turns enum values into integers so that the sort keys can be negated.
int32_t Num(auto value) { return static_cast<int32_t>(value); }

// Items that hold a count: the grid shows those above 0, yet every entry keeps its list position.
template <class T>
void FillCounted(UIEquipListBase& grid, std::vector<std::shared_ptr<T>>* list, int32_t& slot, int32_t start, float& x,
                 float& y, const UIEquipListItem::DescriptionEvent& evt,
                 const std::function<UIEquipListItem*(int32_t, float&, float&)>& place) {
    // With no list, slot stays as it was, and the base class hides every slot from there on.
    if (!list) return;
    for (size_t i = 0; i < list->size() && slot < grid.m_nShowFullCount; ++i) {
        const auto& item = (*list)[i];
        if (static_cast<int32_t>(i) < start || !item || item->GetItemCount() <= 0) continue;
        UIEquipListItem* tile = place(slot, x, y);
        if (!tile) return;
        // Slots are reused, so the event is set only while it is missing, not on every refill.
        if (!tile->EventOpenItemDescription) tile->SetEvent(nullptr, nullptr, evt);
        tile->SetInfo(item);
        ++slot;
    }
}

// Uses the same test as FillCounted, so null entries and items with a count of 0 add nothing to
// the grid's height or slot limit.
template <class T>
int32_t CountHeld(const std::vector<std::shared_ptr<T>>* list) {
    if (!list) return 0;
    return static_cast<int32_t>(
        std::count_if(list->begin(), list->end(), [](const auto& item) { return item && item->GetItemCount() > 0; }));
}

}  // namespace

// ---- equipment ----

void UIEquipListEquip::SetEvent(std::function<void()> evtUpdateUI, UIEquipListItem::EquipEvent evtEquipItem) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventEquipItem = std::move(evtEquipItem);
}

void UIEquipListEquip::SetInfo(eng::UIRect* viewport) {
    PlayerGameInfo* player = Player();
    m_listItemEquipInfo = player ? &player->GetItemEquipInfoListForSort() : nullptr;
    m_eEquipSortType = player ? player->GetMyEquipSortType() : EquipSortType::EST_Grade;
    // Without player data the base setup is skipped, so no sorting, sizing or refill takes place.
    if (m_listItemEquipInfo) UIEquipListBase::SetInfo(viewport);
}

int32_t UIEquipListEquip::GetDataCount() const {
    if (!m_listItemEquipInfo) return 0;
    const int32_t equipped = m_dicEquipedItemEquipInfo ? static_cast<int32_t>(m_dicEquipedItemEquipInfo->size()) : 0;
    // Equipped items are not shown here, so 12 items with 5 equipped give 7. The result is kept
    // from going below 0.
    return std::max(0, static_cast<int32_t>(m_listItemEquipInfo->size()) - equipped);
}

void UIEquipListEquip::UpdateDragList(int32_t& slot, int32_t start, float& x, float& y) {
    if (!m_listItemEquipInfo) return;
    int32_t shownIndex = 0;
    for (const auto& item : *m_listItemEquipInfo) {
        if (slot >= m_nShowFullCount) return;
        if (!item || item->IsEquiped()) continue;
        // Only unequipped items advance shownIndex, which keeps it in step with GetDataCount. A
        // start of 4 skips the first four unequipped items, however many equipped ones lie between
        // them.
        if (shownIndex++ < start) continue;
        // Has to be checked before PlaceSlot, which creates the missing slot. Only a new slot
        // needs its callbacks set.
        const bool fresh = GetUIItem(slot) == nullptr;
        UIEquipListItem* tile = PlaceSlot(slot, x, y);
        if (!tile) return;
        if (fresh) tile->SetEvent(EventUpdateUI, EventEquipItem, nullptr);
        tile->SetInfo(item);
        // Comes after SetInfo because the slot ignores this call while its equipment tile is
        // hidden.
        tile->OnEquipNoti(m_dicEquipedItemEquipInfo);
        ++slot;
    }
}

// Sorts the list in place and returns the key of the label for that order, or null for an unknown
// type.
const char* UIEquipListEquip::SortList(PlayerGameInfo::List<ItemEquipInfo>& list, EquipSortType type) {
    // Each key tuple is compared in order; descending keys are negated.
    auto keys = [type](const ItemEquipInfo& e) {
        const int32_t grade = Num(e.GetEquipGrade()), cls = Num(e.GetEquipClass()), kind = Num(e.GetEquipType());
        const int32_t level = e.GetItemLevel(), index = e.GetItemIndex();
        // Every branch must return the same tuple type, five integers, or the lambda will not
        // compile. By grade, an item of grade 3 gives -3 and so comes before grade 2 with -2, and
        // class is compared only when the grades are equal.
        switch (type) {
            case EquipSortType::EST_Type: return std::make_tuple(kind, -cls, -grade, -level, index);
            case EquipSortType::EST_Level: return std::make_tuple(-level, -cls, -grade, kind, index);
            default: return std::make_tuple(-grade, -cls, kind, -level, index);
        }
    };
    const char* label = nullptr;
    switch (type) {
        case EquipSortType::EST_Grade: label = "$strKey_Equip_GradeSort"; break;
        case EquipSortType::EST_Type: label = "$strKey_Equip_TypeSort"; break;
        case EquipSortType::EST_Level: label = "$strKey_Equip_LevelSort"; break;
        // Returns before the sort, so an unknown type leaves the list order untouched.
        default: return nullptr;
    }
    std::sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        // Puts null entries last. Two nulls compare as equal, which std::sort needs for a
        // consistent order.
        if (!a || !b) return static_cast<bool>(a) && !b;
        return keys(*a) < keys(*b);
    });
    return label;
}

EquipSortType UIEquipListEquip::NextSortType(EquipSortType type) {
    // Steps through the values 0, 1, 2 and back to 0, so a new sort type needs the 3 raised as
    // well.
    return static_cast<EquipSortType>((static_cast<int32_t>(type) + 1) % 3);
}

void UIEquipListEquip::SortList() {
    if (!m_listItemEquipInfo) return;
    if (const char* label = SortList(*m_listItemEquipInfo, m_eEquipSortType))
        IUITools::SetLabelText(m_textSort, TamrelDataManager::ToLocalize(label));
}

void UIEquipListEquip::OnClickSort() {
    m_eEquipSortType = NextSortType(m_eEquipSortType);
    // Stored with the player because SetInfo reads the sort type back from there the next time the
    // grid is set up.
    if (PlayerGameInfo* player = Player()) player->SetMyEquipSortType(m_eEquipSortType);
    SortList();
    // SortList only reorders the data and renews the label. The slots are not refilled in this
    // method, so the callback is told after the new order is in place.
    if (EventUpdateUI) EventUpdateUI();
}

void UIEquipListEquip::OnLanguageChange() {
    // Setting each slot's own item again redraws its tile, and SortList afterwards fetches the
    // sort label in the new language.
    for (const auto& item : m_listUIEquipListItem)
        if (UIEquipListItem* i = item.Get()) i->SetInfo(i->m_ItemInfo);
    SortList();
}

// ---- chips ----

void UIEquipLIstChip::SetInfo(eng::UIRect* viewport) {
    PlayerGameInfo* player = Player();
    m_listItemChipInfo = player ? &player->GetItemChipInfoListForSort() : nullptr;
    if (m_listItemChipInfo) UIEquipListBase::SetInfo(viewport);
}

void UIEquipLIstChip::SortList() {
    if (!m_listItemChipInfo) return;
    // Only the type is compared, and std::sort is not stable, so chips of the same type may end up
    // in any order.
    std::sort(m_listItemChipInfo->begin(), m_listItemChipInfo->end(), [](const auto& a, const auto& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;
        return Num(a->GetEquipType()) < Num(b->GetEquipType());
    });
}

int32_t UIEquipLIstChip::GetDataCount() const { return CountHeld(m_listItemChipInfo); }

void UIEquipLIstChip::UpdateDragList(int32_t& slot, int32_t start, float& x, float& y) {
    // PlaceSlot is protected, so the free function FillCounted cannot call it and is given this
    // lambda instead.
    FillCounted(*this, m_listItemChipInfo, slot, start, x, y, EventOpenItemDescription,
                [this](int32_t n, float& px, float& py) { return PlaceSlot(n, px, py); });
}

// ---- materials ----

void UIEquipListMaterial::SetInfo(eng::UIRect* viewport) {
    PlayerGameInfo* player = Player();
    m_listItemMaterialInfo = player ? &player->GetItemMaterialInfoListForSort() : nullptr;
    if (m_listItemMaterialInfo) UIEquipListBase::SetInfo(viewport);
}

void UIEquipListMaterial::SortList() {
    if (!m_listItemMaterialInfo) return;
    std::sort(m_listItemMaterialInfo->begin(), m_listItemMaterialInfo->end(), [](const auto& a, const auto& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;
        // Higher grades come first because the grade is negated, and within one grade the type
        // rises. Grade 3 type 2 gives (-3, 2), which sorts before grade 2 type 1 with (-2, 1).
        return std::make_tuple(-Num(a->GetEquipGrade()), Num(a->GetEquipType())) <
               std::make_tuple(-Num(b->GetEquipGrade()), Num(b->GetEquipType()));
    });
}

int32_t UIEquipListMaterial::GetDataCount() const { return CountHeld(m_listItemMaterialInfo); }

void UIEquipListMaterial::UpdateDragList(int32_t& slot, int32_t start, float& x, float& y) {
    // x, y and slot are passed by reference all the way through, so the base class sees how many
    // slots were filled.
    FillCounted(*this, m_listItemMaterialInfo, slot, start, x, y, EventOpenItemDescription,
                [this](int32_t n, float& px, float& py) { return PlaceSlot(n, px, py); });
}
