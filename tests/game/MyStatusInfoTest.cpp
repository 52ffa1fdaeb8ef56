/*
 * Checks how the player's attack and hit points are made up from plane, equipment, options and
 * bought upgrades, and which set skills the equipped pieces reach. The first fixture loads sample
 * content from a folder, fills the player singleton from a login reply in JSON and then asks
 * GlobalFunction for the figures. The second builds a few table rows in memory, so that single
 * values and links can be followed into the result. Player and data tables are global, so they
 * have to be cleared around each test that loads them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Info/SkillItemValue.h"
#include "platform/testing/TestEngine.h"
#include "tests/game/SampleContentOptions.h"

namespace {

namespace CD = tamrelData::CommDefine;

// The sample content behind a logged-in player model.
class MyStatusInfoTest : public ::testing::Test {
protected:
    // The engine is created first because its options point to the sample content, which is then
    // loaded. Clearing both data managers beforehand removes tables that an earlier test may have
    // left. Should loading fail, the fatal assertion also keeps the test body from running.
    void SetUp() override {
        eng::test::TestEngineOptions options = tamrel_test::SampleContentOptions("tamrel_status_info_", folder);
        engine = std::make_unique<eng::test::TestEngine>(std::move(options));
        (*engine)->device().systemLanguage = "English";
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        ASSERT_TRUE(QLDataManager::LoadLocalData());
        player = PlayerGameInfo::Instance();
        player->Init(true);
        player->SetTitleLoaded(true);
    }
    // Takes things down in reverse: the engine goes before the data, and the folder is removed
    // last, when neither is in use any more.
    void TearDown() override {
        engine.reset();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        std::filesystem::remove_all(folder);
    }
    // Items are JSON objects separated by commas, without the surrounding brackets. The extra text
    // is pasted straight after the access token, so it has to begin with a comma or be empty. Init
    // clears the previous login first.
    void Login(const std::string& items, const std::string& extra) {
        player->Init(true);
        player->SetMyInfo(SerializerJson::ParseJson(R"({"user":{"loginId":"L1","level":2},"accessToken":"tok")" +
                                                    extra + R"(,"items":[)" + items + "]}"));
    }

    std::filesystem::path folder;
    std::unique_ptr<eng::test::TestEngine> engine;
    PlayerGameInfo* player = nullptr;
};

TEST_F(MyStatusInfoTest, PlaneEquipmentOptionsAndUpgradesMakeTheFigure) {
    // Plane 1000 (attack 100, hit points 1000); the Elite weapon at level 3
    // (80 + 8 x 2 attack, +5% attack option); the Basic shield at level 1
    // (100 hit points); the first two normal upgrades (+10 attack, +50 hit points).
    Login(R"({"id":10,"idx":1000,"itemType":4,"count":1,"equiped":true},
             {"id":21,"idx":101004,"itemType":6,"count":1,"level":3,"equiped":true},
             {"id":23,"idx":102001,"itemType":6,"count":1,"level":1,"equiped":true})",
          R"(,"userUpgrade":{"upgradeNormalIdx":2})");
    AbilityInfo base, option;
    // A stray attack value of 999 is put into the work space beforehand. It must neither raise the
    // result nor remain afterwards, so the function has to reset what the caller passes in.
    option.AddAbilityInfo(CD::AbilityType::AT_Attack, 999);
    // 5% of 196 is 9.8 and is cut to 9, not rounded to 10. The bought attack is added after that
    // step, so the percentage does not apply to it.
    auto [attack, hp] = GlobalFunction::GetMyStatusInfo(&base, &option);
    // (100 + 96) + trunc(196 x 5%) = 205, then + 10 bought.
    EXPECT_EQ(attack, 205 + 10);
    EXPECT_EQ(hp, 1000 + 100 + 50);
    EXPECT_EQ(option, AbilityInfo{});  // the option work space is left reset
    // Both work spaces are optional, and leaving them out gives the same figures.
    EXPECT_EQ(GlobalFunction::GetMyStatusInfo(nullptr, nullptr), std::make_pair(attack, hp));

    // Both items belong to set 1: the two-piece set skill is reached.
    SkillItemValueMap values;
    std::vector<std::shared_ptr<ItemEquipInfo>> equiped;
    for (const auto& [slot, item] : player->GetEquipedItemEquipInfo()) equiped.push_back(item);
    EXPECT_EQ(GlobalFunction::GetEquipedSetItemCount(1, player->GetEquipedItemEquipInfo()), 2);
    GlobalFunction::GetEquipedSetSkillItemValue(values, equiped, CD::GameModeType::GM_Stage);
    EXPECT_TRUE(values.Contains(54015));
    EXPECT_FALSE(values.Contains(54009));  // the four-piece row needs four
}

// A logged-in player with a level but no items gets 0 for both: the level alone adds nothing.
TEST_F(MyStatusInfoTest, NoPlaneNoEquipmentIsZero) {
    Login("", "");
    EXPECT_EQ(GlobalFunction::GetMyStatusInfo(nullptr, nullptr), std::make_pair(0, 0));
}

}  // namespace

#include "Script/Data/rtDataBuff.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Info/GDItemInfo.h"
#include "tests/game/QLDataTestSupport.h"

namespace {

using tamrelData::rtDataEnum::TABLE;

// Starts from rows that the test adds itself, which lets it choose buff type, set size and values
// freely.
class SetSkillTest : public qldatatest::QLDataFixture {};

TEST_F(SetSkillTest, TheChampionLeagueLeavesOutAHealingSetSkill) {
    auto* heal = Add<qlData::rtDataBuff>(TABLE::Buff, 1, [](auto& b) { b.m_eBuffType = CD::BuffType::BT_Heal; });
    auto* healSkill = Add<qlData::rtDataSkillItem>(TABLE::SkillItem, 54100);
    // The skill counts as healing through this link to a buff of type BT_Heal; the skill row
    // itself is given no such mark. The attack skill is left without a buff.
    healSkill->linkBuff.AppendLinkData(0, heal);
    auto* atkSkill = Add<qlData::rtDataSkillItem>(TABLE::SkillItem, 54101);
    // Both rows ask for two pieces of set 7, so the same equipment reaches both and the game mode
    // alone can make the difference.
    Add<qlData::rtDataSetItemSkill>(TABLE::SetItemSkill, 1, [&](auto& r) {
        r.m_nSetId = 7;
        r.m_nSetCount = 2;
        r.m_nValue1 = 300;
        r.m_dValue1 = 0.5;
        r.linkSkill.AppendLinkData(0, healSkill);
    });
    Add<qlData::rtDataSetItemSkill>(TABLE::SetItemSkill, 2, [&](auto& r) {
        r.m_nSetId = 7;
        r.m_nSetCount = 2;
        r.m_nValue2 = 40;
        r.linkSkill.AppendLinkData(0, atkSkill);
    });
    // The two items share this one row. They still make two pieces, so the count goes by equipped
    // items and not by distinct rows.
    auto* piece = Add<qlData::rtDataItemEquip>(TABLE::ItemEquip, 900, [](auto& e) { e.m_nSetId = 7; });
    std::vector<std::shared_ptr<ItemEquipInfo>> equiped;
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_shared<ItemEquipInfo>();
        item->SetData(piece, std::make_shared<GDItemInfo>());
        equiped.push_back(item);
    }

    SkillItemValueMap stage, league;
    GlobalFunction::GetEquipedSetSkillItemValue(stage, equiped, CD::GameModeType::GM_Stage);
    GlobalFunction::GetEquipedSetSkillItemValue(league, equiped, CD::GameModeType::GM_ChampionLeague);
    ASSERT_NE(stage.Find(54100), nullptr);
    EXPECT_EQ(stage.Find(54100)->m_nValue1, 300);
    // The row holds this value as a double and the result as a float; 0.5 is exact in both.
    EXPECT_FLOAT_EQ(stage.Find(54100)->m_fValue1, 0.5f);
    EXPECT_EQ(league.Find(54100), nullptr);
    // The league drops the healing skill alone. The other skill of the same set must still arrive
    // with its value, so leaving out the whole set would fail here.
    ASSERT_NE(league.Find(54101), nullptr);
    EXPECT_EQ(league.Find(54101)->m_nValue2, 40);

    // One piece short of the set: nothing.
    SkillItemValueMap single;
    GlobalFunction::GetEquipedSetSkillItemValue(single, {equiped[0]}, CD::GameModeType::GM_Stage);
    EXPECT_TRUE(single.empty());
}

}  // namespace
