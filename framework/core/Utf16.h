#pragma once
// Texts are UTF-8; where the game counts or cuts characters it counts UTF-16
// code units, as its original runtime did. These helpers are the one place
// that does so.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace utf16 {

// Invalid UTF-8 bytes become U+FFFD.
std::u16string FromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

// The number of UTF-16 code units of the text.
int Length(std::string_view text);
// Code units [start, start + length) (to the end when length is negative),
// limited to the text; a surrogate pair cut in half becomes U+FFFD.
std::string Substring(std::string_view text, int start, int length = -1);

// Decodes one code point at `pos` and advances it; U+FFFD for an invalid byte.
// This is the engine's one replacement policy for bad UTF-8: each byte that
// does not start a well-formed sequence costs one U+FFFD, so a bad byte in
// outside text loses one character and never the rest of the text.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// The text as well-formed UTF-8, invalid bytes replaced as DecodeUtf8 does.
std::string ToValidUtf8(std::string_view text);
// The same in place: a well-formed text (the usual case) is left as it is.
void MakeValidUtf8(std::string& text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace utf16

// A text encoding between UTF-16 code units and bytes.
class TextEncoding {
public:
    virtual ~TextEncoding() = default;
    virtual std::vector<uint8_t> GetBytes(std::u16string_view text) const = 0;
    virtual std::u16string GetChars(std::span<const uint8_t> bytes) const = 0;

    static const TextEncoding& UTF8();
};
