#include <gtest/gtest.h>

#include <string>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/GameServices.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "platform/testing/TestEngine.h"
#include "tests/game/SampleContentOptions.h"

namespace {

namespace CD = tamrelData::CommDefine;
using IT = CD::ItemType;
using CT = CD::CurrencyType;
using ET = CD::EquipType;
using MST = CD::MissionStateType;
using tamrelData::rtDataEnum::TABLE;

JsonPtr J(const std::string& text) { return SerializerJson::ParseJson(text); }

// The sample content's template data behind a fresh player model.
class PlayerGameInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::TestEngineOptions options = tamrel_test::SampleContentOptions("tamrel_player_", folder);
        engine = std::make_unique<eng::test::TestEngine>(std::move(options));
        (*engine)->device().systemLanguage = "English";
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        ASSERT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
        game::InstallPlayerModelServices();
        player = PlayerGameInfo::Instance();
        ASSERT_TRUE(player);
        player->Init(true);
        player->SetTitleLoaded(true);
    }
    void TearDown() override {
        engine.reset();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        std::filesystem::remove_all(folder);
    }
    eng::LogCapture& Log() { return engine->log(); }
    void Login(const std::string& items, const std::string& extra = "") {
        player->Init(true);
        player->SetMyInfo(
            J(R"({"user":{"loginId":"L1","level":2},"accessToken":"tok")" + extra + R"(,"items":[)" + items + "]}"));
    }

    // Two rubies, two golds, energy, a plane, a character, a chip, a material, three weapons and a shield.
    static constexpr const char* kLoginItems = R"(
        {"id":1,"idx":1,"itemType":3,"count":50},
        {"id":2,"idx":2,"itemType":3,"count":7},
        {"id":3,"idx":3,"itemType":3,"count":100},
        {"id":4,"idx":4,"itemType":3,"count":5},
        {"id":5,"idx":5,"itemType":3,"count":20,"energyNextChargeTime":"2026-01-01T00:05:00Z"},
        {"id":10,"idx":1000,"itemType":4,"count":1,"equiped":true},
        {"id":11,"idx":4001,"itemType":8,"count":1,"equiped":true},
        {"id":12,"idx":2001,"itemType":5,"count":30},
        {"id":13,"idx":3001,"itemType":7,"count":2},
        {"id":20,"idx":101001,"itemType":6,"count":1,"level":1,"equiped":true},
        {"id":21,"idx":101004,"itemType":6,"count":1,"level":3},
        {"id":22,"idx":101004,"itemType":6,"count":1,"level":0},
        {"id":23,"idx":102001,"itemType":6,"count":1,"level":1},
        {"id":24,"idx":99999999,"itemType":6,"count":1})";

    std::filesystem::path folder;
    std::unique_ptr<eng::test::TestEngine> engine;
    PlayerGameInfo* player = nullptr;
};

TEST_F(PlayerGameInfoTest, LoginPlacesEveryItemByKindOnceEvenAfterASecondLogin) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Login(kLoginItems);
        EXPECT_TRUE(player->IsLoginComplete());
        EXPECT_EQ(player->GetItemCurrencyInfoList().size(), 3u);  // merged ruby, merged gold, energy
        EXPECT_EQ(player->GetItemFlightInfoList().size(), 1u);
        EXPECT_EQ(player->GetItemCharacterInfoList().size(), 1u);
        EXPECT_EQ(player->GetItemChipInfoList().size(), 1u);
        EXPECT_EQ(player->GetItemMaterialInfoList().size(), 1u);
        EXPECT_EQ(player->GetItemEquipInfoList().size(), 4u);  // the row-less record has no wrapper
        EXPECT_EQ(player->GetOtherItemInfoList().size(), 0u);
        EXPECT_EQ(player->GetEquipedItemEquipInfo().size(), 1u);
        EXPECT_EQ(player->GetItemEquipedInfo(ET::ET_Weapon)->GetItemUID(), 20u);
        EXPECT_EQ(player->GetMyLoginId(), "L1");
    }
    EXPECT_EQ(player->GetItemCount(IT::IT_Equip, 101004), 2);
    EXPECT_EQ(player->GetItemChipCount(ET::ET_Weapon), 30);
    EXPECT_EQ(player->GetItemChipCount(ET::ET_Shield), 0);
    // Planes and characters are found by kind as well.
    ASSERT_TRUE(player->GetItemInfo(IT::IT_Flight, 10));
    EXPECT_EQ(player->GetItemInfo(IT::IT_Flight, 10)->GetItemIndex(), 1000);
    EXPECT_EQ(player->GetItemCount(IT::IT_Character, 4001), 1);
    EXPECT_TRUE(player->GetItemEquipedFlightInfo());
    EXPECT_EQ(player->GetMyprofileInfo()->GetItemUID(), 11u);
    EXPECT_EQ(player->GetItemInfo(13)->GetItemType(), IT::IT_Material);
    // The energy wrapper copied its next charge time into the user record.
    player->GetItemCurrencyInfo(CT::CT_Energy)->OnUpdateItem();
    EXPECT_EQ(player->GetEnergyChargeNextTime(), eng::DateTime(2026, 1, 1, 0, 5, 0, 0, eng::DateTimeKind::Utc));
}

