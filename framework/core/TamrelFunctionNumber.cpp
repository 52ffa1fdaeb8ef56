// Number texts of TamrelFunction: grouped numbers, unit strings, ten-thousand
// groups and ordinals.

#include <cmath>
#include <limits>
#include <type_traits>

#include "framework/core/NumberFormat.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Log.h"

namespace {
// Every text built in the shared builder is handed out as a copy.
std::string Built(std::string&& text) {
    TamrelFunction::strTamrel.clear();
    TamrelFunction::strTamrel += text;
    return TamrelFunction::strTamrel;
}

// The text "{0:#,#}" gives a whole number other than 0, written straight: the sign, then the
// digits in groups of three with the device's group separator. Counters redraw it at every kill;
// the custom format would parse its pattern and build the digits through a double each time.
// Past 15 digits that format keeps only the 15 most significant ones, so those go through it.
constexpr uint64_t kStraightLimit = 1'000'000'000'000'000ull;
std::string Grouped(uint64_t magnitude, bool negative) {
    char digits[20];
    int count = 0;
    for (; magnitude > 0; magnitude /= 10) digits[count++] = static_cast<char>('0' + magnitude % 10);
    const std::string separator = NumberSeparators::Current().groupSeparator;
    std::string out;
    out.reserve(static_cast<size_t>(count) + 1 + static_cast<size_t>(count / 3) * separator.size());
    if (negative) out.push_back('-');
    for (int i = count; i-- > 0;) {
        out.push_back(digits[i]);
        if (i > 0 && i % 3 == 0) out += separator;
    }
    return out;
}
template <class T>
std::string GroupedOrFormatted(T value) {
    if (value == 0) return "0";
    bool negative = false;
    uint64_t magnitude = static_cast<uint64_t>(value);
    if constexpr (std::is_signed_v<T>) {
        negative = value < 0;
        // Negated as unsigned: no overflow at the type's minimum.
        if (negative) magnitude = uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(value));
    }
    if (magnitude >= kStraightLimit) return TamrelFunction::Format("{0:#,#}", value);
    return Grouped(magnitude, negative);
}
}  // namespace

std::string TamrelFunction::FormatNumber(int32_t _nValue) { return GroupedOrFormatted(_nValue); }
std::string TamrelFunction::FormatNumber(uint32_t _unValue) { return GroupedOrFormatted(_unValue); }
std::string TamrelFunction::FormatNumber(int64_t _lValue) { return GroupedOrFormatted(_lValue); }
std::string TamrelFunction::FormatNumber(uint64_t _ulValue) { return GroupedOrFormatted(_ulValue); }
std::string TamrelFunction::FormatNumber(float _fValue) { return _fValue == 0 ? "0" : Format("{0:#,0.#}", _fValue); }
std::string TamrelFunction::FormatNumber(double _dValue) { return _dValue == 0 ? "0" : Format("{0:#,0.#}", _dValue); }
std::string TamrelFunction::FormatNumberP2(float _fValue) { return _fValue == 0 ? "0" : Format("{0:#,0.##}", _fValue); }
std::string TamrelFunction::FormatNumberP2(double _dValue) {
    return _dValue == 0 ? "0" : Format("{0:#,0.##}", _dValue);
}
std::string TamrelFunction::FormatNumberP3(float _fValue) {
    return _fValue == 0 ? "0" : Format("{0:#,0.###}", _fValue);
}
std::string TamrelFunction::FormatNumberP3(double _dValue) {
    return _dValue == 0 ? "0" : Format("{0:#,0.###}", _dValue);
}

std::string TamrelFunction::FormatNumber(std::string_view _strValue) {
    // Counted in the text's UTF-16 units, from the right.
    const std::u16string units = utf16::FromUtf8(_strValue);
    std::u16string out;
    int counted = 0;
    for (size_t i = units.size(); i-- > 0;) {
        out.insert(out.begin(), units[i]);
        ++counted;
        if (counted % 3 == 0 && i > 0) out.insert(out.begin(), u',');
    }
    return Built(utf16::ToUtf8(out));
}

// ---- Unit strings -----------------------------------------------------------------

const std::vector<std::string>& TamrelFunction::Measures() {
    if (g_strMeasure.empty()) {
        std::string list = "K:M:B:T";
        for (int repeat = 2; repeat <= 5; ++repeat) {
            const char last = repeat == 5 ? 'I' : 'Z';
            for (char c = 'A'; c <= last; ++c) list.append(":").append(static_cast<size_t>(repeat), c);
        }
        g_strMeasure = ParsingArrayString(list, ':');
    }
    return g_strMeasure;
}

