/*
 * Converts between UTF-8 and UTF-16 and measures and cuts UTF-8 text in UTF-16 units. DecodeUtf8
 * and AppendUtf8 are the two primitives the rest is built on, so all readers treat bad bytes
 * alike. Repair first finds the well-formed prefix and re-encodes only what follows it.
 * TextEncoding::UTF8 offers the same conversions behind an interface.
 */
#include "framework/core/Utf16.h"

#include <cstring>

namespace utf16 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        // Beyond U+FFFF the 20 bits left after the subtraction are split into two surrogates.
        // U+1F600 leaves 0xF600, whose upper part 0x3D gives 0xD83D and lower part 0x200 gives
        // 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}
}  // namespace

// pos must be inside the text, as the first byte is read unchecked. A failure advances pos by
// exactly one, so the bytes after a bad lead are tried again: E2 41 gives U+FFFD and then "A".
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra;
    char32_t cp;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // pos + extra is the index of the sequence's last byte; a sequence cut off by the end of the
    // text fails here before anything past it is read.
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates and values
    // past U+10FFFF are not valid in UTF-8 either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {
// The length of the text's longest well-formed prefix. Runs of ASCII, most of
// any text, are passed eight bytes at a time.
size_t ValidPrefix(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        if (text.size() - pos >= 8) {
            uint64_t word;
            // The copy allows any alignment, and the mask tests the top bit of all eight bytes, so
            // byte order does not matter.
            std::memcpy(&word, text.data() + pos, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                pos += 8;
                continue;
            }
        }
        if (static_cast<uint8_t>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        // The advance is tested, not the returned character: a U+FFFD properly encoded in the text
        // takes three bytes and counts as well-formed.
        size_t next = pos;
        DecodeUtf8(text, next);
        if (next - pos == 1) break;  // a lead byte read alone is an invalid one
        pos = next;
    }
    return pos;
}

std::string Repaired(std::string_view text, size_t pos) {
    std::string out(text.substr(0, pos));
    // A replaced byte grows from one to three, so the spare 16 bytes cover eight replacements
    // before the string has to grow again.
    out.reserve(text.size() + 16);
    while (pos < text.size()) AppendUtf8(out, DecodeUtf8(text, pos));
    return out;
}
}  // namespace

std::string ToValidUtf8(std::string_view text) {
    const size_t valid = ValidPrefix(text);
    return valid == text.size() ? std::string(text) : Repaired(text, valid);
}

void MakeValidUtf8(std::string& text) {
    const size_t valid = ValidPrefix(text);
    if (valid != text.size()) text = Repaired(text, valid);
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes; four bytes give
    // two units.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) AppendUtf16(out, DecodeUtf8(text, pos));
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        // Only a high surrogate directly followed by a low one is joined. A lone one goes on
        // unchanged, and AppendUtf8 replaces it.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, u);
    }
    return out;
}

int Length(std::string_view text) {
    int n = 0;
    for (size_t pos = 0; pos < text.size();) n += DecodeUtf8(text, pos) >= 0x10000 ? 2 : 1;
    return n;
}

std::string Substring(std::string_view text, int start, int length) {
    const std::u16string units = FromUtf8(text);
    const int size = static_cast<int>(units.size());
    if (start < 0) start = 0;
    if (start > size) start = size;
    // Compared with size - start rather than by adding start and length, which could overflow for
    // a huge length. start is clamped first, so the difference is never negative.
    int count = length < 0 || length > size - start ? size - start : length;
    return ToUtf8(std::u16string_view(units).substr(start, count));
}

}  // namespace utf16

namespace {
class Utf8Encoding final : public TextEncoding {
public:
    std::vector<uint8_t> GetBytes(std::u16string_view text) const override {
        const std::string s = utf16::ToUtf8(text);
        return {s.begin(), s.end()};
    }
    std::u16string GetChars(std::span<const uint8_t> bytes) const override {
        return utf16::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};
}  // namespace

const TextEncoding& TextEncoding::UTF8() {
    // Built on the first call and shared by all callers; it holds no state, so the reference can
    // be kept and used freely.
    static const Utf8Encoding encoding;
    return encoding;
}
