// The data manager's loads, the language switch, the text lookup and the
// stored language choice, against template files written into a content
// folder of the test's own.

#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <map>

#include "Script/Data/Engine/rtDataKeyValue.h"
#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Data/LanguageCode.h"
#include "Script/Data/TamrelDataManager.h"
#include "platform/testing/TestEngine.h"
#include "tests/support/DataTestSupport.h"

namespace {

using namespace datatest;
using eng::LogLevel;
using eng::SystemLanguage;
using Texts = std::vector<std::pair<std::string, std::string>>;

const Texts kEnglish = {{"$strKey_Language_Korean", "Korean"}, {"$strKey_UI_OK", "OK"}, {"$strKey_Only_English", "E"}};
const Texts kKorean = {{"$strKey_Language_Korean", "한국어"}, {"$strKey_UI_OK", "확인"}};
const Texts kJapan = {{"$strKey_Language_Korean", "韓国語"}, {"$strKey_UI_OK", "OK(ja)"}};
const Texts kItaly = {{"$strKey_UI_OK", "Va bene"}};

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::TestEngineOptions options;
        options.settings.Set("/folders/content", m_dir.path().string());
        m_engine = std::make_unique<eng::test::TestEngine>(std::move(options));
        TamrelDataManager::Unload();
    }
    void TearDown() override { TamrelDataManager::Unload(); }

    eng::LogCapture& Log() { return m_engine->log(); }
    void SetDeviceLanguage(const std::string& name) { m_engine->engine().device().systemLanguage = name; }
    std::string Stored() { return eng::Prefs().GetString(LanguageCode::PP_KEY); }

    // The main file (one key/value row) and one file per language given.
    void WriteContent(const std::map<TABLE, Texts>& languages) {
        rtDataMethod store;
        store.Init();
        auto* setting = store.AllocRow<rtDataKeyValue>(TABLE::KeyValue, 1);
        setting->m_strKey = "ChampionLeagueHPValue";
        setting->m_nValue = 3;
        for (const auto& [table, texts] : languages) {
            int32_t index = 0;
            for (const auto& [key, value] : texts) {
                auto* row = store.AllocRow<rtDataLanguage>(table, ++index);
                row->m_strKey = key;
                row->m_strValue = value;
            }
        }
        ASSERT_TRUE(store.SaveToBinary(m_dir / "TemplateData.bytes"));
    }
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(m_dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> ReadFile(const std::string& name) {
        std::ifstream in(m_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Remove(const std::string& name) { std::filesystem::remove(m_dir / name); }

    TempDir m_dir;
    std::unique_ptr<eng::test::TestEngine> m_engine;
};

TEST_F(DataManagerTest, FirstRunTakesTheDeviceLanguageAndLoadsOnce) {
    WriteContent({{TABLE::LanguageEnglish, kEnglish}, {TABLE::LanguageKorean, kKorean}});
    SetDeviceLanguage("Korean");
    EXPECT_EQ(TamrelDataManager::GetMethod(), nullptr);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "$strKey_UI_OK");  // no store yet

    EXPECT_TRUE(TamrelDataManager::LoadLocalData());
    EXPECT_TRUE(TamrelDataManager::IsLoaded());
    EXPECT_EQ(Stored(), "Korean");
    EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageKorean);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_Language_Korean"), "한국어");
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_Nowhere"), "$strKey_Nowhere");
    EXPECT_EQ(TamrelDataManager::GetMethod()->AsInt("ChampionLeagueHPValue"), 3);

    EXPECT_FALSE(TamrelDataManager::LoadLocalData());
    EXPECT_FALSE(TamrelDataManager::LoadTemplateData());
    EXPECT_TRUE(Log().Contains(LogLevel::Warning, "TemplateData is already load."));
}

TEST_F(DataManagerTest, ALanguageTheGameLacksReadsEnglishAndKeepsItsName) {
    WriteContent({{TABLE::LanguageEnglish, kEnglish}, {TABLE::LanguageKorean, kKorean}});
    SetDeviceLanguage("French");
    EXPECT_TRUE(TamrelDataManager::LoadLocalData());
    EXPECT_EQ(Stored(), "English");  // the load stores the table it read
    EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageEnglish);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "OK");

    // Before the load the stored text is the device's own name.
    TamrelDataManager::Unload();
    eng::Prefs().DeleteKey(LanguageCode::PP_KEY);
    EXPECT_EQ(LanguageCode::Get(), "French");
    EXPECT_EQ(Stored(), "French");
    EXPECT_EQ(LanguageCode::GetToSystemLanguage(), SystemLanguage::French);
    EXPECT_EQ(LanguageCode::GetToTable(), TABLE::LanguageEnglish);
}

