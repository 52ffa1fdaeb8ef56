#pragma once
// Number texts in the device's current locale: parsing, and the standard
// ("N0", "F2", "D3", "X2", "G") and custom ("#,0.##", "0.#", "00") formats of
// the game's runtime. The decimal and group separators are a device fact
// (eng::DeviceInfo), "." and "," when no engine runs.
//
// Custom formats take the 15 most significant digits of a double and the 7 of
// a float; integer digits beyond those print as 0. Rounding to the format's
// decimals is half away from zero on those digits.
//
// Supported in custom formats: "0", "#", ".", "," (grouping, and scaling by
// 1000 right before the decimal point), "%", quoted and "\"-escaped literals,
// and up to three ";"-separated sections (positive, negative, zero).

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

struct NumberSeparators {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    // The running engine's device locale, or the defaults.
    static NumberSeparators Current();
};

namespace numtext {

// Integers in the standard integer style: white space around the number, an
// optional leading sign, decimal digits only. False when the text does not
// parse or the value does not fit.
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseUInt64(std::string_view text, uint64_t& out);

template <class T>
requires std::is_integral_v<T>
bool ParseInteger(std::string_view text, T& out) {
    if constexpr (std::is_signed_v<T>) {
        int64_t v;
        if (!ParseInt64(text, v) || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            return false;
        out = static_cast<T>(v);
    } else {
        uint64_t v;
        if (!ParseUInt64(text, v) || v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
    }
    return true;
}

// Reals: white space around the number, a leading sign, digits with group
// separators, a decimal separator and an exponent, in the current locale.
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);
// The same without an exponent and with a trailing sign allowed.
bool ParseDecimal(std::string_view text, double& out);

// An empty format is the general one. `byteWidth` is the size of the integer
// type, for the hexadecimal form of negative values.
std::string FormatInt(int64_t value, std::string_view format, int byteWidth = 8);
std::string FormatUInt(uint64_t value, std::string_view format, int byteWidth = 8);
std::string FormatDouble(double value, std::string_view format);
std::string FormatFloat(float value, std::string_view format);

}  // namespace numtext
