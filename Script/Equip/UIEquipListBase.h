#pragma once
// A virtualised grid of the Equip tab: it keeps only as many slot objects as
// fit the viewport plus spare rows above and below, reuses them on every
// refill, and refills on scrolling only when the first shown row has moved by
// the spare rows (or is back at the top).

#include <functional>
#include <vector>

#include "Script/Equip/UIEquipContent.h"

class UIEquipListItem;

class UIEquipListBase : public UIEquipContent {
public:
    std::vector<eng::Ref<UIEquipListItem>> m_listUIEquipListItem;
    eng::Ref<eng::UIRect> m_Grid;
    // Makes a slot object under the grid (the template).
    std::function<UIEquipListItem*(eng::SceneObject& parent)> m_slotTemplate;
    int32_t m_nItemWidth = 150;
    int32_t m_nItemHeight = 170;
    int32_t m_nHorizontalCount = 4;
    int32_t m_nOffsetRow = 1;
    // Added to the block height (the material grid's foot).
    float m_fExtraHeight = 0;
    eng::Ref<eng::UIRect> m_rectScroll;
    int32_t m_nStartIndex = 0;
    int32_t m_nShowFullCount = 0;

    virtual void SortList() = 0;
    virtual void UpdateDragList(int32_t& slot, int32_t start, float& x, float& y) = 0;
    virtual int32_t GetDataCount() const = 0;
    virtual void OnLanguageChange() {}
    virtual void SetInfo(eng::UIRect* viewport);
    virtual void OnUpdateUI() {}
    virtual void CalRectSize();

    void OnDragValueChanged(eng::Vector2 position, bool force);
    void OnResetListView() { OnDragValueChanged({0, 0}, true); }
    UIEquipListItem* GetUIItem(int32_t slot) const;
    int32_t GetShownSlotCount() const;

    // The most slots shown at once: columns x (viewport rows + twice the spare
    // rows), never more than the data; integer division, a height of 0 is no row.
    static int32_t ShowFullCount(int32_t count, int32_t columns, float viewportHeight, int32_t itemHeight,
                                 int32_t offsetRow);
    // |margin| + (rows - 1) x item height + item height / 2.
    static float BlockHeight(float margin, int32_t count, int32_t columns, int32_t itemHeight);
    // The data position of the first slot for a scroll position; `row` is its row.
    static int32_t DragStart(float scrollY, float blockY, int32_t offsetRow, int32_t itemHeight, int32_t columns,
                             int32_t& row);
    static bool NeedsRefill(bool force, int32_t start, int32_t current, int32_t columns, int32_t offsetRow);

protected:
    // Slot n shown at (x, y), made from the template when missing; x and y move to the next cell.
    UIEquipListItem* PlaceSlot(int32_t slot, float& x, float& y);
};