TEST_F(DataManagerTest, LookupBeforeAnyLanguageNamesTheCall) {
    WriteContent({{TABLE::LanguageEnglish, kEnglish}});
    ASSERT_TRUE(TamrelDataManager::LoadTemplateData());
    EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::None);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "$strKey_UI_OK : must call SetLanguage(only client)");
}

TEST_F(DataManagerTest, LanguageLoadsAndTheirFallBacks) {
    WriteContent({{TABLE::LanguageEnglish, kEnglish}, {TABLE::LanguageJapan, kJapan}, {TABLE::LanguageItaly, kItaly}});
    ASSERT_TRUE(TamrelDataManager::LoadTemplateData());

    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageJapan), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    EXPECT_EQ(Stored(), "Japanese");
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "OK(ja)");
    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageJapan), LoadLanguageErrorCode::LL_ERR_ALREADY_LOAD);
    EXPECT_TRUE(Log().Contains(LogLevel::Warning, "TemplateDataLanguage is already loaded."));

    // A missing file names its table and falls back to English.
    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageKorean), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    EXPECT_TRUE(Log().Contains(LogLevel::Error, "TemplateDataLanguage LanguageKorean is null"));
    EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageEnglish);
    EXPECT_EQ(Stored(), "English");

    // Italian has a file of its own, but the stored choice can only name the three offered languages.
    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageItaly), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "Va bene");

    // Switching back reads the file again; no English file at all is -3.
    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageJapan), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    Remove("TemplateData_LanguageEnglish.bytes");
    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageEnglish), LoadLanguageErrorCode::LL_ERR_DATA_IS_NULL);
    EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageJapan);
}

TEST_F(DataManagerTest, AFailedSwitchFallsBackToEnglishWhole) {
    WriteContent({{TABLE::LanguageEnglish, kEnglish},
                  {TABLE::LanguageKorean, kKorean},
                  {TABLE::LanguageJapan, {{"$strKey_UI_OK", "a"}, {"$strKey_X", "x"}, {"$strKey_UI_OK", "b"}}}});
    ASSERT_TRUE(TamrelDataManager::LoadTemplateData());
    ASSERT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageKorean), LoadLanguageErrorCode::LL_ERR_SUCCESS);

    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageJapan), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    EXPECT_EQ(Log().Count(LogLevel::Error, "Key : $strKey_UI_OK Value : b ==> Value : a"), 1);
    EXPECT_TRUE(Log().Contains(LogLevel::Error,
                               "message : duplicated language key($strKey_UI_OK), Key : $strKey_UI_OK, Value : b"));
    EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageEnglish);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "OK");
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_X"), "$strKey_X");  // nothing of the broken file is mixed in
    EXPECT_EQ(Stored(), "English");

    // The broken table is dropped, so a mended file loads.
    WriteContent({{TABLE::LanguageEnglish, kEnglish}, {TABLE::LanguageJapan, kJapan}});
    EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageJapan), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "OK(ja)");
}

TEST_F(DataManagerTest, LanguageSwitchesDoNotGrowTheStore) {
    WriteContent(
        {{TABLE::LanguageEnglish, kEnglish}, {TABLE::LanguageKorean, kKorean}, {TABLE::LanguageJapan, kJapan}});
    ASSERT_TRUE(TamrelDataManager::LoadTemplateData());
    ASSERT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageKorean), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    ASSERT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageJapan), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    const size_t rows = TamrelDataManager::GetMethod()->GetRowCount();
    for (int i = 0; i < 400; ++i) {
        TABLE next = i % 2 == 0 ? TABLE::LanguageKorean : TABLE::LanguageJapan;
        ASSERT_EQ(TamrelDataManager::LoadLanguageData(next), LoadLanguageErrorCode::LL_ERR_SUCCESS) << i;
    }
    EXPECT_EQ(TamrelDataManager::GetMethod()->GetRowCount(), rows);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "OK(ja)");
    // A dropped language table's rows still answer GetData, now the latest load's.
    const auto* row = dynamic_cast<const tamrelData::rtDataLanguage*>(
        TamrelDataManager::GetMethod()->GetData(TABLE::LanguageKorean, 1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_strKey, kKorean.begin()->first);
}

