#pragma once
// Turns a scroll view into a pager: the player drags the content sideways,
// and when the finger lifts the content glides to the nearest page
// (normalised position 0 = first page, 1 = last page).
//
// Idle -> dragging (OnBeginDrag; a running glide stops) -> gliding (OnEndDrag
// inside [0, 1], or NextSnap / PreviousSnap) -> idle after EventMoveDone.
// A release past an end does nothing: the scroll view springs back itself.

#include <functional>

#include "platform/PointerEvents.h"
#include "platform/Routine.h"
#include "platform/UI.h"

enum class SnapDirection { Horizontal = 0, Vertical = 1 };

class UIDragSnapper : public eng::Component,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler,
                      public eng::IEndDragHandler {
public:
    eng::RoutineHandle m_co;
    eng::Ref<eng::ScrollView> m_scrollRect;
    SnapDirection m_eDirection = SnapDirection::Horizontal;
    int m_nItemCount = 0;
    // The glide's easing from (0, 0) to (1, 1); linear unless the template replaces it.
    std::function<float(float)> m_aniCurve = [](float t) { return t; };
    // Normalised position per second.
    float m_fSpeed = 1.0f;
    float m_fStartNormalizedPosition = 0;
    int m_nWidthSize = 0;
    std::function<void(float)> EventMoving;
    std::function<void(int)> EventMoveDone;

    void SetEvent(std::function<void(float)> moving, std::function<void(int)> moveDone);
    // The content becomes widthSize x (itemCount - 1) + 750 wide.
    void SetInfo(int itemCount, int widthSize);
    // Jumps to the page at once, without callbacks.
    void OnMoveScroll(int scrollIndex);
    float GetNormalizedPosition() const;
    float GetMoveDirection() const;
    // The page of the horizontal position, halves to the even page, within the page range.
    int GetCurrentitemCount() const;
    void NextSnap();
    void PreviousSnap();

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    eng::Routine SnapRect(float start);

private:
    // The page step; a single page has none, and every position snaps to 0.
    float Step() const { return m_nItemCount > 1 ? 1.0f / static_cast<float>(m_nItemCount - 1) : 0.0f; }
    void SetNormalizedPosition(float position);
    void NotifyMoving();
};
