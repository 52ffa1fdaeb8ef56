#pragma once
// Unicode character classes and case rules (through ICU) for UTF-8 texts.

#include <string>
#include <string_view>

namespace utext {

// White space as the game's runtime counts it (the Unicode separators and the
// controls U+0009 to U+000D, U+0085).
bool IsWhiteSpace(char32_t c);
// A word character of the runtime's regular expressions: a letter, a
// non-spacing mark, a decimal digit or a connector such as "_". Counted per
// UTF-16 unit, so characters beyond U+FFFF are not word characters.
bool IsWordChar(char32_t c);

// The text without white space at both ends, or at its end.
std::string Trim(std::string_view text);
std::string TrimEnd(std::string_view text);

// Case mapping by the Unicode rules (not limited to ASCII).
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

}  // namespace utext