// Where, in a template file, the byte lies whose flip flips the padding byte of the cipher text's last block.
// The file holds the signature, the split and the length, the cipher text up to the split, the key and the
// IV (each after its size), then the rest of the cipher text.
size_t OverPaddingByte(const std::vector<uint8_t>& file) {
    auto int32At = [&file](size_t at) {
        int32_t v = 0;
        std::memcpy(&v, file.data() + at, sizeof v);
        return static_cast<size_t>(v);
    };
    const size_t head = rtDataMethod::m_strSignature.size();
    const size_t split = int32At(head), length = int32At(head + 4);
    const size_t firstPart = head + 8;
    const size_t keyAt = firstPart + split + 4, keySize = int32At(firstPart + split);
    const size_t ivAt = keyAt + keySize + 4;
    const size_t restAt = ivAt + int32At(keyAt + keySize);
    if (length < 32) return ivAt + 15;
    const size_t index = length - 17;  // in the cipher text
    return index < split ? firstPart + index : restAt + (index - split);
}

// A language file that does not open at all: its signature is wrong, or its
// cipher text is damaged. Start-up falls back to English, and the stored
// choice changes only when a load has succeeded.
TEST_F(DataManagerTest, ALanguageFileThatDoesNotOpenFallsBackToEnglish) {
    struct Damage {
        const char* name;
        // From the start; npos for the cipher byte that sits over the last block's padding byte (the last
        // byte of the block before it, or of the IV for a one-block text). Flipping it flips the padding byte
        // whatever the file's random key, so the padding is always bad; a flip inside the last block garbles
        // it at random and leaves a valid padding one time in 256.
        size_t at;
    };
    for (const Damage& damage : {Damage{"wrong signature", 0}, Damage{"does not decipher", std::string::npos}}) {
        SCOPED_TRACE(damage.name);
        TamrelDataManager::Unload();
        auto spoil = [&](const std::string& file) {
            std::vector<uint8_t> bytes = ReadFile(file);
            bytes[damage.at == std::string::npos ? OverPaddingByte(bytes) : damage.at] ^= 0x5A;
            WriteFile(file, bytes);
        };
        WriteContent({{TABLE::LanguageEnglish, kEnglish}, {TABLE::LanguageJapan, kJapan}});
        spoil("TemplateData_LanguageJapan.bytes");
        LanguageCode::Set("Japanese");
        EXPECT_TRUE(TamrelDataManager::LoadLocalData());
        EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageEnglish);
        EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "OK");
        EXPECT_EQ(Stored(), "English");

        // With English broken too nothing loads, and the choice stays as it was.
        TamrelDataManager::Unload();
        spoil("TemplateData_LanguageEnglish.bytes");
        LanguageCode::Set("Japanese");
        EXPECT_FALSE(TamrelDataManager::LoadLocalData());
        EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::None);
        EXPECT_EQ(Stored(), "Japanese");
        EXPECT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageEnglish),
                  LoadLanguageErrorCode::LL_ERR_MGR_LOAD_FAIL);
    }
}

TEST_F(DataManagerTest, LoadLocalDataReportsWhatReallyLoaded) {
    SetDeviceLanguage("Korean");
    {
        SCOPED_TRACE("no main file");
        WriteContent({{TABLE::LanguageEnglish, kEnglish}});
        Remove("TemplateData.bytes");
        EXPECT_FALSE(TamrelDataManager::LoadLocalData());
        EXPECT_TRUE(Log().Contains(LogLevel::Error, "TemplateData is null"));
        EXPECT_FALSE(TamrelDataManager::IsLoaded());
        // The language was still read (English, as the Korean file is missing).
        EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageEnglish);
    }
    {
        SCOPED_TRACE("a main file cut short");
        TamrelDataManager::Unload();
        WriteContent({{TABLE::LanguageEnglish, kEnglish}});
        std::vector<uint8_t> bytes = ReadFile("TemplateData.bytes");
        bytes.resize(bytes.size() / 2);
        WriteFile("TemplateData.bytes", bytes);
        EXPECT_FALSE(TamrelDataManager::LoadLocalData());
        EXPECT_TRUE(Log().Contains(LogLevel::Error, "template container is malformed"));
    }
    {
        SCOPED_TRACE("a language file that fails to read falls back to English");
        TamrelDataManager::Unload();
        Log().Clear();
        eng::Prefs().DeleteKey(LanguageCode::PP_KEY);  // the fallbacks above stored English
        WriteContent({{TABLE::LanguageEnglish, kEnglish}, {TABLE::LanguageKorean, kKorean}});
        std::vector<uint8_t> bytes = ReadFile("TemplateData_LanguageKorean.bytes");
        bytes.resize(40);
        WriteFile("TemplateData_LanguageKorean.bytes", bytes);
        EXPECT_TRUE(TamrelDataManager::LoadLocalData());
        EXPECT_TRUE(Log().Contains(LogLevel::Error, "TemplateData_LanguageLanguageKorean Load Error : "));
        EXPECT_EQ(TamrelDataManager::GetLanguage(), TABLE::LanguageEnglish);
        EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_UI_OK"), "OK");
    }
}

