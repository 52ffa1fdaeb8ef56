// The store's language operations: switching the current language, and the
// all-languages map of the authoring and server side.

#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/Util/npLogger.h"
#include "Script/Data/Util/rtDataFormat.h"
#include "platform/Log.h"

namespace tamrelData {

using rtDataEnum::TABLE;

// Gathers one language's texts into a key-to-text map and makes that map the current one. Asking
// for the language already current changes nothing. Failures leave as rtDataException, so a call
// that returns at all returns true.
bool rtDataMethod::SetLanguage(TABLE table) {
    if (table == m_eCurrentLanguage) return true;
    // The row being added when a failure comes, for the error's message.
    const rtDataLanguage* adding = nullptr;
    try {
        if (static_cast<int32_t>(table) < static_cast<int32_t>(TABLE::LanguageBegin))
            throw rtDataException("입력한 테이블이 언어가 아닙니다.");
        const rtDataRowMap* rows = GetTable(table);
        const bool ownTable = rows != nullptr;
        // A language without rows of its own borrows the English ones, yet m_eCurrentLanguage
        // still becomes the language asked for.
        if (!rows) rows = GetTable(TABLE::LanguageEnglish);
        if (!rows) throw rtDataException("해당 언어파일을 먼저 로딩하세요!!!");

        // The texts are gathered apart, so a failure leaves the current language whole.
        std::unordered_map<std::string, std::string> texts;
        texts.reserve(rows->size());
        for (const auto& [index, row] : *rows) {
            const auto* text = dynamic_cast<const rtDataLanguage*>(row);
            if (!text) throw rtDataException("입력한 테이블이 언어가 아닙니다.");
            adding = text;
            // Each text is copied once, straight from its row.
            auto [present, added] = texts.try_emplace(text->m_strKey, text->m_strValue);
            // try_emplace keeps the first text, so present->second is the earlier of the two: A=x
            // followed by A=y logs y ==> x and throws.
            if (!added) {
                eng::Log::Error("Key : " + text->m_strKey + " Value : " + text->m_strValue +
                                " ==> Value : " + present->second);
                throw rtDataException(rtDataFormat("duplicated language key({0})", {text->m_strKey}));
            }
        }
        // Cleared before RemoveTable, so that an error from there does not make the handler read a
        // row that may be gone.
        adding = nullptr;
        // The language's own table can go because its texts now live in the map. Borrowed English
        // rows stay for other languages.
        if (ownTable) RemoveTable(table);
        m_dicLanguageCurrent = std::move(texts);
        m_eCurrentLanguage = table;
        return true;
    } catch (const std::exception& e) {
        throw rtDataException(rtDataFormat(
            "message : {0}, Key : {1}, Value : {2}",
            {e.what(), adding ? adding->m_strKey : std::string(), adding ? adding->m_strValue : std::string()}));
    }
}

// Loads the language files one by one, from English up to but not including LanguageMax, and
// merges their texts into a single map. Once that map exists, a further call is refused.
bool rtDataMethod::LoadLanguageAll(const std::filesystem::path& folder) {
    if (m_dicLanguageAll) {
        npLogger::Error("already loaded langugae all");
        return false;
    }
    m_dicLanguageAll = std::make_unique<std::unordered_map<std::string, std::string>>();
    for (int32_t id = static_cast<int32_t>(TABLE::LanguageEnglish); id < static_cast<int32_t>(TABLE::LanguageMax);
         ++id) {
        const auto table = static_cast<TABLE>(id);
        const std::string name = EnumText(table);
        // The true marks a language file, which lets it load even after the main data has set
        // m_isLoaded.
        LoadFromFile(folder / (std::string(theManagerData::DefaultFileName) + "_" + name + "." +
                               std::string(theManagerData::DefaultFileExt)),
                     true);
        const rtDataRowMap* rows = GetTable(table);
        if (!rows) return false;
        for (const auto& [index, row] : *rows) {
            const auto* text = dynamic_cast<const rtDataLanguage*>(row);
            if (!text) continue;
            // The language name is part of the key, so the same key can occur in several
            // languages: key a in language b is stored as a_b. A repeat within one language
            // throws.
            if (!m_dicLanguageAll->emplace(text->m_strKey + "_" + name, text->m_strValue).second)
                throw rtDataException(
                    rtDataFormat("LoadLanguageAll, duplicated key({0}), table({1})", {text->m_strKey, name}));
        }
    }
    return true;
}

// Joins key and language name just as LoadLanguageAll does; the two must change together. An
// unknown key comes back as its own text.
std::string rtDataMethod::GetLanguageByKey(TABLE table, const std::string& key) const {
    if (!m_dicLanguageAll) return "must call LoadLanguageAll(only server)";
    auto it = m_dicLanguageAll->find(key + "_" + EnumText(table));
    return it == m_dicLanguageAll->end() ? key : it->second;
}

}  // namespace tamrelData
