#pragma once
// Names of enumeration members, for enumerations that are read or written by
// name. The enumeration keeps one name table next to it, reachable through an
// `EnumNames` function found by argument-dependent lookup:
//
//     enum class Grade { G_Common = 0, G_Rare = 1 };
//     inline std::span<const EnumName<Grade>> EnumNames(Grade) {
//         static constexpr EnumName<Grade> kNames[] = {{Grade::G_Common, "G_Common"}, {Grade::G_Rare, "G_Rare"}};
//         return kNames;
//     }

#include <concepts>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

// The member with exactly this name (case-sensitive), or nullopt.
template <HasEnumNames E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// The name of the member with this value, or "" when no member has it.
template <HasEnumNames E>
std::string_view EnumToName(E value) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.value == value) return entry.name;
    return {};
}
