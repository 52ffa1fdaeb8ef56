// The game's row classes: their registration, their fields in file order and
// their links, a save and load of every class through the template files, and
// a few bodies encoded by hand where the order is easy to get wrong.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "Script/Data/Engine/rtDataFields.h"
#include "Script/Data/rtDataRows.h"
#include "platform/testing/TestEngine.h"
#include "tests/support/DataTestSupport.h"

namespace {

using namespace datatest;
using namespace qlData;
using namespace tamrelData::CommDefine;

// The space goes in only once out holds text, so {"a", "b"} becomes "a b". An empty list gives "",
// the value the layout table uses for a class without links.
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

// The names of a row's fields, in file order.
class FieldNames final : public rtDataFieldVisitor {
public:
    // Filled in call order, so the sequence in which VisitFields reaches the fields is part of
    // what the tests compare, not just the set of names.
    std::vector<std::string> names;
    // The overloads ignore the value and its type. A field that keeps its name but changes its
    // type still gives the same list here, so types have to be covered by the hand-encoded bodies
    // below.
    void Field(std::string_view n, int32_t&) override { names.emplace_back(n); }
    void Field(std::string_view n, float&) override { names.emplace_back(n); }
    void Field(std::string_view n, double&) override { names.emplace_back(n); }
    void Field(std::string_view n, bool&) override { names.emplace_back(n); }
    void Field(std::string_view n, std::string&) override { names.emplace_back(n); }
    void Field(std::string_view n, std::vector<int32_t>&) override { names.emplace_back(n); }
    void Field(std::string_view n, std::vector<std::string>&) override { names.emplace_back(n); }
    void Field(std::string_view n, rtDataEnumValue&) override { names.emplace_back(n); }
};

// Gives field i a value of its own (seeded, so two rows differ), or writes
// every field as text for comparison.
class FieldValues final : public rtDataFieldVisitor {
public:
    // With fill false the seed has no effect on the recorded texts: Next still counts, but its
    // numbers are dropped and the row's own contents are written out.
    explicit FieldValues(int seed, bool fill) : m_seed(seed), m_fill(fill) {}
    // One text per visited field, recorded in both modes. The list from a filling pass can
    // therefore be compared directly with the list from a later reading pass.
    std::vector<std::string> values;

