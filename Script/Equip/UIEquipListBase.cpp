/*
 * Lays a long list out on a grid using a small pool of slots that move as the player scrolls.
 * SetInfo sorts the data, sizes the block, fixes the slot limit and forces a first refill.
 * OnDragValueChanged turns a scroll position into the first data index and lets the subclass's
 * UpdateDragList fill slots through PlaceSlot. Slots are identified by m_nIndex, and those not
 * needed are hidden rather than destroyed.
 */
#include "Script/Equip/UIEquipListBase.h"

#include <cmath>
#include <cstdlib>

#include "Script/Equip/UIEquipListItem.h"
#include "framework/core/Tamrel.h"

int32_t UIEquipListBase::ShowFullCount(int32_t count, int32_t columns, float viewportHeight, int32_t itemHeight,
                                       int32_t offsetRow) {
    // With a viewport of 700, an item height of 170, 4 columns and 1 spare row, this gives 4 rows,
    // then 4 x (4 + 2) = 24 slots, or 10 if there are only 10 items.
    const int32_t rows = itemHeight > 0 ? static_cast<int32_t>(std::trunc(viewportHeight)) / itemHeight : 0;
    return std::min(count, columns * (rows + 2 * offsetRow));
}

float UIEquipListBase::BlockHeight(float margin, int32_t count, int32_t columns, int32_t itemHeight) {
    // Rounds up, so a part-filled row counts: 9 items in 4 columns give (9 + 3) / 4 = 3 rows.
    const int32_t rows = columns > 0 ? (count + columns - 1) / columns : 0;
    return std::fabs(margin) + static_cast<float>((rows - 1) * itemHeight) + static_cast<float>(itemHeight) / 2.0f;
}

int32_t UIEquipListBase::DragStart(float scrollY, float blockY, int32_t offsetRow, int32_t itemHeight, int32_t columns,
                                   int32_t& row) {
    // The spare rows above are taken off first. A sum of 600 with 1 spare row of 170 leaves 430,
    // so row is 2 and, with 4 columns, the start is 8.
    const int32_t d = static_cast<int32_t>(std::trunc(scrollY + blockY)) - offsetRow * itemHeight;
    row = d <= 0 || itemHeight <= 0 ? 0 : d / itemHeight;
    return row * columns;
}

bool UIEquipListBase::NeedsRefill(bool force, int32_t start, int32_t current, int32_t columns, int32_t offsetRow) {
    // Reaching the top refills even on a small move. With 2 spare rows of 4 columns, going from 4
    // to 0 is below the limit of 8 but still counts.
    return force || (start == 0 && current != 0) || std::abs(current - start) >= columns * offsetRow;
}

void UIEquipListBase::SetInfo(eng::UIRect* viewport) {
    m_rectScroll = viewport;
    m_nStartIndex = 0;
    if (!viewport) return;
    SortList();
    CalRectSize();
    // Must be set before the refill below, since the subclasses stop filling at this limit.
    // Scrolling does not recompute it.
    m_nShowFullCount =
        ShowFullCount(GetDataCount(), m_nHorizontalCount, viewport->size().y, m_nItemHeight, m_nOffsetRow);
    // Forced because m_nStartIndex was just set to 0, so an unforced call at the top would see no
    // change and fill nothing.
    OnDragValueChanged({0, 0}, true);
}

void UIEquipListBase::CalRectSize() {
    eng::UIRect* rect = m_rectTran.Get();
    if (!rect) return;
    const float margin = m_Grid.Get() ? m_Grid->anchoredPosition().y : 0.0f;
    const float height = BlockHeight(margin, GetDataCount(), m_nHorizontalCount, m_nItemHeight) + m_fExtraHeight;
    rect->SetSize({Tamrel::GetResolutionScreen().x, height});
}

void UIEquipListBase::OnDragValueChanged(eng::Vector2 position, bool force) {
    const float blockY = m_rectTran.Get() ? m_rectTran->anchoredPosition().y : 0.0f;
    int32_t row = 0;
    const int32_t start = DragStart(position.y, blockY, m_nOffsetRow, m_nItemHeight, m_nHorizontalCount, row);
    if (!NeedsRefill(force, start, m_nStartIndex, m_nHorizontalCount, m_nOffsetRow)) return;
    m_nStartIndex = start;
    int32_t slot = 0;
    float x = 0;
    float y = -static_cast<float>(row * m_nItemHeight);
    // slot comes back as the number of slots filled, so any slot with that index or higher is left
    // over from a fuller refill and is hidden.
    UpdateDragList(slot, start, x, y);
    for (const auto& item : m_listUIEquipListItem)
        if (UIEquipListItem* i = item.Get(); i && i->m_nIndex >= slot) i->sceneObject()->SetActive(false);
}

UIEquipListItem* UIEquipListBase::PlaceSlot(int32_t slot, float& x, float& y) {
    UIEquipListItem* item = GetUIItem(slot);
    if (!item) {
        if (!m_slotTemplate || !m_Grid.Get()) return nullptr;
        item = m_slotTemplate(*m_Grid->sceneObject());
        if (!item) return nullptr;
        // Set once at creation. GetUIItem finds the slot by this number on later refills, whatever
        // item it shows then.
        item->m_nIndex = slot;
        m_listUIEquipListItem.emplace_back(item);
    }
    item->sceneObject()->SetActive(true);
    if (eng::UIRect* rect = eng::UIRect::Of(item->sceneObject())) rect->SetAnchoredPosition({x, y});
    x += static_cast<float>(m_nItemWidth);
    // With a width of 150 and 4 columns, x runs 0, 150, 300, 450. On reaching 600 it returns to 0
    // and y drops by one item height.
    if (x >= static_cast<float>(m_nItemWidth * m_nHorizontalCount)) {
        x = 0;
        y -= static_cast<float>(m_nItemHeight);
    }
    return item;
}

UIEquipListItem* UIEquipListBase::GetUIItem(int32_t slot) const {
    for (const auto& item : m_listUIEquipListItem)
        if (UIEquipListItem* i = item.Get(); i && i->m_nIndex == slot) return i;
    return nullptr;
}

int32_t UIEquipListBase::GetShownSlotCount() const {
    int32_t shown = 0;
    for (const auto& item : m_listUIEquipListItem)
        if (UIEquipListItem* i = item.Get(); i && i->sceneObject()->activeSelf()) ++shown;
    return shown;
}
