#pragma once
// An enumeration declared together with its name table, so the two can never
// drift apart:
//
//     TAMREL_DATA_ENUM(DeviceType, int32_t, DT_WIN = 0, DT_AOS = 1, DT_IOS = 2)
//
// declares `enum class DeviceType : int32_t` and the `EnumNames(DeviceType)`
// table of EnumNames.h. Every member must be written with its value; the
// table is parsed from the member list at compile time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/core/EnumNames.h"

namespace tamrelData::enumtext {

constexpr size_t Count(std::string_view list) {
    size_t n = 1;
    for (char c : list)
        if (c == ',') ++n;
    return n;
}

constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "A = 1, B = -2" as {A, "A"}, {B, "B"}. A member without "= value" or with a
// value that is not a decimal number stops the compilation.
template <class E, size_t N>
constexpr std::array<EnumName<E>, N> Parse(std::string_view list) {
    std::array<EnumName<E>, N> out{};
    size_t at = 0;
    while (at < N) {
        const size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos) throw "every member of a named enumeration needs its value";
        std::string_view number = Trim(item.substr(equals + 1));
        const bool negative = !number.empty() && number.front() == '-';
        if (negative) number.remove_prefix(1);
        if (number.empty()) throw "a member value is missing";
        int64_t value = 0;
        for (char c : number) {
            if (c < '0' || c > '9') throw "member values must be decimal numbers";
            value = value * 10 + (c - '0');
        }
        out[at++] = {static_cast<E>(negative ? -value : value), Trim(item.substr(0, equals))};
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return out;
}

}  // namespace tamrelData::enumtext

#define TAMREL_DATA_ENUM(Name, Underlying, ...)                                                             \
    enum class Name : Underlying { __VA_ARGS__ };                                                           \
    inline std::span<const EnumName<Name>> EnumNames(Name) {                                                \
        static constexpr auto kNames =                                                                      \
            ::tamrelData::enumtext::Parse<Name, ::tamrelData::enumtext::Count(#__VA_ARGS__)>(#__VA_ARGS__); \
        return kNames;                                                                                      \
    }
