/*
 * Shows the player's equipment and materials as one scrolling grid in which a stack of materials
 * takes one entry per unit. SetInfo takes the lists from the player, SortList orders them, and
 * Rebuild turns them into index tables that EntryAt reads to find the item behind a grid position.
 * Those tables point into the sorted lists, so any new order or filter needs a Rebuild before the
 * grid is drawn. Choosing a main item changes the sorting, the filter, the order of the groups and
 * the locks.
 */
#include "Script/Equip/UIEquipMergeList.h"

#include <algorithm>

#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/EquipMergeRule.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/ItemInfo.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::EquipGrade;
using tamrelData::CommDefine::EquipType;
using tamrelData::CommDefine::ItemType;

// ---- entry ----

void UIEquipMergeListItem::SetLocalize() {
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Equip"));
}

// The parts are switched off or set anew first, so a slot that showed another item keeps nothing
// of it.
void UIEquipMergeListItem::SetInfo(int order, std::shared_ptr<ItemInfo> item, bool mergeable, bool locked,
                                   bool selected) {
    m_nItemOrderNum = order;
    m_bLock = locked;
    m_bSelected = selected;
    m_ItemInfo = std::move(item);
    IUITools::SetActive(m_UIItemEquip, false);
    IUITools::SetActive(m_UIItemMaterial, false);
    IUITools::SetActive(m_objEquipedLabel, false);
    IUITools::SetActive(m_objNoti, mergeable);
    IUITools::SetActive(m_objLock, locked);
    IUITools::SetActive(m_objChcek, selected);
    for (const auto& block : m_arrBlockImage) IUITools::SetActive(block, false);
    // Ignores an index the layout has no image for.
    auto block = [&](size_t i, bool on) {
        if (i < m_arrBlockImage.size()) IUITools::SetActive(m_arrBlockImage[i], on);
    };
    if (!m_ItemInfo) return;
    if (m_ItemInfo->GetItemType() == ItemType::IT_Equip) {
        IUITools::SetActive(m_UIItemEquip, true);
        if (UIItemEquip* tile = m_UIItemEquip.Get()) tile->SetInfo(m_ItemInfo);
        IUITools::SetActive(m_objEquipedLabel, m_ItemInfo->IsEquiped());
        // Equipment has two dimming images, one for grades drawn with a grade line and one for the
        // rest; just one of them is shown.
        if (locked || selected) {
            const auto* equip = dynamic_cast<const ItemEquipInfo*>(m_ItemInfo.get());
            const bool line = equip && UIFunction::IsExistGradeLine(static_cast<int>(equip->GetEquipGrade()));
            block(0, !line);
            block(1, line);
        }
        return;
    }
    IUITools::SetActive(m_UIItemMaterial, true);
    // The count is 1 because an entry stands for a single unit, not the stack.
    if (UIItemMaterial* tile = m_UIItemMaterial.Get()) tile->SetData(m_ItemInfo->GetItemData(), 1);
    block(0, locked || selected);
}

// Locked and selected entries ignore taps, so a unit cannot be put into two slots. The position is
// where the flight to the merge slot begins.
void UIEquipMergeListItem::OnClick() {
    if (m_bLock || m_bSelected || !m_ItemInfo || !EventSelectMergeItem) return;
    EventSelectMergeItem(GetPosition(), m_nItemOrderNum, m_ItemInfo);
}

// ---- list ----

bool UIEquipMergeList::PassesFilter(MergeListShowType filter, EquipType type) {
    if (filter == MergeListShowType::MLST_ALL) return true;
    const int f = static_cast<int>(filter);
    return f >= 1 && f <= 6 && f == static_cast<int>(type);
}

MergeListShowType UIEquipMergeList::FilterOf(EquipType type) {
    const int t = static_cast<int>(type);
    return t >= 1 && t <= 6 ? static_cast<MergeListShowType>(t) : MergeListShowType::MLST_None;
}

