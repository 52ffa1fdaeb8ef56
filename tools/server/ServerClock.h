#pragma once
// The server's one clock: every timed rule (run times, daily resets,
// cool-downs, token lifetimes) reads it. Real time by default; a test clock
// starts at a fixed moment and moves only when the harness advances it, or at
// a fixed rate of real time. Also the date-time texts of the replies.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace server {

class ServerClock {
public:
    // Milliseconds and seconds since the epoch.
    int64_t NowMilliseconds() const;
    int64_t Now() const;

    // Turns this into a test clock standing at `startMs`, which then runs at
    // `rate` times real time (0: it stands until advanced). Set before serving.
    void UseTestClock(int64_t startMs, double rate = 0);
    bool isTest() const { return m_test; }
    // Moves a test clock forward; false (and nothing moves) on the real clock
    // or for a negative step.
    bool Advance(int64_t milliseconds);

    // "2026-12-28T22:00:00Z".
    static std::string Utc(int64_t seconds);
    // The server's local time, without a zone: "2026-12-28T23:00:00".
    static std::string Local(int64_t seconds);
    // The next UTC midnight after the moment.
    static int64_t NextUtcMidnight(int64_t seconds);
    // Epoch seconds of an ISO-8601 UTC text ("2026-01-01T00:00:00Z"); false when it is not one.
    static bool ParseUtc(const std::string& text, int64_t& seconds);

private:
    bool m_test = false;
    int64_t m_startMs = 0;
    double m_rate = 0;
    std::chrono::steady_clock::time_point m_startReal{};
    std::atomic<int64_t> m_advancedMs{0};
};

}  // namespace server