TEST_F(PlayerGameInfoTest, MergedRubyAndGoldCountFreeWithPaid) {
    Login(R"({"id":1,"idx":1,"itemType":3,"count":50},{"id":3,"idx":3,"itemType":3,"count":100})");
    auto ruby = player->GetItemCurrencyInfo(CT::CT_Ruby);
    ASSERT_TRUE(ruby);
    EXPECT_EQ(ruby->GetItemUID(), 1u);  // the free record until the paid one arrives
    EXPECT_GE(Log().Count(eng::LogLevel::Info, "Ruby SET DATA : ========== >  50, TYPE : CT_RubyFree"), 1);

    const auto& changes = player->UpdateGameInfo(J(R"({"items":[{"id":2,"idx":2,"itemType":3,"count":7},
                                                                {"id":4,"idx":4,"itemType":3,"count":5}]})"));
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(player->GetItemCurrencyInfoList().size(), 2u);  // no second wrapper
    EXPECT_EQ(ruby->GetItemUID(), 2u);
    EXPECT_TRUE(ruby->CheckItemUID(1));
    EXPECT_EQ(player->GetItemCurrencyCount(CT::CT_Ruby), 57);
    EXPECT_EQ(player->GetItemCurrencyCount(CT::CT_RubyFree), 0);
    EXPECT_EQ(player->GetItemCurrencyCount(CT::CT_Gold), 105);
    EXPECT_EQ(player->GetItemCount(IT::IT_Currency, 1), 57);
    EXPECT_GE(Log().Count(eng::LogLevel::Info, "Gold SET DATA : ========== >  5, TYPE : CT_Gold"), 1);
}

TEST_F(PlayerGameInfoTest, EquipmentOptionsLevelsAndFlags) {
    Login(kLoginItems);
    auto elite = std::static_pointer_cast<ItemEquipInfo>(player->GetItemInfo(IT::IT_Equip, 21));
    ASSERT_TRUE(elite);
    // The Basic to Elite rows of the grade group apply; the Epic skill and the chip reward do not.
    EXPECT_EQ(elite->GetAbilityInfo().AtkPer(), 5000);
    EXPECT_EQ(elite->GetSkillItemValue().size(), 0u);
    EXPECT_EQ(elite->GetChipRewardRate(), 0);
    EXPECT_FALSE(elite->IsMergeAble());
    EXPECT_EQ(elite->GetEquipAttackValue(), 80 + 8 * 2);

    auto levelZero = std::static_pointer_cast<ItemEquipInfo>(player->GetItemInfo(IT::IT_Equip, 22));
    EXPECT_EQ(levelZero->GetEquipAttackValue(), 80);
    EXPECT_EQ(Log().Count(eng::LogLevel::Info, "Hey you!!! You are level 0. The data is messed up, fix it~"), 1);
    EXPECT_EQ(levelZero->GetEquipHpValue(), 0);

    // A hostile level is held to the content's range: the stats stay those of level 1 or the top level.
    const int32_t top = QLDataManager::GetEquipMaxLevel(elite->GetDataItemEquip());
    ASSERT_GE(top, 3);
    struct LevelCase {
        const char* level;
        int32_t attack;
    };
    for (const LevelCase& c : {LevelCase{"-2147483648", 80}, LevelCase{"-1", 80},
                               LevelCase{"2147483647", 80 + 8 * (top - 1)}, LevelCase{"3", 80 + 8 * 2}}) {
        SCOPED_TRACE(c.level);
        player->UpdateGameInfo(
            J(std::string(R"({"items":[{"id":21,"idx":101004,"itemType":6,"count":1,"level":)") + c.level + "}]}"));
        EXPECT_EQ(elite->GetEquipAttackValue(), c.attack);
    }

    // Higher than the equipped Basic weapon; the equipped one never; the shield's slot is empty.
    auto basic = std::static_pointer_cast<ItemEquipInfo>(player->GetItemInfo(IT::IT_Equip, 20));
    auto shield = std::static_pointer_cast<ItemEquipInfo>(player->GetItemInfo(IT::IT_Equip, 23));
    EXPECT_TRUE(elite->IsHigherEquipAble());
    EXPECT_FALSE(basic->IsHigherEquipAble());
    EXPECT_TRUE(shield->IsHigherEquipAble());
    EXPECT_TRUE(player->IsEquipNoti());
    EXPECT_EQ(basic->GetEquipHpValue(), 0);

    AbilityInfo total;
    total.AddAbilityInfo(basic.get());
    total.AddAbilityInfo(shield.get());
    EXPECT_FLOAT_EQ(total.Atk(), 20);
    EXPECT_EQ(total.Hp(), 100);

    // The upgrade condition sees the equipped slots through the model.
    EXPECT_EQ(player->GetEquipedItemData(ET::ET_Weapon), basic->GetDataItemEquip());
    EXPECT_EQ(player->GetEquipedItemData(ET::ET_Shield), nullptr);
}

