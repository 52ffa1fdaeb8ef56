#pragma once
// Seconds since the epoch, and the date-time texts of the replies.

#include <atomic>
#include <cstdint>
#include <string>

namespace server {

class ServerClock {
public:
    // The system clock plus the shift (tests move it to pass expiry times).
    int64_t Now() const;
    void Shift(int64_t seconds) { m_shift += seconds; }

    // "2026-12-28T22:00:00Z".
    static std::string Utc(int64_t seconds);
    // The server's local time, without a zone: "2026-12-28T23:00:00".
    static std::string Local(int64_t seconds);
    // The next UTC midnight after the moment.
    static int64_t NextUtcMidnight(int64_t seconds);

private:
    std::atomic<int64_t> m_shift{0};
};

}  // namespace server
