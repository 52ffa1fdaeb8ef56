#pragma once
// The input snapshot: the keys that went down during this frame, the keys
// held, and the number of touches on the screen. The platform (or a test)
// reports key presses and the touch count at any time; the engine takes the
// snapshot at the start of each frame (Input phase), so every reader in one
// frame sees the same answer and a held key is "down" only in its first frame.
//
// Fingers: a reported pointer down, move or up joins the next snapshot, whose
// event system (platform/EventSystem.h) delivers them in the order reported.
// A down adds a touch and an up takes one away, on top of SetTouchCount.

#include <set>
#include <vector>

#include "platform/Math.h"

namespace eng {

// The keys a phone's system bar sends (the back key arrives as Escape).
enum class KeyCode { None = 0, Escape = 1, Home = 2, Menu = 3 };

class Input {
public:
    // Reports: the key goes down, or up, at the next snapshot.
    void PressKey(KeyCode key) { m_events.push_back({key, true}); }
    void ReleaseKey(KeyCode key) { m_events.push_back({key, false}); }
    // Down at the next snapshot and up at the one after.
    void TapKey(KeyCode key) {
        PressKey(key);
        m_releaseAfterNext.push_back(key);
    }
    void SetTouchCount(int count) { m_pendingTouchCount = count < 0 ? 0 : count; }

    enum class PointerAction { Down, Move, Up, Scroll };
    struct PointerReport {
        PointerAction action;
        int pointerId;
        Vector2 position;  // screen pixels, 0, 0 at the lower left
        // A wheel's turn in notches (y above 0: away from the user); 0 for the others.
        Vector2 scroll{};
    };
    void PointerDown(Vector2 position, int pointerId = 0);
    void PointerMove(Vector2 position, int pointerId = 0) {
        m_pointerReports.push_back({PointerAction::Move, pointerId, position});
    }
    void PointerUp(Vector2 position, int pointerId = 0);
    // A mouse wheel turned with the pointer at that position.
    void PointerScroll(Vector2 position, Vector2 notches, int pointerId = 0) {
        m_pointerReports.push_back({PointerAction::Scroll, pointerId, position, notches});
    }
    // The pointer reports of this frame's snapshot, in the order reported.
    const std::vector<PointerReport>& pointerReports() const { return m_pointerThisFrame; }

    // The key changes this frame's snapshot took, in order (a tapped key's
    // release included), so a recording replays to the same held keys.
    struct KeyReport {
        KeyCode key;
        bool down;
    };
    const std::vector<KeyReport>& keyReports() const { return m_keysThisFrame; }

    // The snapshot of this frame.
    bool GetKeyDown(KeyCode key) const { return m_down.count(key) != 0; }
    bool GetKey(KeyCode key) const { return m_held.count(key) != 0; }
    int touchCount() const { return m_touchCount; }

    // Called by the engine at the start of each frame.
    void TakeSnapshot();

private:
    std::vector<KeyReport> m_events;
    std::vector<KeyReport> m_keysThisFrame;
    std::vector<KeyCode> m_releaseAfterNext;
    std::vector<KeyCode> m_releaseNow;
    std::set<KeyCode> m_down;
    std::set<KeyCode> m_held;
    int m_pendingTouchCount = 0;
    int m_touchCount = 0;
    std::vector<PointerReport> m_pointerReports;
    std::vector<PointerReport> m_pointerThisFrame;
};

}  // namespace eng
