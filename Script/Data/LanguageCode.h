#pragma once
// The player's language choice: the stored preference "LanguageCode" holds a
// device language's name ("Korean", "Japanese", "English", or any other name
// the device reports), and the game maps it to one of its language tables.

#include <array>
#include <string>

#include "Script/Data/Engine/rtDataEnum.h"
#include "platform/SystemLanguage.h"

class LanguageCode {
public:
    static constexpr const char* PP_KEY = "LanguageCode";
    // The languages the settings screen offers, in this order.
    static constexpr std::array<tamrelData::rtDataEnum::TABLE, 3> m_arrLanguage = {
        tamrelData::rtDataEnum::TABLE::LanguageEnglish, tamrelData::rtDataEnum::TABLE::LanguageKorean,
        tamrelData::rtDataEnum::TABLE::LanguageJapan};

    // The stored name; on first use (missing or empty) the device's language
    // name is stored and returned.
    static std::string Get();
    // Get() as a device language (the first language for a name that names none).
    static eng::SystemLanguage GetToSystemLanguage();
    static tamrelData::rtDataEnum::TABLE GetToTable();

    // Korean and Japanese have their own tables; every other language reads English.
    static tamrelData::rtDataEnum::TABLE CodeToTable(const std::string& name);
    static tamrelData::rtDataEnum::TABLE CodeToTable(eng::SystemLanguage language);
    // Korean, Japanese, and English for every other table.
    static eng::SystemLanguage TableToCode(tamrelData::rtDataEnum::TABLE table);

    static void Set(const std::string& name);
    // Stores the name of TableToCode(table).
    static void Set(tamrelData::rtDataEnum::TABLE table);

    // The localised name of the language as the settings screen shows it.
    static std::string GetCodeToLanguageString(eng::SystemLanguage language);
};
