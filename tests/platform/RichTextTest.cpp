#include "platform/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A run as "text" (the label's colour) or "text@RRGGBBAA".
std::vector<std::string> Describe(const std::string& text) {
    std::vector<std::string> out;
    for (const eng::TextRun& run : eng::ParseRichText(text)) {
        std::string d = run.text;
        if (run.coloured) {
            char hex[10];
            const eng::Color& c = run.color;
            auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
            std::snprintf(hex, sizeof hex, "@%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            d += hex;
        }
        out.push_back(d);
    }
    return out;
}

TEST(RichText, SplitsColourRunsAndKeepsWhatIsNotAColourTag) {
    const struct {
        const char* text;
        std::vector<std::string> runs;
        const char* plain;
    } cases[] = {
        {"plain", {"plain"}, "plain"},
        {"", {}, ""},
        {"+<color=#87e81c>20</color> / 50", {"+", "20@87E81CFF", " / 50"}, "+20 / 50"},
        {"<color=#FF000080>half</color>", {"half@FF000080"}, "half"},
        // Nested runs take the innermost colour and fall back to the outer one.
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d", {"a@FF0000FF", "b@00FF00FF", "c@FF0000FF", "d"}, "abcd"},
        // An open run with no end runs to the end of the text.
        {"x<color=#0000FF>y", {"x", "y@0000FFFF"}, "xy"},
        // Unknown, malformed and unmatched tags are text.
        {"<b>bold</b>", {"<b>bold</b>"}, "<b>bold</b>"},
        {"<color=#12345>x</color>", {"<color=#12345>x</color>"}, "<color=#12345>x</color>"},
        {"<color=#GG0000>x", {"<color=#GG0000>x"}, "<color=#GG0000>x"},
        {"a</color>b", {"a</color>b"}, "a</color>b"},
        {"1 < 2 <color=#FFFFFF", {"1 < 2 <color=#FFFFFF"}, "1 < 2 <color=#FFFFFF"},
        // Runs of one colour are joined; empty runs are left out.
        {"<color=#FF0000>a</color><color=#FF0000>b</color><color=#00FF00></color>", {"ab@FF0000FF"}, "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(c.text), c.runs) << c.text;
        EXPECT_EQ(eng::PlainRichText(c.text), c.plain) << c.text;
    }
}

}  // namespace
