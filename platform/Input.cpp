#include "platform/Input.h"

namespace eng {

void Input::TakeSnapshot() {
    m_down.clear();
    for (KeyCode key : m_releaseNow) m_held.erase(key);
    m_releaseNow = std::move(m_releaseAfterNext);
    m_releaseAfterNext.clear();
    for (const Event& e : m_events) {
        if (e.down) {
            if (m_held.insert(e.key).second) m_down.insert(e.key);
        } else {
            m_held.erase(e.key);
        }
    }
    m_events.clear();
    m_touchCount = m_pendingTouchCount;
}

}  // namespace eng
