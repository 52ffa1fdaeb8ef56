/*
 * Turns a language name kept in the preferences into a language table and back. Reads go through
 * Get, which fills the preference on first use, so GetToSystemLanguage and GetToTable can write to
 * the preferences too. The mapping loses detail, as every language but Korean and Japanese ends at
 * English.
 */
#include "Script/Data/LanguageCode.h"

#include "Script/Data/TamrelDataManager.h"
#include "platform/Engine.h"

using tamrelData::rtDataEnum::TABLE;

std::string LanguageCode::Get() {
    std::string name = eng::Prefs().GetString(PP_KEY);
    if (name.empty()) {
        name = eng::Engine::Get().device().systemLanguage;
        // Storing the name pins the choice: a later change of the device language has no effect
        // while the preference is set.
        eng::Prefs().SetString(PP_KEY, name);
    }
    return name;
}

eng::SystemLanguage LanguageCode::GetToSystemLanguage() { return eng::ParseSystemLanguage(Get()); }

TABLE LanguageCode::GetToTable() { return CodeToTable(Get()); }

TABLE LanguageCode::CodeToTable(const std::string& name) { return CodeToTable(eng::ParseSystemLanguage(name)); }

TABLE LanguageCode::CodeToTable(eng::SystemLanguage language) {
    switch (language) {
        case eng::SystemLanguage::Korean: return TABLE::LanguageKorean;
        case eng::SystemLanguage::Japanese: return TABLE::LanguageJapan;
        default: return TABLE::LanguageEnglish;
    }
}

eng::SystemLanguage LanguageCode::TableToCode(TABLE table) {
    switch (table) {
        case TABLE::LanguageKorean: return eng::SystemLanguage::Korean;
        case TABLE::LanguageJapan: return eng::SystemLanguage::Japanese;
        default: return eng::SystemLanguage::English;
    }
}

void LanguageCode::Set(const std::string& name) { eng::Prefs().SetString(PP_KEY, name); }

void LanguageCode::Set(TABLE table) { Set(std::string(eng::SystemLanguageName(TableToCode(table)))); }

// A language without its own case gets the English label, in step with the table CodeToTable picks
// for it.
std::string LanguageCode::GetCodeToLanguageString(eng::SystemLanguage language) {
    switch (language) {
        case eng::SystemLanguage::Korean: return TamrelDataManager::ToLocalize("$strKey_Language_Korean");
        case eng::SystemLanguage::Japanese: return TamrelDataManager::ToLocalize("$strKey_Language_Japanese");
        default: return TamrelDataManager::ToLocalize("$strKey_Language_English");
    }
}