// False without a main item, so callers that want the general "can be merged" test have to ask
// EventIsEquipMergeable instead.
bool UIEquipMergeList::IsMergeableWithMainMergeEquip(const ItemInfo* candidate) const {
    if (!m_itemEquipInfoMainMerge || !candidate || !candidate->GetItemData()) return false;
    const qlData::rtDataItemEquip* main = m_itemEquipInfoMainMerge->GetDataItemEquip();
    const qlData::rtDataEquipMerge* rule = QLDataManager::GetDataEquipMerge(main);
    return main && rule && qlData::IsMergeSubCandidate(*rule, *main, *candidate->GetItemData());
}

// Puts usable items first, then orders by the fields below; equal items keep their previous order.
void UIEquipMergeList::SortList() {
    // What "mergeable" means depends on the stage: fitting the chosen main item once there is one,
    // and before that passing the callback's test.
    auto mergeable = [this](const ItemEquipInfo& item) {
        if (m_itemEquipInfoMainMerge) return IsMergeableWithMainMergeEquip(&item);
        return EventIsEquipMergeable && EventIsEquipMergeable(item);
    };
    std::stable_sort(m_listItemEquipInfo.begin(), m_listItemEquipInfo.end(),
                     [&](const std::shared_ptr<ItemEquipInfo>& a, const std::shared_ptr<ItemEquipInfo>& b) {
                         // Null entries go last. Two nulls compare as equal, which the sort needs
                         // for a consistent order.
                         if (!a || !b) return static_cast<bool>(a) && !b;
                         const bool ma = mergeable(*a), mb = mergeable(*b);
                         if (ma != mb) return ma;
                         // Items that can still rise in grade come before those at their maximum,
                         // even when the latter have the higher grade.
                         const bool na = !a->IsMaxGrade(), nb = !b->IsMaxGrade();
                         if (na != nb) return na;
                         if (a->GetEquipGrade() != b->GetEquipGrade()) return a->GetEquipGrade() > b->GetEquipGrade();
                         if (a->GetEquipClass() != b->GetEquipClass()) return a->GetEquipClass() > b->GetEquipClass();
                         if (a->GetEquipType() != b->GetEquipType()) return a->GetEquipType() < b->GetEquipType();
                         if (a->GetItemLevel() != b->GetItemLevel()) return a->GetItemLevel() > b->GetItemLevel();
                         return a->GetItemIndex() < b->GetItemIndex();
                     });
    std::stable_sort(m_listItemMaterialInfo.begin(), m_listItemMaterialInfo.end(),
                     [&](const std::shared_ptr<ItemMaterialInfo>& a, const std::shared_ptr<ItemMaterialInfo>& b) {
                         if (!a || !b) return static_cast<bool>(a) && !b;
                         // Before a main item is chosen no material fits anything, so the test is
                         // left out and grade and type decide.
                         if (m_itemEquipInfoMainMerge) {
                             const bool ma = IsMergeableWithMainMergeEquip(a.get());
                             const bool mb = IsMergeableWithMainMergeEquip(b.get());
                             if (ma != mb) return ma;
                         }
                         if (a->GetEquipGrade() != b->GetEquipGrade()) return a->GetEquipGrade() > b->GetEquipGrade();
                         return a->GetEquipType() < b->GetEquipType();
                     });
    // The sort moved the items, so the stored indices no longer fit.
    Rebuild();
}

