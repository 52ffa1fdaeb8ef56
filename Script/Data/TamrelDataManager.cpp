/*
 * Fills the single store that theManagerData holds with template rows and one language's texts,
 * and answers text lookups from it. Bytes come from SerializerLib::Load and go into the store's
 * Load, whose last argument is false for template data and true for a language. Template data is
 * guarded by s_bLoaded, a language by comparison with the one the store reports as current. A
 * std::exception thrown while loading or switching is caught, logged and turned into a result.
 */
#include "Script/Data/TamrelDataManager.h"

#include <exception>
#include <memory>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/LanguageCode.h"
#include "framework/core/SerializerLib.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Log.h"

using tamrelData::rtDataMethod;
using tamrelData::theManagerData;
using tamrelData::rtDataEnum::TABLE;

namespace {

// Both kinds of load call this, so whichever comes first makes the store and the other adds to it.
void EnsureStore() {
    if (!theManagerData::Method()) theManagerData::Instance().Init(std::make_unique<rtDataMethod>());
}

}  // namespace

rtDataMethod* TamrelDataManager::GetMethod() { return theManagerData::Method(); }

bool TamrelDataManager::LoadLocalData() {
    if (s_bLoaded) return false;
    const bool templateLoaded = LoadTemplateData();
    // The code is not used, as a failed load may still leave English current; the return below
    // asks the store instead. This runs even when the template data failed.
    LoadLanguageData(LanguageCode::GetToTable());
    return templateLoaded && GetLanguage() != TABLE::None;
}

bool TamrelDataManager::LoadTemplateData() {
    return LoadTemplateData(SerializerLib::Load(std::string(theManagerData::DefaultFileName)));
}

bool TamrelDataManager::LoadTemplateData(const std::optional<Bytes>& bytes) {
    if (s_bLoaded) {
        eng::Log::Warning("TemplateData is already load.");
        return false;
    }
    if (!bytes) {
        eng::Log::Error("TemplateData is null");
        return false;
    }
    EnsureStore();
    try {
        if (!theManagerData::Instance().Load(*bytes, static_cast<int32_t>(bytes->size()), false)) {
            eng::Log::Error("TemplateData.bytes Load Error");
            return false;
        }
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
        return false;
    }
    // Reached only after a full load, so a failed one leaves the guard at the top open for another
    // call.
    s_bLoaded = true;
    return true;
}

std::string TamrelDataManager::LanguageAssetName(TABLE table) {
    const auto id = static_cast<int32_t>(table);
    // Compares enum numbers, so it relies on the language ids lying in one run from LanguageKorean
    // to LanguagePoland.
    if (id < static_cast<int32_t>(TABLE::LanguageKorean) || id > static_cast<int32_t>(TABLE::LanguagePoland))
        table = TABLE::LanguageEnglish;
    return std::string(theManagerData::DefaultFileName) + "_" + tamrelData::EnumText(table);
}

LoadLanguageErrorCode TamrelDataManager::LoadLanguageData(TABLE table) {
    return LoadLanguageData(SerializerLib::Load(LanguageAssetName(table)), table);
}

LoadLanguageErrorCode TamrelDataManager::LoadLanguageData(const std::optional<Bytes>& bytes, TABLE table) {
    // Without a store GetLanguage() is None, so asking for None then also ends here.
    if (table == GetLanguage()) {
        eng::Log::Warning("TemplateDataLanguage is already loaded.");
        return LoadLanguageErrorCode::LL_ERR_ALREADY_LOAD;
    }
    // Every failed load falls back to English, so the texts never read
    // "must call SetLanguage"; English itself failing reports its own failure.
    auto fallBack = [table](LoadLanguageErrorCode failure) {
        // This also ends the recursion, as a failing English load comes back to this lambda.
        if (table == TABLE::LanguageEnglish) return failure;
        // If Korean is current and Poland fails, a working English replaces Korean and is stored
        // as the choice. The caller then gets LL_ERR_SUCCESS, so only GetLanguage() tells which
        // language it has.
        LoadLanguageErrorCode english = LoadLanguageData(TABLE::LanguageEnglish);
        // English already showing: the requested load's own failure is the answer.
        return english == LoadLanguageErrorCode::LL_ERR_ALREADY_LOAD ? failure : english;
    };
    if (!bytes) {
        eng::Log::Error(TamrelFunction::Format("TemplateDataLanguage {0} is null", table));
        return fallBack(LoadLanguageErrorCode::LL_ERR_DATA_IS_NULL);
    }
    EnsureStore();

    // Stays false when Load throws, so an exception and a false result share the clean-up below.
    bool loaded = false;
    try {
        loaded = theManagerData::Instance().Load(*bytes, static_cast<int32_t>(bytes->size()), true);
        if (!loaded) eng::Log::Error(TamrelFunction::Format("TemplateData_Language{0} Load Error", table));
    } catch (const std::exception& e) {
        eng::Log::Error(TamrelFunction::Format("TemplateData_Language{0} Load Error : {1}", table, e.what()));
    }
    // A failed load or switch drops what it read, so the file can be read again later.
    if (!loaded || !SetLanguage(table)) {
        GetMethod()->RemoveTable(table);
        return fallBack(LoadLanguageErrorCode::LL_ERR_MGR_LOAD_FAIL);
    }
    // The choice is stored only once its load has succeeded: a broken file
    // never becomes the language every later start tries first.
    LanguageCode::Set(table);
    return LoadLanguageErrorCode::LL_ERR_SUCCESS;
}

bool TamrelDataManager::SetLanguage(TABLE table) {
    rtDataMethod* method = GetMethod();
    // This failure is silent; only an exception from the store is logged.
    if (!method) return false;
    try {
        return method->SetLanguage(table);
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
        return false;
    }
}

TABLE TamrelDataManager::GetLanguage() {
    const rtDataMethod* method = GetMethod();
    return method ? method->GetCurrentLanguage() : TABLE::None;
}

std::string TamrelDataManager::ToLocalize(const std::string& key) {
    const rtDataMethod* method = GetMethod();
    return method ? method->GetLanguageByKey(key) : key;
}

void TamrelDataManager::ToLocalize(const std::string& key, std::string& out) {
    if (const rtDataMethod* method = GetMethod())
        method->GetLanguageByKey(key, out);
    else
        out.assign(key);
}

void TamrelDataManager::Unload() {
    theManagerData::Instance().UnInit();
    // Must be cleared together with the store, or LoadTemplateData would refuse to fill the next
    // one.
    s_bLoaded = false;
}
