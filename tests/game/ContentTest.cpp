// The sample content as the build makes it, read the way the game reads it,
// and the content tool's checks of broken sources.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>

#include "Script/Data/Engine/rtDataFields.h"
#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataRows.h"
#include "framework/core/SerializerJson.h"
#include "framework/core/SerializerLib.h"
#include "platform/testing/TestEngine.h"
#include "tests/support/DataTestSupport.h"
#include "tools/content/ContentBuilder.h"

namespace {

using namespace datatest;
using namespace qlData;
using tamrelData::CommDefine::EquipGrade;
using tamrelData::CommDefine::EquipType;
namespace fs = std::filesystem;

// The built folder is read and left as it is. The source folder is copied before a test alters it,
// so a broken copy cannot reach the real sources or the next case.
const fs::path kBuilt = TAMREL_CONTENT_DIR;
const fs::path kSource = TAMREL_CONTENT_SOURCE_DIR;

// An engine with the app's settings (the file cipher's key) reading the given content folder.
std::unique_ptr<eng::test::TestEngine> MakeEngine(const fs::path& content) {
    // Settings that fail to load leave the options at their defaults. The content folder is set
    // after the move, because moving the loaded settings in would overwrite a value set earlier.
    eng::test::TestEngineOptions options;
    auto settings = eng::Settings::LoadFile(TAMREL_SETTINGS_FILE);
    if (settings) options.settings = std::move(*settings);
    options.settings.Set("/folders/content", content.string());
    return std::make_unique<eng::test::TestEngine>(std::move(options));
}

// Binary mode keeps line endings and UTF-8 bytes as they are in the file. A file that cannot be
// opened gives an empty string rather than an error, which Replace then reports as a text it could
// not find.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a build
// that follows reads the whole file. Earlier content is cut off, not appended to.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// An info file of the resource folder, deciphered and parsed; null when it is missing or broken.
JsonPtr InfoFile(const std::string& path) {
    // The path carries no extension, just the folder and the name a row or another info file
    // gives. A cipher or parse error is turned into null here, so that the caller's expectation
    // fails with the file's name instead of the exception ending the test.
    auto bytes = SerializerLib::Load(path);
    if (!bytes) return nullptr;
    try {
        SerializerLib::Bytes plain = SerializerLib::DecryptByte(*bytes);
        return SerializerJson::ParseJson(std::string(plain.begin(), plain.end()));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Every text field of a row that is a localisation key.
class TextKeys final : public rtDataFieldVisitor {
public:
    std::set<std::string> keys;
    void Field(std::string_view, int32_t&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, std::string& v) override {
        // Searching backwards from position 0 can match at the start only, so a text that merely
        // contains the prefix further on is not taken for a key. The set folds a key used by
        // several rows into one entry.
        if (v.rfind(rtDataMethod::m_strKeyDefined, 0) == 0) keys.insert(v);
    }
    void Field(std::string_view, std::vector<int32_t>&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    void Field(std::string_view, rtDataEnumValue&) override {}
};

// Tests that look at the finished content through the game's own data manager. They share its
// static store, so it is emptied on both sides of a test and no rows carry over.
class BuiltContentTest : public ::testing::Test {
protected:
    // The order matters. The engine comes first because its settings name the content folder, and
    // the unload drops what an earlier test may have left. The system language is set before
    // loading, since the first test expects English texts without asking for a language.
    void SetUp() override {
        m_engine = MakeEngine(kBuilt);
        TamrelDataManager::Unload();
        m_engine->engine().device().systemLanguage = "English";
        ASSERT_TRUE(TamrelDataManager::LoadLocalData()) << "build the content target first";
        m_store = TamrelDataManager::GetMethod();
    }
    void TearDown() override { TamrelDataManager::Unload(); }

    // Null stands for two failures: no row with this index, or a row of another class than R. One
    // check against null therefore covers both the row's presence and its type.
    template <class R>
    const R* Row(TABLE table, int32_t index) {
        return dynamic_cast<const R*>(m_store->GetData(table, index));
    }

    std::unique_ptr<eng::test::TestEngine> m_engine;
    // Borrowed from the data manager and not owned here. It is fetched after the load and is meant
    // for use up to the unload in TearDown.
    const rtDataMethod* m_store = nullptr;
};

// Follows the links between rows as the game would, then switches languages on the loaded store.
// The null checks are assertions because the lines after them dereference the rows.
TEST_F(BuiltContentTest, TheGameFindsItsRowsAndTextsInEveryLanguage) {
    const auto* craft = Row<rtDataUnitPlayer>(TABLE::UnitPlayer, 1000);
    ASSERT_NE(craft, nullptr);
    ASSERT_NE(craft->linkSkillUltimate.GetData(), nullptr);
    EXPECT_EQ(craft->linkSkillUltimate.GetData()->m_eSkillType, tamrelData::CommDefine::SkillType::ST_UltimateLaser);
    const auto* flight = Row<rtDataItemFlight>(TABLE::ItemFlight, 1000);
    ASSERT_NE(flight, nullptr);
    // Compares addresses: the flight item's link has to lead to the very row object the table
    // lookup returned, not to an equal copy.
    EXPECT_EQ(flight->linkUnitPlayer.GetData(), craft);
    ASSERT_NE(Row<rtDataBulletPlayer>(TABLE::BulletPlayer, 10000), nullptr);
    const auto* stage = Row<rtDataStage>(TABLE::ModeStage, 1);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->m_nStageNum, 1);
    EXPECT_EQ(m_store->AsInt("ChampionLeagueHPValue"), 3);

    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_Lobby_Shop"), "Shop");
    EXPECT_EQ(TamrelDataManager::ToLocalize(stage->m_strViewName), "Outer Orbit");
    // Loading another language changes what the same key gives, so the English checks have to come
    // before this line. The stage row and its key stay valid through the switch.
    ASSERT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageKorean), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_Lobby_Shop"), "상점");
    ASSERT_EQ(TamrelDataManager::LoadLanguageData(TABLE::LanguageJapan), LoadLanguageErrorCode::LL_ERR_SUCCESS);
    EXPECT_EQ(TamrelDataManager::ToLocalize("$strKey_Lobby_Shop"), "ショップ");
}

// First gathers the keys the rows use, then loads the language files one at a time and looks the
// keys up. Two rules are checked: a used key exists in the three languages, and the languages hold
// exactly the same keys, used or not.
TEST_F(BuiltContentTest, EveryRowKeyHasItsTextInTheThreeLanguages) {
    std::set<std::string> used;
    for (const auto& [key, row] : m_store->GetProtoDictonary()) {
        TextKeys keys;
        // The visitor takes its fields by non-const reference, hence the cast. TextKeys reads the
        // values and writes none, so the shared rows stay unchanged.
        const_cast<rtData*>(row)->VisitFields(keys);
        used.insert(keys.keys.begin(), keys.keys.end());
    }
    // Without this floor, a visitor that found no keys would leave the loops below nothing to
    // check and the test would pass.
    ASSERT_GT(used.size(), 100u);
    std::set<std::string> english;
    for (TABLE language : {TABLE::LanguageEnglish, TABLE::LanguageKorean, TABLE::LanguageJapan}) {
        SCOPED_TRACE(EnumText(language));
        // A store of its own for each language keeps the key sets apart and leaves the manager's
        // loaded data alone. English has to be first in the list, as its keys are what the other
        // two are compared with.
        rtDataMethod texts;
        texts.Init();
        ASSERT_TRUE(texts.LoadFromFile(kBuilt / (TamrelDataManager::LanguageAssetName(language) + ".bytes"), true));
        std::set<std::string> keys;
        for (const auto& [index, row] : *texts.GetTable(language))
            keys.insert(dynamic_cast<const tamrelData::rtDataLanguage*>(row)->m_strKey);
        for (const std::string& key : used) EXPECT_TRUE(keys.count(key)) << key;
        if (language == TABLE::LanguageEnglish)
            english = keys;
        else
            EXPECT_EQ(keys, english);
    }
}

// Walks the references in stages: mode rows name stage files, their spawns name AI files, and the
// acts in those name path and bullet files. Bullet rows and some skill rows add more bullet names.
// Names are collected in sets, so a file used many times is opened once per set.
TEST_F(BuiltContentTest, TheBattleFilesTheRowsNameAreThere) {
    std::set<std::string> ais, paths, bullets;
    for (const auto& [index, row] : *m_store->GetTable(tamrelData::rtDataEnum::GROUP::Mode)) {
        const auto* mode = dynamic_cast<const rtDataMode*>(row);
        SCOPED_TRACE(mode->m_strStageInfoFileName);
        JsonPtr info = InfoFile("Info/Stage/" + mode->m_strStageInfoFileName);
        ASSERT_NE(info, nullptr);
        // An ordered set makes the first and last elements the lowest and highest zone number.
        // With a row count of 3, zones 1, 2 and 4 have the right size but end at 4, so the last of
        // the three checks fails.
        std::set<int> zones;
        for (const JsonValue& zone : (*info)["zoneInfo"]) {
            zones.insert(zone["zoneIndex"].get<int>());
            for (const JsonValue& spawn : zone["spawnInfo"]) {
                EXPECT_NE(Row<rtDataUnitMonster>(TABLE::UnitMonster, spawn["indexMonster"].get<int>()), nullptr);
                ais.insert(spawn["ai"].get<std::string>());
            }
        }
        // Zones are numbered 1 to N without gaps, N being the row's zone count.
        EXPECT_EQ(static_cast<int>(zones.size()), mode->m_nMaxZoneCount);
        EXPECT_EQ(*zones.begin(), 1);
        EXPECT_EQ(*zones.rbegin(), mode->m_nMaxZoneCount);
    }
    for (const std::string& name : ais) {
        SCOPED_TRACE(name);
        JsonPtr ai = InfoFile("Info/AI/" + name);
        ASSERT_NE(ai, nullptr);
        for (const JsonValue& phase : (*ai)["phase"])
            for (const JsonValue& act : phase["acts"]) {
                // An empty path is allowed and means the act names no path file, so it is left out
                // instead of being looked up.
                if (!act["path"].get<std::string>().empty()) paths.insert(act["path"].get<std::string>());
                for (const JsonValue& bullet : act["bullets"]) bullets.insert(bullet["bullet"].get<std::string>());
            }
    }
    for (const auto& [index, row] : *m_store->GetTable(TABLE::BulletPlayer))
        bullets.insert(dynamic_cast<const rtDataBullet*>(row)->m_strBulletFileName);
    for (const auto& [index, row] : *m_store->GetTable(tamrelData::rtDataEnum::GROUP::Skill)) {
        const auto* skill = dynamic_cast<const rtDataSkill*>(row);
        using tamrelData::CommDefine::SkillType;
        // For these skill types the first text value is the name of a bullet file. Rows of other
        // types are skipped, because their value is not checked as a file name here.
        if (skill->m_eSkillType == SkillType::ST_HomingMissile || skill->m_eSkillType == SkillType::ST_UltimateLaser ||
            skill->m_eSkillType == SkillType::ST_ArmorPiercing || skill->m_eSkillType == SkillType::ST_SpecialBullet ||
            skill->m_eSkillType == SkillType::ST_Splinter)
            bullets.insert(skill->m_strValue1);
    }
    for (const std::string& name : paths) EXPECT_NE(InfoFile("Info/Path/" + name), nullptr) << name;
    for (const std::string& name : bullets) EXPECT_NE(InfoFile("Info/Bullet/" + name), nullptr) << name;
}

TEST_F(BuiltContentTest, EveryEquipmentTypeHasEveryGrade) {
    // The type numbers 1 to 6 double as grade group ids, so a row of type 3 has to be in group 3.
    // Grades go into a set: several rows of one grade count once, and 11 different grades are
    // needed for a type.
    for (int type = 1; type <= 6; ++type) {
        std::set<EquipGrade> grades;
        for (const auto& [index, row] : *m_store->GetTable(TABLE::ItemEquip)) {
            const auto* equip = dynamic_cast<const rtDataItemEquip*>(row);
            if (equip->m_eEquipType == static_cast<EquipType>(type)) {
                EXPECT_EQ(equip->m_nGradeGroupId, type);
                grades.insert(equip->m_eEquipGrade);
            }
        }
        EXPECT_EQ(grades.size(), 11u) << type;
    }
}

// The sources copied to a folder of the test's own, to be broken one way at a time.
class ContentBuildTest : public ::testing::Test {
protected:
    // The engine's content folder is the output folder of this test, not the shared build. The
    // whole source tree is copied, since a build checks references between tables, languages and
    // info files.
    void SetUp() override {
        m_engine = MakeEngine(m_dir / "out");
        fs::copy(kSource, m_dir / "src", fs::copy_options::recursive);
    }
    // Changes the first match only, so the text searched for must be specific enough to hit the
    // wanted row. If it is not found, the assertion leaves this helper but not the calling test,
    // which is marked as failed and runs on.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(m_dir / "src" / file);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteText(m_dir / "src" / file, text);
    }
    content::BuildResult Build() { return content::Build(m_dir / "src", m_dir / "out"); }

    // Declared before the engine, so it is destroyed after it and the folder outlasts the engine
    // that points into it.
    TempDir m_dir;
    std::unique_ptr<eng::test::TestEngine> m_engine;
};

struct BrokenSource {
    // The first text also becomes the test's name and has to stay distinct once other characters
    // than letters and digits turn into underscores. The message is a part of the expected error,
    // not the whole of it.
    std::string what, file, from, to, message;
    // A file that does not parse loses all its rows, so the links to them fail too.
    size_t faults = 1;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's description, where it
// would otherwise print the bytes of the struct.
void PrintTo(const BrokenSource& c, std::ostream* out) { *out << c.what; }

std::vector<BrokenSource> BrokenSources() {
    const std::string longText(2000, 'x');
    // Most replacements keep the file valid JSON so that the check behind the parser is reached.
    // To empty a list, "path": [ becomes "path": [], "unused": [ and the old nodes move to an
    // extra member. Messages ending in an open bound such as "[0, 5" leave the rest of the number
    // untested.
    return {
        {"dangling link", "tables/UnitPlayer.json", "\"linkSkillUltimate\": 52001", "\"linkSkillUltimate\": 59999",
         "tables/UnitPlayer.json: table UnitPlayer, index 1000, field linkSkillUltimate: dangling link: no row has "
         "the index 59999"},
        {"link to the wrong class", "tables/UnitPlayer.json", "\"linkSkillUltimate\": 52001",
         "\"linkSkillUltimate\": 51011",
         "tables/UnitPlayer.json: table UnitPlayer, index 1000, field linkSkillUltimate: link to the wrong row class: "
         "the row 51011 is a row of SkillPlayer"},
        {"two rows for a single link", "tables/UnitPlayer.json", "\"linkSkillUltimate\": 52001",
         "\"linkSkillUltimate\": [52001, 52001]", "field linkSkillUltimate: the link takes one row only"},
        {"unknown field", "tables/UnitPlayer.json", "\"m_nHP\": 1000", "\"m_nHP\": 1000, \"m_nShield\": 5",
         "tables/UnitPlayer.json: table UnitPlayer, index 1000, field m_nShield: unknown field"},
        {"duplicate index", "tables/GameItem.json", "{\"index\": 2,", "{\"index\": 1,",
         "tables/GameItem.json: table GameItem, index 1, field index: duplicate index"},
        {"an index another table of the group has", "tables/ItemChip.json", "{\"index\": 2002,", "{\"index\": 4,",
         "tables/ItemChip.json: table ItemChip, index 4, field index: duplicate index"},
        {"text over the limit", "tables/UnitPlayer.json", "\"m_strPrefab\": \"Player_01\"",
         "\"m_strPrefab\": \"" + longText + "\"",
         "tables/UnitPlayer.json: table UnitPlayer, index 1000, field m_strPrefab: a text of 2000 bytes is over "
         "the limit"},
        {"language text over the limit", "languages/LanguageKorean.json", "\"$strKey_UI_OK\": \"확인\"",
         "\"$strKey_UI_OK\": \"" + longText + "\"",
         "field m_strValue: \"$strKey_UI_OK\": a text of 2000 bytes is over the limit"},
        {"no such member", "tables/UnitPlayer.json", "\"UT_Player\"", "\"UT_Pilot\"",
         "field m_eUnitType: \"UT_Pilot\" is no member of the field's enumeration"},
        {"a member given twice", "tables/UnitPlayer.json", "\"m_nHP\": 1000", "\"m_nHP\": 1000, \"m_nHP\": 3",
         "tables/UnitPlayer.json: the member \"m_nHP\" is given twice in one object", 2},
        {"an info file that is no JSON", "Info/Stage/Stage_001.json", "{", "{{", "Info/Stage/Stage_001.json: not JSON"},
        {"a spawn of a monster that has no row", "Info/Stage/Stage_001.json", "\"indexMonster\": 30001",
         "\"indexMonster\": 39999",
         "Info/Stage/Stage_001.json: zone 1, spawn 1: \"indexMonster\" 39999 names no UnitMonster row"},
        {"a spawn of a missing AI file", "Info/Stage/Stage_001.json", "\"ai\": \"AI_Normal_Straight\"",
         "\"ai\": \"AI_Nope\"", "Info/Stage/Stage_001.json: zone 1, spawn 1: the AI file \"AI_Nope\" does not exist"},
        {"zones with a gap", "Info/Stage/Stage_001.json", "\"zoneIndex\": 2", "\"zoneIndex\": 7",
         "Info/Stage/Stage_001.json: the zones are not numbered 1 to N without gaps or repeats"},
        {"an act on a missing path file", "Info/AI/AI_Boss_01.json", "\"Path_Boss_Enter\"", "\"Path_Nope\"",
         "Info/AI/AI_Boss_01.json: phase 1, act 1: the path file \"Path_Nope\" does not exist"},
        {"an act firing a missing bullet file", "Info/AI/AI_Boss_01.json", "\"Boss_Spiral\"", "\"Boss_Nope\"",
         "Info/AI/AI_Boss_01.json: phase 2, act 1, bullet 1: the bullet file \"Boss_Nope\" does not exist"},
        {"a stage row naming a missing stage file", "tables/ModeStage.json",
         "\"m_strStageInfoFileName\": \"Stage_002\"", "\"m_strStageInfoFileName\": \"Stage_999\"",
         "tables/ModeStage.json: table ModeStage, index 2, field m_strStageInfoFileName: the Stage file "
         "\"Stage_999\" does not exist"},
        {"an animator trigger naming no state", "animators/Monster_Normal_01.json", "\"Attack\": \"Attack\"",
         "\"Attack\": \"Attak\"", "animators/Monster_Normal_01.json: trigger \"Attack\" names no state"},
        {"a unit row without its HP", "tables/UnitMonster.json", "\"m_nHP\": 60, ", "",
         "tables/UnitMonster.json: table UnitMonster, index 30001, field m_nHP: missing"},
        {"an AI phase without acts", "Info/AI/AI_Normal_Straight.json", "\"acts\": [", "\"acts\": [], \"unused\": [",
         "Info/AI/AI_Normal_Straight.json: phase 1: has no acts"},
        {"a bullet starting after the longest start time", "Info/Bullet/Enemy_Single.json", "\"startTime\": 0.0",
         "\"startTime\": 1e30", "Info/Bullet/Enemy_Single.json: bullet 1: \"startTime\" 1e+30 is outside [0, 5"},
        {"a bullet of scale 0", "Info/Bullet/Enemy_Single.json", "\"scale\": 1.0", "\"scale\": 0",
         "Info/Bullet/Enemy_Single.json: bullet 1: \"scale\" 0 is outside (0, 100"},
        {"a volley slot past the ten volleys", "Info/Bullet/Enemy_Single.json", "\"ten_index\": 0", "\"ten_index\": 99",
         "Info/Bullet/Enemy_Single.json: bullet 1: \"ten_index\" 99 is outside [0, 10"},
        {"a bullet path node of negative speed", "Info/Bullet/Enemy_Single.json", "\"speed\": 5.0", "\"speed\": -5.0",
         "Info/Bullet/Enemy_Single.json: bullet 1, path node 1: \"speed\" -5.0 is outside"},
        {"a monster path faster than any bullet", "Info/Path/Path_Wave.json", "\"speed\": 3.5", "\"speed\": 1e30",
         "Info/Path/Path_Wave.json: node 1: \"speed\" 1e+30 is outside [0, 200"},
        {"a monster path without nodes", "Info/Path/Path_Wave.json", "\"path\": [", "\"path\": [], \"unused\": [",
         "Info/Path/Path_Wave.json: the path has no nodes"},
    };
}

// One case per broken source, each building its own copy, so they run side by side.
class BrokenSourceTest : public ContentBuildTest, public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(BrokenSourceTest, FailsWithItsMessage) {
    const BrokenSource& c = GetParam();
    Replace(c.file, c.from, c.to);
    content::BuildResult result = Build();
    EXPECT_FALSE(result.ok);
    // The exact count shows that one break causes no stray follow-up errors. It is an assertion
    // because the next line takes the first error, and an empty list has none.
    ASSERT_EQ(result.errors.size(), c.faults) << (result.errors.empty() ? "" : result.errors.front());
    EXPECT_NE(result.errors.front().find(c.message), std::string::npos) << result.errors.front();
}

INSTANTIATE_TEST_SUITE_P(EachBrokenSource, BrokenSourceTest, ::testing::ValuesIn(BrokenSources()),
                         [](const ::testing::TestParamInfo<BrokenSource>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "dangling link" becomes "dangling_link". The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char ch : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(ContentBuildTest, AFailedBuildLeavesThePreviousFolder) {
    ASSERT_TRUE(Build().ok);
    // A file no build writes tells whether the folder was replaced. It survives the failed build
    // and is gone after the good one, so a successful build swaps in a whole new folder instead of
    // writing into the old one.
    WriteText(m_dir / "out" / "marker", "previous build");
    Replace("tables/UnitPlayer.json", "\"linkSkillUltimate\": 52001", "\"linkSkillUltimate\": 1");
    EXPECT_FALSE(Build().ok);
    EXPECT_TRUE(fs::exists(m_dir / "out" / "marker"));
    EXPECT_FALSE(fs::exists(m_dir / "out.staging"));

    Replace("tables/UnitPlayer.json", "\"linkSkillUltimate\": 1", "\"linkSkillUltimate\": 52001");
    EXPECT_TRUE(Build().ok);
    EXPECT_FALSE(fs::exists(m_dir / "out" / "marker"));
    EXPECT_TRUE(fs::exists(m_dir / "out" / "Info" / "Path" / "Path_Wave.bytes"));
}

TEST_F(ContentBuildTest, DumpPrintsTheRowsAsTheSourcesWriteThem) {
    ASSERT_TRUE(Build().ok);
    std::string error;
    auto dumped = content::Dump(m_dir / "out" / "TemplateData.bytes", error);
    ASSERT_TRUE(dumped.has_value()) << error;
    JsonValue rows = JsonValue::parse(*dumped);
    // A source that gives every field reads back unchanged.
    EXPECT_EQ(rows["UnitPlayer"], JsonValue::parse(ReadText(m_dir / "src" / "tables" / "UnitPlayer.json")));
    EXPECT_EQ(rows["TrialsMainStage"][2]["linkSkill"], JsonValue::parse("[56001, 56002, 56003]"));
    // Language rows are kept out of the main data file and are dumped from a file per language, as
    // the next step does.
    EXPECT_FALSE(rows.contains("LanguageEnglish"));

    auto language = content::Dump(m_dir / "out" / "TemplateData_LanguageJapan.bytes", error);
    ASSERT_TRUE(language.has_value()) << error;
    // The language sources map a key straight to its text without an index, so this number was
    // given by the build, counting from 1.
    EXPECT_EQ(JsonValue::parse(*language)["LanguageJapan"][0]["index"], 1);

    // A plain JSON source is not a built data file. The dump has to return nothing and name the
    // file in its error.
    EXPECT_FALSE(content::Dump(m_dir / "src" / "tables" / "UnitPlayer.json", error).has_value());
    EXPECT_NE(error.find("UnitPlayer.json"), std::string::npos);
}

}  // namespace