// Without a main item the filtered equipment all goes into the lead group and the materials follow
// it. With one, the candidates lead, then come the materials, then the equipment that does not
// fit.
void UIEquipMergeList::Rebuild() {
    m_leadEquip.clear();
    m_restEquip.clear();
    m_materialUnits.clear();
    m_nMaterialUnitCount = 0;
    for (size_t i = 0; i < m_listItemEquipInfo.size(); ++i) {
        const ItemEquipInfo* item = m_listItemEquipInfo[i].get();
        if (!item || !PassesFilter(m_eSortType, item->GetEquipType())) continue;
        if (!m_itemEquipInfoMainMerge || IsMergeableWithMainMergeEquip(item))
            m_leadEquip.push_back(i);
        else
            m_restEquip.push_back(i);
    }
    for (size_t i = 0; i < m_listItemMaterialInfo.size(); ++i) {
        const ItemMaterialInfo* material = m_listItemMaterialInfo[i].get();
        if (!material || !PassesFilter(m_eSortType, material->GetEquipType())) continue;
        // Empty stacks are left out and negative counts are taken as zero, so the running totals
        // rise with each stored stack.
        const int64_t units = std::max<int64_t>(material->GetItemCount(), 0);
        if (units == 0) continue;
        m_nMaterialUnitCount += units;
        m_materialUnits.emplace_back(i, m_nMaterialUnitCount);
    }
}

