// The store's string filter: words of a filter table by their class.

#include "Script/Data/Util/rtDataStringFilter.h"

#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Util/rtDataFormat.h"

namespace tamrelData {

namespace {

// Length of the white-space character at the start of text, or 0: the ASCII
// blanks and controls, NEL, no-break space and the Unicode space separators.
size_t WhiteSpaceAt(std::string_view text) {
    // Reading past the end gives 0, so a sequence cut off at the end of the text matches nothing.
    auto byte = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
    uint8_t b0 = byte(0), b1 = byte(1), b2 = byte(2);
    if (b0 == ' ' || (b0 >= 0x09 && b0 <= 0x0D)) return 1;
    if (b0 == 0xC2 && (b1 == 0x85 || b1 == 0xA0)) return 2;
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;
    // UTF-8 bytes are compared directly: E2 80 80 to E2 80 8A are U+2000 to U+200A.
    if (b0 == 0xE2 && b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;
    return 0;
}

std::string WithoutWhiteSpace(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (size_t n = WhiteSpaceAt(text.substr(i))) {
            i += n;
        } else {
            // Copying single bytes keeps longer characters whole: UTF-8 continuation bytes lie in
            // 80 to BF, and no test above accepts one as a first byte.
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

// Returns true or throws. The map is not cleared first, so running it again over the same words
// throws on a duplicate, and rows added before a bad one stay in.
bool rtDataMethod::SetStringFiltering(rtDataEnum::TABLE table) {
    std::string lastKey;
    StringFilter lastFilter = StringFilter::None;
    try {
        const rtDataRowMap* rows = GetTable(table);
        if (!rows) throw rtDataException("해당 문자열 필터링파일을 먼저 로딩하세요");
        for (const auto& [index, row] : *rows) {
            const auto* filter = dynamic_cast<const rtDataStringFilter*>(row);
            if (!filter) throw rtDataException("not a string filter row : index(" + std::to_string(index) + ")");
            // Only the plain space is refused; a tab, for example, passes and is removed later by
            // DumpWithTrim.
            if (filter->m_strKey.find(' ') != std::string::npos)
                throw rtDataException("키 문자열에 공백이 포함되어 있습니다.");
            // Noted before the insert, so a duplicate is reported with its own word. A row refused
            // by the checks above is reported with the last word that passed them.
            lastKey = filter->m_strKey;
            lastFilter = filter->m_eFilter;
            if (!m_dicStringFilter.emplace(filter->m_strKey, filter->m_eFilter).second)
                throw rtDataException(rtDataFormat("duplicated key({0})", {filter->m_strKey}));
        }
    } catch (const rtDataException& e) {
        throw rtDataException(
            rtDataFormat("message : {0}, Key : {1}, Value : {2}", {e.what(), lastKey, EnumText(lastFilter)}));
    }
    return true;
}

std::map<std::string, StringFilter> rtDataMethod::DumpWithTrim() const {
    std::map<std::string, StringFilter> out;
    for (const auto& [key, filter] : m_dicStringFilter) {
        std::string trimmed = WithoutWhiteSpace(key);
        // White space is removed inside words too, so two different keys can meet: "a", tab, "b"
        // and "ab" both become "ab", and the dump throws instead of dropping one.
        if (!out.emplace(trimmed, filter).second)
            throw rtDataException(rtDataFormat("DumpWithTrim, duplicated key({0})", {trimmed}));
    }
    return out;
}

}  // namespace tamrelData
