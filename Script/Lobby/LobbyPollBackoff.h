#pragma once
// The wait between two polls of one lobby fetch. A poll that failed, or whose
// reply left the due time where it was, would otherwise be sent again on the
// next frame (with an error box each time): after such an outcome the next
// poll waits 5 s, then twice as long after each further one, at most 60 s. A
// reply that moved the due time forward clears the wait.

#include <algorithm>

class LobbyPollBackoff {
public:
    static constexpr double kFirstWaitSeconds = 5.0;
    static constexpr double kMaxWaitSeconds = 60.0;

    // Whether a poll may be sent at `now` (real seconds).
    bool IsReady(double now) const { return now >= m_dNextAllowed; }
    // The outcome of the exchange that ended at `now`.
    void OnResult(bool success, bool dueMoved, double now) {
        if (success && dueMoved) {
            m_dWait = 0;
            m_dNextAllowed = 0;
            return;
        }
        m_dWait = m_dWait <= 0 ? kFirstWaitSeconds : std::min(m_dWait * 2, kMaxWaitSeconds);
        m_dNextAllowed = now + m_dWait;
    }
    double GetWaitSeconds() const { return m_dWait; }

private:
    double m_dWait = 0;
    double m_dNextAllowed = 0;
};
