#pragma once
// The battle's relative drag: a finger dragged anywhere on the screen moves
// the craft by the finger's motion since the previous drag event (pixels x
// 0.001); the craft's mover applies its own speed and keeps it on screen.
// A press is refused while any game popup is open; a drag that began before
// a popup opened goes on reporting. Lifting the finger reports a stop, then
// one zero move.

#include <cstdint>
#include <functional>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
struct PointerEventData;
}

enum class TouchState : int32_t { TS_NONE = 0, TS_DOWN = 1, TS_UP = 2 };

class UIVirtualStick : public eng::Component {
public:
    using MoveEvent = std::function<void(const eng::Vector2&)>;
    using StopEvent = std::function<void()>;
    static constexpr float kPixelScale = 0.001f;

    void SetEvent(MoveEvent move, StopEvent stop);
    // Bound to the pointer-down, drag and pointer-up events of the battle canvas's touch area.
    void OnPointDown(const eng::PointerEventData& e);
    void OnPointMove(const eng::PointerEventData& e);
    void OnPointUp(const eng::PointerEventData& e);
    // The last delta.
    eng::Vector2 GetStickDir() const { return m_vMove; }
    TouchState GetTouchState() const { return m_TouchState; }

    MoveEvent OnVirtualControlEvent;
    StopEvent OnVirtualControlStopEvent;

private:
    static bool IsTouchPresent();

    eng::Vector2 m_vMove;
    TouchState m_TouchState = TouchState::TS_NONE;
    eng::Vector2 m_vTouchStart;
};