TEST_F(PlayerGameInfoTest, LaterMergesNewMarksAndTheReusedChangeList) {
    Login(kLoginItems);
    const auto& first = player->UpdateGameInfo(J(R"({"items":[{"id":30,"idx":101011,"itemType":6,"count":1,"level":1},
                                                              {"id":0,"idx":2001,"count":3}]})"));
    ASSERT_EQ(first.size(), 2u);
    auto legend = player->GetItemInfo(IT::IT_Equip, 30);
    ASSERT_TRUE(legend);
    EXPECT_TRUE(legend->IsNew());
    EXPECT_FALSE(legend->GetItemInfo()->m_bNew);
    EXPECT_EQ(std::static_pointer_cast<ItemEquipInfo>(legend)->GetChipRewardRate(), 10000);
    const auto* address = &first;
    const auto& second = player->UpdateGameInfo(J(R"({"user":{"nickname":"n"}})"));
    EXPECT_EQ(&second, address);
    EXPECT_TRUE(first.empty());

    // "delItems" waits for DelGameInfo.
    player->UpdateGameInfo(J(R"({"delItems":[{"id":21}]})"));
    EXPECT_TRUE(player->GetItemInfo(IT::IT_Equip, 21));
    player->DelGameInfo(J(R"({"delItems":[{"id":21},{"id":20},{"id":777}]})"));
    EXPECT_FALSE(player->GetItemInfo(IT::IT_Equip, 21));
    EXPECT_FALSE(player->GetItemEquipedInfo(ET::ET_Weapon));
    EXPECT_EQ(player->GetItemEquipInfoList().size(), 3u);
}

TEST_F(PlayerGameInfoTest, CurrenciesFirstEquipReplyUpdatesTheSlotMap) {
    Login(kLoginItems);
    // The equip reply lists the gold paid first, then the old and the new weapon.
    const char* reply = R"({"items":[{"id":3,"itemType":3,"count":90},{"id":0,"idx":4,"count":1},
        {"id":20,"itemType":6,"equiped":false},{"id":21,"itemType":6,"equiped":true}]})";
    player->UpdateGameInfo(J(reply));
    player->UpdateEquipedItemInfo(J(reply));
    ASSERT_TRUE(player->GetItemEquipedInfo(ET::ET_Weapon));
    EXPECT_EQ(player->GetItemEquipedInfo(ET::ET_Weapon)->GetItemUID(), 21u);
    auto basic = std::static_pointer_cast<ItemEquipInfo>(player->GetItemInfo(IT::IT_Equip, 20));
    EXPECT_FALSE(std::static_pointer_cast<ItemEquipInfo>(player->GetItemInfo(IT::IT_Equip, 21))->IsHigherEquipAble());
    EXPECT_FALSE(basic->IsHigherEquipAble());
    EXPECT_EQ(player->GetItemCurrencyCount(CT::CT_Gold), 95);
}