// Summed in 64 bits and capped at the largest int, since big material stacks could exceed it.
int UIEquipMergeList::GetDataCount() {
    const int64_t count = static_cast<int64_t>(m_leadEquip.size() + m_restEquip.size()) + m_nMaterialUnitCount;
    return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

// Walks the three groups in display order, taking off each group's size before trying the next. An
// index outside them gives an empty entry.
UIEquipMergeList::Entry UIEquipMergeList::EntryAt(int displayIndex) const {
    if (displayIndex < 0) return {};
    auto i = static_cast<int64_t>(displayIndex);
    const auto lead = static_cast<int64_t>(m_leadEquip.size());
    if (i < lead) return {m_listItemEquipInfo[m_leadEquip[static_cast<size_t>(i)]], 0, false};
    i -= lead;
    if (i < m_nMaterialUnitCount) {
        // The stack whose running unit total first passes i.
        const auto it = std::upper_bound(m_materialUnits.begin(), m_materialUnits.end(), i,
                                         [](int64_t v, const std::pair<size_t, int64_t>& p) { return v < p.second; });
        const auto& material = m_listItemMaterialInfo[it->first];
        // Reads the stack's count again, so it must still be the count Rebuild used.
        const int64_t before = it->second - std::max<int64_t>(material->GetItemCount(), 0);
        return {material, static_cast<int>(i - before), true};
    }
    i -= m_nMaterialUnitCount;
    if (i < static_cast<int64_t>(m_restEquip.size()))
        return {m_listItemEquipInfo[m_restEquip[static_cast<size_t>(i)]], 0, false};
    return {};
}

bool UIEquipMergeList::IsSelected(const Entry& entry) const {
    return entry.item && EventCheckSelectedMergeItem && EventCheckSelectedMergeItem(entry.order, *entry.item);
}

// An empty entry is locked. When the slots are full, whatever is not selected is locked as well.
bool UIEquipMergeList::IsLocked(const Entry& entry) const {
    if (!entry.item) return true;
    const bool selected = IsSelected(entry);
    if (m_bAllItemSelected && !selected) return true;
    // Materials can only be subs, so they stay locked until a main item is set.
    if (entry.material) return !(m_itemEquipInfoMainMerge && IsMergeableWithMainMergeEquip(entry.item.get()));
    if (m_itemEquipInfoMainMerge) return !IsMergeableWithMainMergeEquip(entry.item.get());
    const auto* equip = dynamic_cast<const ItemEquipInfo*>(entry.item.get());
    // With no main item yet, only Legend equipment is locked.
    return equip && equip->GetEquipGrade() == EquipGrade::EG_Legend;
}

// Passes the tap callback on to the new slot, which is why it must be set before the grid is
// filled.
UIListItemBase* UIEquipMergeList::CreateItem(int index, float& x, float& y) {
    UIListItemBase* made = UIListBase::CreateItem(index, x, y);
    if (auto* slot = dynamic_cast<UIEquipMergeListItem*>(made)) slot->EventSelectMergeItem = EventSelectMergeItem;
    return made;
}

// Fills slots from startIndex on until the data ends, the visible slots are used up or no fitting
// slot is given. The counter belongs to the caller and goes on from its value.
void UIEquipMergeList::UpdateDragList(int& counter, int startIndex, float& x, float& y) {
    const int count = GetDataCount();
    for (int i = std::max(startIndex, 0); i < count && counter < GetShowFullCount(); ++i) {
        bool made = false;
        UIListItemBase* slot = TakeSlot(counter, x, y, made);
        auto* entrySlot = dynamic_cast<UIEquipMergeListItem*>(slot);
        if (!entrySlot) break;
        entrySlot->SetDataIndex(i);
        const Entry entry = EntryAt(i);
        const auto* equip = entry.material ? nullptr : dynamic_cast<const ItemEquipInfo*>(entry.item.get());
        // The mergeable mark only helps in choosing a main item, so it disappears once there is
        // one.
        const bool mark = equip && !m_itemEquipInfoMainMerge && EventIsEquipMergeable && EventIsEquipMergeable(*equip);
        entrySlot->SetInfo(entry.order, entry.item, mark, IsLocked(entry), IsSelected(entry));
        ++counter;
    }
}

// Replaces the size set by the base class. For 11 entries in 5 columns there are 2 whole rows and
// one part row, so the height is 3 item heights plus 15. At least one column is assumed, which
// avoids a division by zero.
void UIEquipMergeList::CalRectScroll() {
    UIListBase::CalRectScroll();
    eng::UIRect* content = m_Rect.Get();
    if (!content) return;
    const int count = GetDataCount();
    const int columns = std::max(m_nHorizontalCount, 1);
    const int fullRows = count / columns;  // whole rows; a part row adds one below
    float height = static_cast<float>(fullRows) * static_cast<float>(m_nItemHeight);
    if (count % columns > 0) height += static_cast<float>(m_nItemHeight);
    content->SetSize({Tamrel::GetResolutionScreenWidth(), height + 15});
}

// For changes that alter the number or order of entries: sizes are worked out first, then the grid
// goes back to the top and is redrawn.
void UIEquipMergeList::Refill() {
    CalScrollSize();
    CalRectScroll();
    SetRectPosition(0, 0);
    OnRefreshList();
}

// Forgets the main item before sorting, since the order depends on it. The lists are emptied
// first, so without a player the grid is empty.
void UIEquipMergeList::SetInfo(MergeListShowType filter) {
    m_itemEquipInfoMainMerge.reset();
    m_bAllItemSelected = false;
    m_listItemEquipInfo.clear();
    m_listItemMaterialInfo.clear();
    if (const PlayerGameInfo* player = PlayerGameInfo::Instance()) {
        m_listItemEquipInfo = player->GetItemEquipInfoList();
        m_listItemMaterialInfo = player->GetItemMaterialInfoList();
    }
    m_eSortType = filter;
    SortList();
    Refill();
}

// Narrows the list to the main item's type. The filter is set before SortList, because the Rebuild
// at its end uses it.
void UIEquipMergeList::OnSelectedMainMergeEquipItem(std::shared_ptr<ItemEquipInfo> main) {
    m_itemEquipInfoMainMerge = std::move(main);
    m_eSortType =
        m_itemEquipInfoMainMerge ? FilterOf(m_itemEquipInfoMainMerge->GetEquipType()) : MergeListShowType::MLST_None;
    SortList();
    Refill();
}

// Only the locks change here, so the entries are redrawn without a Rebuild and without scrolling
// back to the top.
void UIEquipMergeList::OnAllMergeItemSelected(bool all) {
    m_bAllItemSelected = all;
    OnRefreshList();
}

// The sort order does not depend on the filter, so rebuilding the index tables is enough.
void UIEquipMergeList::OnChangeShowMergeList(MergeListShowType filter) {
    m_eSortType = filter;
    Rebuild();
    Refill();
}
