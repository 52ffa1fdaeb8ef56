/*
 * Turns number texts into values and values into texts. A real is first rewritten into a plain
 * form with "." that std::from_chars can read, while an integer is read digit by digit against a
 * limit. Formatting goes through Digits, a string of decimal digits with a scale, so rounding and
 * grouping work on characters; the D and X forms of integers bypass it. A letter followed by
 * digits picks a standard form, and other non-empty formats are split into sections and applied as
 * custom ones. Parsed custom formats are kept per thread, while the separators are asked for again
 * as they are needed.
 */
#include "framework/core/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

NumberSeparators NumberSeparators::Current() {
    NumberSeparators s;
    if (eng::Engine* engine = eng::Engine::Current()) {
        const eng::DeviceInfo& device = engine->device();
        // An empty decimal separator keeps the default ".", but an empty group separator is taken
        // as it is and means no grouping.
        if (!device.decimalSeparator.empty()) s.decimalSeparator = device.decimalSeparator;
        s.groupSeparator = device.groupSeparator;
    }
    return s;
}

namespace numtext {

namespace {

// ---- Parsing ----------------------------------------------------------------

bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty token does not match. NormalizeReal relies on this: an empty group separator would
// otherwise match without moving forward and loop forever. `pos` must not lie beyond the end of
// the text, or substr throws.
bool StartsWith(std::string_view text, size_t pos, std::string_view token) {
    return !token.empty() && text.substr(pos, token.size()) == token;
}

// Magnitude and sign of an integer text; false when it does not parse or
// the magnitude exceeds `limit`.
bool ParseIntegerText(std::string_view text, uint64_t limit, bool& negative, uint64_t& magnitude) {
    size_t i = 0;
    while (i < text.size() && IsNumberWhite(text[i])) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const uint64_t d = static_cast<uint64_t>(text[i] - '0');
        // Tested before multiplying, so the magnitude can neither pass the limit nor wrap. With a
        // limit of 2^63 = 9223372036854775808, the magnitude 922337203685477580 still takes a
        // final 8, since (limit - 8) / 10 equals it, but not a 9.
        if (magnitude > (limit - d) / 10) return false;
        magnitude = magnitude * 10 + d;
    }
    if (i == digitsStart) return false;
    while (i < text.size() && IsNumberWhite(text[i])) ++i;
    return i == text.size();
}

// Rewrites a locale number text into the plain form "-123.45e-6".
// `magnitude` receives the decimal exponent of the leading digit (for telling
// an underflow from an overflow).
bool NormalizeReal(std::string_view text, bool allowExponent, bool allowTrailingSign, std::string& plain,
                   int& magnitude) {
    const NumberSeparators sep = NumberSeparators::Current();
    size_t i = 0;
    while (i < text.size() && IsNumberWhite(text[i])) ++i;
    bool negative = false;
    bool signSeen = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i++] == '-';
        signSeen = true;
    }
    std::string intDigits, fracDigits;
    bool decimalSeen = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            (decimalSeen ? fracDigits : intDigits).push_back(text[i++]);
        } else if (!decimalSeen && StartsWith(text, i, sep.decimalSeparator)) {
            decimalSeen = true;
            i += sep.decimalSeparator.size();
        } else if (!decimalSeen && !intDigits.empty() && StartsWith(text, i, sep.groupSeparator)) {
            // Group separators are skipped wherever they follow an integer digit, with no check of
            // the group sizes: "1,23" reads as 123. After the decimal separator none is taken, so
            // "1.2,3" stops at the comma and is refused.
            i += sep.groupSeparator.size();
        } else {
            break;
        }
    }
    if (intDigits.empty() && fracDigits.empty()) return false;
    std::string exponent;
    if (allowExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Reads ahead with j and takes the exponent only if it has a digit. For "5e" or "5e+", i
        // stays on the "e" and the text is refused for its leftover characters.
        size_t j = i + 1;
        std::string e;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) e.push_back(text[j++]);
        const size_t expDigits = j;
        while (j < text.size() && IsDigit(text[j])) e.push_back(text[j++]);
        if (j > expDigits) {
            exponent = e;
            i = j;
        }
    }
    // A trailing sign counts only without a leading one: "5-" reads as -5, "-5-" is refused.
    if (allowTrailingSign && !signSeen && i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    while (i < text.size() && IsNumberWhite(text[i])) ++i;
    if (i != text.size()) return false;

    plain.clear();
    if (negative) plain.push_back('-');
    // from_chars gets an integer part in any case: ".5" becomes "0.5", and "5." becomes "5".
    plain += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) plain.append(".").append(fracDigits);
    if (!exponent.empty()) plain.append("e").append(exponent);

    // The exponent of the first non-zero digit: "1234" gives 3, and "0.005", with two zeros after
    // the point, gives -3. Zero gives 0.
    size_t lead = intDigits.find_first_not_of('0');
    if (lead != std::string::npos) {
        magnitude = static_cast<int>(intDigits.size() - lead) - 1;
    } else {
        size_t fracLead = fracDigits.find_first_not_of('0');
        magnitude = fracLead == std::string::npos ? 0 : -static_cast<int>(fracLead) - 1;
    }
    if (!exponent.empty()) {
        long e = 0;
        // The value stops growing once it reaches 100000, so an exponent of any length stays below
        // 1000000 and fits an int.
        for (char c : exponent)
            if (IsDigit(c) && e < 100000) e = e * 10 + (c - '0');
        magnitude += static_cast<int>(exponent[0] == '-' ? -e : e);
    }
    return true;
}

