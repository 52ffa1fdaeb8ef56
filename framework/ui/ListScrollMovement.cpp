/*
 * Keeps a long list scrollable with a limited set of slots, by turning content offsets into data
 * indices and slot positions, and back. A base class reads and writes the content rectangle, and
 * two subclasses supply the signs and arithmetic for vertical and horizontal lists, each in
 * forward or reversed direction. Sizing runs in two steps: the slot count from the viewport first,
 * then the content length from the data count, which the scroll limits rely on. While scrolling,
 * the offset gives the first row and its position, and the later slots are stepped from there.
 * Animated moves go through a fader that is advanced once per update.
 */
#include "framework/ui/ListScrollMovement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Engine.h"

namespace {
constexpr int kX = 0;
constexpr int kY = 1;
// Lines of slots for n entries, c to a line (a partial line counts).
int Lines(int n, int c) { return n / c + (n % c != 0 ? 1 : 0); }
}  // namespace

// Both counts are raised to at least 1 because they later divide data counts and row indices.
ListScrollMovement::ListScrollMovement(const Setup& s)
    : m_rectTrans(s.viewport),
      m_ScrollRect(s.scrollRect),
      m_Rect(s.content),
      m_Grid(s.grid),
      m_nItemSize(s.itemSize),
      m_nHorizontalCount(std::max(1, s.horizontalCount)),
      m_nVerticalCount(std::max(1, s.verticalCount)),
      m_nStartOffset(s.startOffset),
      m_nRectSizeOffset(s.rectSizeOffset),
      m_bReverse(s.reverse),
      m_bShowEmptySlotCount(s.showEmptySlotCount) {}

eng::UIRect* ListScrollMovement::Viewport() const {
    if (eng::UIRect* v = m_rectTrans.Get()) return v;
    eng::ScrollView* view = m_ScrollRect.Get();
    return view ? view->sceneObject()->GetComponent<eng::UIRect>() : nullptr;
}

eng::Vector2 ListScrollMovement::ViewportSize() const {
    // Looked up on each call, so a viewport resized since the last sizing is measured at its
    // current size.
    eng::UIRect* v = Viewport();
    if (!v) return {};
    eng::Rect r = v->rect();
    return {r.width, r.height};
}

float ListScrollMovement::ContentAlong(int axis) const {
    eng::UIRect* c = m_Rect.Get();
    if (!c) return 0;
    eng::Vector2 p = c->anchoredPosition();
    return axis == kX ? p.x : p.y;
}

void ListScrollMovement::SetContentAlong(int axis, float v) {
    eng::UIRect* c = m_Rect.Get();
    if (!c) return;
    // The whole position is read and written back so that the other axis keeps its value.
    eng::Vector2 p = c->anchoredPosition();
    (axis == kX ? p.x : p.y) = v;
    c->SetAnchoredPosition(p);
}

void ListScrollMovement::SetRectPosition(float x, float y) {
    if (eng::UIRect* c = m_Rect.Get()) c->SetAnchoredPosition({x, y});
}

eng::Vector2 ListScrollMovement::GetRectPosition() const {
    eng::UIRect* c = m_Rect.Get();
    return c ? c->anchoredPosition() : eng::Vector2();
}

bool ListScrollMovement::ChangeStartIndex(int n) {
    bool changed = n != m_nStartIndex;
    m_nStartIndex = n;
    return changed;
}

// Real start indices are never negative, so after this reset the next CalDrageValue reports a
// change even when the list is still at row 0.
void ListScrollMovement::InitScrollView() { m_nStartIndex = -1; }

eng::Vector2 ListScrollMovement::FitContentToViewport() {
    eng::Vector2 view = ViewportSize();
    m_vScrollSize = view;
    if (eng::UIRect* c = m_Rect.Get()) c->SetSize(view);
    return view;
}

// Needs the slot count from CalScrollSize when empty slots are shown, since the content then has
// to span at least that many slots.
void ListScrollMovement::FitContentToRows(int axis, int dataCount, int perLine) {
    eng::Vector2 view = ViewportSize();
    m_vScrollSize = view;
    int n = m_bShowEmptySlotCount ? std::max(dataCount, m_nShowFullCount) : dataCount;
    int lines = Lines(n, perLine);
    eng::Vector2 gridAt = m_Grid ? m_Grid->anchoredPosition() : eng::Vector2();
    int grid = static_cast<int>(axis == kX ? gridAt.x : gridAt.y);
    // With the grid half an item in, the sum comes to whole rows: grid 50, item size 100, 10 lines
    // and no start offset give 50 + 900 + 50 = 1000.
    int needed = std::abs(grid) + m_nItemSize * (lines - 1) + m_nItemSize / 2 + m_nStartOffset;
    float& along = axis == kX ? m_vScrollSize.x : m_vScrollSize.y;
    if (along < static_cast<float>(needed)) along = static_cast<float>(needed);
    // Added after the viewport minimum, so it lengthens short lists too: viewport 400, needed 300
    // and offset 20 give 420.
    along += static_cast<float>(m_nRectSizeOffset);
    if (eng::UIRect* c = m_Rect.Get()) c->SetSize(m_vScrollSize);
}

