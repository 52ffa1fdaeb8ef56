// Dates, remaining times, Unix times and rounding of TamrelFunction.

#include <cmath>

#include "framework/core/NumberFormat.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/UnicodeText.h"
#include "platform/Log.h"

namespace {
std::string Built(std::string&& text) {
    TamrelFunction::strTamrel.clear();
    TamrelFunction::strTamrel += text;
    return TamrelFunction::strTamrel;
}

// "{0:0}" with _bFM, "{0:00}" otherwise.
std::string Component(int value, bool fm) { return numtext::FormatInt(value, fm ? "0" : "00"); }

eng::DateTime FromTicks(long double ticks, eng::DateTimeKind kind) {
    if (ticks < 0) ticks = 0;
    if (ticks > eng::DateTime::kMaxTicks) ticks = eng::DateTime::kMaxTicks;
    return eng::DateTime(static_cast<int64_t>(ticks), kind);
}

const eng::DateTime kEpochUtc(eng::DateTime::kUnixEpochTicks, eng::DateTimeKind::Utc);
}  // namespace

std::string TamrelFunction::FormatDate(const eng::DateTime& _date, std::string_view _str, bool _bFM) {
    std::string out = Component(_date.Year(), _bFM);
    out += _str;
    out += Component(_date.Month(), _bFM);
    out += _str;
    out += Component(_date.Day(), _bFM);
    return Built(std::move(out));
}

std::string TamrelFunction::FormatDateString(const eng::DateTime& _date, std::string_view _strYear,
                                             std::string_view _strMonth, std::string_view _strDay, bool _bFM) {
    std::string out = Component(_date.Year(), _bFM);
    out += _strYear;
    out.append(" ").append(Component(_date.Month(), _bFM));
    out += _strMonth;
    out.append(" ").append(Component(_date.Day(), _bFM));
    out += _strDay;
    return Built(std::move(out));
}

namespace {
struct RemainTime {
    eng::TimeSpan time;
    int cap;
    bool viewDay, viewHours, viewMinutes, viewSeconds, viewMilliseconds, viewDayHours;
    bool forceDay, forceHour, forceMinutes, forceSeconds, forceMilliseconds;
    std::string_view strDay, strHour, strMinute, strSecond, strMillisecond;
    bool wordSpacing, fm;

    std::string Build() const {
        std::string out;
        int shown = 0;
        auto word = [&](std::string_view w) {
            if (w.empty()) return;
            out += w;
            if (wordSpacing) out += " ";
        };
        auto capReached = [&] { return cap > 0 && shown >= cap; };
        auto unit = [&](int value, std::string_view w) {
            if (!out.empty() && w.empty()) out += ":";
            out += Component(value, fm);
            word(w);
            ++shown;
        };
        const int days = time.Days(), hours = time.Hours(), minutes = time.Minutes(), seconds = time.Seconds();
        const int ms = time.Milliseconds();

        if (viewDay && (days >= 1 || forceDay)) {
            if (viewDayHours) {
                out += Component(days * 24 + hours, fm);
                out += strHour;
            } else {
                out += Component(days, fm);
                word(strDay);
            }
            shown = 1;
        }
        if (capReached()) return out;
        if (viewHours && (!out.empty() || hours > 0 || forceHour) && !(viewDayHours && days != 0)) unit(hours, strHour);
        if (capReached()) return out;
        if (viewMinutes && (!out.empty() || minutes > 0 || forceMinutes)) unit(minutes, strMinute);
        if (capReached()) return out;
        if (viewSeconds && (!out.empty() || seconds > 0 || forceSeconds)) unit(seconds, strSecond);
        if (capReached()) return out;
        if (viewMilliseconds && (!out.empty() || ms > 0 || forceMilliseconds)) {
            if (!out.empty() && strMillisecond.empty()) out += ".";
            out += numtext::FormatInt(ms, "000").substr(0, 2);  // hundredths, cut off
            word(strMillisecond);
        }
        if (out.empty()) out = std::to_string(seconds);
        return out;
    }
};
}  // namespace

