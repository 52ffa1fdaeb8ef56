/*
 * Splits label markup into coloured runs in one pass from left to right. A stack holds the colours
 * of the open tags, and its top colours the text being copied. Text is appended only when a valid
 * tag is met or the input ends, so whatever is not recognised as a tag is carried along as plain
 * text. PlainRichText joins the runs of the same parse, so both agree on what counts as a tag.
 */
#include "platform/RichText.h"

#include <optional>

namespace eng {

namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The colour of six or eight hex digits, none when they are not.
std::optional<Color> HexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits are given. The digits "80" give 128 / 255, about 0.5.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channel[0], channel[1], channel[2], channel[3]);
}

bool SameColour(const TextRun& run, bool coloured, const Color& c) {
    if (run.coloured != coloured) return false;
    return !coloured || (run.color.r == c.r && run.color.g == c.g && run.color.b == c.b && run.color.a == c.a);
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> open;  // the colours of the runs open, innermost last
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const bool coloured = !open.empty();
        const Color c = coloured ? open.back() : Color();
        if (runs.empty() || !SameColour(runs.back(), coloured, c)) runs.push_back({"", coloured, c});
        runs.back().text += piece;
    };
    // The first character not yet appended. For one letter, a 15-character opening tag, another
    // letter and a closing tag it goes 0, 16, 25.
    size_t from = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(kClose) && !open.empty()) {
            append(text.substr(from, at - from));
            open.pop_back();
            from = at + kClose.size();
            // The loop searches on from at + 1, which is then the first character after the tag.
            at = from - 1;
            continue;
        }
        if (!rest.starts_with(kOpen)) continue;
        const size_t end = rest.find('>');
        if (end == std::string_view::npos) continue;
        const std::optional<Color> colour = HexColor(rest.substr(kOpen.size(), end - kOpen.size()));
        if (!colour) continue;
        append(text.substr(from, at - from));
        open.push_back(*colour);
        from = at + end + 1;
        at = from - 1;
    }
    append(text.substr(from));
    return runs;
}

std::string PlainRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseRichText(text)) out += run.text;
    return out;
}

}  // namespace eng