// An animation starts from the current position. The callback is handed to the fader alone; an
// immediate jump does not call it.
void ListScrollMovement::ScrollTo(int axis, float target, bool animate, float seconds, std::function<void()> callback) {
    if (animate)
        m_faderAutoScroll.Start(ContentAlong(axis), target, seconds, EaseType::easeOutCubic, std::move(callback));
    else
        SetContentAlong(axis, target);
}

// ---- vertical ----------------------------------------------------------------

void ListScrollMovementVertical::InitScrollView() {
    ListScrollMovement::InitScrollView();
    if (eng::ScrollView* view = m_ScrollRect.Get()) view->SetVerticalNormalizedPosition(m_bReverse ? 0.0f : 1.0f);
}

void ListScrollMovementVertical::CalScrollSize() {
    eng::Vector2 view = FitContentToViewport();
    int size = std::abs(m_nItemSize);
    // Rounds down, and the two extra lines cover rows cut off at the edges: a view of 450 with
    // items of 100 gives 4 + 2 = 6 lines, or 18 slots at 3 per line.
    int inView = size > 0 ? static_cast<int>(view.y / static_cast<float>(size)) : 0;
    m_nShowFullCount = m_nHorizontalCount * (inView + 2);
}

void ListScrollMovementVertical::CalRectScroll(int dataCount) { FitContentToRows(kY, dataCount, m_nHorizontalCount); }

void ListScrollMovementVertical::CalNextItemPosition(float& x, float& y, float w, float h) {
    x += w;
    // The running x wraps once the line is full: with width 100 and 3 columns it goes 0, 100, 200,
    // then back to 0 on the next row.
    if (x >= w * static_cast<float>(m_nHorizontalCount)) {
        x = 0;
        y += m_bReverse ? h : -h;
    }
}

bool ListScrollMovementVertical::CalDrageValue(int& startIndex, float& x, float& y) {
    const float p = ContentAlong(kY) + static_cast<float>(m_nStartOffset);
    const int s = m_nItemSize;
    int k = 0;
    if (!m_bReverse) {
        // Pulling the content past its start leaves k at 0, and the size test prevents a division
        // by zero. There is no upper limit here, as the data count is unknown.
        if (p > 0 && s >= 1) k = static_cast<int>(p / static_cast<float>(s));
    } else {
        if (p < 0 && s >= 1) k = static_cast<int>(p / static_cast<float>(-s));
    }
    if (k < 0) k = 0;
    startIndex = k * m_nHorizontalCount;
    x = 0;
    // The slot position matches the start index: offset 0, item size 100, 3 columns and a scroll
    // of 250 give k = 2, start index 6 and y = -200.
    y = static_cast<float>(m_bReverse ? m_nStartOffset + k * s : m_nStartOffset - k * s);
    return ChangeStartIndex(startIndex);
}

void ListScrollMovementVertical::MoveScroll(int index, ScrollMoveType type, bool animate, float seconds,
                                            std::function<void()> callback) {
    const float S = static_cast<float>(m_nItemSize);
    // The item size and the offsets are whole pixels: half a row too, and P starts at a whole row.
    const int halfItem = m_nItemSize / 2;
    const int row = index / m_nHorizontalCount;
    const float halfS = static_cast<float>(halfItem);
    const float P = static_cast<float>(row * m_nItemSize + m_nStartOffset);
    const float y = ContentAlong(kY);
    const float V = ViewportSize().y;
    // The content length stored by the last CalRectScroll, which must therefore run before this
    // and again when the data count changes.
    const float C = m_vScrollSize.y;
    float t = 0;
    switch (type) {
        case ScrollMoveType::Top: t = m_bReverse ? V - P - S : P; break;
        case ScrollMoveType::Bottom: t = m_bReverse ? -P : P + S - V; break;
        case ScrollMoveType::Center: t = m_bReverse ? V / 2 - P - halfS : P + halfS - V / 2; break;
        // Forward example with S 100, V 400 and row 7 at P 700: from y 0 the row lies past the
        // view, so the target is 700 + 100 - 400 = 400; from y 900 it lies before it, so the
        // target is 700.
        case ScrollMoveType::Auto:
            // A row already in view stays where it is.
            if (!m_bReverse)
                t = y > P + S ? P : (y + V < P ? P + S - V : y);
            else
                t = y < -P ? -P : (y > S - P ? V - P - S : y);
            break;
        default: t = 0; break;
    }
    // Stops the scroll where the content's end meets the viewport's: with C 1000 and V 400, a
    // target of 900 becomes 600. Bottom for row 0 gives 100 - 400 = -300, which becomes 0. The
    // reversed list mirrors this with negative targets.
    if (!m_bReverse)
        t = t + S < 0 ? 0 : std::min(t, C - V);
    else
        t = t - S > 0 ? 0 : std::max(t, V - C);
    ScrollTo(kY, t, animate, seconds, std::move(callback));
}