std::string TamrelFunction::FormatRemainTime(eng::TimeSpan _time, bool _bViewDay, bool _bViewHours, bool _bViewMinutes,
                                             bool _bViewSeconds, bool _bViewMilliseconds, bool _bViewDayHours,
                                             bool _bForceViewDay, bool _bForceViewHour, bool _bForceViewMinutes,
                                             bool _bForceViewSeconds, bool _bForceViewMilliseconds,
                                             std::string_view _strDay, std::string_view _strHour,
                                             std::string_view _strMinute, std::string_view _strSecond,
                                             std::string_view _strMillisecond, bool _bWordSpacing, bool _bFM,
                                             int _nHightViewCount) {
    const RemainTime r{_time,
                       _nHightViewCount,
                       _bViewDay,
                       _bViewHours,
                       _bViewMinutes,
                       _bViewSeconds,
                       _bViewMilliseconds,
                       _bViewDayHours,
                       _bForceViewDay,
                       _bForceViewHour,
                       _bForceViewMinutes,
                       _bForceViewSeconds,
                       _bForceViewMilliseconds,
                       _strDay,
                       _strHour,
                       _strMinute,
                       _strSecond,
                       _strMillisecond,
                       _bWordSpacing,
                       _bFM};
    return Built(utext::TrimEnd(r.Build()));
}

std::string TamrelFunction::FormatRemainTime(eng::TimeSpan _time, int _nHightViewCount, bool _bViewDay,
                                             bool _bViewHours, bool _bViewMinutes, bool _bViewSeconds,
                                             bool _bViewMilliseconds, bool _bViewDayHours, bool _bForceViewDay,
                                             bool _bForceViewHour, bool _bForceViewMinutes, bool _bForceViewSeconds,
                                             bool _bForceViewMilliseconds, std::string_view _strDay,
                                             std::string_view _strHour, std::string_view _strMinute,
                                             std::string_view _strSecond, std::string_view _strMillisecond,
                                             bool _bWordSpacing, bool _bFM) {
    return FormatRemainTime(_time, _bViewDay, _bViewHours, _bViewMinutes, _bViewSeconds, _bViewMilliseconds,
                            _bViewDayHours, _bForceViewDay, _bForceViewHour, _bForceViewMinutes, _bForceViewSeconds,
                            _bForceViewMilliseconds, _strDay, _strHour, _strMinute, _strSecond, _strMillisecond,
                            _bWordSpacing, _bFM, _nHightViewCount);
}

std::string TamrelFunction::FormatRemainTime(double _dTime, bool _bViewDay, bool _bViewHours, bool _bViewMinutes,
                                             bool _bViewSeconds, bool _bViewMilliseconds, bool _bViewDayHours,
                                             bool _bForceViewDay, bool _bForceViewHour, bool _bForceViewMinutes,
                                             bool _bForceViewSeconds, bool _bForceViewMilliseconds,
                                             std::string_view _strDay, std::string_view _strHour,
                                             std::string_view _strMinute, std::string_view _strSecond,
                                             std::string_view _strMillisecond, bool _bWordSpacing, bool _bFM) {
    return FormatRemainTime(eng::TimeSpan::FromSeconds(_dTime), _bViewDay, _bViewHours, _bViewMinutes, _bViewSeconds,
                            _bViewMilliseconds, _bViewDayHours, _bForceViewDay, _bForceViewHour, _bForceViewMinutes,
                            _bForceViewSeconds, _bForceViewMilliseconds, _strDay, _strHour, _strMinute, _strSecond,
                            _strMillisecond, _bWordSpacing, _bFM, 0);
}

std::string TamrelFunction::FormatRemainTime(double _dTime, int _nHightViewCount, bool _bViewDay, bool _bViewHours,
                                             bool _bViewMinutes, bool _bViewSeconds, bool _bViewMilliseconds,
                                             bool _bViewDayHours, bool _bForceViewDay, bool _bForceViewHour,
                                             bool _bForceViewMinutes, bool _bForceViewSeconds,
                                             bool _bForceViewMilliseconds, std::string_view _strDay,
                                             std::string_view _strHour, std::string_view _strMinute,
                                             std::string_view _strSecond, std::string_view _strMillisecond,
                                             bool _bWordSpacing, bool _bFM) {
    return FormatRemainTime(eng::TimeSpan::FromSeconds(_dTime), _bViewDay, _bViewHours, _bViewMinutes, _bViewSeconds,
                            _bViewMilliseconds, _bViewDayHours, _bForceViewDay, _bForceViewHour, _bForceViewMinutes,
                            _bForceViewSeconds, _bForceViewMilliseconds, _strDay, _strHour, _strMinute, _strSecond,
                            _strMillisecond, _bWordSpacing, _bFM, _nHightViewCount);
}

