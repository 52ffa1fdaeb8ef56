// The nickname rule: 2 to 12 Unicode letters or digits.

#include <gtest/gtest.h>

#include "tools/server/Nickname.h"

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
         true},                      // a Latin letter with diaeresis, then a digit
        {"\xD9\xA1\xD9\xA2", true},  // Arabic-Indic digits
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
    for (const auto& c : cases) EXPECT_EQ(IsNickname(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace server