TEST_F(DataManagerTest, StoreSwitchErrors) {
    auto store = MakeStore();
    auto message = [&](TABLE table) { return CaughtMessage<rtDataException>([&] { store->SetLanguage(table); }); };
    EXPECT_EQ(message(static_cast<TABLE>(5)), "message : 입력한 테이블이 언어가 아닙니다., Key : , Value : ");
    EXPECT_EQ(message(TABLE::LanguageGermany), "message : 해당 언어파일을 먼저 로딩하세요!!!, Key : , Value : ");
    EXPECT_EQ(store->GetCurrentLanguage(), TABLE::None);

    // A missing table takes the English texts under the asked id; English stays in the table map.
    store->AllocRow<rtDataLanguage>(TABLE::LanguageEnglish, 1)->m_strKey = "k";
    EXPECT_TRUE(store->SetLanguage(TABLE::LanguageGermany));
    EXPECT_EQ(store->GetCurrentLanguage(), TABLE::LanguageGermany);
    EXPECT_NE(store->GetTable(TABLE::LanguageEnglish), nullptr);
    EXPECT_TRUE(store->SetLanguage(TABLE::LanguageEnglish));
    EXPECT_EQ(store->GetTable(TABLE::LanguageEnglish), nullptr);    // its own table leaves the map
    EXPECT_NE(store->GetData(TABLE::LanguageEnglish, 1), nullptr);  // and its rows stay

    // The manager logs what the store raises.
    EXPECT_FALSE(TamrelDataManager::SetLanguage(TABLE::LanguageKorean));  // no store held
    theManagerData::Instance().Init(MakeStore());
    EXPECT_FALSE(TamrelDataManager::SetLanguage(static_cast<TABLE>(3)));
    EXPECT_TRUE(Log().Contains(LogLevel::Error, "입력한 테이블이 언어가 아닙니다."));
}

TEST_F(DataManagerTest, LanguageCodeMappings) {
    struct Case {
        std::string name;
        TABLE table;
    };
    for (const Case& c : {Case{"Korean", TABLE::LanguageKorean}, Case{"Japanese", TABLE::LanguageJapan},
                          Case{"English", TABLE::LanguageEnglish}, Case{"korean", TABLE::LanguageEnglish},
                          Case{"", TABLE::LanguageEnglish}, Case{"Klingon", TABLE::LanguageEnglish},
                          Case{"ChineseSimplified", TABLE::LanguageEnglish}})
        EXPECT_EQ(LanguageCode::CodeToTable(c.name), c.table) << c.name;
    EXPECT_EQ(LanguageCode::TableToCode(TABLE::LanguageKorean), SystemLanguage::Korean);
    EXPECT_EQ(LanguageCode::TableToCode(TABLE::LanguageJapan), SystemLanguage::Japanese);
    EXPECT_EQ(LanguageCode::TableToCode(TABLE::LanguageRussian), SystemLanguage::English);
    EXPECT_EQ((std::vector<TABLE>(LanguageCode::m_arrLanguage.begin(), LanguageCode::m_arrLanguage.end())),
              (std::vector<TABLE>{TABLE::LanguageEnglish, TABLE::LanguageKorean, TABLE::LanguageJapan}));

    LanguageCode::Set(TABLE::LanguageJapan);
    EXPECT_EQ(Stored(), "Japanese");
    LanguageCode::Set("Klingon");
    EXPECT_EQ(LanguageCode::GetToSystemLanguage(), SystemLanguage::Unknown);  // the first language
    EXPECT_EQ(LanguageCode::GetToTable(), TABLE::LanguageEnglish);

    EXPECT_EQ(TamrelDataManager::LanguageAssetName(TABLE::LanguageKorean), "TemplateData_LanguageKorean");
    EXPECT_EQ(TamrelDataManager::LanguageAssetName(TABLE::LanguagePoland), "TemplateData_LanguagePoland");
    EXPECT_EQ(TamrelDataManager::LanguageAssetName(TABLE::LanguageRussian), "TemplateData_LanguageEnglish");

    WriteContent({{TABLE::LanguageEnglish, {{"$strKey_Language_Japanese", "Japanese"}}}});
    ASSERT_TRUE(TamrelDataManager::LoadLocalData());
    EXPECT_EQ(LanguageCode::GetCodeToLanguageString(SystemLanguage::Japanese), "Japanese");
    EXPECT_EQ(LanguageCode::GetCodeToLanguageString(SystemLanguage::Thai), "$strKey_Language_English");
}

}  // namespace