TEST_F(PlayerGameInfoTest, AccountLevelCheckMergesEachElementAndKeepsItsItems) {
    Login(kLoginItems);
    const auto& levels = player->UpdateAccountLevelUpInfo(J(R"({"arrUserLevelUpItem":[
        {"level":3,"items":[{"id":2,"idx":2,"itemType":3,"count":17}]},
        {"level":4,"items":[{"id":0,"idx":2001,"count":5},{"id":40,"idx":4002,"itemType":8,"count":1}]}]})"));
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_EQ(levels[0].m_listChangeItemInfo.size(), 1u);
    EXPECT_EQ(levels[0].m_listChangeItemInfo[0].lCount, 10);
    EXPECT_EQ(levels[1].m_listChangeItemInfo.size(), 2u);
    EXPECT_EQ(player->GetOrgMyLevel(), 4);
    EXPECT_EQ(player->GetMyLevel(), 2);
    EXPECT_TRUE(player->GetItemInfo(IT::IT_Character, 40)->IsNew());
}

TEST_F(PlayerGameInfoTest, SceneChangeKeepsTheModel) {
    Login(kLoginItems);
    eng::Engine& e = engine->engine();
    e.RegisterScene("Other", [](eng::Engine& eng) { eng.CreateObject("Root"); });
    e.LoadSceneNow("Other");
    engine->Step(1);
    EXPECT_EQ(PlayerGameInfo::Instance(), player);
    EXPECT_EQ(player->GetMyLoginId(), "L1");
    EXPECT_EQ(player->GetItemEquipInfoList().size(), 4u);
    EXPECT_EQ(WebNetworkServices::GetMyLoginId(), "L1");
}

TEST_F(PlayerGameInfoTest, SelectedStageFallsBackToStageOne) {
    Login(kLoginItems, R"(,"userGameStage":{"stageIdx":2})");
    EXPECT_EQ(player->GetSelectedStageData()->Index, 2);
    Login(kLoginItems, R"(,"userGameStage":{"stageIdx":555})");
    ASSERT_TRUE(player->GetSelectedStageData());
    EXPECT_EQ(player->GetSelectedStageData()->m_nStageNum, 1);
    EXPECT_EQ(player->GetSelectedStageData()->Index, 1);
}

TEST_F(PlayerGameInfoTest, SceneHandOffNames) {
    using S = SceneFromSceneType;
    const std::pair<S, const char*> cases[] = {{S::SFST_TitleToLobby, "Lobby"},
                                               {S::SFST_ToStageGame, "StageGame"},
                                               {S::SFST_ToTrialsMainGame, "TrialsMainGame"},
                                               {S::SFST_ToChampionLeagueGame, "ChampionLeagueGame"},
                                               {S::SFST_GameToLobby, "Lobby"}};
    for (auto [value, name] : cases) {
        player->SetSceneFromScene(value);
        EXPECT_EQ(player->GetLoadSceneName(), name);
    }
}

TEST_F(PlayerGameInfoTest, ChangeModeLoadsTheModesStageFile) {
    const auto* stage2 =
        dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, 2));
    ASSERT_TRUE(stage2);
    player->OnChangeModeInfo(stage2);
    EXPECT_EQ(player->GetModeData(), stage2);
    EXPECT_TRUE(player->GetStageInfo().IsLoaded());
    EXPECT_GT(player->GetStageInfo().GetMaxZoneCount(), 0);

    const auto* trials = dynamic_cast<const qlData::rtDataTrialsMainStage*>(
        QLDataManager::GetMethod()->GetTable(TABLE::TrialsMainStage)->front().second);
    ASSERT_TRUE(trials);
    player->SetTrialsMainStageData(trials);
    EXPECT_EQ(player->GetTrialsMainStageData(), trials);
    EXPECT_EQ(player->GetModeData(), trials->linkStage.m_linkData);
}

