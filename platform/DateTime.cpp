/*
 * Converts between calendar dates and tick counts, and between UTC and local time. Two helpers
 * turn a date into a day number and back; the constructor, the date getters and the month
 * arithmetic go through them, while the time of day is the remainder within a day. Sums and Unix
 * times are clamped to the supported range. Zone conversion asks a wall clock for its offset, by
 * default the running engine's.
 */
#include "platform/DateTime.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/Engine.h"

namespace eng {

namespace {
// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so that a leap day falls at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Five months from March hold 31 + 30 + 31 + 30 + 31 = 153 days, which this integer formula
    // spreads correctly: 1 March gives 0 and 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days lie between 0001-01-01 and 1970-01-01; the civil formula counts from 1970.
    return era * 146097 + doe - 719468 + 719162;
}

// The inverse of DaysFromCivil, over the same 400-year eras of 146097 days and the same
// March-based year.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take the leap days out of the day count, so that dividing by 365 gives the
    // year within the era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t ClampTicks(long double t) {
    // The limits are tested before narrowing, because a value outside the range of int64_t could
    // not be converted.
    if (t < 0) return 0;
    if (t > DateTime::kMaxTicks) return DateTime::kMaxTicks;
    return static_cast<int64_t>(t);
}
}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
    double ms = s * 1000.0;
    ms += ms >= 0 ? 0.5 : -0.5;  // round to the nearest millisecond, half away from zero
    // The cast cuts towards zero, which is why the half added above carries the value's sign:
    // 0.0625 s is 62.5 ms and becomes 63 ms, and -0.0625 s becomes -63 ms.
    return TimeSpan(static_cast<int64_t>(ms) * kTicksPerMillisecond);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // No day fits into a month of 0 days, and the table is not read out of bounds.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_kind(kind) {
    if (!IsValid(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999) {
        // Components that name no real date give the first instant of year 1, still with the
        // requested kind; callers that must tell the two apart ask IsValid first.
        m_ticks = 0;
        return;
    }
    m_ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
              minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
              millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    return DateTime(ClampTicks(kUnixEpochTicks + static_cast<long double>(seconds) * TimeSpan::kTicksPerSecond), kind);
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(m_ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
}

namespace {
const WallClock& CurrentClock() {
    // Stands in while no engine runs; being static, it outlives the reference returned.
    static const SystemClock system;
    Engine* engine = Engine::Current();
    if (engine) return engine->clock();
    return system;
}
}  // namespace

DateTime DateTime::ToLocalTime() const { return ToLocalTime(CurrentClock()); }
DateTime DateTime::ToUniversalTime() const { return ToUniversalTime(CurrentClock()); }

DateTime DateTime::ToLocalTime(const WallClock& clock) const {
    if (m_kind == DateTimeKind::Local) return *this;
    return Add(clock.LocalOffset(WithKind(DateTimeKind::Utc))).WithKind(DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime(const WallClock& clock) const {
    if (m_kind == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant; a first guess from the local
    // value itself finds it, also across a change of the zone's offset.
    const DateTime guess = Add(-clock.LocalOffset(WithKind(DateTimeKind::Utc))).WithKind(DateTimeKind::Utc);
    // Say the offset goes from +1 h to +2 h at 01:00 UTC. Local 01:30 first finds +2 h and guesses
    // 23:30 of the day before; the offset there is +1 h, which gives the right 00:30 UTC.
    return Add(-clock.LocalOffset(guess)).WithKind(DateTimeKind::Utc);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(m_ticks / TimeSpan::kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(m_ticks / TimeSpan::kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(m_ticks / TimeSpan::kTicksPerDay, y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int64_t days = m_ticks / TimeSpan::kTicksPerDay;
    // 1 January is day 1, so 1 February is 32.
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::Add(TimeSpan span) const {
    return DateTime(ClampTicks(static_cast<long double>(m_ticks) + span.Ticks()), m_kind);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    CivilFromDays(m_ticks / TimeSpan::kTicksPerDay, y, m, d);
    // Months are counted from zero across years: 31 January 2024 plus one month is 24289, which
    // splits into year 2024 and month 2.
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    // Returning here also keeps a negative total, whose remainder would be no valid month, from
    // reaching the lines below.
    if (ny < 1) return MinValue().WithKind(m_kind);
    if (ny > 9999) return MaxValue().WithKind(m_kind);
    // A day the target month lacks becomes its last one, so 31 January 2024 plus one month is 29
    // February.
    int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::kTicksPerDay + m_ticks % TimeSpan::kTicksPerDay, m_kind);
}

}  // namespace eng