    // With seed 1 the first field draws 101 and becomes 101007. Neighbouring fields draw different
    // numbers, so two integers swapped between save and load do not go unnoticed.
    void Field(std::string_view, int32_t& v) override { Take(v, Next() * 1000 + 7); }
    // A quarter, like the eighth used for double, is exact in binary, so the stored value needs no
    // rounding before it is turned into text.
    void Field(std::string_view, float& v) override { Take(v, static_cast<float>(Next()) + 0.25f); }
    void Field(std::string_view, double& v) override { Take(v, Next() + 0.125); }
    // Odd numbers give true and even ones false, so two bool fields that follow each other
    // directly get opposite values.
    void Field(std::string_view, bool& v) override { Take(v, Next() % 2 == 1); }
    // The text carries the field's name, for example m_strViewName#101, so a failed comparison
    // shows which field a misplaced text came from.
    void Field(std::string_view n, std::string& v) override { Take(v, std::string(n) + "#" + std::to_string(Next())); }
    void Field(std::string_view, std::vector<int32_t>& v) override {
        int k = Next();
        // A number, its negative and a constant, such as {101, -101, 3}, so that signs, element
        // order and the element count all have to survive the file.
        if (m_fill) v = {k, -k, 3};
        std::string text;
        for (int32_t x : v) text += std::to_string(x) + ",";
        values.push_back(text);
    }
    void Field(std::string_view, std::vector<std::string>& v) override {
        int k = Next();
        if (m_fill) v = {"a" + std::to_string(k), "한글"};
        std::string text;
        // The comma after each element keeps an empty array, recorded as "", apart from an array
        // holding one empty text, recorded as ",".
        for (const auto& x : v) text += x + ",";
        values.push_back(text);
    }
    void Field(std::string_view, rtDataEnumValue& v) override {
        // The enumeration's second member (every game enumeration has one), so the storage holds it.
        int k = Next();
        // Stays with 1 and 2 instead of the large counter values. With seed 1, a fourth field
        // draws 104, which is even, and so gets 2.
        if (m_fill) v.number = k % 2 ? 1 : 2;
        values.push_back(std::to_string(v.number));
    }

private:
    // Field 2 of seed 3 gets 302. Seeds lie a hundred apart, so the numbers of two rows do not
    // overlap as long as no row has more than 100 fields.
    int Next() { return m_seed * 100 + ++m_at; }
    // Records the field itself, not the value handed in, so both modes report what the row really
    // holds. Text goes through a default stream: a bool reads 1 or 0, and a double is compared to
    // six significant digits.
    template <class T>
    void Take(T& field, T value) {
        if (m_fill) field = value;
        std::ostringstream text;
        text << field;
        values.push_back(text.str());
    }
    int m_seed;
    bool m_fill;
    int m_at = 0;
};

// The row is not const because VisitFields hands out mutable references. FieldNames never writes
// through them, so the row is unchanged afterwards.
std::string Fields(rtData& row) {
    FieldNames names;
    row.VisitFields(names);
    return Join(names.names);
}

std::string Links(const rtData& row) {
    std::vector<std::string> names;
    // GetLinks returns null for a class that registers no link, and that ends up as "" here.
    // Otherwise the names keep the order of the link map, so registration order is compared too.
    if (const auto* links = row.GetLinks())
        for (const auto& [name, link] : *links) names.push_back(name);
    return Join(names);
}

// Item fields shared by the tables that extend it. Their own fields are appended with a leading
// space, which states that the shared part comes first in the body.
const std::string kItem = "m_strViewName m_strDescription m_strIconName m_eItemType";
// Shared by the six skill tables. The adjacent literals are joined without a separator, so each
// one but the last must end in a space or two names would run together and the comparison would
// fail.
const std::string kSkill =
    "m_strViewName m_strDescription m_eSkillCategory m_eSkillType m_eSkillUseTargetType m_eSkillTargetType "
    "m_nImmuneMonsterType m_nApplyBuffRate m_nValue1 m_nValue2 m_dValue1 m_dValue2 m_dValue3 m_dValue4 "
    "m_strValue1 m_strValue2 m_strUseEffectName m_strUseSoundName m_strIconName";
// The spelling has to match the names the rows report letter for letter, including forms such as
// m_strExplotionEffect. The monster and player tables continue after these twelve fields.
const std::string kUnit =
    "m_strViewName m_strDescription m_eUnitType m_nAtk m_nHP m_fAtkSpeed m_nCriticalDmgPer m_strPrefab "
    "m_strShadowPrefab m_strExplotionEffect m_arrExplotionSound m_strIconName";
const std::string kMode =
    "m_strViewName m_strDescription m_eGameMode m_nStageNum m_nMaxZoneCount m_strStageInfoFileName "
    "m_strBackPrefab m_strThumbnail m_strIconName m_strBGM";
const std::string kMission =
    "m_strViewName m_strViewDescription m_eMissionType m_eConditionType m_nCondition m_nCount m_nPoint";
const std::string kPoint = "m_strViewName m_nMissionPoint m_nPointNum";
const std::string kUpgrade =
    "m_strViewName m_strViewDescription m_strIconNameOn m_strIconNameOff m_nLevel m_nPayItemCount";
// Link names, not field names: this goes into the links column. The achievement table adds a fifth
// link to it, while the two bonus tables use it as it stands.
const std::string kRewards4 = "linkRewardItem1 linkRewardItem2 linkRewardItem3 linkRewardItem4";

// Both texts have the form that Fields and Links return, names joined by single spaces, so a
// layout is checked by comparing two strings.
struct RowLayout {
    TABLE table;
    std::string fields;
    std::string links;
};

// The file layout of every game table: fields in body order and link names.
const std::vector<RowLayout>& GameLayouts() {
    // The position in this list also counts: the save and load test takes its seeds and row
    // indexes from it, 101 for the first entry up to 152 for the last of the 52. A new table needs
    // an entry here and a higher total in the first test.
    static const std::vector<RowLayout> layouts = {
        {TABLE::Item, kItem, ""},
        {TABLE::ItemCurrency, kItem + " m_eCurrencyType", ""},
        {TABLE::ItemFlight, kItem + " m_strEquipPrefab", "linkUnitPlayer"},
        {TABLE::ItemChip, kItem + " m_eEquipType", ""},
        {TABLE::ItemEquip,
         kItem + " m_eEquipType m_eEquipClass m_eEquipGrade m_nAtk m_nHp m_nGradeGroupId m_nSetId "
                 "m_eActiveOptionType m_eAbilityType m_nValue1 m_nValue2 m_strActiveOptionDescription",
         "linkSkill linkBullet"},
        {TABLE::ItemMaterial, kItem + " m_eEquipType m_eEquipGrade", ""},
        {TABLE::ItemCharacter, kItem + " m_nIsBase m_nIsFree", "linkUnlockContents"},
        {TABLE::ItemRandomBox, kItem + " m_eRandomType m_eRandomGrade m_nGroupId m_nOpenCount", ""},
        {TABLE::EquipLevelUpCost, "m_eClass m_eGrade m_nLevel m_nPayItemCount_1 m_nPayChipItemCount m_eMinGrade",
         "linkPayItem1"},
        {TABLE::EquipLevelUp, "m_eClass m_eGrade m_eEquipType m_eAbilityType m_nIncreaseValue", ""},
        {TABLE::EquipMerge,
         "m_eEquipType m_eEquipGrade m_eSubEquipGrade m_eUseSetId m_nSubEquipCount m_IndexItemMaterial "
         "m_nItemMaterialCount",
         ""},
        {TABLE::EquipDownGrade, "m_eEquipType m_eEquipGrade m_eLimitDownGrade m_nIndexMaterial m_nMaterialCount", ""},
        {TABLE::SkillAdmin, kSkill, "linkBuff"},
        {TABLE::SkillPlayer, kSkill + " m_nLevel m_nGroupId m_nFTUEOrder m_nOpenStage", "linkBuff"},
        {TABLE::SkillUltimate, kSkill, "linkBuff"},
        {TABLE::SkillItem, kSkill, "linkBuff"},
        {TABLE::SkillChampionLeague, kSkill + " m_eAdvantageType", "linkBuff"},
        {TABLE::SkillTrialsMain, kSkill, "linkBuff"},
        {TABLE::SkillLevelGauge, "m_nLevel m_nExp m_nAccrueExp", ""},
        {TABLE::SkillDoubleLevelUp,
         "m_nStartZoneNumber m_nBaseProbability m_nMinProbability m_nMaxProbability m_nSubProbability1 "
         "m_nSubProbability2 m_nAddProbability",
         ""},
        {TABLE::SetItemSkill,
         "m_strViewName m_strDescription m_nSetId m_nSetCount m_nValue1 m_nValue2 m_dValue1 m_dValue2 m_strIconName",
         "linkSkill"},
        {TABLE::ChampionLeagueSkillPlayer, "m_strViewName m_strDescription", "linkSkillPlayer"},
        {TABLE::Buff,
         "m_strViewName m_strDescription m_eBuffType m_eBuffTargetType m_eAbilityType m_fBuffTime m_nValue1 "
         "m_nValue2 m_dValue1 m_dValue2 m_strValue1 m_strAnimation m_strEffect m_strHitEffect m_strIconName",
         ""},
        {TABLE::Bullet, "m_fPeriodicTime m_strBulletFileName", ""},
        {TABLE::BulletPlayer, "m_fPeriodicTime m_strBulletFileName m_fSpeed m_fCoolTime m_nLevel m_nGroup", ""},
        {TABLE::Unit, kUnit, ""},
        {TABLE::UnitMonster,
         kUnit + " m_eMosnterType m_nExp m_nExpFuel m_nExpFuelCount m_fHitBodyAtkPer m_nBossBattleTime "
                 "m_nDropGameItemGroupId m_strCameraShakeDead",
         ""},
        {TABLE::UnitPlayer, kUnit + " m_nUltimate m_fUltimateTime", "linkSkillUltimate"},
        {TABLE::GameItem, "m_strViewName m_strDescription m_eGameItemType m_strPrefab m_strIconName", ""},
        {TABLE::MonsterDropGameItem, "m_nGroupId m_nItemCount m_nRatio", "linkGameItem"},
        {TABLE::ModeStage, kMode + " m_nFTUESkillGroupId", ""},
        {TABLE::ModeStageChampionLeague, kMode, "linkPenaltySkill linkBonusSkill"},
        {TABLE::StagePrize, "m_nZone m_nRewardItemCount_1 m_nRewardItemCount_2 m_nRewardItemCount_3 m_strPlacement",
         "linkStage linkRewardItem_1 linkRewardItem_2 linkRewardItem_3"},
        {TABLE::StageSkillGroup, "m_nGroupId m_nSkillPlayerGroupId m_nRatio", ""},
        {TABLE::TrialsMainStage,
         "m_strViewName m_strDescription m_eDifficulty m_nRewardItemCount_1 m_nRewardItemCount_2",
         "linkStage linkSkill indexRewardItem_1 indexRewardItem_2"},
        {TABLE::BonusZone, "m_strViewName m_strDescription m_eGroupType m_nMinCount m_nMaxCount m_nRandomGap m_nRatio",
         "linkItem"},
        {TABLE::MissionDaily, kMission, ""},
        {TABLE::MissionWeekly, kMission, ""},
        {TABLE::MissionAchievement,
         kMission + " m_nGroupId m_nRewardItemCount1 m_nRewardItemCount2 m_nRewardItemCount3 m_nRewardItemCount4 "
                    "m_nRewardItemCount5",
         kRewards4 + " linkRewardItem5"},
        {TABLE::MissionSevenDayChallenge, kMission + " m_nDay m_nRewardItemCount", "linkRewardItem"},
        {TABLE::MissionDailyPointReward, kPoint + " m_nRewardItemCount1 m_nRewardItemCount2 m_nRewardItemCount3",
         "linkRewardItem1 linkRewardItem2 linkRewardItem3"},
        {TABLE::MissionWeeklyPointReward, kPoint + " m_nRewardItemCount1 m_nRewardItemCount2 m_nRewardItemCount3",
         "linkRewardItem1 linkRewardItem2 linkRewardItem3"},
        {TABLE::MissionSevenDayChallengePointReward, kPoint + " m_nRewardItemCount1 m_nRewardItemCount2",
         "linkRewardItem1 linkRewardItem2"},
        {TABLE::AccountLevel, "m_nLevel m_nExp m_nAccrueExp", ""},
        {TABLE::UpgradeNormal, kUpgrade + " m_eActiveOptionType m_eAbilityType m_nValue", "linkPayItem linkSkillItem"},
        {TABLE::UpgradeSpecial,
         kUpgrade + " m_eUseSkillCondition m_arrUseSkillConditionValue m_nValue m_strIconFrameNameOn "
                    "m_strIconFrameNameOff m_bTwice",
         "linkPayItem linkSkillItem"},
        {TABLE::DailyBonus,
         "m_nGroupId m_nRewardDay m_nRewardItemCount1 m_nRewardItemCount2 m_nRewardItemCount3 m_nRewardItemCount4 "
         "m_eDailyBonusRewardType",
         kRewards4},
        {TABLE::WelcomeBonus,
         "m_nRewardDay m_nRewardItemCount1 m_nRewardItemCount2 m_nRewardItemCount3 m_nRewardItemCount4", kRewards4},
        {TABLE::Tutorial, "m_eTutorialType", ""},
        {TABLE::UnlockContents,
         "m_eUnlockContentsType m_eUnlockConditionType m_nConditionValue m_strIconName m_strViewName", ""},
        {TABLE::RateUs, "m_eOpenType m_nCondition", ""},
        {TABLE::GrowthFundReward, "m_eGrowthFundGradeType m_eGrowthFundPageNumType m_nLevel m_nItemCount",
         "linkRewardItem"},
    };
    return layouts;
}

// Three checks hold each other up: the store has 64 factories, the 52 listed tables plus 12 engine
// ones make 64, and each listed table has a factory. Registering a table without describing its
// layout therefore breaks the count.
TEST(GameRowsTest, SixtyFourFactoriesAndTheIdsWithout) {
    eng::test::TestEngine engine;
    rtDataMethod store;
    store.Init();
    EXPECT_EQ(store.GetAllocCount(), 64u);
    EXPECT_EQ(GameLayouts().size() + 11 + 1, 64u);  // the game's tables, the languages and the settings
    for (const RowLayout& layout : GameLayouts()) EXPECT_TRUE(store.HasAlloc(layout.table)) << EnumText(layout.table);

    // The bases of the kinds have no factory: a file naming them does not load.
    for (TABLE table : {TABLE::Mode, TABLE::Skill, TABLE::Mission, TABLE::MissionPointReward,
                        TABLE::MissionRotatePointReward, TABLE::StringFilter, TABLE::LanguageBegin}) {
        SCOPED_TRACE(EnumText(table));
        EXPECT_FALSE(store.HasAlloc(table));
        StreamBuilder stream;
        // One row is enough. The loader fails on the row's table id, so it never gets as far as
        // the link section or the footer, and the stream leaves both out.
        stream.Header().Section(BODYTYPE::Body, 1).Row(table, 1);
        const std::vector<uint8_t> file = Seal(stream.Plain());
        // A new store for each table, so that nothing a failed load leaves behind can influence
        // the next one.
        rtDataMethod fresh;
        fresh.Init();
        EXPECT_EQ(CaughtMessage<rtDataException>([&] { fresh.LoadFromBinary(file, 0, false); }),
                  "Table Not Found: table(" + EnumText(table) + "), index(1)");
    }
}

TEST(GameRowsTest, EveryClassHasItsFieldsInFileOrderAndItsLinks) {
    rtDataMethod store;
    store.Init();
    for (const RowLayout& layout : GameLayouts()) {
        SCOPED_TRACE(EnumText(layout.table));
        // AllocOnly builds a row without filing it, so index 1 can be used for each table, even
        // for tables that share a group and could not both hold it in the store.
        std::unique_ptr<rtData> row = store.AllocOnly(layout.table, 1);
        // Must be an ASSERT: the checks after it dereference the row, and a null pointer would end
        // the whole test program instead of this one test.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Table, layout.table);
        EXPECT_EQ(Fields(*row), layout.fields);
        EXPECT_EQ(Links(*row), layout.links);
    }
    // The engine's own rows use the same field lists.
    EXPECT_EQ(Fields(*store.AllocOnly(TABLE::LanguageJapan, 1)), "m_strKey m_strValue");
    // The row returned by AllocOnly lives until the end of the statement. That is long enough,
    // because Fields returns a string of its own and keeps nothing of the row.
    EXPECT_EQ(Fields(*store.AllocOnly(TABLE::KeyValue, 1)), "m_strKey m_nValue m_dValue m_strValue");
}

TEST(GameRowsTest, EveryClassSurvivesSaveAndLoad) {
    eng::test::TestEngine engine;
    TempDir dir;
    // Holds the texts recorded while filling. It is declared outside the inner block because it
    // has to outlive the store that is saved there.
    std::map<TABLE, std::vector<std::string>> written;
    {
        // This store ends with the block, before the second one loads, so what is compared later
        // can only have come from the file.
        rtDataMethod store;
        store.Init();
        int seed = 1;
        // Indexes differ per table so that the tables of one group do not collide.
        for (const RowLayout& layout : GameLayouts()) {
            // The index is taken before seed is raised on the next line. The first table gets row
            // 101 with field numbers from 101, the second gets row 102 with field numbers from
            // 201.
            rtData* row = store.AllocRow<rtData>(layout.table, 100 + seed);
            FieldValues fill(seed++, true);
            row->VisitFields(fill);
            written[layout.table] = fill.values;
        }
        ASSERT_TRUE(store.SaveToBinary(dir / "TemplateData.bytes"));
    }
    rtDataMethod loaded;
    loaded.Init();
    ASSERT_TRUE(loaded.LoadFromFile(dir / "TemplateData.bytes", false));
    for (const RowLayout& layout : GameLayouts()) {
        SCOPED_TRACE(EnumText(layout.table));
        const rtDataRowMap* rows = loaded.GetTable(layout.table);
        // Checks the pointer and the size together, because front() below needs both a table and
        // at least one row in it.
        ASSERT_TRUE(rows && rows->size() == 1);
        FieldValues read(0, false);
        // The store hands out const rows, while VisitFields needs a mutable one. Dropping const is
        // acceptable here because the visitor was made with fill off and assigns nothing.
        const_cast<rtData*>(rows->front().second)->VisitFields(read);
        EXPECT_EQ(read.values, written[layout.table]);
    }
}

// Field writers for hand-made bodies.
struct Body {
    // One encoder collects the bytes of all chained calls, so the order of the calls is the order
    // of the fields in the body.
    rtDataEncodeDecode coder;
    ENCODEDECODE e = ENCODEDECODE::Encode;
    // Also writes enumeration fields, which travel as plain int32_t numbers: Int(2) in the place
    // of m_eMosnterType reads back as MT_Boss.
    Body& Int(int32_t v) { return Put(v); }
    Body& Float(float v) { return Put(v); }
    Body& Bool(bool v) { return Put(v); }
    Body& Text(std::string v) { return Put(v); }
    Body& Ints(std::vector<int32_t> v) {
        coder.EncodeDecode(e, v);
        return *this;
    }
    Body& Texts(std::vector<std::string> v) {
        coder.EncodeDecode(e, v);
        return *this;
    }
    template <class T>
    Body& Put(T v) {
        coder.EncodeDecode(e, v);
        return *this;
    }
    // Decodes the bytes into a fresh row of the table.
    template <class R>
    std::unique_ptr<R> Into(TABLE table, size_t cut = 0) {
        // Works on a copy of the buffer, so one Body can be decoded several times, into different
        // classes or with a different cut.
        std::vector<uint8_t> bytes = coder.m_dataEncoder.GetBuffer();
        // Drops cut bytes from the end. The subtraction is unsigned, so cut must not be larger
        // than the body.
        bytes.resize(bytes.size() - cut);
        auto row = std::make_unique<R>(table, 1);
        rtDataEncodeDecode reader;
        reader.SetDecodeBuffer(bytes, static_cast<int32_t>(bytes.size()));
        // The row is returned even when decoding fails, so a caller has to look at m_ok before
        // relying on its fields.
        m_ok = row->EncodeDecode(ENCODEDECODE::Decode, reader);
        // Zero means that the row read the body to its end. Anything left over means the body
        // holds more than the class reads, which m_ok alone would not show.
        m_rest = reader.m_dataDecoder.Remaining();
        return row;
    }
    // Both describe the latest call of Into. They start with values that fail the checks, so a
    // test that forgets to decode cannot pass by accident.
    bool m_ok = false;
    int32_t m_rest = -1;
};

// Writes the six fields of kUpgrade, with level 4 and pay item count 250, and returns the same
// body so the fields of the derived class can be chained on.
Body& UpgradeBase(Body& b) { return b.Text("name").Text("desc").Text("on").Text("off").Int(4).Int(250); }

TEST(GameRowsTest, HandEncodedBodiesPinTheOrders) {
    {
        SCOPED_TRACE("special upgrade: condition, values, value, frames, flag (not the declaration order)");
        Body b;
        UpgradeBase(b).Int(1).Ints({1, 2}).Int(7).Text("frameOn").Text("frameOff").Bool(true);
        auto row = b.Into<rtDataUpgradeSpecial>(TABLE::UpgradeSpecial);
        EXPECT_TRUE(b.m_ok);
        EXPECT_EQ(b.m_rest, 0);
        EXPECT_EQ(row->m_nLevel, 4);
        EXPECT_EQ(row->m_eUseSkillCondition, UpgradeUseSkillCondition::UUSC_EquipType);
        EXPECT_EQ(row->m_arrUseSkillConditionValue, (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(row->m_nValue, 7);
        EXPECT_EQ(row->m_strIconFrameNameOff, "frameOff");
        EXPECT_TRUE(row->m_bTwice);
    }
    {
        SCOPED_TRACE("special upgrade with no condition values");
        Body b;
        // The empty array still takes up its place in the body. If the reader lost its position
        // there, the 3 meant for m_nValue would end up in another field.
        UpgradeBase(b).Int(0).Ints({}).Int(3).Text("").Text("").Bool(false);
        auto row = b.Into<rtDataUpgradeSpecial>(TABLE::UpgradeSpecial);
        EXPECT_TRUE(b.m_ok);
        EXPECT_TRUE(row->m_arrUseSkillConditionValue.empty());
        EXPECT_EQ(row->m_nValue, 3);
    }
    {
        SCOPED_TRACE("monster: the 12 unit fields, then its own; a float after the fuel count");
        Body b;
        // In the order of kUnit: 2 is m_eUnitType, 11 m_nAtk, 500 m_nHP, 1.5 m_fAtkSpeed and
        // 150000 m_nCriticalDmgPer, followed by the texts.
        b.Text("n").Text("d").Int(2).Int(11).Int(500).Float(1.5f).Int(150000).Text("prefab").Text("").Text("fx");
        b.Texts({}).Text("icon");
        b.Int(2).Int(40).Int(5).Int(4).Float(1.25f).Int(60).Int(3).Text("shake");
        auto row = b.Into<rtDataUnitMonster>(TABLE::UnitMonster);
        EXPECT_TRUE(b.m_ok);
        EXPECT_EQ(b.m_rest, 0);
        EXPECT_EQ(row->m_nHP, 500);
        EXPECT_TRUE(row->m_arrExplotionSound.empty());  // count 0 leaves the array empty
        EXPECT_EQ(row->m_eMosnterType, MonsterType::MT_Boss);
        EXPECT_EQ(row->m_nExpFuelCount, 4);
        EXPECT_FLOAT_EQ(row->m_fHitBodyAtkPer, 1.25f);
        EXPECT_EQ(row->m_strCameraShakeDead, "shake");
    }
    {
        SCOPED_TRACE("player bullet: the two bullet fields first");
        Body b;
        // Two floats stand side by side here, 18 for m_fSpeed and 0.1 for m_fCoolTime. They differ
        // clearly, so the check on m_fSpeed would catch a swapped order.
        b.Float(0.5f).Text("Player_Bullet_Lv1").Float(18.f).Float(0.1f).Int(2).Int(9);
        auto row = b.Into<rtDataBulletPlayer>(TABLE::BulletPlayer);
        EXPECT_TRUE(b.m_ok);
        EXPECT_FLOAT_EQ(row->m_fPeriodicTime, 0.5f);
        EXPECT_EQ(row->m_strBulletFileName, "Player_Bullet_Lv1");
        EXPECT_FLOAT_EQ(row->m_fSpeed, 18.f);
        EXPECT_EQ(row->m_nGroup, 9);
    }
    {
        SCOPED_TRACE("point rewards: five fields for the seven-day one, six for the daily one");
        Body seven;
        seven.Text("p").Int(30).Int(1).Int(10).Int(20);
        seven.Into<rtDataSevenDayChallengePointReward>(TABLE::MissionSevenDayChallengePointReward);
        EXPECT_TRUE(seven.m_ok);
        EXPECT_EQ(seven.m_rest, 0);
        // Decodes the same bytes again as another class. The first five fields fit, then the third
        // reward count finds no bytes left and the decode reports failure.
        seven.Into<rtDataMissionDailyPointReward>(TABLE::MissionDailyPointReward);
        EXPECT_FALSE(seven.m_ok);  // the sixth field is missing
    }
    Body equip;
    // After the four item fields come type 1, class 0 and grade 3, then m_nAtk 0, m_nHp 50, group
    // 1, set 1, option 1 and ability 10. Grade 3 is EG_Rare and ability 10 is AT_AtkPer.
    equip.Text("n").Text("d").Text("icon").Int(6).Int(1).Int(0).Int(3).Int(0).Int(50).Int(1).Int(1).Int(1).Int(10);
    equip.Int(5000).Int(0).Text("");
    auto row = equip.Into<rtDataItemEquip>(TABLE::ItemEquip);
    EXPECT_TRUE(equip.m_ok);
    EXPECT_EQ(row->m_strActiveOptionDescription, "");
    EXPECT_EQ(row->m_eEquipGrade, EquipGrade::EG_Rare);
    EXPECT_EQ(row->m_eAbilityType, AbilityType::AT_AtkPer);
    equip.Into<rtDataItemEquip>(TABLE::ItemEquip, 3);
    EXPECT_FALSE(equip.m_ok);  // cut short in the middle
}

TEST(GameRowsTest, RowOperations) {
    rtDataItemEquip equip(TABLE::ItemEquip, 1);
    EXPECT_EQ(equip.GetEquipAbilityType(), AbilityType::AT_None);
    EXPECT_EQ(equip.GetBaseAbilityValue(), 0);
    equip.m_nHp = 50;
    EXPECT_EQ(equip.GetEquipAbilityType(), AbilityType::AT_Hp);
    EXPECT_EQ(equip.GetBaseAbilityValue(), 50);
    // m_nHp is still 50 at this point. With both values set, the attack value decides the ability
    // type as well as the base value, so 120 is returned and not 50.
    equip.m_nAtk = 120;
    EXPECT_EQ(equip.GetEquipAbilityType(), AbilityType::AT_Attack);
    EXPECT_EQ(equip.GetBaseAbilityValue(), 120);

    struct Track {
        int32_t grade;
        bool free, premium, special;
    };
    // The grades sit around the edges of the tracks: 1 and 3 are free but 4 is not, 13 is premium
    // but 14 is not, 21 is special but 24 is not, and 0 belongs to none.
    for (Track t : {Track{0, false, false, false}, Track{1, true, false, false}, Track{3, true, false, false},
                    Track{4, false, false, false}, Track{13, false, true, false}, Track{14, false, false, false},
                    Track{21, false, false, true}, Track{24, false, false, false}}) {
        rtDataGrowthFundReward row(TABLE::GrowthFundReward, 1);
        // The cast from a plain number allows grades just outside a track, whether or not the
        // enumeration names them.
        row.m_eGrowthFundGradeType = static_cast<GrowthFundGradeType>(t.grade);
        EXPECT_EQ(row.IsFree(), t.free) << t.grade;
        EXPECT_EQ(row.IsPremium(), t.premium) << t.grade;
        EXPECT_EQ(row.IsSpecial(), t.special) << t.grade;
    }
}

TEST(GameRowsTest, EnumerationValuesAreTheFileFormat) {
    // The files store these numbers, not the names, so renumbering a member would give existing
    // files another meaning. The values also have gaps, so a member's position cannot stand in for
    // its number.
    EXPECT_EQ(static_cast<int32_t>(ItemType::IT_RandomBox), 10);
    EXPECT_EQ(static_cast<int32_t>(CurrencyType::CT_SilverKey), 10);
    EXPECT_EQ(static_cast<int32_t>(GameModeType::GM_ChampionLeague), 50);
    EXPECT_EQ(static_cast<int32_t>(SkillType::ST_SpeedHack), 992);
    EXPECT_EQ(EnumToName(MonsterType::MT_None), "MT_None");
    EXPECT_EQ(EnumFromName<MissionStateType>("MST_Wait"), MissionStateType::MST_Wait);
    EXPECT_EQ(EnumNames(MissionConditionType{}).size(), 26u);

    // A negative member travels as its two's complement; a value no member has stays as it is.
    Body b;
    b.Text("n").Text("d").Int(2).Int(1).Int(1).Float(1.f).Int(0).Text("").Text("").Text("").Texts({}).Text("");
    // The monster's own eight fields, with -1 in the place of m_eMosnterType. The twelve unit
    // fields before it only need to be there.
    b.Int(-1).Int(0).Int(0).Int(0).Float(0.f).Int(0).Int(0).Text("");
    EXPECT_EQ(b.Into<rtDataUnitMonster>(TABLE::UnitMonster)->m_eMosnterType, MonsterType::MT_None);
    Body odd;
    odd.Int(77);
    auto tutorial = odd.Into<rtDataTutorial>(TABLE::Tutorial);
    EXPECT_TRUE(odd.m_ok);
    EXPECT_EQ(static_cast<int32_t>(tutorial->m_eTutorialType), 77);
    // Decoding does not reject an unknown number, so the empty name is the sign that no member
    // matches it.
    EXPECT_EQ(EnumToName(tutorial->m_eTutorialType), "");
}

}  // namespace