// Reads the whole plain text as T and writes `out` only on success. from_chars reports too large
// and too small with the same error, so the magnitude tells them apart: "1e-400" has -400 and
// reads as zero with its sign kept, "1e400" has 400 and is refused.
template <class T>
bool ParsePlain(const std::string& plain, int magnitude, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent reads as zero; too large does not parse.
        if (magnitude >= 0) return false;
        value = plain[0] == '-' ? -T(0) : T(0);
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return false;
    }
    if (std::isinf(value)) return false;
    out = value;
    return true;
}

// ---- Digits -----------------------------------------------------------------

// A number as its significant decimal digits: value = 0.d × 10^scale.
struct Digits {
    bool negative = false;
    std::string d;  // no leading or trailing zeros; empty for zero
    // The number of integer digits when positive: 1234.5 is "12345" with scale 4, and 0.05 is "5"
    // with scale -1.
    int scale = 0;
    bool IsZero() const { return d.empty(); }
    // The digit at a decimal position counted from the first significant one
    // (0 beyond the stored digits).
    char At(int index) const { return index >= 0 && index < static_cast<int>(d.size()) ? d[index] : '0'; }
};

// Restores the rule on `d` after digits were read or cut. The scale counts from the front, so
// dropping zeros at the end does not change it. Zero gets scale 0 so that it has no integer
// digits; its sign flag stays, which is why the formatters test IsZero before printing "-".
void StripTrailingZeros(Digits& n) {
    while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
    if (n.d.empty()) n.scale = 0;
}

Digits FromMagnitude(uint64_t magnitude, bool negative) {
    Digits n;
    n.negative = negative;
    if (magnitude == 0) return n;
    n.d = std::to_string(magnitude);
    // Taken before the zeros go: 1200 becomes "12" with scale 4.
    n.scale = static_cast<int>(n.d.size());
    StripTrailingZeros(n);
    return n;
}

// Lets snprintf round to `precision` significant digits and reads them back: 1234.5 with precision
// 7 prints as "1.234500e+03" and gives "12345" with scale 4. Only digits are picked up, so the C
// locale's decimal character does not matter. NaN and infinity print no exponent, so callers must
// handle them first.
Digits FromReal(double v, int precision) {
    Digits n;
    n.negative = std::signbit(v);
    if (v == 0) return n;
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.*e", precision - 1, std::fabs(v));
    std::string_view s(buf);
    const size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (IsDigit(c)) n.d.push_back(c);
    int exponent = 0;
    // from_chars accepts a leading "-" but not a "+", so the "+" is stepped over.
    std::from_chars(buf + e + 1 + (s[e + 1] == '+' ? 1 : 0), buf + s.size(), exponent);
    n.scale = exponent + 1;
    StripTrailingZeros(n);
    return n;
}

// Keeps the digits before position `pos` (counted from the first significant
// digit), rounding half away from zero.
void RoundAt(Digits& n, int pos) {
    if (pos >= static_cast<int>(n.d.size())) return;
    // The digit at a negative position is one of the zeros ahead of the first significant digit,
    // so the number rounds down to zero.
    if (pos < 0) {
        n.d.clear();
        n.scale = 0;
        return;
    }
    const bool up = n.d[pos] >= '5';
    n.d.resize(pos);
    if (up) {
        int i = pos - 1;
        while (i >= 0 && n.d[i] == '9') --i;
        // Either all kept digits were nines or none was kept, so the carry becomes a new leading
        // 1. To one decimal, 9.96 keeps "99" and becomes "1" with scale 2, which is 10. To two
        // decimals, 0.005 keeps nothing and becomes 0.01.
        if (i < 0) {
            n.d.assign(1, '1');
            n.scale += 1;
        } else {
            n.d[i] = static_cast<char>(n.d[i] + 1);
            // The nines behind the raised digit are now zeros, which `d` does not store: 1.996 to
            // two decimals goes from "199" to "2".
            n.d.resize(i + 1);
        }
    }
    StripTrailingZeros(n);
}

