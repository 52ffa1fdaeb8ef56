// The nickname rule the profile panel and the server share: 2 to 12 Unicode
// letters or digits.

#include <gtest/gtest.h>

#include "framework/core/NicknameRule.h"

namespace server {
namespace {

TEST(Nickname, TwoToTwelveLettersOrDigitsOfAnyScript) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"Pilot", true},
        {"ab", true},
        {"abcdefghijkl", true},
        {"\xED\x8C\x8C\xEC\x9D\xBC\xEB\x9F\xBF", true},  // three Hangul syllables
        {"\xC3\x9C"
         "ber9",
         true},                              // a Latin letter with diaeresis, then a digit
        {"\xD9\xA1\xD9\xA2", true},          // Arabic-Indic digits
        {"\xE3\x81\x8B\xE3\x81\xAA", true},  // two Kana
        // Twelve Hangul syllables: 36 bytes, 12 characters.
        {"\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C"
         "\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C",
         true},
        {"<b>", false},
        {"<color=red>ab", false},
        {"", false},
        {"a", false},
        {"abcdefghijklm", false},
        {"a b", false},
        {"a_b", false},
        {"ab\n", false},
        {"ab\xF0\x9F\x98\x80", false},  // an emoji
        {"ab\xFF", false},              // not UTF-8
        {"ab\xC0\xAF", false},          // an overlong form
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidNickname(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace server
