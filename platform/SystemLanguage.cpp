/*
 * Turns language values into text and back through one table that both functions scan from the
 * top, so a row added there serves both directions.
 */
#include "platform/SystemLanguage.h"

#include <utility>

namespace eng {

namespace {
// An enum member without a row here would read as "Unknown" and its own text would parse to
// Unknown. Each value and each text appears once, which is what lets a name turned into text and
// back come out unchanged.
constexpr std::pair<SystemLanguage, std::string_view> kNames[] = {
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Indonesian, "Indonesian"},
};
}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& [value, name] : kNames)
        if (value == language) return name;
    // Reached by a number cast to the enum that has no row, such as 42.
    return "Unknown";
}

SystemLanguage ParseSystemLanguage(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return SystemLanguage::Unknown;
}

}  // namespace eng
