#pragma once
// The arithmetic of one scroll direction of a virtualised list: how many
// slots the list keeps, how large the content is, which data row is first in
// view, where the next slot goes and where to scroll to show a row.
//
// Positions are anchored positions of UI rectangles; "along" is y for a
// vertical list and x for a horizontal one. The item size S is the slot
// height (vertical) or width (horizontal), the start offset O shifts the first
// row along and adds to the content, the rect-size offset R adds to the
// content at its end. Integer divisions truncate toward zero.

#include <functional>

#include "framework/ui/Fader.h"
#include "platform/UI.h"

// Where MoveScroll puts the row.
enum class ScrollMoveType : int32_t { Auto = 0, Top = 1, Bottom = 2, Center = 3 };
// The list's direction; Custom for a list without a scroll view.
enum class ScrollMovement : int32_t { Horizontal = 0, Vertical = 1, Custom = 2 };

class ListScrollMovement {
public:
    struct Setup {
        eng::UIRect* viewport = nullptr;
        eng::ScrollView* scrollRect = nullptr;
        eng::UIRect* content = nullptr;
        eng::UIRect* grid = nullptr;
        int itemSize = 0;
        int horizontalCount = 1;
        int verticalCount = 1;
        int startOffset = 0;
        int rectSizeOffset = 0;
        bool reverse = false;
        bool showEmptySlotCount = false;
    };

    explicit ListScrollMovement(const Setup& setup);
    virtual ~ListScrollMovement() = default;

    virtual ScrollMovement GetScrollViewMovement() const = 0;
    // The slot count, from the viewport size; the content takes the viewport's size.
    virtual void CalScrollSize() = 0;
    // The content size for that many data rows.
    virtual void CalRectScroll(int dataCount) = 0;
    // Advances a running slot position past one slot.
    virtual void CalNextItemPosition(float& x, float& y, float itemWidth, float itemHeight) = 0;
    // The first data index in view and the first slot's position; true when
    // the start index changed.
    virtual bool CalDrageValue(int& startIndex, float& x, float& y) = 0;
    virtual void MoveScroll(int index, ScrollMoveType type, bool animate, float seconds,
                            std::function<void()> callback) = 0;
    // Advances an animated scroll by the scaled frame time and writes it to the content.
    virtual void UpdateMoveScroll() = 0;
    // No row in view yet; the content back to the start of the list.
    virtual void InitScrollView();
    virtual void OnUpdate() { OnUpdateMoveScroll(); }
    virtual void OnUpdateMoveScroll() {
        if (m_faderAutoScroll.IsDoing()) UpdateMoveScroll();
    }

    bool ChangeStartIndex(int n);
    void SetShowFullCount(int n) { m_nShowFullCount = n; }
    int GetShowFullCount() const { return m_nShowFullCount; }
    // The content's anchored position.
    void SetRectPosition(float x, float y);
    eng::Vector2 GetRectPosition() const;
    const eng::Vector2& GetScrollSize() const { return m_vScrollSize; }
    int GetStartIndex() const { return m_nStartIndex; }
    bool IsAutoScrolling() const { return m_faderAutoScroll.IsDoing(); }

protected:
    // The viewport, else the scroll view's own rectangle.
    eng::UIRect* Viewport() const;
    eng::Vector2 ViewportSize() const;
    // Stores the viewport size and gives it to the content (CalScrollSize); an
    // item size under 1 leaves only the margin slots, never a division by zero.
    eng::Vector2 FitContentToViewport();
    // The content size along the axis for the data rows, perLine slots to a
    // line: the rows (with the grid's offset and the start offset), at least
    // the viewport, plus the rect-size offset (CalRectScroll).
    void FitContentToRows(int axis, int dataCount, int perLine);
    float ContentAlong(int axis) const;
    void SetContentAlong(int axis, float v);
    // The scroll to a target along the axis: animated or at once.
    void ScrollTo(int axis, float target, bool animate, float seconds, std::function<void()> callback);

    eng::Ref<eng::UIRect> m_rectTrans;
    eng::Ref<eng::ScrollView> m_ScrollRect;
    eng::Ref<eng::UIRect> m_Rect;
    eng::Ref<eng::UIRect> m_Grid;
    int m_nItemSize = 0;
    int m_nHorizontalCount = 1;
    int m_nVerticalCount = 1;
    int m_nStartOffset = 0;
    int m_nRectSizeOffset = 0;
    int m_nShowFullCount = 0;
    int m_nStartIndex = -1;
    Fader m_faderAutoScroll;
    eng::Vector2 m_vScrollSize;
    bool m_bReverse = false;
    bool m_bShowEmptySlotCount = false;
};

class ListScrollMovementVertical : public ListScrollMovement {
public:
    // Sized at once with this class's own sizing (no subclass is built yet).
    explicit ListScrollMovementVertical(const Setup& setup) : ListScrollMovement(setup) {
        ListScrollMovementVertical::CalScrollSize();
    }
    ScrollMovement GetScrollViewMovement() const override { return ScrollMovement::Vertical; }
    void CalScrollSize() override;
    void CalRectScroll(int dataCount) override;
    void CalNextItemPosition(float& x, float& y, float itemWidth, float itemHeight) override;
    bool CalDrageValue(int& startIndex, float& x, float& y) override;
    void MoveScroll(int index, ScrollMoveType type, bool animate, float seconds,
                    std::function<void()> callback) override;
    void UpdateMoveScroll() override;
    void InitScrollView() override;
};

class ListScrollMovementHorizontal : public ListScrollMovement {
public:
    // Sized at once with this class's own sizing (no subclass is built yet).
    explicit ListScrollMovementHorizontal(const Setup& setup) : ListScrollMovement(setup) {
        ListScrollMovementHorizontal::CalScrollSize();
    }
    ScrollMovement GetScrollViewMovement() const override { return ScrollMovement::Horizontal; }
    void CalScrollSize() override;
    void CalRectScroll(int dataCount) override;
    void CalNextItemPosition(float& x, float& y, float itemWidth, float itemHeight) override;
    bool CalDrageValue(int& startIndex, float& x, float& y) override;
    void MoveScroll(int index, ScrollMoveType type, bool animate, float seconds,
                    std::function<void()> callback) override;
    void UpdateMoveScroll() override;
    void InitScrollView() override;
};
