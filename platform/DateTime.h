/*
 * Holds durations and points in time as plain tick counts and derives each calendar or clock field
 * from them on request. Durations given as fractions pass through one rounding function, and sums
 * on a date pass through one clamping Add, so a change in either reaches its callers. The kind
 * travels along as a label: only the conversions to local or universal time shift ticks because of
 * it.
 */
#pragma once
// Date-time and time-span values: 100 ns ticks counted from 0001-01-01 00:00:00,
// plus a kind telling whether the value is UTC, local or unspecified.

#include <compare>
#include <cstdint>

namespace eng {

// Declared only, since the clock's header includes this one.
class WallClock;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// The numbering from Sunday matters, because GetDayOfWeek casts its remainder straight to this
// type.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A signed duration; negative spans are valid and serve to move a date back.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    // The parts need not stay within their usual ranges: 0 hours and 90 minutes read back as 1
    // hour and 30 minutes. The 64-bit constants make each product 64 bits wide.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_ticks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : m_ticks(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {
    }

    // Whole-millisecond rounding of the fractional forms, as the game's runtime does.
    static TimeSpan FromSeconds(double s);
    // Going through FromSeconds, these forms share its rounding, and even FromMilliseconds(0.4)
    // gives a span of zero.
    static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
    static TimeSpan FromMilliseconds(double ms) { return FromSeconds(ms / 1000.0); }

    constexpr int64_t Ticks() const { return m_ticks; }
    // The getters from here to Milliseconds give one part each, cut towards zero. Parts of a
    // negative span are negative too: -90 minutes has Hours -1 and Minutes -30.
    constexpr int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((m_ticks / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((m_ticks / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((m_ticks / kTicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((m_ticks / kTicksPerMillisecond) % 1000); }
    // The Total forms express the whole span in one unit: 90 minutes are 1.5 TotalHours, while
    // Hours gives 1.
    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / kTicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    // Defaulted, this compares the tick counts and supplies equality as well.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_ticks = 0;
};

// A point in time that holds no zone offset of its own. The getters rely on ticks between 0 and
// kMaxTicks, since they take plain remainders.
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999
    // 1970-01-01 lies 719162 days after 0001-01-01, times 864,000,000,000 ticks a day.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

    constexpr DateTime() = default;
    // Takes the ticks as given, without clamping; the caller keeps them in range.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_ticks(ticks), m_kind(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // Whether the components name a real date and time.
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    // Changes the label and leaves the ticks alone; ToLocalTime and ToUniversalTime are the ones
    // that shift the time.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(m_ticks, kind); }
    // Negative for times before 1970; the fraction of a second is kept as far as a double can hold
    // it.
    double ToUnixSeconds() const;

    // The same instant as local time (kind Local) or as UTC (kind Utc), by the
    // wall clock's offset from UTC; the running engine's clock when none is
    // given. An Unspecified value counts as UTC for ToLocalTime and as local
    // time for ToUniversalTime; a value already of the target kind is kept.
    DateTime ToLocalTime() const;
    DateTime ToLocalTime(const WallClock& clock) const;
    DateTime ToUniversalTime() const;
    DateTime ToUniversalTime(const WallClock& clock) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerMillisecond) % 1000); }
    int DayOfYear() const;
    // Day 0, 0001-01-01, was a Monday, hence the 1 added. For 1970-01-01, (719162 + 1) % 7 is 4, a
    // Thursday.
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((m_ticks / TimeSpan::kTicksPerDay + 1) % 7); }
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::kTicksPerDay, m_kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::kTicksPerDay); }

    // Out-of-range results clamp to the representable range instead of wrapping.
    DateTime Add(TimeSpan span) const;
    // The amount is rounded to whole milliseconds before it is added, so AddSeconds(0.0004)
    // changes nothing. Code that needs single ticks passes a TimeSpan to Add.
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddMonths(int months) const;
    // Shares the month-end rule of AddMonths: 29 February 2024 plus one year is 28 February 2025.
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    // The kinds are ignored, so subtracting a UTC value from a local one leaves the zone's offset
    // in the result; bring both to one kind first.
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(m_ticks - o.m_ticks); }
    // Comparisons look at the ticks only, whatever the kinds.
    bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }

private:
    // A default-constructed value therefore equals MinValue.
    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace eng
