#pragma once
// The game's shared enumerations. Values are a file and wire format (32-bit
// integers in the template data and in every request): never renumber them.

#include <cstdint>
#include <span>

#include "framework/core/EnumNames.h"

namespace tamrelData::CommDefine {

// Kind of a word in the string-filter rows.
enum class StringFilter : uint8_t { None = 0, SlangWord = 1, BanWord = 2, SpecialWord = 3 };

inline std::span<const EnumName<StringFilter>> EnumNames(StringFilter) {
    static constexpr EnumName<StringFilter> kNames[] = {{StringFilter::None, "None"},
                                                        {StringFilter::SlangWord, "SlangWord"},
                                                        {StringFilter::BanWord, "BanWord"},
                                                        {StringFilter::SpecialWord, "SpecialWord"}};
    return kNames;
}

}  // namespace tamrelData::CommDefine
