#include "tools/server/ServerClock.h"

#include <chrono>
#include <ctime>

namespace server {

namespace {
std::string Format(const std::tm& tm, const char* suffix) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, suffix);
    return text;
}
}  // namespace

int64_t ServerClock::Now() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + m_shift.load();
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

int64_t ServerClock::NextUtcMidnight(int64_t seconds) { return (seconds / 86400 + 1) * 86400; }

}  // namespace server
