#pragma once
// The data manager: loads the template data and the texts of one language
// into the template store, switches the language, and looks texts up by key.
// Every text the game shows is a localisation key such as "$strKey_Lobby_Shop".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Script/Data/Engine/rtDataEnum.h"
#include "Script/Data/NamedEnum.h"

namespace tamrelData {
class rtDataMethod;
}

// The results of loading a language (LL_ERR_FILE_NOT_FOUND is never returned).
TAMREL_DATA_ENUM(LoadLanguageErrorCode, int32_t, LL_ERR_SUCCESS = 0, LL_ERR_FILE_NOT_FOUND = -1,
                 LL_ERR_ALREADY_LOAD = -2, LL_ERR_DATA_IS_NULL = -3, LL_ERR_MGR_LOAD_FAIL = -4)

class TamrelDataManager {
public:
    using Bytes = std::vector<uint8_t>;

    // The store, or null before the first load.
    static tamrelData::rtDataMethod* GetMethod();
    static bool IsLoaded() { return s_bLoaded; }

    // Once per process: the template data, then the stored language. True only
    // when both loaded and a language is current (a missing or broken language
    // file falls back to English); false when called again.
    static bool LoadLocalData();
    // The text asset "TemplateData".
    static bool LoadTemplateData();
    static bool LoadTemplateData(const std::optional<Bytes>& bytes);
    // The language's text asset ("TemplateData_LanguageKorean" ...; English for
    // the ids without a file of their own), made current.
    static LoadLanguageErrorCode LoadLanguageData(tamrelData::rtDataEnum::TABLE table);
    // A missing file, one that fails to load (its signature, its cipher, its
    // rows) and one whose texts cannot be switched to (a key twice) all fall
    // back to English and return English's result. The choice is stored only
    // once a load has succeeded, so a broken file is not tried first again at
    // the next start.
    static LoadLanguageErrorCode LoadLanguageData(const std::optional<Bytes>& bytes,
                                                  tamrelData::rtDataEnum::TABLE table);

    // The store's switch; a failure is logged and returned as false.
    static bool SetLanguage(tamrelData::rtDataEnum::TABLE table);
    // None without a store.
    static tamrelData::rtDataEnum::TABLE GetLanguage();
    // The key without a store; otherwise the store's lookup: the text, the key
    // when missing, or the key and " : must call SetLanguage(only client)"
    // while no language is current.
    static std::string ToLocalize(const std::string& key);
    // The same text written into `out`, which keeps its room: a label redrawn
    // with texts of one kind takes no heap memory once it held the longest.
    static void ToLocalize(const std::string& key, std::string& out);

    // The asset name of a language table's texts.
    static std::string LanguageAssetName(tamrelData::rtDataEnum::TABLE table);
    // Drops the store and the loaded mark, so the data can load again (tests and
    // tools; the game loads once per process).
    static void Unload();

private:
    static inline bool s_bLoaded = false;
};
