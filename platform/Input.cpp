/*
 * Collects reports between frames and turns them into one frame's fixed view: TakeSnapshot empties
 * the queues, so later reports wait for its next call.
 */
#include "platform/Input.h"

namespace eng {

void Input::TakeSnapshot() {
    m_down.clear();
    m_keysThisFrame.clear();
    // Runs before the new events: a key tapped before snapshot 1 is released in snapshot 2, and a
    // fresh press queued for snapshot 2 still counts as down.
    for (KeyCode key : m_releaseNow)
        if (m_held.erase(key)) m_keysThisFrame.push_back({key, false});
    m_releaseNow = std::move(m_releaseAfterNext);
    m_releaseAfterNext.clear();
    for (const KeyReport& e : m_events) {
        if (e.down) {
            if (m_held.insert(e.key).second) m_down.insert(e.key);
        } else {
            m_held.erase(e.key);
        }
        m_keysThisFrame.push_back(e);
    }
    m_events.clear();
    m_touchCount = m_pendingTouchCount;
    m_pointerThisFrame = std::move(m_pointerReports);
    m_pointerReports.clear();
}

void Input::PointerDown(Vector2 position, int pointerId) {
    m_pointerReports.push_back({PointerAction::Down, pointerId, position});
    ++m_pendingTouchCount;
}

void Input::PointerUp(Vector2 position, int pointerId) {
    m_pointerReports.push_back({PointerAction::Up, pointerId, position});
    if (m_pendingTouchCount > 0) --m_pendingTouchCount;
}

}  // namespace eng
