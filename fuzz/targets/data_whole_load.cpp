// The whole load the game makes at start, through the data manager: the
// template data, then one language's texts, then the data index's load-time
// indexes and the equipment rules over them. Byte 0 picks the language table;
// bytes 1 to 4 are the main stream's length (little-endian); then the main
// file's plain stream, and the rest is the language file's. Each stream is
// sealed in a container as the writer does. A load that took both files must
// write and read back the same.

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/DataTestSupport.h"

using tamrelData::rtDataEnum::TABLE;

namespace {

// The indexes the data index builds once the data loaded, and the lookups
// that walk them: each equipment row's next grade, merge, level rule and
// level cap, and the upgrade chains as far as they go.
void IndexLookups() {
    QLDataManager::InitDataSetting();
    if (const auto* equips = TamrelDataManager::GetMethod()->GetTable(TABLE::ItemEquip)) {
        for (const auto& [index, row] : *equips) {
            const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(row);
            QLDataManager::GetDataNextGradeItemEquip(equip);
            QLDataManager::GetDataEquipMerge(equip);
            QLDataManager::GetDataEquipLevelUp(equip);
            QLDataManager::GetEquipMaxLevel(equip);
            QLDataManager::GetEquipLevelUpInCreaseValue(equip);
        }
    }
    const size_t rows = TamrelDataManager::GetMethod()->GetProtoDictonary().size();
    int32_t upgrade = 0;
    for (size_t step = 0; step <= rows; ++step) {
        const auto* next = QLDataManager::GetDataUpgradeNoramlNext(upgrade);
        if (!next) break;
        upgrade = next->Index;
    }
    upgrade = 0;
    for (size_t step = 0; step <= rows; ++step) {
        const auto* next = QLDataManager::GetDataUpgradeSpecialNext(upgrade);
        if (!next) break;
        upgrade = next->Index;
    }
}

}  // namespace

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
    if (mainLoaded) IndexLookups();
    if (mainLoaded && language == LoadLanguageErrorCode::LL_ERR_SUCCESS) {
        fuzz::Check(TamrelDataManager::GetLanguage() == table, "the loaded language is not current");
        fuzz::CheckStoreRoundTrip(*static_cast<const fuzz::FuzzStore*>(TamrelDataManager::GetMethod()),
                                  fuzz::MakeGameStore);
    }
    QLDataManager::Clear();
    TamrelDataManager::Unload();
    return 0;
}