namespace {
// The leading digits, then up to `decimals` more after "." when they are
// not all 0 (cut off, never rounded), then the unit of index (n - 4) / 3.
std::string UnitText(std::string_view t, size_t decimals, const std::vector<std::string>& units) {
    const int n = static_cast<int>(t.size());
    if (n < 4) return std::string(t);
    const int u = std::min((n - 4) / 3, 90);
    const size_t lead = static_cast<size_t>(n - 3 * u - 3);
    std::string out(t.substr(0, lead));
    const std::string_view more = t.substr(lead, decimals);
    if (more.find_first_not_of('0') != std::string_view::npos) {
        out += ".";
        out += more;
    }
    out += units[u];
    return out;
}
}  // namespace

std::string TamrelFunction::ParseUnitString(std::string_view t) { return Built(UnitText(t, 2, Measures())); }
std::string TamrelFunction::ParseUnitStringP1(std::string_view t) { return Built(UnitText(t, 1, Measures())); }

namespace {
// 10^digits computed in single precision and made an integer; saturates at
// the largest 32-bit integer.
int Threshold(int digits) {
    const float f = static_cast<float>(std::pow(10.0, static_cast<double>(digits)));
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}
}  // namespace

std::string TamrelFunction::UnitString(double value, int digits, bool oneDecimal) {
    if (value < Threshold(digits)) return Format(oneDecimal ? "{0:0.#}" : "{0:0.##}", value);
    const std::string whole = Format("{0:0}", value);
    return oneDecimal ? ParseUnitStringP1(whole) : ParseUnitString(whole);
}

std::string TamrelFunction::UnitString(std::string_view text, int digits, bool oneDecimal) {
    double value = 0;
    if (!numtext::ParseDouble(text, value)) {
        eng::Log::Error("GetNumberUnitString: \"" + std::string(text) + "\" is not a number");
        return "0";
    }
    if (value < Threshold(digits)) return Format("{0:0.##}", value);
    return oneDecimal ? ParseUnitStringP1(text) : ParseUnitString(text);
}

std::string TamrelFunction::GetNumberUnitString(double _dValue, int _nDigits) {
    return UnitString(_dValue, _nDigits, false);
}
std::string TamrelFunction::GetNumberUnitString(std::string_view _strValue, int _nDigits) {
    return UnitString(_strValue, _nDigits, false);
}
std::string TamrelFunction::GetNumberUnitStringP1(double _dValue, int _nDigits) {
    return UnitString(_dValue, _nDigits, true);
}
std::string TamrelFunction::GetNumberUnitStringP1(std::string_view _strValue, int _nDigits) {
    return UnitString(_strValue, _nDigits, true);
}

// ---- Ten-thousand groups ----------------------------------------------------------

std::string TamrelFunction::GetNumberUnitStringForCasino(double _dValue, std::string_view _strTenQuard,
                                                         std::string_view _strTril, std::string_view _strHundred,
                                                         std::string_view _strTenThous, bool _bFull, bool _bMark) {
    std::string out;
    if (_bMark) out += _dValue < 0 ? "-" : "+";
    const double v = std::fabs(_dValue);
    const double q1 = std::trunc(v * 0.0001);
    const double q2 = std::trunc(q1 * 0.0001);
    const double q3 = std::trunc(q2 * 0.0001);
    const double q4 = std::trunc(q3 * 0.0001);
    auto append = [&](double group, std::string_view word) {
        out += numtext::FormatDouble(group, "0");
        out += word;
    };
    int shown = 0;
    if (q4 > 0) {
        append(q4, _strTenQuard);
        shown = 1;
    }
    const double g12 = q3 - q4 * 10000;
    if (g12 > 0) {
        append(g12, _strTril);
        ++shown;
    }
    const double g8 = q2 - q3 * 10000;
    if (g8 > 0 && (shown < 2 || _bFull)) {
        append(g8, _strHundred);
        ++shown;
    }
    const double g4 = q1 - q2 * 10000;
    if (g4 > 0 && (_bFull || shown < 2)) {
        append(g4, _strTenThous);
        ++shown;
    }
    if (shown < 2 || _bFull) {
        const double g0 = std::trunc(v - q1 * 10000);
        if (g0 > 0 || (q4 == 0 && g12 == 0 && g8 == 0 && g4 == 0 && g0 == 0)) append(g0, "");
    }
    return Built(std::move(out));
}

std::string TamrelFunction::GetNumberUnitStringImgForCasino(double _dValue, bool _bFull, bool _bMark) {
    return GetNumberUnitStringForCasino(_dValue, "b", "r", "m", "t", _bFull, _bMark);
}

std::string TamrelFunction::GetOrdinal(int _n) {
    std::string out = std::to_string(_n);
    const int r = _n % 100;
    if (r >= 10 && r <= 19) {
        out += "th";
    } else {
        switch (r % 10) {
            case 3: out += "rd"; break;
            case 2: out += "nd"; break;
            case 1: out += "st"; break;
            default: out += "th"; break;
        }
    }
    return Built(std::move(out));
}