// The integer digits of the number ("" below 1).
std::string IntegerDigits(const Digits& n) {
    std::string out;
    // At supplies the zeros that were stripped: "12" with scale 4 gives "1200".
    for (int i = 0; i < n.scale; ++i) out.push_back(n.At(i));
    return out;
}

std::string Group(const std::string& digits, const std::string& separator) {
    std::string out;
    const int len = static_cast<int>(digits.size());
    for (int i = 0; i < len; ++i) {
        out.push_back(digits[i]);
        // A separator follows a digit when the digits to its right are a multiple of three: in
        // 1234567, after the 1 (six left) and the 4 (three left).
        const int rest = len - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += separator;
    }
    return out;
}

// ---- Standard formats -------------------------------------------------------

struct Standard {
    char letter = 0;
    int precision = -1;  // none given
};

// Accepts one ASCII letter followed by nothing but digits. Otherwise it returns false with `out`
// unchanged, and the format is taken as a custom one. The length cap leaves at most nine digits,
// so `p` cannot overflow. The letter itself is not checked here; FormatDigits reports those it
// does not know.
bool ParseStandard(std::string_view format, Standard& out) {
    if (format.empty() || format.size() > 10) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    int p = -1;
    for (size_t i = 1; i < format.size(); ++i) {
        if (!IsDigit(format[i])) return false;
        p = (p < 0 ? 0 : p) * 10 + (format[i] - '0');
    }
    out.letter = c;
    out.precision = p;
    return true;
}

std::string Fixed(Digits n, int decimals, bool grouped, const NumberSeparators& sep) {
    // The cut falls just past the wanted decimals: 12.345 has scale 2, so two decimals cut at
    // position 4, and the 5 there rounds it to 12.35.
    RoundAt(n, n.scale + decimals);
    std::string intPart = IntegerDigits(n);
    if (intPart.empty()) intPart.assign(1, '0');
    // Tested after rounding, so -0.001 with "F2" prints "0.00" without a sign.
    std::string out = n.negative && !n.IsZero() ? "-" : "";
    out += grouped ? Group(intPart, sep.groupSeparator) : intPart;
    if (decimals > 0) {
        out += sep.decimalSeparator;
        // The scale is read again because a carry may have raised it. Positions below 0 give the
        // zeros after the point: 0.05 has scale -1 and prints "05".
        for (int i = 0; i < decimals; ++i) out.push_back(n.At(n.scale + i));
    }
    return out;
}

// A precision of 0 keeps every digit. Plain notation is used for exponents from -4 up to below the
// precision: with precision 7, 1234567 prints as it is, 12345678 as "1.234568E+07" and 0.00001 as
// "1E-05".
std::string General(Digits n, int precision, const NumberSeparators& sep) {
    if (precision > 0) RoundAt(n, precision);
    if (n.IsZero()) return "0";
    const int digits = static_cast<int>(n.d.size());
    const int exponent = n.scale - 1;
    std::string out = n.negative ? "-" : "";
    const int limit = precision > 0 ? precision : std::numeric_limits<int>::max();
    if (exponent > -5 && exponent < limit) {
        if (n.scale <= 0) {
            out.append("0").append(sep.decimalSeparator).append(static_cast<size_t>(-n.scale), '0').append(n.d);
        } else {
            out += IntegerDigits(n);
            if (digits > n.scale) out += sep.decimalSeparator + n.d.substr(n.scale);
        }
        return out;
    }
    out.push_back(n.d[0]);
    if (digits > 1) out += sep.decimalSeparator + n.d.substr(1);
    const int e = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    if (e < 10) out.push_back('0');
    out += std::to_string(e);
    return out;
}

// ---- Custom formats ---------------------------------------------------------

struct Token {
    enum Kind { Digit0, DigitHash, Point, Literal, Percent } kind;
    std::string text;  // literal text
};