void ListScrollMovementVertical::UpdateMoveScroll() {
    // The fader advances first, so the content gets this frame's value and not the previous one.
    m_faderAutoScroll.Update(eng::Time().deltaTime);
    SetContentAlong(kY, m_faderAutoScroll.GetCurValue());
}

// ---- horizontal --------------------------------------------------------------

void ListScrollMovementHorizontal::InitScrollView() {
    ListScrollMovement::InitScrollView();
    // The start of the list is at 0 here and at 1 when reversed, the opposite of the vertical
    // case.
    if (eng::ScrollView* view = m_ScrollRect.Get()) view->SetHorizontalNormalizedPosition(m_bReverse ? 1.0f : 0.0f);
}

void ListScrollMovementHorizontal::CalScrollSize() {
    eng::Vector2 view = FitContentToViewport();
    int size = std::abs(m_nItemSize);
    // The nearest whole number of slots, a half going to the even neighbour.
    int inView = size > 0 ? static_cast<int>(std::nearbyint(view.x / static_cast<float>(size))) : 0;
    m_nShowFullCount = m_nVerticalCount * (inView + 2);
}

void ListScrollMovementHorizontal::CalRectScroll(int dataCount) { FitContentToRows(kX, dataCount, m_nVerticalCount); }

void ListScrollMovementHorizontal::CalNextItemPosition(float& x, float& y, float w, float h) {
    // Slots fill a column downwards, with y going negative, before x moves on to the next column.
    y -= h;
    if (y <= -(h * static_cast<float>(m_nVerticalCount))) {
        y = 0;
        x += m_bReverse ? -w : w;
    }
}

bool ListScrollMovementHorizontal::CalDrageValue(int& startIndex, float& x, float& y) {
    const float p = ContentAlong(kX) + static_cast<float>(m_nStartOffset);
    const int s = m_nItemSize;
    int k = 0;
    if (!m_bReverse) {
        // A forward list scrolls by moving its content to negative x, so the quotient is negated
        // after truncation: -250 with item size 100 gives -2, then k = 2 and a first slot at x =
        // 200.
        if (p < 0 && s >= 1) k = -static_cast<int>(p / static_cast<float>(s));
    } else {
        if (p > 0 && s >= 1) k = static_cast<int>(p / static_cast<float>(s));
    }
    if (k < 0) k = 0;
    startIndex = k * m_nVerticalCount;
    y = 0;
    x = static_cast<float>(m_bReverse ? m_nStartOffset - k * s : m_nStartOffset + k * s);
    return ChangeStartIndex(startIndex);
}

void ListScrollMovementHorizontal::MoveScroll(int index, ScrollMoveType type, bool animate, float seconds,
                                              std::function<void()> callback) {
    const float S = static_cast<float>(m_nItemSize);
    // The item size and the offsets are whole pixels: half a row too, and P starts at a whole row.
    const int halfItem = m_nItemSize / 2;
    const int row = index / m_nVerticalCount;
    const float halfS = static_cast<float>(halfItem);
    const float P = static_cast<float>(row * m_nItemSize + m_nStartOffset);
    const float x = ContentAlong(kX);
    const float W = ViewportSize().x;
    const float C = m_vScrollSize.x;
    float t = 0;
    switch (type) {
        // Signs are the reverse of the vertical case: showing row 3 of a forward list at the near
        // edge with S 100 and no offset means x = -300.
        case ScrollMoveType::Top: t = m_bReverse ? P : -P; break;
        case ScrollMoveType::Bottom: t = m_bReverse ? P + S - W : W - P - S; break;
        case ScrollMoveType::Center: t = m_bReverse ? P + halfS - W / 2 : W / 2 - P - halfS; break;
        case ScrollMoveType::Auto:
            // A row already in view (even in part) stays where it is; one wholly
            // before the view comes to its near edge, one wholly past it to the far edge.
            if (!m_bReverse)
                t = -x > P + S ? -P : (W - x < P ? W - P - S : x);
            else
                t = x > P + S ? P : (x + W < P ? P + S - W : x);
            break;
        default: t = 0; break;
    }
    // The forward range runs down to W - C: with W 400 and C 1000, a target of -900 is held at
    // -600.
    if (!m_bReverse)
        t = t - S > 0 ? 0 : std::max(t, W - C);
    else
        t = t - S < 0 ? 0 : std::min(t, C - W);
    ScrollTo(kX, t, animate, seconds, std::move(callback));
}

void ListScrollMovementHorizontal::UpdateMoveScroll() {
    m_faderAutoScroll.Update(eng::Time().deltaTime);
    SetContentAlong(kX, m_faderAutoScroll.GetCurValue());
}
