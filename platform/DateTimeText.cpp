/*
 * Converts date-times and time spans to and from text, with ticks as the common unit. Both parsers
 * trim the input and then eat a string_view from the front: small helpers take one piece, advance
 * the view and report whether it fitted, and the first misfit ends the parse with nullopt. Range
 * checks come before the arithmetic that depends on them, so out-of-range numbers are refused and
 * do not wrap. The writers split a tick count by division and share one routine for the fraction.
 * The one outside state is the current engine's clock, asked for an offset when a Local value is
 * written.
 */
#include "platform/DateTimeText.h"

#include <cstdio>

#include "platform/Engine.h"

namespace eng {

namespace {

// A fixed ASCII set, so the result depends neither on the C locale nor on the sign of char.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads exactly `count` digits.
bool Digits(std::string_view& s, int count, int& out) {
    // The length is checked first so the loop can index s freely; on failure neither s nor out has
    // changed.
    if (static_cast<int>(s.size()) < count) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsDigit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    s.remove_prefix(count);
    return true;
}

// Reads one or more digits into a 64-bit value, refusing overflow.
bool Number(std::string_view& s, int64_t& out) {
    if (s.empty() || !IsDigit(s.front())) return false;
    int64_t v = 0;
    while (!s.empty() && IsDigit(s.front())) {
        // Leaves room for any next digit: v may be at most 922337203685477579, so v * 10 + 9 still
        // fits. The few values from 9223372036854775800 up to INT64_MAX are refused as well. On
        // this failure the digits read so far are already gone from s, so a caller has to give up
        // and not retry.
        if (v > (INT64_MAX - 9) / 10) return false;
        v = v * 10 + (s.front() - '0');
        s.remove_prefix(1);
    }
    out = v;
    return true;
}

bool Accept(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// ".ddddddd" (or ",") as ticks; digits after the seventh are dropped.
bool Fraction(std::string_view& s, int64_t& ticks) {
    ticks = 0;
    // A missing fraction counts as success with zero ticks, but a separator with no digit after it
    // fails.
    if (s.empty() || (s.front() != '.' && s.front() != ',')) return true;
    s.remove_prefix(1);
    if (s.empty() || !IsDigit(s.front())) return false;
    int64_t scale = TimeSpan::kTicksPerSecond;
    while (!s.empty() && IsDigit(s.front())) {
        // The scale falls tenfold per digit, so ".5" adds 5 * 1000000 = 5000000 ticks. After the
        // seventh digit it reaches 0, and later digits are consumed but add nothing.
        scale /= 10;
        ticks += (s.front() - '0') * scale;
        s.remove_prefix(1);
    }
    return true;
}

// Expects ticks to be the part below one second, which fits the seven padded digits.
void AppendFraction(std::string& out, int64_t ticks, bool trimZeros) {
    // Besides leaving out an empty fraction, this guarantees a non-zero digit, at which the
    // trimming loop stops: 5000000 becomes ".5000000" and then ".5".
    if (ticks == 0) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(ticks));
    std::string f = buf;
    if (trimZeros) {
        while (f.back() == '0') f.pop_back();
    }
    out += f;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
    std::string_view s = Trim(text);
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!Digits(s, 4, year) || !Accept(s, '-') || !Digits(s, 2, month) || !Accept(s, '-') || !Digits(s, 2, day))
        return std::nullopt;
    int64_t fraction = 0;
    // The time part is optional and so are its seconds. A designator may also follow the date
    // directly, as in "2026-01-31Z".
    if (!s.empty() && (s.front() == 'T' || s.front() == 't' || s.front() == ' ')) {
        s.remove_prefix(1);
        if (!Digits(s, 2, hour) || !Accept(s, ':') || !Digits(s, 2, minute)) return std::nullopt;
        if (Accept(s, ':')) {
            if (!Digits(s, 2, second) || !Fraction(s, fraction)) return std::nullopt;
        }
    }
    // The fields are checked before the constructor sees them. The fraction is added afterwards as
    // ticks, being less than one second.
    if (!DateTime::IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    int64_t ticks = DateTime(year, month, day, hour, minute, second).Ticks() + fraction;
    if (s.empty()) return DateTime(ticks, DateTimeKind::Unspecified);

    int64_t offset = 0;
    if (s.front() == 'Z' || s.front() == 'z') {
        s.remove_prefix(1);
    } else if (s.front() == '+' || s.front() == '-') {
        int sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
        int oh, om = 0;
        if (!Digits(s, 2, oh)) return std::nullopt;
        // After the hours, minutes may follow a colon or stand directly behind, as in "-0130"; if
        // the text ends here they stay 0. Anything left that is not two digits fails.
        if (Accept(s, ':')) {
            if (!Digits(s, 2, om)) return std::nullopt;
        } else if (!s.empty() && !Digits(s, 2, om)) {
            return std::nullopt;
        }
        if (oh > 14 || om > 59) return std::nullopt;
        // The sign covers hours and minutes together, so "-0130" is minus ninety minutes.
        offset = sign * (oh * TimeSpan::kTicksPerHour + om * TimeSpan::kTicksPerMinute);
    } else {
        return std::nullopt;
    }
    if (!s.empty()) return std::nullopt;
    // The text holds local time, which is UTC plus the offset, so the offset is taken away:
    // 10:20:30+09:00 becomes 01:20:30 UTC.
    int64_t utc = ticks - offset;
    // A time valid as written can leave the range once shifted, for instance one just after tick 0
    // with a positive offset.
    if (utc < 0 || utc > DateTime::kMaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc);
}

std::string ToIsoString(const DateTime& value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(), value.Month(), value.Day(),
                  value.Hour(), value.Minute(), value.Second());
    std::string out = buf;
    AppendFraction(out, value.Ticks() % TimeSpan::kTicksPerSecond, true);
    if (value.Kind() == DateTimeKind::Utc) {
        out += 'Z';
    } else if (value.Kind() == DateTimeKind::Local) {
        // With no current engine there is no offset to write, so the text ends without a
        // designator and would parse back as Unspecified.
        if (Engine* engine = Engine::Current()) {
            int64_t minutes =
                engine->clock().LocalOffset(value.WithKind(DateTimeKind::Utc)).Ticks() / TimeSpan::kTicksPerMinute;
            char sign = minutes < 0 ? '-' : '+';
            // The sign is already kept apart, so division and remainder work on a positive number:
            // -90 gives "-01:30".
            if (minutes < 0) minutes = -minutes;
            std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, static_cast<int>(minutes / 60),
                          static_cast<int>(minutes % 60));
            out += buf;
        }
    }
    return out;
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    std::string_view s = Trim(text);
    // The minus applies to the whole span, so "-1.12:00" is minus 36 hours.
    bool negative = Accept(s, '-');
    int64_t first;
    if (!Number(s, first)) return std::nullopt;
    int64_t ticks;
    if (s.empty()) {
        // A bare number means days: "7" is seven days, not seven hours.
        if (first > INT64_MAX / TimeSpan::kTicksPerDay) return std::nullopt;
        ticks = first * TimeSpan::kTicksPerDay;
    } else {
        // The first number is taken as hours until a dot shows that it was the days. "7.5"
        // therefore fails, because 5 is read as hours and no colon follows.
        int64_t days = 0, hours = first;
        if (Accept(s, '.')) {
            days = first;
            if (!Number(s, hours)) return std::nullopt;
        }
        int64_t minutes, seconds = 0, fraction = 0;
        if (!Accept(s, ':') || !Number(s, minutes)) return std::nullopt;
        if (Accept(s, ':')) {
            if (!Number(s, seconds) || !Fraction(s, fraction)) return std::nullopt;
        }
        // Hours stop at 23 even without a day part, so "24:00" is refused and has to be written
        // "1.00:00". These limits also keep everything below the days under one day.
        if (!s.empty() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
        // One whole day is held back from the limit, so adding the hours, minutes, seconds and
        // fraction cannot overflow.
        if (days > (INT64_MAX - TimeSpan::kTicksPerDay) / TimeSpan::kTicksPerDay) return std::nullopt;
        ticks = days * TimeSpan::kTicksPerDay + hours * TimeSpan::kTicksPerHour + minutes * TimeSpan::kTicksPerMinute +
                seconds * TimeSpan::kTicksPerSecond + fraction;
    }
    return TimeSpan(negative ? -ticks : ticks);
}

std::string ToTimeSpanString(const TimeSpan& value) {
    int64_t ticks = value.Ticks();
    std::string out;
    // The magnitude is taken unsigned so the most negative span does not overflow.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    if (ticks < 0) out += '-';
    // Days are split off first and the clock part comes from the remainder: 36 hours gives 1 and
    // 12:00:00, written "1.12:00:00".
    uint64_t days = magnitude / TimeSpan::kTicksPerDay;
    uint64_t rest = magnitude % TimeSpan::kTicksPerDay;
    char buf[48];
    if (days != 0) {
        std::snprintf(buf, sizeof buf, "%llu.", static_cast<unsigned long long>(days));
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(rest / TimeSpan::kTicksPerHour),
                  static_cast<int>(rest / TimeSpan::kTicksPerMinute % 60),
                  static_cast<int>(rest / TimeSpan::kTicksPerSecond % 60));
    out += buf;
    // Zeros are kept here, unlike in the ISO text: one and a half seconds is "00:00:01.5000000".
    AppendFraction(out, static_cast<int64_t>(rest % TimeSpan::kTicksPerSecond), false);
    return out;
}

}  // namespace eng