// The counts ApplySection needs before it prints the first digit. "#,##0.0#" has four integer
// placeholders with firstZero 3, two decimal ones with lastZeroFrac 1, and grouping.
struct Section {
    std::vector<Token> tokens;
    int intPlaceholders = 0;
    int firstZero = -1;  // index of the first "0" among the integer placeholders
    int fracPlaceholders = 0;
    int lastZeroFrac = 0;  // decimals that always print
    bool grouping = false;
    int scaleBy = 0;  // powers of ten: +2 per "%", -3 per scaling ","
    bool hasPlaceholders = false;
};

// Cuts at each ";" that is neither quoted nor escaped. There is at least one part, even for an
// empty format. The parts are views into `format`, which must outlive them.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

Section ParseSection(std::string_view f) {
    Section s;
    bool point = false;
    // Commas wait here until what follows gives them a meaning. Another integer placeholder makes
    // them grouping; the point or the end of the section makes each one divide by 1000. So
    // "#,##0,," groups and scales by 10^-6.
    int pendingCommas = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '0' || c == '#') {
            s.hasPlaceholders = true;
            if (point) {
                ++s.fracPlaceholders;
                if (c == '0') s.lastZeroFrac = s.fracPlaceholders;
            } else {
                if (pendingCommas > 0) s.grouping = true;
                pendingCommas = 0;
                if (c == '0' && s.firstZero < 0) s.firstZero = s.intPlaceholders;
                ++s.intPlaceholders;
            }
            s.tokens.push_back({c == '0' ? Token::Digit0 : Token::DigitHash, {}});
        } else if (c == '.') {
            if (!point) {
                point = true;
                s.scaleBy -= 3 * pendingCommas;
                pendingCommas = 0;
                s.tokens.push_back({Token::Point, {}});
            }
        } else if (c == ',') {
            if (!point && s.intPlaceholders > 0) ++pendingCommas;
        } else if (c == '%') {
            s.scaleBy += 2;
            s.tokens.push_back({Token::Percent, {}});
        } else if (c == '\\') {
            if (i + 1 < f.size()) s.tokens.push_back({Token::Literal, std::string(1, f[++i])});
        } else if (c == '\'' || c == '"') {
            const size_t close = f.find(c, i + 1);
            // A quote left open runs to the end of the section.
            const size_t end = close == std::string_view::npos ? f.size() : close;
            s.tokens.push_back({Token::Literal, std::string(f.substr(i + 1, end - i - 1))});
            i = end;
        } else {
            s.tokens.push_back({Token::Literal, std::string(1, c)});
        }
    }
    s.scaleBy -= 3 * pendingCommas;
    return s;
}

// Formats the magnitude of n (rounded already) by the section; no sign.
std::string ApplySection(const Section& s, const Digits& n, const NumberSeparators& sep) {
    std::string intDigits = IntegerDigits(n);
    // Zeros are padded from the first "0" placeholder on: "#00" has three placeholders and
    // firstZero 1, so at least two digits, and 5 prints as "05".
    const int minInt = s.firstZero < 0 ? 0 : s.intPlaceholders - s.firstZero;
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    std::string frac;
    // Takes as many decimals as there are placeholders, then drops trailing zeros down to the last
    // "0" one: 1.5 with "0.0##" goes from "500" to "5".
    for (int i = 0; i < s.fracPlaceholders; ++i) frac.push_back(n.At(n.scale + i));
    while (static_cast<int>(frac.size()) > s.lastZeroFrac && frac.back() == '0') frac.pop_back();

    const int len = static_cast<int>(intDigits.size());
    std::string out;
    auto emitDigit = [&](int j) {
        out.push_back(intDigits[j]);
        const int rest = len - 1 - j;
        if (s.grouping && rest > 0 && rest % 3 == 0) out += sep.groupSeparator;
    };
    int intSeen = 0, fracSeen = 0;
    bool intEmitted = s.intPlaceholders > 0;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
            case Token::Digit0:
            case Token::DigitHash:
                if (intSeen < s.intPlaceholders) {
                    // Integer placeholders are right-aligned with the digits; the
                    // first one takes every digit the format has no room for.
                    const int idx = intSeen - (s.intPlaceholders - len);
                    // For 12345 with "00", idx is 0 - (2 - 5) = 3, so the first placeholder prints
                    // "1234" and the second "5". With fewer digits than placeholders idx starts
                    // negative, and those placeholders print nothing.
                    if (intSeen == 0) {
                        for (int j = 0; j <= idx; ++j) emitDigit(j);
                    } else if (idx >= 0) {
                        emitDigit(idx);
                    }
                    ++intSeen;
                } else {
                    if (fracSeen < static_cast<int>(frac.size())) out.push_back(frac[fracSeen]);
                    ++fracSeen;
                }
                break;
            case Token::Point:
                // Without integer placeholders the integer digits are printed here: 12.5 with
                // ".00" gives "12.50".
                if (!intEmitted) {
                    for (int j = 0; j < len; ++j) emitDigit(j);
                    intEmitted = true;
                }
                intSeen = s.intPlaceholders;  // what follows is the fraction
                // No decimals, no separator: 5 with "0.##" prints "5".
                if (!frac.empty()) out += sep.decimalSeparator;
                break;
            case Token::Percent: out.push_back('%'); break;
            case Token::Literal: out += t.text; break;
        }
    }
    return out;
}

