#include "platform/JsonDepth.h"

namespace eng {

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

}  // namespace eng
