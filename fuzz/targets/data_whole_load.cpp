// The whole load the game makes at start, through the data manager: the
// template data, then one language's texts. Byte 0 picks the language table;
// bytes 1 to 4 are the main stream's length (little-endian); then the main
// file's plain stream, and the rest is the language file's. Each stream is
// sealed in a container as the writer does. A load that took both files must
// write and read back the same.

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/TamrelDataManager.h"
#include "fuzz/FuzzSupport.h"
#include "tests/game/DataTestSupport.h"

using tamrelData::rtDataEnum::TABLE;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    if (size < 5) return 0;
    const auto table = static_cast<TABLE>(static_cast<int32_t>(TABLE::LanguageBegin) + 1 + data[0] % 11);
    const uint32_t declared = data[1] | (data[2] << 8) | (data[3] << 16) | (static_cast<uint32_t>(data[4]) << 24);
    const size_t mainLength = std::min<size_t>(declared, size - 5);
    const fuzz::Bytes mainStream(data + 5, data + 5 + mainLength);
    const fuzz::Bytes languageStream(data + 5 + mainLength, data + size);
    if (mainStream.empty() || languageStream.empty()) return 0;

    TamrelDataManager::Unload();
    tamrelData::theManagerData::Instance().Init(fuzz::MakeGameStore());
    const bool mainLoaded = TamrelDataManager::LoadTemplateData(datatest::Seal(mainStream));
    const LoadLanguageErrorCode language = TamrelDataManager::LoadLanguageData(datatest::Seal(languageStream), table);
    // Whatever loaded, a lookup answers.
    TamrelDataManager::ToLocalize("$strKey_UI_OK");
    if (mainLoaded && language == LoadLanguageErrorCode::LL_ERR_SUCCESS) {
        fuzz::Check(TamrelDataManager::GetLanguage() == table, "the loaded language is not current");
        fuzz::CheckStoreRoundTrip(*static_cast<const fuzz::FuzzStore*>(TamrelDataManager::GetMethod()),
                                  fuzz::MakeGameStore);
    }
    TamrelDataManager::Unload();
    return 0;
}
