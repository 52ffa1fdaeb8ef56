/*
 * Turns the pointer events of one finger into move and stop callbacks. m_TouchState links the
 * handlers: only an accepted press sets TS_DOWN, and drags in any other state are dropped.
 */
#include "Script/Game/UI/UIVirtualStick.h"

#include "Script/Common/GamePopupManager.h"
#include "platform/Engine.h"
#include "platform/PointerEvents.h"

void UIVirtualStick::SetEvent(MoveEvent move, StopEvent stop) {
    OnVirtualControlEvent = std::move(move);
    OnVirtualControlStopEvent = std::move(stop);
}

bool UIVirtualStick::IsTouchPresent() { return eng::Engine::Get().input().touchCount() > 0; }

void UIVirtualStick::OnPointDown(const eng::PointerEventData& e) {
    if (GamePopupManager::Instance()->IsOpenedPopup() || !IsTouchPresent()) return;
    m_vTouchStart = e.position;
    m_TouchState = TouchState::TS_DOWN;
}

void UIVirtualStick::OnPointMove(const eng::PointerEventData& e) {
    if (m_TouchState != TouchState::TS_DOWN || !IsTouchPresent()) return;
    const eng::Vector2 delta = (e.position - m_vTouchStart) * kPixelScale;
    // Moving the start point makes the next delta relative to this event: a press at x 100 dragged
    // to 130, then 150, reports 0.03, then 0.02.
    m_vTouchStart = e.position;
    m_vMove = delta;
    if (OnVirtualControlEvent) OnVirtualControlEvent(delta);
}

void UIVirtualStick::OnPointUp(const eng::PointerEventData&) {
    // A repeated release stops here, so one lift reports one stop.
    if (m_TouchState == TouchState::TS_UP) return;
    m_TouchState = TouchState::TS_UP;
    m_vMove = eng::Vector2::zero();
    if (OnVirtualControlStopEvent) OnVirtualControlStopEvent();
    if (OnVirtualControlEvent) OnVirtualControlEvent(m_vMove);
}
