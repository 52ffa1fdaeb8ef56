#pragma once
// A virtualised scroll list: it keeps only as many slots as can be seen plus
// a margin and refills them from the data as the view scrolls. A game list
// derives from it, says how many data entries it has (GetDataCount) and
// fills the slots (UpdateDragList); its slots derive from UIListItemBase.
//
// A game list fills the slots thus: for data index i from the start index
// upward while the counter is below GetShowFullCount: the slot is GetItem
// (counter); when there is none, CreateItem (counter, x, y) makes it at the
// running position and advances it; otherwise the slot is shown and
// Reposition (slot, x, y) moves it and advances the position; the slot is
// filled from row i (SetDataIndex included) and its selection set from
// m_nSelectItemDataIndex; the counter is incremented.
//
// Refreshing happens when the content moves to another first row (the scroll
// view reports every move) or when forced (OnRefreshList).

#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/ListScrollMovement.h"
#include "framework/ui/UIListItemBase.h"
#include "platform/Template.h"

class UIListBase : public eng::Component {
public:
    // Set by the list's template.
    eng::Ref<eng::ScrollView> m_ScrollRect;
    eng::Ref<eng::UIRect> m_Rect;  // the content
    eng::Ref<eng::UIRect> m_Grid;
    eng::Ref<const eng::Template> m_ItemPrefab;
    int m_nItemHeight = 0;
    int m_nItemWidth = 0;
    int m_nHorizontalCount = 1;
    int m_nVerticalCount = 1;
    int m_nStartOffset = 0;
    int m_nRectSizeOffset = 0;
    bool m_bReverse = false;
    bool m_bShowEmptySlotCount = false;

    virtual int GetDataCount() = 0;
    // The creation hook: makes the geometry for the scroll view's direction
    // and listens to the view's moves (its other listeners are removed).
    void Awake() override;
    virtual void OnLanguageChange();
    virtual UIListItemBase* CreateItem(int index, float& x, float& y);
    virtual void CalRectScroll();
    virtual void CalNextItemPosition(float& x, float& y, float width, float height);
    void Update() override;
    virtual void OnUpdateItem();
    virtual void OnDrageValueChanged(eng::Vector2 position) { DrageValueChanged(false); }
    virtual void OnRefreshList() { DrageValueChanged(true); }
    virtual void UpdateDragList(int& counter, int startIndex, float& x, float& y) {}
    virtual void UpdateRemainList(int counter, int startIndex, float x, float y);
    // Makes nothing in the base; a list with placeholder slots overrides it.
    virtual UIListItemBase* CreateEmptyItem(int& counter, int startIndex, float& x, float& y) { return nullptr; }
    virtual void MoveScroll(int index, ScrollMoveType type, bool animate = false, float seconds = 0,
                            std::function<void()> callback = nullptr);
    virtual ScrollMovement GetScrollViewMovement() const;
    // Renumbers every slot by its place and lays them out again from (0, 0).
    virtual void Reposition();
    // Clears every mark; with a slot, selects its data row (true); with none, -1 (false).
    virtual bool OnSelectItemByDataIndex(UIListItemBase* item);
    virtual void InitSelectItem();
    virtual UIListItemBase* GetItem(int index) const;
    virtual UIListItemBase* GetItemByDataIndex(int dataIndex) const;
    virtual int GetShowFullCount() const;

    void InitScrollView();
    void CalScrollSize();
    UIListItemBase* CreateItem(const eng::Template* itemTemplate, int index, float& x, float& y, int width, int height);
    void Reposition(UIListItemBase* item, float& x, float& y);
    // A refill's slot `counter` at x, y (moved on to the next place): the one
    // made before, shown and moved there, or a new one (`made` set then); null
    // when none can be made.
    UIListItemBase* TakeSlot(int counter, float& x, float& y, bool& made);
    void AllDelItem();
    void SetScrollActive(bool active);
    bool IsScrollActive() const;
    void SetShowFullCount(int n);
    void SetRectPosition(float x, float y);
    int GetItemCount() const { return static_cast<int>(m_listItem.size()); }
    eng::Vector2 GetScrollSize() const;
    eng::Vector2 GetRectPosition() const;
    int GetSelectItemDataIndex() const { return m_nSelectItemDataIndex; }
    ListScrollMovement* GetScrollMovementObject() const { return m_ScrollMovement.get(); }

protected:
    std::vector<eng::Ref<UIListItemBase>> m_listItem;
    std::unique_ptr<ListScrollMovement> m_ScrollMovement;
    eng::Ref<eng::UIRect> m_rectTrans;
    int m_nSelectItemDataIndex = -1;

private:
    void MakeScrollMovement();
    void DrageValueChanged(bool force);
};