TEST_F(PlayerGameInfoTest, AchievementsShowOneStepPerGroupAndMissionsKeepTheirWrappers) {
    player->SetMissionInfo(J(R"({
        "arrMissionAchievement":[{"idx":801,"state":2},{"idx":802,"state":-1},{"idx":803,"state":0},
                                 {"idx":811,"state":2},{"idx":812,"state":2},{"idx":813,"state":2},
                                 {"idx":821,"state":-1},{"idx":822,"state":1}],
        "arrMissionDaily":[{"idx":601,"state":1},{"idx":602,"state":2}],
        "arrMissionSevenDay":[{"idx":901,"state":1},{"idx":903,"state":1},{"idx":905,"state":1}],
        "userMissionInfo":{"dailyPoint":60,"dailyState":1,"sevenDayOpenDay":2}})"));
    auto shown = player->GetAchievementMissionList();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->GetIndex(), 803);  // the waiting step is passed over
    EXPECT_EQ(shown[1]->GetIndex(), 813);  // every step claimed: the last one
    EXPECT_EQ(shown[2]->GetIndex(), 822);
    EXPECT_EQ(player->GetAchievementCompleteCount(), 1);
    const auto* achievement = dynamic_cast<MissionAchievementInfo*>(shown[0].get())->GetDataMissionAchievement();
    EXPECT_FALSE(player->GetNextAchievementInfo(achievement));
    EXPECT_EQ(
        player
            ->GetNextAchievementInfo(
                dynamic_cast<MissionAchievementInfo*>(player->GetMissionInfo(801).get())->GetDataMissionAchievement())
            ->GetIndex(),
        802);
    // Daily: one complete mission plus the 50-point chest (the 20-point one is opened).
    EXPECT_EQ(player->GetDailyMissionCompleteCount(), 2);
    // Days 1 and 2 count; day 3 is not open yet.
    EXPECT_EQ(player->GetSevenDayChallengeCompleteCount(), 2);
    EXPECT_EQ(player->GetSevenDayChallengeCompleteCountEachDay(3), 1);
    EXPECT_EQ(player->GetSevenDayChallengeCompleteCountEachDay(7), 0);

    // A return to the title keeps the wrappers; the next decode hands them new records.
    auto wrapper = player->GetMissionInfo(601);
    player->Init(true);
    player->SetMissionInfo(J(R"({"arrMissionDaily":[{"idx":601,"state":2,"count":4}]})"));
    EXPECT_EQ(player->GetMissionInfo(601), wrapper);
    EXPECT_EQ(wrapper->GetStateType(), MST::MST_Reward);
    EXPECT_EQ(player->GetDailyMissionList().size(), 2u);
    player->UpdateGameInfo(J(R"({"arrEditMission":[{"idx":701,"count":1,"state":1}]})"));
    EXPECT_EQ(player->GetWeeklyMissionList().size(), 1u);
    EXPECT_EQ(player->GetWeeklyMissionCompleteCount(), 1);
}

TEST_F(PlayerGameInfoTest, InstalledSeamsAnswerFromTheModel) {
    player->SetDeviceUID("device-1");
    player->SetDeviceType(CD::DeviceType::DT_AOS);
    Login(kLoginItems);
    EXPECT_EQ(WebNetworkServices::GetMyLoginId(), "L1");
    EXPECT_EQ(WebNetworkServices::GetDeviceUID(), "device-1");
    EXPECT_EQ(WebNetworkServices::GetDeviceType(), CD::DeviceType::DT_AOS);
    ASSERT_TRUE(QLDataManager::GetServices());
    EXPECT_EQ(QLDataManager::GetServices()->GetItemCount(IT::IT_Chip, 2001), 30);
    // The login handed its access token to the game-server client.
    EXPECT_EQ(WebNetworkGame::Instance()->GetAccessToken(), "tok");

    // The seams outlive the model and then read none, not the destroyed model.
    engine.reset();
    EXPECT_EQ(WebNetworkServices::GetMyLoginId(), "");
    EXPECT_EQ(QLDataManager::GetServices()->GetItemCount(IT::IT_Chip, 2001), 0);
}

TEST_F(PlayerGameInfoTest, EquipSortPreferenceAndDeviceFileAfterTitle) {
    EXPECT_EQ(player->GetMyEquipSortType(), EquipSortType::EST_Grade);
    player->SetMyEquipSortType(EquipSortType::EST_Level);
    EXPECT_EQ(eng::Prefs().GetInt("equipSortType"), 2);
    EXPECT_EQ(player->GetMyEquipSortType(), EquipSortType::EST_Level);

    player->SetNotificationPermission(true);
    player->SetTitleLoaded(false);
    player->SaveData();
    GameData other;
    other.LoadClientInfo();
    EXPECT_FALSE(other.m_infoClient.m_bNotificationPermission);
    player->SetTitleLoaded(true);
    player->SaveData();
    GameData again;
    again.LoadClientInfo();
    EXPECT_TRUE(again.m_infoClient.m_bNotificationPermission);
}

}  // namespace
