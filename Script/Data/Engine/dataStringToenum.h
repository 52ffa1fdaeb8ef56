#pragma once
// Enumeration values from text or numbers, as the row codec's enumeration
// fields take them.

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

#include "framework/core/EnumNames.h"

namespace tamrelData {

struct dataStringToenum {
    // A decimal number (any value, member or not) or, for an enumeration with a
    // name table, a member name with case ignored; nullopt for anything else.
    template <class T>
    static std::optional<T> GetStringToEnum(std::string_view text) {
        static_assert(std::is_enum_v<T>, "EncodeDecodeEnum 열거체가 아닌 값이 들어 왔습니다.");
        using U = std::underlying_type_t<T>;
        int64_t number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
            if (number < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
                (number > 0 && static_cast<uint64_t>(number) > static_cast<uint64_t>(std::numeric_limits<U>::max())))
                return std::nullopt;
            return static_cast<T>(static_cast<U>(number));
        }
        if constexpr (HasEnumNames<T>) {
            for (const auto& entry : EnumNames(T{}))
                if (EqualsIgnoreCase(entry.name, text)) return entry.value;
        }
        return std::nullopt;
    }

    template <class T>
    static T GetIntToEnum(int32_t value) {
        static_assert(std::is_enum_v<T>, "EncodeDecodeEnum 열거체가 아닌 값이 들어 왔습니다.");
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
    }

private:
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    }
};

}  // namespace tamrelData