// A custom format split into its sections and parsed once. Texts redrawn
// every frame format with the same few formats, so the parsed forms are kept
// (per thread, a bounded number) instead of parsed again on the heap each time.
struct ParsedFormat {
    std::string format;
    std::array<Section, 3> sections;
    std::array<bool, 3> present{};  // the section's text is not empty
    size_t count = 0;
};

void ParseFormat(std::string_view format, ParsedFormat& out) {
    const std::vector<std::string_view> parts = SplitSections(format);
    out.format.assign(format);
    out.count = std::min<size_t>(parts.size(), 3);
    for (size_t i = 0; i < out.count; ++i) {
        out.sections[i] = ParseSection(parts[i]);
        out.present[i] = !parts[i].empty();
    }
}

// The result is only borrowed. Kept entries stay in place for the thread's life, as their full
// room is reserved before the first is added, but once 64 are kept a new format goes into
// `scratch`, which the next such format overwrites. Finish with one result before asking for
// another.
const ParsedFormat& Parsed(std::string_view format) {
    constexpr size_t kKept = 64;
    thread_local std::vector<ParsedFormat> kept;
    thread_local ParsedFormat scratch;
    if (kept.capacity() < kKept) kept.reserve(kKept);
    for (const ParsedFormat& f : kept)
        if (f.format == format) return f;
    if (kept.size() < kKept) {
        kept.emplace_back();
        ParseFormat(format, kept.back());
        return kept.back();
    }
    ParseFormat(format, scratch);
    return scratch;
}

// Zero takes the third section and negatives the second, if present and not empty; otherwise the
// first serves. The second prints no sign of its own, so -5 with "0;(0)" gives "(5)".
std::string Custom(const Digits& value, std::string_view format, const NumberSeparators& sep) {
    const ParsedFormat& parsed = Parsed(format);
    const auto& sections = parsed.sections;

    auto rounded = [](Digits n, const Section& s) {
        // Scaling moves the decimal point before rounding: 0.256 with "0%" goes from scale 0 to 2,
        // is cut at position 2 and prints "26%". Zero must keep scale 0.
        if (!n.IsZero()) n.scale += s.scaleBy;
        RoundAt(n, n.scale + s.fracPlaceholders);
        return n;
    };
    const Section& first = sections[0];
    if (value.IsZero() && parsed.count >= 3 && parsed.present[2]) return ApplySection(sections[2], value, sep);
    if (value.negative && !value.IsZero() && parsed.count >= 2 && parsed.present[1]) {
        Digits n = rounded(value, sections[1]);
        // A negative that rounds to zero here falls back to the first section: -0.4 with "0;(0)"
        // prints "0".
        if (!n.IsZero()) return ApplySection(sections[1], n, sep);
        return ApplySection(first, rounded(value, first), sep);
    }
    Digits n = rounded(value, first);
    std::string body = ApplySection(first, n, sep);
    // The sign goes ahead of any literal: -5 with "$0" gives "-$5".
    if (n.negative && !n.IsZero()) body.insert(body.begin(), '-');
    return body;
}

bool IsHexLetter(char c) { return c == 'X' || c == 'x'; }

void UnsupportedFormat(std::string_view format) {
    eng::Log::Error("Number format \"" + std::string(format) + "\" is not supported; the general form is used");
}

