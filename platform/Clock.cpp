/*
 * Reads the operating system's time as UTC ticks and derives local time by adding the zone's
 * offset.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {

DateTime SystemClock::NowUtc() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, hence the division.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::LocalOffset(const DateTime& utc) const {
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    // The offset is looked up for the given instant, so daylight saving follows that date, not
    // today's.
    localtime_r(&t, &local);
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond);
}

DateTime SystemClock::NowLocal() const {
    DateTime utc = NowUtc();
    return (utc + LocalOffset(utc)).WithKind(DateTimeKind::Local);
}

}  // namespace eng
