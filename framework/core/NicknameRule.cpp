/*
 * Reads the name one code point at a time and refuses it at the first that breaks the rule, so the
 * minimum count is tested last.
 */
#include "framework/core/NicknameRule.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace {
constexpr int32_t kMinCharacters = 2, kMaxCharacters = 12;
}  // namespace

bool IsValidNickname(std::string_view text) {
    // A UTF-8 code point takes at most 4 bytes, so more than 48 cannot pass.
    if (text.size() > static_cast<size_t>(kMaxCharacters) * 4) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    int32_t at = 0, count = 0;
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0) return false;
        if ((U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) == 0) return false;
        if (++count > kMaxCharacters) return false;
    }
    return count >= kMinCharacters;
}
