#pragma once
// The game's shared enumerations. Values are a file and wire format (32-bit
// integers in the template data and in every request): never renumber them.

#include <cstdint>
#include <string>

namespace tamrelData::CommDefine {

// Kind of a word in the string-filter rows.
enum class StringFilter : uint8_t { None = 0, SlangWord = 1, BanWord = 2, SpecialWord = 3 };

inline std::string ToText(StringFilter value) {
    switch (value) {
        case StringFilter::None: return "None";
        case StringFilter::SlangWord: return "SlangWord";
        case StringFilter::BanWord: return "BanWord";
        case StringFilter::SpecialWord: return "SpecialWord";
    }
    return std::to_string(static_cast<int>(value));
}

}  // namespace tamrelData::CommDefine
