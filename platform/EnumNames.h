#pragma once
// Names of enumeration members, for enumerations that are read from or
// written as text. An enumeration declares its one name table next to itself:
//
//   inline constexpr eng::EnumEntry<Fruit> kFruitNames[] = {{Fruit::F_Apple, "F_Apple"}, ...};
//   constexpr std::span<const eng::EnumEntry<Fruit>> EnumNameTable(Fruit) { return kFruitNames; }
//
// and the helpers below find it by argument-dependent lookup.

#include <concepts>
#include <span>
#include <string_view>

namespace eng {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNameTable(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

// The member's name; empty for a value without one.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumNameTable(E{}))
        if (entry.value == value) return entry.name;
    return {};
}

// The member named exactly (case-sensitively) by the text; false when none is.
template <NamedEnum E>
constexpr bool TryParseEnumName(std::string_view text, E& out) {
    for (const auto& entry : EnumNameTable(E{})) {
        if (entry.name == text) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

}  // namespace eng
