/*
 * Classifies code points through ICU's general categories and builds trimming and case mapping on
 * UTF-8 text. Trimming decodes one code point at a time with utf16::DecodeUtf8, so a cut never
 * falls inside a well-formed character. Case mapping goes through ICU's UTF-16 strings only when
 * the text holds a byte beyond ASCII.
 */
#include "framework/core/UnicodeText.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "framework/core/Utf16.h"

namespace utext {

bool IsWhiteSpace(char32_t c) {
    // The controls must be listed by hand: their Unicode category is control, not separator, so
    // the lookup below would miss them.
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

bool IsWordChar(char32_t c) {
    if (c > 0xFFFF) return false;
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_NON_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION: return true;
        default: return false;
    }
}

namespace {
// Byte offset just past the last non-white character.
size_t EndOfContent(std::string_view text, size_t from) {
    // DecodeUtf8 has already advanced pos, so end lands behind the character just read. With
    // nothing but white space, from is returned and the callers cut an empty text.
    size_t end = from;
    for (size_t pos = from; pos < text.size();) {
        char32_t c = utf16::DecodeUtf8(text, pos);
        if (!IsWhiteSpace(c)) end = pos;
    }
    return end;
}
}  // namespace

std::string Trim(std::string_view text) {
    size_t start = 0;
    // The break skips start = pos, leaving start at the first non-white character although pos is
    // past it. For " a " start is 1 and the end is 2, giving "a".
    for (size_t pos = 0; pos < text.size(); start = pos)
        if (!IsWhiteSpace(utf16::DecodeUtf8(text, pos))) break;
    return std::string(text.substr(start, EndOfContent(text, start) - start));
}

std::string TrimEnd(std::string_view text) { return std::string(text.substr(0, EndOfContent(text, 0))); }

namespace {
std::string MapCase(std::string_view text, bool lower) {
    bool ascii = true;
    for (char ch : text) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& ch : out) {
            if (lower && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            if (!lower && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        }
        return out;
    }
    // The root locale keeps the result independent of the device language, such as Turkish with
    // its dotted and dotless i. The length may change: "ß" in upper case is "SS".
    icu::UnicodeString s =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (lower)
        s.toLower(icu::Locale::getRoot());
    else
        s.toUpper(icu::Locale::getRoot());
    std::string out;
    s.toUTF8String(out);
    return out;
}
}  // namespace

std::string ToLower(std::string_view text) { return MapCase(text, true); }
std::string ToUpper(std::string_view text) { return MapCase(text, false); }

}  // namespace utext
