#pragma once
// Composite formatting: "{0}", "{1:N0}", "{0,-8}" placeholders filled from
// the arguments, "{{" and "}}" for braces. Numbers follow NumberFormat.h.
// A placeholder that names no argument, or a stray brace, is left in the
// text as written and logged as an error.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/EnumNames.h"

class FormatArg {
public:
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v)
        : m_width(sizeof(T)) {  // NOLINT: implicit on purpose
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_signed = v;
        } else {
            m_kind = Kind::Unsigned;
            m_unsigned = v;
        }
    }
    FormatArg(bool v) : m_kind(Kind::Text), m_text(v ? "True" : "False") {}  // NOLINT
    FormatArg(char v) : m_kind(Kind::Text), m_text(1, v) {}                  // NOLINT
    FormatArg(float v) : m_kind(Kind::Float), m_real(v) {}                   // NOLINT
    FormatArg(double v) : m_kind(Kind::Double), m_real(v) {}                 // NOLINT
    FormatArg(const char* v) : m_kind(Kind::Text), m_text(v ? v : "") {}     // NOLINT
    FormatArg(std::string_view v) : m_kind(Kind::Text), m_text(v) {}         // NOLINT
    FormatArg(const std::string& v) : m_kind(Kind::Text), m_text(v) {}       // NOLINT
    // An enumeration prints its member's name when it has a name table, else its number.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {  // NOLINT
        if constexpr (HasEnumNames<E>) {
            if (std::string_view name = EnumToName(v); !name.empty()) {
                m_kind = Kind::Text;
                m_text = std::string(name);
            }
        }
    }

    std::string ToString(std::string_view format = {}) const;

private:
    enum class Kind { Signed, Unsigned, Float, Double, Text };
    Kind m_kind = Kind::Text;
    int m_width = 8;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    double m_real = 0;
    std::string m_text;
};

namespace textformat {

std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
    return Format(format, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace textformat
