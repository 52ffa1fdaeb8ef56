/*
 * Gives the server's time, either from the system clock or from a test clock that starts at a
 * chosen moment, runs at a chosen rate and can be pushed forward. Now is derived from
 * NowMilliseconds, so both follow the same source; the remaining functions convert seconds to and
 * from text or day boundaries and use no clock state.
 */
#include "tools/server/ServerClock.h"

#include <cstdio>
#include <ctime>

namespace server {

namespace {
std::string Format(const std::tm& tm, const char* suffix) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, suffix);
    return text;
}

// Rounds down rather than towards zero, so times before 1970 land in the right second or day: -1
// over 1000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

int64_t ServerClock::NowMilliseconds() const {
    if (!m_test) {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    }
    int64_t ran = 0;
    if (m_rate > 0) {
        // Steady time is used so that a change of the system clock cannot make the test clock
        // jump.
        auto real = std::chrono::steady_clock::now() - m_startReal;
        ran = static_cast<int64_t>(std::chrono::duration<double, std::milli>(real).count() * m_rate);
    }
    return m_startMs + ran + m_advancedMs.load();
}

int64_t ServerClock::Now() const { return FloorDiv(NowMilliseconds(), 1000); }

void ServerClock::UseTestClock(int64_t startMs, double rate) {
    m_test = true;
    m_startMs = startMs;
    // A rate of 0 or less freezes the clock, and only Advance moves it then.
    m_rate = rate > 0 ? rate : 0;
    m_startReal = std::chrono::steady_clock::now();
    m_advancedMs = 0;
}

bool ServerClock::Advance(int64_t milliseconds) {
    // Negative steps are refused, so advancing never turns time back.
    if (!m_test || milliseconds < 0) return false;
    m_advancedMs += milliseconds;
    return true;
}

std::string ServerClock::Utc(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return Format(tm, "Z");
}

std::string ServerClock::Local(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Format(tm, "");
}

// The result is strictly later than the input: exactly at midnight, 86400, it gives 172800.
int64_t ServerClock::NextUtcMidnight(int64_t seconds) { return (FloorDiv(seconds, 86400) + 1) * 86400; }

bool ServerClock::ParseUtc(const std::string& text, int64_t& seconds) {
    std::tm tm{};
    char zone = 0;
    int consumed = 0;
    // %n is not counted among the 7 conversions; comparing its position with the length rejects
    // trailing text.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &zone, &consumed) != 7 ||
        zone != 'Z' || static_cast<size_t>(consumed) != text.size())
        return false;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 59 || tm.tm_year < 1970)
        return false;
    // The fields held the calendar year and month for the checks above; timegm expects years since
    // 1900 and months from 0.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    seconds = static_cast<int64_t>(timegm(&tm));
    return true;
}

}  // namespace server