// `generalPrecision` is the number of significant digits the general form keeps, 0 for all of
// them. "G0" counts as "G".
std::string FormatDigits(const Digits& n, std::string_view format, int generalPrecision) {
    const NumberSeparators sep = NumberSeparators::Current();
    Standard st;
    if (format.empty()) return General(n, generalPrecision, sep);
    if (!ParseStandard(format, st)) return Custom(n, format, sep);
    switch (st.letter) {
        case 'N':
        case 'n': return Fixed(n, st.precision < 0 ? 2 : st.precision, true, sep);
        case 'F':
        case 'f': return Fixed(n, st.precision < 0 ? 2 : st.precision, false, sep);
        case 'G':
        case 'g': return General(n, st.precision > 0 ? st.precision : generalPrecision, sep);
        default: UnsupportedFormat(format); return General(n, generalPrecision, sep);
    }
}

std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view format, int byteWidth) {
    Standard st;
    if (ParseStandard(format, st)) {
        if (st.letter == 'D' || st.letter == 'd') {
            std::string digits = std::to_string(magnitude);
            // Pads the digits without counting the sign: -5 with "D3" gives "-005".
            if (st.precision > static_cast<int>(digits.size())) digits.insert(0, st.precision - digits.size(), '0');
            return (negative ? "-" : "") + digits;
        }
        if (IsHexLetter(st.letter)) {
            // Cuts the sign-extended bits to the type's width, so -1 in one byte prints "FF".
            // Width 8 needs no mask, and a shift by 64 would be undefined.
            if (byteWidth < 8) bits &= (uint64_t{1} << (8 * byteWidth)) - 1;
            const char* table = st.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string hex;
            // Runs at least once, so zero prints "0".
            do {
                hex.insert(hex.begin(), table[bits & 0xF]);
                bits >>= 4;
            } while (bits);
            if (st.precision > static_cast<int>(hex.size())) hex.insert(0, st.precision - hex.size(), '0');
            return hex;
        }
    }
    return FormatDigits(FromMagnitude(magnitude, negative), format, 0);
}

}  // namespace

bool ParseInt64(std::string_view text, int64_t& out) {
    bool negative;
    uint64_t magnitude;
    // The limit of 2^63 lets in the magnitude of INT64_MIN; the next line refuses it when there is
    // no minus sign.
    if (!ParseIntegerText(text, uint64_t{1} << 63, negative, magnitude)) return false;
    if (!negative && magnitude > static_cast<uint64_t>(INT64_MAX)) return false;
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool ParseUInt64(std::string_view text, uint64_t& out) {
    bool negative;
    uint64_t magnitude;
    if (!ParseIntegerText(text, UINT64_MAX, negative, magnitude)) return false;
    // "-0" still reads as 0.
    if (negative && magnitude != 0) return false;
    out = magnitude;
    return true;
}

bool ParseDouble(std::string_view text, double& out) {
    std::string plain;
    int magnitude = 0;
    return NormalizeReal(text, true, false, plain, magnitude) && ParsePlain(plain, magnitude, out);
}

bool ParseFloat(std::string_view text, float& out) {
    std::string plain;
    int magnitude = 0;
    return NormalizeReal(text, true, false, plain, magnitude) && ParsePlain(plain, magnitude, out);
}

bool ParseDecimal(std::string_view text, double& out) {
    std::string plain;
    int magnitude = 0;
    // A local, so `out` stays unchanged if the range check refuses the value.
    double v = 0;
    if (!NormalizeReal(text, false, true, plain, magnitude) || !ParsePlain(plain, magnitude, v)) return false;
    // The range of the runtime's decimal type.
    if (std::fabs(v) > 7.9228162514264337593543950335e28) return false;
    out = v;
    return true;
}

std::string FormatInt(int64_t value, std::string_view format, int byteWidth) {
    const bool negative = value < 0;
    // Negated as unsigned, because the magnitude of INT64_MIN does not fit int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(magnitude, negative, static_cast<uint64_t>(value), format, byteWidth);
}

std::string FormatUInt(uint64_t value, std::string_view format, int byteWidth) {
    return FormatInteger(value, false, value, format, byteWidth);
}

namespace {
std::string FormatReal(double value, std::string_view format, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Standard st;
    // D and X exist for integers only; a real logs the error and continues with the empty format,
    // the general form.
    if (ParseStandard(format, st) && (st.letter == 'D' || st.letter == 'd' || IsHexLetter(st.letter))) {
        UnsupportedFormat(format);
        format = {};
    }
    return FormatDigits(FromReal(value, precision), format, precision);
}
}  // namespace

std::string FormatDouble(double value, std::string_view format) { return FormatReal(value, format, 15); }
// Seven digits hide what widening to double adds: 0.1f becomes about 0.100000001 and still prints
// "0.1".
std::string FormatFloat(float value, std::string_view format) { return FormatReal(value, format, 7); }

}  // namespace numtext