// NOLINTBEGIN(bugprone-reserved-identifier): the parameters' given names
std::string TamrelFunction::FormatMinuteToDay(uint32_t _Minutes) { return FormatNumber(_Minutes / 1440 % 365); }
std::string TamrelFunction::FormatSecToDay(uint32_t _Sec) { return FormatNumber(_Sec / 86400 % 365); }
// NOLINTEND(bugprone-reserved-identifier)

float TamrelFunction::DistanceToTime(const eng::Vector3& _vStart, const eng::Vector3& _vEnd, float _fBTime,
                                     float _fBDistance) {
    const float d = eng::Vector3::Distance(_vStart, _vEnd);
    return _fBTime / 100.0f * (d * 100.0f / _fBDistance);
}

bool TamrelFunction::DiffDate(const eng::DateTime& _date_1, const eng::DateTime& _date_2) {
    return _date_1.Year() == _date_2.Year() && _date_1.Month() == _date_2.Month() && _date_1.Day() == _date_2.Day();
}

eng::DateTime TamrelFunction::ConvertFromUnixTimestamp(double _timestamp) {
    const double ticks = std::trunc(_timestamp * 10000000.0);
    return FromTicks(static_cast<long double>(eng::DateTime::kUnixEpochTicks) + ticks, eng::DateTimeKind::Unspecified);
}

double TamrelFunction::ConvertToUnixTimestamp(const eng::DateTime& _date) {
    const eng::DateTime utc = _date.ToUniversalTime();
    return static_cast<double>(utc.Ticks() - eng::DateTime::kUnixEpochTicks) / 10000000.0;
}

eng::DateTime TamrelFunction::ConvertFromUnixNanoTimestamp(double _dNano) {
    // Two multiplications by the single-precision constant 0.001.
    const double k = static_cast<double>(0.001f);
    const double ms = std::trunc(_dNano * k * k);
    return FromTicks(static_cast<long double>(kEpochUtc.Ticks()) +
                         static_cast<long double>(ms) * eng::TimeSpan::kTicksPerMillisecond,
                     eng::DateTimeKind::Utc);
}

eng::DateTime TamrelFunction::ConvertFromUtc(const eng::DateTime& _dateUtc) {
    if (_dateUtc.Kind() == eng::DateTimeKind::Local) {
        eng::Log::Error("ConvertFromUtc: the date is already local time");
        return _dateUtc;
    }
    return _dateUtc.ToLocalTime();
}

namespace {
double RoundHalf(double v, MidpointRounding mode) {
    if (mode == MidpointRounding::ToEven) return std::nearbyint(v);
    double whole;
    const double fraction = std::modf(v, &whole);
    if (std::fabs(fraction) >= 0.5) whole += fraction < 0 ? -1.0 : 1.0;
    return whole;
}
}  // namespace

float TamrelFunction::Round(float _f) { return Round(_f, MidpointRounding::ToEven); }
float TamrelFunction::Round(float _f, int _digits) { return Round(_f, _digits, MidpointRounding::ToEven); }
float TamrelFunction::Round(float _f, MidpointRounding _mode) {
    return static_cast<float>(RoundHalf(static_cast<double>(_f), _mode));
}

float TamrelFunction::Round(float _f, int _digits, MidpointRounding _mode) {
    if (_digits < 0 || _digits > 15) {
        eng::Log::Error("Round: " + std::to_string(_digits) + " decimals is outside 0 to 15");
        return _f;
    }
    double v = static_cast<double>(_f);
    if (std::fabs(v) < 1e16) {
        const double power = std::pow(10.0, _digits);
        v = RoundHalf(v * power, _mode) / power;
    }
    return static_cast<float>(v);
}
