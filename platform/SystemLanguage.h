#pragma once
// The languages a device can report, by the names the engine gives them
// (DeviceInfo::systemLanguage holds one of these names, or any other text).

#include <cstdint>
#include <string_view>

namespace eng {

enum class SystemLanguage : int32_t {
    Unknown = 0,
    English = 1,
    Korean = 2,
    Japanese = 3,
    ChineseSimplified = 4,
    ChineseTraditional = 5,
    French = 6,
    German = 7,
    Italian = 8,
    Spanish = 9,
    Portuguese = 10,
    Russian = 11,
    Dutch = 12,
    Polish = 13,
    Hebrew = 14,
    Arabic = 15,
    Turkish = 16,
    Thai = 17,
    Vietnamese = 18,
    Indonesian = 19,
};

// The language's name ("Korean"); "Unknown" for a value that is no member.
std::string_view SystemLanguageName(SystemLanguage language);
// The language of exactly that name (case matters); Unknown, the first
// language, for any other text.
SystemLanguage ParseSystemLanguage(std::string_view name);

}  // namespace eng
