/*
 * Checks a scroll list that shows many rows with a small set of reused slots. A helper builds a
 * slot template and a list template for each list, and the tests then size the list, move its
 * content and read back which data row each slot holds. Scrolling flows from the content's
 * position to a first row in view, and from there into the list's refill method, which runs again
 * when that row changes or a refresh is asked for. Vertical lists scroll toward positive y and
 * horizontal ones toward negative x, so expected offsets differ in sign.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/UIListBase.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

class NumberSlot : public UIListItemBase {
public:
    Ref<TextLabel> m_text;
    void Show(int value) { IUITools::SetLabelText(m_text, std::to_string(value)); }
};

// A list of numbers, filled as the game's lists fill theirs.
class NumberList : public UIListBase {
public:
    std::vector<int> data;
    int refreshes = 0;
    int GetDataCount() override { return static_cast<int>(data.size()); }
    // Fills slots from startIndex until the data or the slots run out; counter ends as the number
    // of slots in use. With 20 rows, 6 slots and a start of 2, slots 0 to 5 take rows 2 to 7. The
    // position travels by reference through CreateItem and Reposition, so each slot must go
    // through exactly one of them.
    void UpdateDragList(int& counter, int startIndex, float& x, float& y) override {
        ++refreshes;
        for (int i = startIndex; i < GetDataCount() && counter < GetShowFullCount(); ++i) {
            UIListItemBase* slot = GetItem(counter);
            if (!slot) {
                slot = CreateItem(counter, x, y);
            } else {
                // A slot may have been hidden by an earlier, shorter fill, so it has to be
                // switched on again before reuse.
                IUITools::SetActive(slot, true);
                Reposition(slot, x, y);
            }
            // The data index is set before OnUpdateSelect, because a reused slot now stands for
            // another row and its highlight has to follow the new index, not the old one.
            slot->SetDataIndex(i);
            static_cast<NumberSlot*>(slot)->Show(data[i]);
            slot->OnUpdateSelect(m_nSelectItemDataIndex);
            ++counter;
        }
    }
};

// The field order is part of how this is used: one test fills it by position, and the others name
// fields in an initializer that must follow the declaration order.
struct ListConfig {
    bool vertical = true;
    Vector2 viewport{300, 400};
    int itemWidth = 300, itemHeight = 100;
    int columns = 1, rows = 1;
    int rectSizeOffset = 0;
    int dataCount = 20;
};

// A list template: the scroll view with its content and grid, slots with a label and a button.
NumberList* MakeList(TestEngine& t, const ListConfig& c) {
    // The counter gives each call its own template paths, since some tests build several lists in
    // one engine and would otherwise register two templates under one path.
    static int made = 0;
    std::string slotPath = "UI/Slot" + std::to_string(++made);
    t->resources().AddTemplate(slotPath, [c](SceneObject& root) {
        UIRect* r = UIRect::Of(&root);
        r->SetSize({static_cast<float>(c.itemWidth), static_cast<float>(c.itemHeight)});
        // Slots and grid are anchored at the top left, so rows run downward with negative y and
        // columns run right with positive x. Row 3 of 100 high slots sits at y -300.
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({0, 1});
        r->SetPivot({0, 1});
        auto* slot = root.AddComponent<NumberSlot>();
        slot->m_text = root.engine().CreateObject("Text", root.transform())->AddComponent<TextLabel>();
        root.AddComponent<Button>()->onClick().AddListener([slot] { slot->OnClick(); });
    });
    auto slotTemplate = t->resources().Load<Template>(slotPath);
    t->resources().AddTemplate(slotPath + "List", [c, slotTemplate](SceneObject& root) {
        UIRect::Of(&root)->SetSize(c.viewport);
        auto* view = root.AddComponent<ScrollView>();
        view->SetVertical(c.vertical);
        view->SetHorizontal(!c.vertical);
        SceneObject* content = root.engine().CreateObject("Content", root.transform());
        UIRect* cr = UIRect::Of(content);
        // The content hangs from the edge where scrolling starts, the top for a vertical list and
        // the left for a horizontal one, so position 0 shows the first row.
        Vector2 anchor = c.vertical ? Vector2(0.5f, 1) : Vector2(0, 0.5f);
        cr->SetAnchorMin(anchor);
        cr->SetAnchorMax(anchor);
        cr->SetPivot(anchor);
        view->SetContent(cr);
        SceneObject* grid = root.engine().CreateObject("Grid", content->transform());
        UIRect* gr = UIRect::Of(grid);
        gr->SetAnchorMin({0, 1});
        gr->SetAnchorMax({0, 1});
        auto* list = root.AddComponent<NumberList>();
        list->m_ScrollRect = view;
        list->m_Rect = cr;
        list->m_Grid = gr;
        list->m_ItemPrefab = slotTemplate.get();
        list->m_nItemWidth = c.itemWidth;
        list->m_nItemHeight = c.itemHeight;
        list->m_nHorizontalCount = c.columns;
        list->m_nVerticalCount = c.rows;
        list->m_nRectSizeOffset = c.rectSizeOffset;
        // Values start at 100 so that a row's value cannot be mistaken for its index.
        for (int i = 0; i < c.dataCount; ++i) list->data.push_back(100 + i);
    });
    SceneObject* o = t->resources().Load<Template>(slotPath + "List")->Instantiate();
    return o->GetComponent<NumberList>();
}

TEST(ScrollListTest, SlotCountsFollowTheViewportAndItemSize) {
    struct Case {
        bool vertical;
        Vector2 viewport;
        int width, height, columns;
        int slots;
    };
    const Case cases[] = {
        {true, {300, 1000}, 300, 240, 1, 6},                                         // trunc(4.17) + 2
        {true, {600, 1000}, 300, 240, 2, 12},                                        // two columns
        {false, {1000, 300}, 400, 300, 1, 4},                                        // 2.5 goes to the even 2
        {false, {1000, 300}, 200, 300, 1, 7}, {false, {1400, 300}, 400, 300, 1, 6},  // 3.5 goes to the even 4
    };
    for (const Case& c : cases) {
        TestEngine t;
        ListConfig cfg{c.vertical, c.viewport, c.width, c.height, c.columns};
        NumberList* list = MakeList(t, cfg);
        list->CalScrollSize();
        EXPECT_EQ(list->GetShowFullCount(), c.slots) << c.viewport.x << " x " << c.viewport.y << ", item " << c.width;
        EXPECT_EQ(list->GetScrollViewMovement(), c.vertical ? ScrollMovement::Vertical : ScrollMovement::Horizontal);
    }
}

TEST(ScrollListTest, TheContentCoversTheRowsOrTheViewport) {
    TestEngine t;
    NumberList* list = MakeList(t, {.dataCount = 10});
    list->CalRectScroll();
    // Ten rows of 100 make 9 full steps plus half an item, not 1000. The other tests follow the
    // same sum, such as 1900 + 50 for 20 rows.
    EXPECT_EQ(list->GetScrollSize().y, 950);  // 0 + 900 + 50 + 0
    EXPECT_EQ(list->m_Rect->size(), Vector2(300, 950));
    NumberList* small = MakeList(t, {.rectSizeOffset = 30, .dataCount = 3});
    small->CalRectScroll();
    // The viewport's 400 replaces the shorter length first and the offset of 30 is added
    // afterwards, which gives 430 and not 400.
    EXPECT_EQ(small->GetScrollSize().y, 430);  // 250 is below the viewport's 400
}

TEST(ScrollListTest, SlotsAreRefilledAsTheViewScrollsAndOnlyOnAChange) {
    TestEngine t;
    NumberList* list = MakeList(t, {});
    list->CalScrollSize();
    list->CalRectScroll();
    list->InitScrollView();
    ASSERT_EQ(list->GetItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list->GetItem(i)->GetDataIndex(), i);
        EXPECT_EQ(list->GetItem(i)->GetLocalPosition(), Vector3(0, -100.0f * i, 0));
    }
    // The setup calls lead to a single fill; a second one would mean each row was written twice.
    EXPECT_EQ(list->refreshes, 1);
    EXPECT_EQ(list->GetScrollSize().y, 1950);

    t.Step();
    auto* view = list->m_ScrollRect.Get();
    view->Scroll({0, 250});
    t.Step();  // the view reports the move in its late step
    EXPECT_EQ(list->refreshes, 2);
    // An offset of 250 over rows of 100 puts row 2 first, partly scrolled out, and slot 0 moves to
    // that row's own place at -200.
    EXPECT_EQ(list->GetItem(0)->GetDataIndex(), 2);
    EXPECT_EQ(list->GetItem(0)->GetLocalPosition(), Vector3(0, -200, 0));
    EXPECT_EQ(list->GetItem(5)->GetDataIndex(), 7);
    EXPECT_EQ(list->GetItemCount(), 6);

    view->Scroll({0, 30});  // still row 2 first
    t.Step();
    EXPECT_EQ(list->refreshes, 2);
    list->OnRefreshList();
    EXPECT_EQ(list->refreshes, 3);

    // Selection by a slot's button; none clears it.
    list->GetItem(1)->GetComponent<Button>()->Click();
    // Slot 1 holds row 3 after the scroll, and the selection records the data row, so it stays
    // with the row when slots are reused.
    EXPECT_EQ(list->GetSelectItemDataIndex(), 3);
    EXPECT_TRUE(list->GetItemByDataIndex(3)->IsSelectItem());
    EXPECT_FALSE(list->OnSelectItemByDataIndex(nullptr));
    EXPECT_EQ(list->GetSelectItemDataIndex(), -1);
    EXPECT_FALSE(list->GetItem(1)->IsSelectItem());

    // Fewer rows than slots: the rest are hidden.
    list->data.resize(4);
    list->OnRefreshList();
    // The list still starts at row 2, so of the four remaining rows just 2 and 3 fill slots.
    EXPECT_TRUE(list->GetItem(1)->sceneObject()->activeSelf());
    EXPECT_FALSE(list->GetItem(2)->sceneObject()->activeSelf());
    EXPECT_FALSE(list->GetItem(5)->sceneObject()->activeSelf());
}

TEST(ScrollListTest, TheFirstRowInViewCountsWholeRowsOfColumns) {
    TestEngine t;
    NumberList* list = MakeList(t, {.viewport = {600, 400}, .columns = 2});
    list->SetRectPosition(0, 250);
    int start = 0;
    // Starting from 1 shows that the call really writes both coordinates, since 0 is one of the
    // expected results.
    float x = 1, y = 1;
    EXPECT_TRUE(list->GetScrollMovementObject()->CalDrageValue(start, x, y));
    // Two whole rows are above the view, and at two columns each that makes index 4.
    EXPECT_EQ(start, 4);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -200);
    // Asking again at the same position returns false, which is what spares the list a needless
    // refill.
    EXPECT_FALSE(list->GetScrollMovementObject()->CalDrageValue(start, x, y));

    // Horizontal: the content moves left.
    NumberList* h = MakeList(t, {.vertical = false, .viewport = {400, 100}, .itemWidth = 100});
    h->SetRectPosition(-250, 0);
    EXPECT_TRUE(h->GetScrollMovementObject()->CalDrageValue(start, x, y));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 0);
}

TEST(ScrollListTest, ScrollingToARow) {
    struct Case {
        int row;
        ScrollMoveType type;
        float from, to;
    };
    // One column of 100, viewport 400, content 1000.
    const Case cases[] = {
        {7, ScrollMoveType::Bottom, 0, 400}, {9, ScrollMoveType::Bottom, 0, 600}, {0, ScrollMoveType::Top, 300, 0},
        {5, ScrollMoveType::Center, 0, 350}, {8, ScrollMoveType::Auto, 0, 500},   {5, ScrollMoveType::Auto, 350, 350},
        {1, ScrollMoveType::Auto, 600, 100},
    };
    for (const Case& c : cases) {
        TestEngine t;
        NumberList* list = MakeList(t, {.rectSizeOffset = 50, .dataCount = 10});
        list->CalScrollSize();
        list->CalRectScroll();
        list->InitScrollView();
        ASSERT_EQ(list->GetScrollSize().y, 1000);
        list->SetRectPosition(0, c.from);
        int called = 0;
        list->MoveScroll(c.row, c.type, false, 0, [&] { ++called; });
        EXPECT_EQ(list->GetRectPosition().y, c.to) << "row " << c.row;
        EXPECT_EQ(called, 1);
        // An immediate move refills the slots inside the call, with no frame in between; at 350
        // the first slot holds row 3.
        EXPECT_EQ(list->GetItem(0)->GetDataIndex(), static_cast<int>(c.to) / 100);
    }

    // Animated, the callback runs in the frame of arrival, just before the final value.
    TestEngine t{uitest::QuarterSecondFrames()};
    NumberList* list = MakeList(t, {.rectSizeOffset = 50, .dataCount = 10});
    list->CalScrollSize();
    list->CalRectScroll();
    list->InitScrollView();
    float seenAtCallback = -1;
    int called = 0;
    list->MoveScroll(5, ScrollMoveType::Top, true, 0.5f, [&] {
        ++called;
        seenAtCallback = list->GetRectPosition().y;
    });
    EXPECT_EQ(called, 0);
    t.Step();
    EXPECT_GT(list->GetRectPosition().y, 250);  // eased out: past the middle in half the time
    t.Step();
    EXPECT_EQ(called, 1);
    // A callback must not read the position as the final one: it is still short of 500 here, and
    // the last value is written after the callback returns.
    EXPECT_LT(seenAtCallback, 500);
    EXPECT_EQ(list->GetRectPosition().y, 500);
    t.Step();  // the view's report refreshes the slots
    EXPECT_EQ(list->GetItem(0)->GetDataIndex(), 5);

    // Horizontal Auto, by the same rule as the vertical one: the content moves
    // left, so a view at -350 shows [350, 750) of the 950 of content.
    const Case across[] = {
        {5, ScrollMoveType::Auto, -350, -350},
        {3, ScrollMoveType::Auto, -250, -250},
        {8, ScrollMoveType::Auto, 0, -500},
        {1, ScrollMoveType::Auto, -600, -100},
    };
    for (const Case& c : across) {
        NumberList* row = MakeList(t, {.vertical = false, .viewport = {400, 100}, .itemWidth = 100, .dataCount = 10});
        row->CalScrollSize();
        row->CalRectScroll();
        row->InitScrollView();
        ASSERT_EQ(row->GetScrollSize().x, 950);
        row->SetRectPosition(c.from, 0);
        row->MoveScroll(c.row, c.type);
        EXPECT_EQ(row->GetRectPosition().x, c.to) << "row " << c.row << " from " << c.from;
    }

    // Horizontal to the left edge of row 3, clamped to the content's end.
    NumberList* h = MakeList(t, {.vertical = false, .viewport = {400, 100}, .itemWidth = 100, .dataCount = 6});
    h->CalScrollSize();
    h->CalRectScroll();
    h->MoveScroll(3, ScrollMoveType::Top);
    EXPECT_EQ(h->GetRectPosition().x, -150);  // -300 stops at 400 - 550
}

}  // namespace
