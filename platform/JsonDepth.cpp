/*
 * Scans JSON text once, without parsing it, to tell whether it nests too deep or holds too wide an
 * object. Both checks jump over strings with SkipJsonString, so brackets and commas inside them do
 * not count.
 */
#include "platform/JsonDepth.h"

namespace eng {

// In {"a":1} the quote at 1 gives 4. A backslash at the very end carries i past the text, and the
// size is returned.
size_t SkipJsonString(std::string_view text, size_t quote) {
    size_t i = quote + 1;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    return i < text.size() ? i + 1 : text.size();
}

bool JsonNestedDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '"':
                i = SkipJsonString(text, i) - 1;  // the loop steps past the closing quote
                break;
            case '{':
            case '[':
                if (++depth > maxDepth) return true;
                break;
            case '}':
            case ']':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return false;
}

bool JsonObjectWiderThan(std::string_view text, size_t maxMembers) {
    // Separators seen at each open level; arrays keep -1 and never count.
    constexpr int kTracked = 256;
    long long separators[kTracked];
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '"': i = SkipJsonString(text, i) - 1; break;
            case '{':
            case '[':
                // Levels past kTracked only move depth, which keeps the index within the array.
                if (depth < kTracked) separators[depth] = text[i] == '{' ? 0 : -1;
                ++depth;
                break;
            case '}':
            case ']':
                if (depth > 0) --depth;
                break;
            case ',':
                // An object has one comma fewer than members: with maxMembers 2, the second comma
                // of {"a":1,"b":2,"c":3} announces a third member.
                if (depth > 0 && depth <= kTracked && separators[depth - 1] >= 0 &&
                    static_cast<size_t>(++separators[depth - 1]) >= maxMembers)
                    return true;
                break;
            default: break;
        }
    }
    return false;
}

}  // namespace eng
