/*
 * Checks the records that GameData keeps beside the items: upgrades, stages, league and ranks,
 * shop, patrol, bonuses, memberships, missions and the client file on the device. Most tests put
 * the table rows they need in place first, decode a JSON reply and then read the record back,
 * because several records look up rows while they decode. Many send a second reply with keys left
 * out, since some records keep their old value then and others reset it. The file tests work in a
 * folder of their own and swap the engine for one that has a file key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include "GameDataTestSupport.h"

#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMission.h"
#include "platform/Preferences.h"

namespace {

using namespace gamedatatest;
using qldatatest::TABLE;
namespace CD = tamrelData::CommDefine;
using eng::DateTime;
using eng::DateTimeKind;

// The seventh argument is the part below a second and is left at 0, so the comparisons at exact
// limits below come out even.
DateTime Utc(int y, int mo, int d, int h, int mi, int s) { return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc); }

class GameDataRecordsTest : public qldatatest::QLDataFixture {
protected:
    GameData data;
};

// ---- upgrades ----

class UpgradeTest : public GameDataRecordsTest {
protected:
    // The skill rows are added first because the upgrade rows link to them. The player model comes
    // last and supplies the equipped rows that the condition of special row 12 looks at.
    void SetUp() override {
        GameDataRecordsTest::SetUp();
        skillA = Add<qlData::rtDataSkillItem>(TABLE::SkillItem, 500);
        skillS = Add<qlData::rtDataSkillItem>(TABLE::SkillItem, 501);
        // Normal rows: 1, 2 of level 1 (attack), 3 of level 2 (a skill), 4 of level 3 (hp).
        AddNormal(1, 1, CD::ActiveOption::AO_AddActive, CD::AbilityType::AT_Attack, 10);
        AddNormal(2, 1, CD::ActiveOption::AO_AddActive, CD::AbilityType::AT_Attack, 5);
        AddNormal(3, 2, CD::ActiveOption::AO_Skill, CD::AbilityType::AT_None, 7)
            ->linkSkillItem.AppendLinkData(0, skillA);
        AddNormal(4, 3, CD::ActiveOption::AO_AddActive, CD::AbilityType::AT_Hp, 100);
        // Special rows: 11 of level 1 (twice), 12 of level 2 (needs weapon + shield of one set).
        auto* s1 = Add<qlData::rtDataUpgradeSpecial>(TABLE::UpgradeSpecial, 11, [](auto& r) {
            r.m_nLevel = 1;
            r.m_bTwice = true;
            r.m_nValue = 1;
        });
        s1->linkSkillItem.AppendLinkData(0, skillS);
        auto* s2 = Add<qlData::rtDataUpgradeSpecial>(TABLE::UpgradeSpecial, 12, [](auto& r) {
            r.m_nLevel = 2;
            r.m_nValue = 50;
            r.m_eUseSkillCondition = CD::UpgradeUseSkillCondition::UUSC_EquipType;
            r.m_arrUseSkillConditionValue = {static_cast<int32_t>(CD::EquipType::ET_Weapon),
                                             static_cast<int32_t>(CD::EquipType::ET_Shield)};
        });
        s2->linkSkillItem.AppendLinkData(0, skillS);
        data.SetPlayerModel(&player);
    }
    // Returns the new row so that a caller can link a skill to it, as row 3 does.
    qlData::rtDataUpgradeNormal* AddNormal(int idx, int level, CD::ActiveOption option, CD::AbilityType type,
                                           int value) {
        return Add<qlData::rtDataUpgradeNormal>(TABLE::UpgradeNormal, idx, [&](auto& r) {
            r.m_nLevel = level;
            r.m_eActiveOptionType = option;
            r.m_eAbilityType = type;
            r.m_nValue = value;
        });
    }
    // The player model keeps only a raw pointer, so the row is owned by the items vector and stays
    // alive until the test ends, even after another row has taken the slot.
    void Equip(CD::EquipType slot, int setId) {
        auto row = std::make_unique<qlData::rtDataItemEquip>(TABLE::ItemEquip, 1000 + static_cast<int>(slot));
        row->m_nSetId = setId;
        player.equipped[slot] = row.get();
        items.push_back(std::move(row));
    }
    // Gives 0 both for a skill without an entry and for an entry worth 0. The recompute table
    // therefore checks the size of the holder as well when nothing is bought.
    int32_t SkillValue(int index) {
        const SkillItemValue* v = data.m_infoUserUpgrade.m_dicSkillItem.Find(index);
        return v ? v->m_nValue1 : 0;
    }
    // Sends both indexes through the normal reply decode, so it also exercises the check that
    // decides whether a recompute is due.
    void Buy(int normal, int special) {
        data.UpdateBaseInfo(J("{\"userUpgrade\":{\"upgradeNormalIdx\":" + std::to_string(normal) +
                              ",\"upgradeSpecialIdx\":" + std::to_string(special) + "}}"));
    }

    const qlData::rtDataSkillItem* skillA = nullptr;
    const qlData::rtDataSkillItem* skillS = nullptr;
    RecordingPlayerModel player;
    std::vector<std::unique_ptr<qlData::rtDataItemEquip>> items;
};

TEST_F(UpgradeTest, RecomputeTable) {
    struct Case {
        const char* name;
        // The index of the last row bought on each track, 0 for none. Rows before it count too, so
        // normal 2 stands for rows 1 and 2 and gives 10 + 5 = 15 attack.
        int normal, special;
        std::vector<std::pair<CD::EquipType, int>> equipped;
        float atk;
        int hp, skillA, skillS;
    };
    // With normal 4 and special 12 the level-1 attack is doubled by row 11 to 30, rows 3 and 4 add
    // 7 to the first skill and 100 hp, and the second skill gets 1 from row 11. If the condition
    // of row 12 holds, its 50 makes that 51.
    const std::vector<Case> cases = {
        {"nothing bought: both holders empty", 0, 0, {}, 0, 0, 0, 0},
        {"level-1 normals once without their special", 2, 0, {}, 15, 0, 0, 0},
        {"level-1 normals doubled once its twice special is bought", 2, 11, {}, 30, 0, 0, 1},
        {"special bought before its normals: nothing doubled yet", 0, 11, {}, 0, 0, 0, 1},
        {"normals beyond the last special count once", 4, 11, {}, 30, 100, 7, 1},
        {"condition: sets 5 and 7 add no special bonus",
         4,
         12,
         {{CD::EquipType::ET_Weapon, 5}, {CD::EquipType::ET_Shield, 7}},
         30,
         100,
         7,
         1},
        {"condition: set 5 on both adds the value",
         4,
         12,
         {{CD::EquipType::ET_Weapon, 5}, {CD::EquipType::ET_Shield, 5}},
         30,
         100,
         7,
         51},
        {"condition: a first item of set 0 is not compared",
         4,
         12,
         {{CD::EquipType::ET_Weapon, 0}, {CD::EquipType::ET_Shield, 9}},
         30,
         100,
         7,
         51},
        {"condition: an empty listed slot fails", 4, 12, {{CD::EquipType::ET_Weapon, 5}}, 30, 100, 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one player and one GameData, so the slots are emptied here. The totals
        // are left as they are on purpose: the fourth case expects 0 attack right after one that
        // reached 30, which holds only if a recompute starts from nothing.
        player.equipped.clear();
        for (auto [slot, set] : c.equipped) Equip(slot, set);
        // The indexes are written directly and the recompute is called by hand, so equipment
        // counts even where the indexes equal those of the case before.
        data.m_infoUserUpgrade.m_nUpgradeNormalIndex = c.normal;
        data.m_infoUserUpgrade.m_nUpgradeSpecialIndex = c.special;
        data.m_infoUserUpgrade.UpdateUpgradeAbilityInfo();
        EXPECT_FLOAT_EQ(data.m_infoUserUpgrade.m_AbilityInfo.Atk(), c.atk);
        EXPECT_EQ(data.m_infoUserUpgrade.m_AbilityInfo.Hp(), c.hp);
        EXPECT_EQ(SkillValue(500), c.skillA);
        EXPECT_EQ(SkillValue(501), c.skillS);
        if (c.normal == 0 && c.special == 0) EXPECT_EQ(data.m_infoUserUpgrade.m_dicSkillItem.size(), 0u);
    }
}

TEST_F(UpgradeTest, RecomputesOnlyWhenAnIndexChanges) {
    Buy(2, 0);
    EXPECT_FLOAT_EQ(data.m_infoUserUpgrade.m_AbilityInfo.Atk(), 15);
    // An equipment change alone is taken at the next explicit recompute, not by a repeated reply.
    Equip(CD::EquipType::ET_Weapon, 5);
    Equip(CD::EquipType::ET_Shield, 5);
    data.m_infoUserUpgrade.m_AbilityInfo.AddAbilityInfo(CD::AbilityType::AT_Hp, 1);  // a marker
    Buy(2, 0);
    // Rows 1 and 2 give no hp, so the 1 can only be the marker. A recompute would have wiped it.
    EXPECT_EQ(data.m_infoUserUpgrade.m_AbilityInfo.Hp(), 1);
    Buy(4, 12);
    // The new indexes force a recompute: hp is 100 and not 101 because the marker is gone, and the
    // set worn since before the repeated reply now counts, giving 1 + 50.
    EXPECT_EQ(data.m_infoUserUpgrade.m_AbilityInfo.Hp(), 100);
    EXPECT_EQ(SkillValue(501), 51);
}

// ---- stage progress, saved runs, trials ----

class StageTest : public GameDataRecordsTest {
protected:
    void SetUp() override {
        GameDataRecordsTest::SetUp();
        // Rows 101 to 103 carry stage numbers 1 to 3. The pointers are kept under the stage
        // number, so slot 0 stays null.
        for (int n = 1; n <= 3; ++n) {
            stages[n] = Add<qlData::rtDataStage>(TABLE::ModeStage, 100 + n, [n](auto& r) { r.m_nStageNum = n; });
        }
        AddPrize(1, 1, 5);
        AddPrize(2, 2, 3);
        AddPrize(3, 3, 2);
    }
    // The zone is the zone count that must be reached in the linked stage before the prize can be
    // claimed.
    void AddPrize(int idx, int stage, int zone) {
        Add<qlData::rtDataStagePrize>(TABLE::StagePrize, idx, [&](auto& r) {
            r.m_nZone = zone;
            r.linkStage.AppendLinkData(0, stages[stage]);
        });
    }
    // Wraps bare keys into a userGameStage reply. A key left out of the body keeps the value from
    // the previous call.
    void Stage(const std::string& body) { data.UpdateBaseInfo(J("{\"userGameStage\":{" + body + "}}")); }
    const qlData::rtDataStage* stages[4] = {};
};

TEST_F(StageTest, NextStagePrizeAndItsState) {
    struct Case {
        const char* body;
        int prize;  // 0: none
        // The two flags are independent. A claimed prize with no successor yet stays rewardable
        // and is rewarded as well, so a caller has to look at both before it offers a claim.
        bool rewardable, rewarded;
    };
    // Prize 1 belongs to stage 1, already passed at stage 102, so it can be claimed at zone count
    // 0. Prize 2 belongs to the current stage and needs zone count 3, so 2 is too low and 3 is
    // enough.
    const std::vector<Case> cases = {
        {R"("stageIdx":102,"zoneCount":0,"rewardedStagePrizeIdx":0)", 1, true, false},
        {R"("stageIdx":102,"zoneCount":2,"rewardedStagePrizeIdx":1)", 2, false, false},
        {R"("stageIdx":102,"zoneCount":3,"rewardedStagePrizeIdx":1)", 2, true, false},
        // Prize 3 is for a later stage: the claimed row stays the next one, and no notice shows.
        {R"("stageIdx":102,"zoneCount":9,"rewardedStagePrizeIdx":2)", 2, true, true},
        {R"("stageIdx":103,"zoneCount":5,"rewardedStagePrizeIdx":3)", 3, true, true},
        {R"("stageIdx":999,"rewardedStagePrizeIdx":0)", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Stage(c.body);
        const auto* prize = data.m_infoUserGameStage.GetDataStagePrize();
        // Stage 999 has no row, so there is no prize and the pointer is null. Both flags must
        // still answer false then.
        EXPECT_EQ(prize ? prize->Index : 0, c.prize);
        EXPECT_EQ(data.m_infoUserGameStage.IsRewardableStagePrize(), c.rewardable);
        EXPECT_EQ(data.m_infoUserGameStage.IsRewardedStagePrize(), c.rewarded);
    }
    // The 5 was sent with stage 103. Neither the reply for 999 nor this one names zoneCount, so it
    // is still there.
    Stage(R"("stageIdx":101)");
    EXPECT_EQ(data.m_infoUserGameStage.GetDataStage(), stages[1]);
    EXPECT_EQ(data.m_infoUserGameStage.m_nZoneCount, 5);  // kept
}

TEST_F(StageTest, SavedRunStartsEmptyAndReadsSkillTexts) {
    // The result is a reference to the record inside data, so the checks after the second call see
    // what that call did to it.
    auto& save = data.SetStageSaveGameInfo(
        J(R"({"exist":true,"zoneNum":4,"gold":30,"hp":9,"arrSkillPlayer":["12",13,"x"],"stageIdx":102})"));
    EXPECT_TRUE(save.m_bExist);
    EXPECT_EQ(save.m_nZoneNum, 4);
    // Numbers are accepted as text or as plain numbers. A text that is no number becomes 0 and
    // keeps its place, so positions in the list still match the reply.
    EXPECT_EQ(save.m_listSkillPlayerIndex, (std::vector<int32_t>{12, 13, 0}));
    EXPECT_EQ(save.m_nStageIndex, 102);
    // With exist false nothing else is taken from the reply: zoneNum 8 and stageIdx 5 are sent,
    // and both fields end at 0.
    data.SetStageSaveGameInfo(J(R"({"exist":false,"zoneNum":8,"stageIdx":5})"));
    EXPECT_FALSE(save.m_bExist);
    EXPECT_EQ(save.m_nZoneNum, 0);
    EXPECT_EQ(save.m_nGold, 0);
    EXPECT_EQ(save.m_nStageIndex, 0);
    EXPECT_TRUE(save.m_listSkillPlayerIndex.empty());
    auto& trials = data.SetStageSaveTrialsInfo(J(R"({"exist":true,"level":3,"trialsMainStageIdx":7})"));
    EXPECT_EQ(trials.m_nTiralsMainStageIndex, 7);
    EXPECT_EQ(trials.m_nLevel, 3);
}

TEST_F(StageTest, TrialsDecodeAndEdit) {
    data.SetTrialsMainStageInfo(J(R"({"arrGameTrialsMainStage":[
        {"trialsMainStageIdx":1,"zone":2,"state":1},{"trialsMainStageIdx":2},{"trialsMainStageIdx":1},
        {"trialsMainStageIdx":3}]})"));
    auto& map = data.m_TrialsMainStageInfoManager.m_dicTrialsMainStageInfo;
    // An index given twice ends the decode; the entries before it stay.
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, "json error : "), 1);
    EXPECT_EQ(data.m_TrialsMainStageInfoManager.GetTrialsMainStageInfo(2)->m_eState, CD::TrialsMainState::TMS_None);

    // An edit without its key changes nothing, whereas the full set at the end of this test
    // empties the map when its key is missing.
    data.UpdateTrialsMainStageInfo(J(R"({"other":{}})"));
    EXPECT_EQ(map.size(), 2u);
    data.UpdateTrialsMainStageInfo(J(R"({"gameTrialsMainStage":{"trialsMainStageIdx":1,"zone":5}})"));
    auto first = data.m_TrialsMainStageInfoManager.GetTrialsMainStageInfo(1);
    // Index 1 is already known, so its entry is decoded again rather than added. Index 9 below is
    // unknown and becomes a third entry.
    EXPECT_EQ(first->m_nZone, 5);
    EXPECT_EQ(first->m_eState, CD::TrialsMainState::TMS_None);  // reset on every decode
    data.UpdateTrialsMainStageInfo(J(R"({"gameTrialsMainStage":{"trialsMainStageIdx":9,"state":2}})"));
    EXPECT_EQ(map.size(), 3u);
    data.SetTrialsMainStageInfo(J(R"({})"));
    EXPECT_EQ(map.size(), 0u);
}

// ---- league, challenges and ranks ----

TEST_F(GameDataRecordsTest, ChallengesLeagueAndResult) {
    data.SetChallengeInfo(J(R"({"arrChallengeInfo":[{"challengeId":4,"challengeGameType":1,"state":2,
        "startAt":"2026-01-01T00:00:00Z","prefabRes":"P"}]})"));
    ASSERT_EQ(data.m_ChallengeInfoManager.m_listEventInfo.size(), 1u);
    const auto& event = *data.m_ChallengeInfoManager.m_listEventInfo[0];
    EXPECT_EQ(event.m_eChallengeProcessState, CD::ChallengeProcessState::CPS_Done);
    EXPECT_EQ(event.m_strPrefab, "P");
    // A reply without the array empties the list. The notice list behaves the other way and keeps
    // its entries.
    data.SetChallengeInfo(J(R"({})"));
    EXPECT_TRUE(data.m_ChallengeInfoManager.m_listEventInfo.empty());

    Add<qlData::rtDataStageChampionLeague>(TABLE::ModeStageChampionLeague, 70);
    data.SetChampionLeagueInfo(J(R"({"gameChampionLeague":{"stageIdx":70}})"));
    ASSERT_TRUE(data.m_infoChampionLeague.m_dataStageChampionLeague);
    // The row is looked up while decoding. No row 71 exists, so the pointer is cleared instead of
    // staying on row 70.
    data.SetChampionLeagueInfo(J(R"({"gameChampionLeague":{"stageIdx":71}})"));
    EXPECT_FALSE(data.m_infoChampionLeague.m_dataStageChampionLeague);

    GDChampionLeagueResultInfo result;
    result.Decode(J(R"({"monsterBossDamagePoint":10,"monsterKillPointNormal":5,"monsterKillPointElite":2})"));
    // The reply carries no total. It is summed from the parts during the decode: 10 + 5 + 2.
    EXPECT_EQ(result.m_ulTotalPoint, 17u);
}

TEST_F(GameDataRecordsTest, LeagueAttendanceRewardable) {
    auto row = [](int count) {
        auto r = std::make_shared<qlData::rtDataChampionLeagueAttendReward>();
        r->m_nPlayCount = count;
        return r;
    };
    // This list is static, so the records find the reward rows without being handed them. The rows
    // lie at 3 and 5 plays.
    QLDataManager::m_listChampionLeagueAttendReward = {row(3), row(5)};
    struct Case {
        int play, rewarded;
        bool noti, expected;
    };
    // At 5 plays with 3 rewarded, the row at 5 is reached and still open. At 4 plays it is not
    // reached, and the row at 3 is already claimed. The last pair shows that the notice flag alone
    // is enough, even with 2 plays and no row reached.
    for (const Case& c : std::vector<Case>{{5, 3, false, true},
                                           {5, 5, false, false},
                                           {4, 3, false, false},
                                           {2, 0, false, false},
                                           {2, 0, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.play << "/" << c.rewarded);
        data.UpdateBaseInfo(J("{\"userChampionLeague\":{\"playCount\":" + std::to_string(c.play) +
                              ",\"rewardedPlayCount\":" + std::to_string(c.rewarded) +
                              ",\"notiLeagueReward\":" + (c.noti ? "true" : "false") + "}}"));
        EXPECT_EQ(data.m_infoUserChampionLeagueInfo.IsRewardable(), c.expected);
    }
}

TEST_F(GameDataRecordsTest, RankListsProfilesAndEdits) {
    // Row 600 is added first because a profile index of 0 falls back to the first character row,
    // which the second rank entry relies on.
    Add<qlData::rtDataItemCharacter>(TABLE::ItemCharacter, 600, [](auto& r) { r.m_strIconName = "first"; });
    Add<qlData::rtDataItemCharacter>(TABLE::ItemCharacter, 601, [](auto& r) { r.m_strIconName = "second"; });
    data.SetRankChampionLeagueInfo(J(R"({
        "rankList":[{"loginId":"a","rank":1,"score":99,"profileItemIdx":601},{"rank":2,"profileItemIdx":0},
                    {"loginId":"c","nickname":"C","profileItemIdx":777,"score":5}],
        "rankHOFList":[{"loginId":"","profileItemIdx":601,"rank_1":3},{"profileItemIdx":5,"rank_1":4}],
        "myRank":{"loginId":"me","rank":2}})"));
    auto& rank = data.m_RankChampionLeagueInfoManager;
    ASSERT_EQ(rank.m_listRankInfo.size(), 3u);
    EXPECT_EQ(rank.m_listRankInfo[0]->m_strProfile, "second");
    EXPECT_EQ(rank.m_listRankInfo[1]->m_strProfile, "first");
    // A missing character row ends that entry: keys before it stay, those after are not read.
    EXPECT_EQ(rank.m_listRankInfo[2]->m_strNickname, "C");
    EXPECT_EQ(rank.m_listRankInfo[2]->m_ulScore, 5u);
    EXPECT_EQ(rank.m_listRankInfo[2]->m_strProfile, "");
    EXPECT_EQ(rank.m_listRankHOFInfo[0]->m_nRank_1, 3);
    EXPECT_EQ(rank.m_listRankHOFInfo[1]->m_nRank_1, 0);  // after the missing row: not read
    EXPECT_EQ(rank.m_myRankInfo.m_strLoginId, "me");

    // The champion edit re-decodes the first entry without login id and the own entry, never the hall of fame.
    data.UpdateRankChampionLeagueInfo(J(R"({"rankChampion":{"loginId":"me","nickname":"New","profileItemIdx":601}})"));
    // This entry came without a login id, which is how the edit finds it. The edit also fills in
    // the id, so no entry with an empty id is left for the last edit of this test.
    EXPECT_EQ(rank.m_listRankInfo[1]->m_strNickname, "New");
    EXPECT_EQ(rank.m_myRankInfo.m_strNickname, "New");
    EXPECT_EQ(rank.m_listRankHOFInfo[0]->m_strNickname, "");
    data.UpdateRankChampionLeagueInfo(
        J(R"({"rankChampionHOF":{"loginId":"h","nickname":"Hof","profileItemIdx":600}})"));
    EXPECT_EQ(rank.m_listRankHOFInfo[0]->m_strNickname, "Hof");
    // Without an entry of empty login id, neither changes.
    data.UpdateRankChampionLeagueInfo(J(R"({"rankChampion":{"loginId":"x","nickname":"Z","profileItemIdx":600}})"));
    EXPECT_EQ(rank.m_myRankInfo.m_strNickname, "New");
}

// ---- shop, bonuses, patrol ----

TEST_F(GameDataRecordsTest, ShopDailySlotsAndStagePackages) {
    // The stage packages mix text and numbers, and both are read as numbers.
    data.UpdateBaseInfo(J(R"({"userShop":{"purchaseCount":2,"stagePackage":["3",4],"dailyShop":[
        {"dailyItemIdx":1},{"dailyItemIdx":2},{"dailyItemIdx":3},{"dailyItemIdx":4},{"dailyItemIdx":5},
        {"dailyItemIdx":6},{"dailyItemIdx":7}],"rubyDouble":5,"energyFreeIdx":8}})"));
    const auto& shop = data.m_infoUserShop;
    EXPECT_EQ(shop.DailyShopItemList()[4].m_nDailyItemIndex, 5);
    EXPECT_EQ(shop.StagePackageList(), (std::vector<int32_t>{3, 4}));
    data.UpdateBaseInfo(J(R"({"userShop":{"dailyShop":[{"dailyItemIdx":11,"dailyBuy":true},{"dailyItemIdx":12},
        {"dailyItemIdx":13}]}})"));
    EXPECT_EQ(shop.DailyShopItemList()[0].m_nDailyItemIndex, 11);
    EXPECT_TRUE(shop.DailyShopItemList()[0].m_bDailyBuy);
    // Daily items are written slot by slot. Three were sent, so the fourth slot still holds item 4
    // from the first reply.
    EXPECT_EQ(shop.DailyShopItemList()[3].m_nDailyItemIndex, 4);
    EXPECT_EQ(shop.StagePackageList().size(), 2u);  // kept without the key
    // An array that is present but empty clears the packages, unlike a missing key.
    data.UpdateBaseInfo(J(R"({"userShop":{"stagePackage":[]}})"));
    EXPECT_TRUE(shop.StagePackageList().empty());
    EXPECT_EQ(shop.RubyDoubleBit(), 5);
    EXPECT_EQ(shop.EnergyFreeIndex(), 8);
    EXPECT_EQ(shop.PurchaseCount(), 2);
}

TEST_F(GameDataRecordsTest, PatrolUpdateTimeAtTenMinutes) {
    data.SetPatrolInfo(J(R"({"userPatrol":{"normalBaseRewardStartAt":"2026-01-01T10:00:00Z",
                             "normalEndAt":"2026-01-01T18:00:00Z","quickAdsCount":2}})"));
    const auto& patrol = data.m_infoUserPatrol;
    // The limit is ten minutes after the base reward start and includes the exact moment: 10:09:59
    // is too early, 10:10:00 is due.
    EXPECT_FALSE(patrol.IsUpdateTime(Utc(2026, 1, 1, 10, 9, 59)));
    EXPECT_TRUE(patrol.IsUpdateTime(Utc(2026, 1, 1, 10, 10, 0)));
    data.SetPatrolInfo(J(R"({"userPatrol":{"normalEndAt":"2026-01-01T10:00:00Z"}})"));
    // The end now lies at 10:00, so no update is due at 12:00 although two hours have gone by.
    EXPECT_FALSE(patrol.IsUpdateTime(Utc(2026, 1, 1, 12, 0, 0)));

    data.SetPatrolNormalInfo(J(R"({"arrRewardItem":[{"idx":1,"count":2},{"idx":3,"count":4}]})"));
    data.SetPatrolQuickInfo(J(R"({"arrRewardItem":[{"idx":9,"count":1}]})"));
    // Without the reward array the normal list keeps its two items, while the userPatrol part of
    // the same reply is still merged.
    data.SetPatrolNormalInfo(J(R"({"userPatrol":{"quickAdsCount":3}})"));
    EXPECT_EQ(data.m_PatrolNormalInfoManager.m_listPatrolItemInfo.size(), 2u);
    EXPECT_EQ(data.m_PatrolQuickInfoManager.m_listPatrolItemInfo[0].m_nIndex, 9);
    EXPECT_EQ(patrol.m_nAdsCount, 3);
    // The tutorial holder is null until its first reply arrives, so code that reads it has to test
    // it first.
    EXPECT_FALSE(data.m_TutorialPatrolInfoManager);
    data.SetTutorialPatrolInfo(J(R"({"arrRewardItem":[{"idx":5,"count":6}]})"));
    ASSERT_TRUE(data.m_TutorialPatrolInfoManager);
    EXPECT_EQ(data.m_TutorialPatrolInfoManager->m_listPatrolItemInfo[0].m_nCount, 6);
}

TEST_F(GameDataRecordsTest, DailyAndWelcomeBonus) {
    data.UpdateBaseInfo(J(R"({"userDailyBonus":{"dailyBonusDayCount":3,"boolAccumReward":true}})"));
    data.UpdateBaseInfo(J(R"({"userDailyBonus":{"dailyBonusDayCount":4}})"));
    auto& daily = data.m_infoUserDailyBonus;
    // The second reply brings day 4, but the shown day stays 3 and the change stays pending until
    // the reset below takes the new value over.
    EXPECT_EQ(daily.DailyBonusDayCount.GetValue(), 3);
    EXPECT_TRUE(daily.DailyBonusDayCount.IsChange());
    daily.ResetDailyBonusDayCount();
    EXPECT_EQ(daily.DailyBonusDayCount.GetValue(), 4);
    EXPECT_TRUE(daily.IsRemainReward());

    // The rows must exist before the decode, because whether every day is claimed is judged
    // against the days in the table.
    for (int day = 1; day <= 3; ++day) {
        Add<qlData::rtDataWelcomeBonus>(TABLE::WelcomeBonus, day, [day](auto& r) { r.m_nRewardDay = day; });
    }
    auto& welcome = data.m_infoUserWelcomeBonus;
    // The state has one bit for each day, taken by day number. The value 2 is bit 1, so day 1 is
    // claimed and day 2, which rewardDay has reached, is still open.
    welcome.Decode(J(R"({"UserWelcomeBounusDTO":{"state":2,"rewardDay":2,"endAt":"2026-02-01T00:00:00Z"}})"));
    EXPECT_TRUE(welcome.IsRewarded(1));
    EXPECT_TRUE(welcome.m_bRemainReward);  // day 2 reached, not claimed
    EXPECT_FALSE(welcome.m_bAllRewarded);
    EXPECT_FALSE(welcome.IsEndWelcomeBonuse(Utc(2026, 1, 15, 0, 0, 0)));
    // The end time itself already counts as ended.
    EXPECT_TRUE(welcome.IsEndWelcomeBonuse(Utc(2026, 2, 1, 0, 0, 0)));
    // Every table day claimed: ended before the end time.
    welcome.Decode(J(R"({"UserWelcomeBounusDTO":{"state":14}})"));
    // 14 is 2 + 4 + 8, which sets bits 1, 2 and 3 for the three days in the table.
    EXPECT_TRUE(welcome.m_bAllRewarded);
    EXPECT_FALSE(welcome.m_bRemainReward);
    EXPECT_TRUE(welcome.IsEndWelcomeBonuse(Utc(2026, 1, 2, 0, 0, 0)));
}

// ---- offers, memberships, growth fund ----

TEST_F(GameDataRecordsTest, MembershipSumsAndOffers) {
    // Each membership row carries two abilities of its own, so a sum has to look at both pairs of
    // every row.
    auto membership = [](int index, CD::MembershipAbilityType a, int va, CD::MembershipAbilityType b, int vb) {
        auto r = std::make_shared<qlData::rtDataMembership>();
        r->Index = index;
        r->m_eAbilityType_1 = a;
        r->m_nAbilityValue_1 = va;
        r->m_eAbilityType_2 = b;
        r->m_nAbilityValue_2 = vb;
        return r;
    };
    using MAT = CD::MembershipAbilityType;
    QLDataManager::m_listMembership = {membership(1, MAT::MAT_MaxEnergy, 5, MAT::MAT_AdFree, 1),
                                       membership(2, MAT::MAT_MaxEnergy, 5, MAT::MAT_PatrolGoldAndExp, 20000)};
    data.SetBMInfo(
        J(R"({"arrMembership":[{"indexMembership":1,"membershipType":1,"rewardNextAt":"2026-01-01T00:00:00Z"},
                                          {"indexMembership":2,"rewardNextAt":"2026-05-01T00:00:00Z"},
                                          {"indexMembership":3}]})"));
    auto& bm = data.m_BMInfoManager;
    // Memberships 1 and 2 give 5 each. Membership 3 is in the reply but has no row in the list, so
    // it adds nothing.
    EXPECT_EQ(bm.GetMembershipAbility(MAT::MAT_MaxEnergy), 10);
    EXPECT_EQ(bm.GetMembershipAbility(MAT::MAT_AdFree), 1);
    EXPECT_EQ(bm.GetMembershipAbility(MAT::MAT_QuitPatrolCount), 0);
    EXPECT_EQ(bm.GetMembershipInfo(2)->m_eMembershipType, CD::MembershipType{});
    EXPECT_TRUE(bm.IsMembershipRewardable(Utc(2026, 1, 1, 0, 0, 0)));
    // April 30 is a day before the next reward time of membership 2, so nothing can be claimed
    // from it yet.
    EXPECT_FALSE(bm.GetMembershipInfo(2)->IsRewardable(Utc(2026, 4, 30, 0, 0, 0)));
    // Without the arrMembership key the entries stay, and so do the ability sums built from them.
    data.SetBMInfo(J(R"({"other":1})"));
    EXPECT_EQ(bm.m_listMembershipInfo.size(), 3u);
    EXPECT_EQ(bm.GetMembershipAbility(MAT::MAT_MaxEnergy), 10);

    // Both fields are sets of bits, one for each offer. The 8 opens the premium pack, and the 2
    // marks the first purchase as used but not the starter pack.
    data.UpdateBaseInfo(J(R"({"userBM":{"bmOpen":8,"bmUse":2}})"));
    EXPECT_TRUE(data.m_infoUserBM.IsBMOpen(CD::BMType::BMT_PremiumPack));
    EXPECT_TRUE(data.m_infoUserBM.IsBMUse(CD::BMType::BMT_FirstPurchase));
    EXPECT_FALSE(data.m_infoUserBM.IsBMUse(CD::BMType::BMT_StarterPack));
}

TEST_F(GameDataRecordsTest, GrowthFundTracks) {
    data.UpdateInfo(J(R"({"userGrowthFundReward":{"grade":4096,"indexRewardFree_1":1,"indexRewardFree_2":2,
        "indexRewardFree_3":3,"indexRewardPremium_1":4,"indexRewardPremium_2":4,"indexRewardPremium_3":6,
        "indexRewardSpecial_1":7,"indexRewardSpecial_2":8,"indexRewardSpecial_3":9}})"));
    using G = CD::GrowthFundGradeType;
    // Every track keeps its own last claimed index, and each has its own key in the reply.
    const std::vector<std::pair<G, int>> lastClaimed = {
        {G::GFGT_Free1, 1},    {G::GFGT_Free2, 2},    {G::GFGT_Free3, 3},
        {G::GFGT_Premium1, 4}, {G::GFGT_Premium2, 4}, {G::GFGT_Premium3, 6},
        {G::GFGT_Special1, 7}, {G::GFGT_Special2, 8}, {G::GFGT_Special3, 9}};
    const auto& fund = data.m_infoUserGrowthFund;
    for (auto [track, last] : lastClaimed) {
        SCOPED_TRACE(static_cast<int>(track));
        // A step counts as rewarded up to and including the last claimed index. For the third
        // premium track that is 6, so 6 is rewarded and 7 is not.
        EXPECT_TRUE(fund.IsRewarded(track, last));
        EXPECT_FALSE(fund.IsRewarded(track, last + 1));
    }
    // GFGT_None and the value 4 are not among the tracks above. They answer false even for index
    // 0, which a plain comparison with a last index of 0 would let through.
    EXPECT_FALSE(fund.IsRewarded(G::GFGT_None, 0));
    EXPECT_FALSE(fund.IsRewarded(static_cast<G>(4), 0));
    // The grade is a set of bits as well. 4096 is a single bit, so only one of the two tracks
    // tested here is bought.
    EXPECT_TRUE(fund.IsPurchase(G::GFGT_Premium2));
    EXPECT_FALSE(fund.IsPurchase(G::GFGT_Premium1));
}

// ---- user, notices, changers ----

TEST_F(GameDataRecordsTest, UserBitsAndChangers) {
    // unlockContents 1048576 is bit 20 and rateUs 1024 is bit 10. As a 32-bit number, tutorial
    // -2147483646 is 0x80000002, so bits 31 and 1 are set.
    data.UpdateBaseInfo(J(R"({"user":{"unlockContents":1048576,"tutorial":-2147483646,"rateUs":1024,"level":5}})"));
    const auto& my = data.m_infoMy;
    EXPECT_TRUE(my.IsUnlockContents(CD::UnlockContentsType::UCT_ProfileUnlock4));
    EXPECT_FALSE(my.IsUnlockContents(CD::UnlockContentsType::UCT_ProfileUnlock3));
    EXPECT_TRUE(my.IsTutorialComplete(CD::TutorialType::TT_Start));
    EXPECT_TRUE(my.IsRateUs(CD::RateUsOpenType::RUOT_Done));
    // Bit 31 is set in "tutorial" but always tests false.
    EXPECT_FALSE(IsServerBitSet(static_cast<int32_t>(0x80000000u), 31));
    // 0x100 AND 0xFF is 0, so this tests bit 0, which is set in 1.
    EXPECT_TRUE(IsServerBitSet(1, 0x100));  // the bit number is taken AND 0xFF

    data.UpdateBaseInfo(J(R"({"user":{"level":7}})"));
    // A copy, because the record is reached through a const reference and OnChange alters the
    // object. The level inside data keeps its pending change.
    auto level = my.m_Level;
    EXPECT_EQ(level.GetValue(), 5);
    EXPECT_TRUE(level.IsChange());
    level.OnChange();
    EXPECT_EQ(level.GetValue(), 7);

    Changer<int> c;
    c.SetInfo(1);
    c.SetOrgValue(4);
    EXPECT_EQ(c.GetValue(), 1);
    // A ChangerInt that never had SetInfo shows 0, so a first SetOrgValue with another number
    // counts as a change.
    ChangerInt plain;
    plain.SetOrgValue(3);
    EXPECT_EQ(plain.GetValue(), 0);
    EXPECT_TRUE(plain.IsChange());
}

TEST_F(GameDataRecordsTest, NoticesKeepTheListWithoutTheKey) {
    data.SetNoticeInfo(J(R"({"arrNotice":[{"type":2,"noticeId":4,"title":"T","imageTitle":"img"},{"noticeId":5}]})"));
    auto& notices = data.m_NoticeInfoManager;
    ASSERT_EQ(notices.GetNoticeInfoList().size(), 2u);
    EXPECT_EQ(notices.GetNoticeInfoList()[0]->m_eNoticeType, CD::NoticeType::NT_Maintain);
    EXPECT_EQ(notices.GetNoticeInfoList()[1]->m_eNoticeType, CD::NoticeType{});
    EXPECT_TRUE(notices.IsShowNotice());
    // The pop-up flag is read even when the reply has no notices. The first reply left the flag
    // out, and notices were shown.
    data.SetNoticeInfo(J(R"({"userPopUp":false})"));
    EXPECT_FALSE(notices.IsShowNotice());
    EXPECT_EQ(notices.GetNoticeInfoList().size(), 2u);
}

// ---- missions ----

TEST_F(GameDataRecordsTest, MissionMergeAndFullDecode) {
    // An edit carries only an index, so the table tells which kind of mission to create. Index 20
    // is found here and becomes a weekly one, while 999 has no row and is dropped.
    Add<qlData::rtDataMissionWeekly>(TABLE::MissionWeekly, 20,
                                     [](auto& r) { r.m_eMissionType = CD::MissionType::MT_Weekly; });
    auto& missions = data.m_UserMissionInfoManager;
    // A null reply returns null rather than an empty list, so a caller must test the pointer
    // before using it.
    EXPECT_EQ(data.UpdateMissionInfo(nullptr), nullptr);
    const auto* created = data.UpdateMissionInfo(J(R"({
        "userMissionInfo":{"dailyState":3,"weeklyPoint":40},
        "arrMissionDaily":[{"idx":1,"count":2,"state":0},{"count":9},{"idx":1,"count":5,"state":1}],
        "arrEditMission":[{"idx":1,"count":6},{"idx":20,"count":1,"state":1},{"idx":999,"count":1}]})"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->size(), 2u);  // daily 1 and weekly 20
    // The entry without an index is skipped, and the second entry for index 1 edits the first. The
    // count goes from 2 to 5, and the edit list then sets it to 6.
    ASSERT_EQ(missions.m_listDailyMission.size(), 1u);
    EXPECT_EQ(missions.m_listDailyMission[0]->m_nCount, 6);
    // An edit without "state" sets the waiting state.
    EXPECT_EQ(missions.m_listDailyMission[0]->m_eStateType, CD::MissionStateType::MST_Wait);
    EXPECT_TRUE(std::dynamic_pointer_cast<GDWeeklyMissionInfo>(missions.GetMissionInfo(20)));
    EXPECT_EQ(missions.m_infoUserMissionInfo.m_infoUserDailyMission.m_nRewardState, 3);
    EXPECT_EQ(missions.m_infoUserMissionInfo.m_infoUserWeeklyMission.m_AccruPoint.GetOrgValue(), 40);

    data.UpdateMissionInfo(J(R"({"userMissionInfo":{"dailyState":1}})"));
    // The user part is decoded whole. A reply without weeklyPoint puts the 40 back to 0, unlike
    // the records that keep missing keys.
    EXPECT_EQ(missions.m_infoUserMissionInfo.m_infoUserWeeklyMission.m_AccruPoint.GetOrgValue(), 0);
    // The pointer leads to a list that each call reuses, so the two created missions have to be
    // read before the next update.
    EXPECT_TRUE(created->empty());

    data.SetMissionInfo(J(R"({"arrMissionDaily":[{"idx":7},{"idx":7}]})"));
    // The full decode replaces the daily list and does not merge by index, so index 7 sent twice
    // gives two entries. The weekly list had no key in this reply and keeps its mission.
    EXPECT_EQ(missions.m_listDailyMission.size(), 2u);
    EXPECT_EQ(missions.m_listWeeklyMission.size(), 1u);
}

TEST_F(GameDataRecordsTest, MissionPointChestsReachedAndUnopened) {
    for (const auto& [idx, points, num] : std::vector<std::tuple<int, int, int>>{{1, 20, 1}, {2, 40, 2}, {3, 60, 3}}) {
        // Plain copies, because a lambda cannot capture a structured binding before C++20.
        const int p = points, n = num;
        Add<qlData::rtDataMissionDailyPointReward>(TABLE::MissionDailyPointReward, idx, [p, n](auto& r) {
            r.m_nMissionPoint = p;
            r.m_nPointNum = n;
        });
    }
    data.UpdateMissionInfo(J(R"({"userMissionInfo":{"dailyPoint":40,"dailyState":2}})"));
    const auto& daily = data.m_UserMissionInfoManager.m_infoUserMissionInfo.m_infoUserDailyMission;
    // 40 points reach the chests at 20 and 40. State 2 is bit 1, so chest 1 is already opened and
    // one chest is left.
    EXPECT_EQ(daily.GetCompleteCount(), 1);
    EXPECT_FALSE(daily.IsRewarded(31));
}

// ---- the device file ----

class ClientFileTest : public qldatatest::QLDataFixture {
protected:
    void SetUp() override {
        QLDataFixture::SetUp();
        // The old engine is destroyed first. Assigning the new one directly would build it while
        // the old one was still alive.
        m_engine.reset();
        eng::test::TestEngineOptions o;
        o.settings.Set("/security/fileKey", "device-file-test-key");
        m_engine = std::make_unique<eng::test::TestEngine>(std::move(o));
        // The folder is named after the running test, so tests in this fixture do not share a
        // file. Whatever an aborted run left there is deleted before use.
        folder = std::filesystem::temp_directory_path() /
                 ("tamrel_mb_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = folder / GameData::kClientInfoFileName;
    }
    void TearDown() override {
        // The hook is set through a free function and outlives the test object. Clearing it here
        // keeps a test that ended early from stopping the writes of later ones.
        eng::SetAtomicWriteHook({});
        std::filesystem::remove_all(folder);
        QLDataFixture::TearDown();
    }
    // Loads through a new GameData, so the answer comes from the disk and not from memory. A false
    // result may mean a stored false or the default, and loading writes the file anew when it is
    // missing or does not read.
    bool ReadBack() {
        GameData d;
        d.SetClientInfoPath(path);
        d.LoadClientInfo();
        return d.m_infoClient.m_bNotificationPermission;
    }

    std::filesystem::path folder, path;
};

TEST_F(ClientFileTest, RoundTripAndMissingFileWrittenWithDefaults) {
    GameData d;
    d.SetClientInfoPath(path);
    // Loading also creates the file: a missing one is written at once with the defaults.
    d.LoadClientInfo();
    ASSERT_TRUE(std::filesystem::exists(path));
    // A first run's missing file is an info line, not a warning.
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, ""), 0);
    EXPECT_EQ(Log().Count(eng::LogLevel::Info, "[GameData] no local record at "), 1);
    EXPECT_FALSE(ReadBack());
    d.m_infoClient.m_bNotificationPermission = true;
    ASSERT_TRUE(d.SaveClientInfo());
    EXPECT_TRUE(ReadBack());
    // Enciphered on disk, not clear JSON.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key name would show up in clear JSON, so its absence tells that the content was
    // enciphered.
    EXPECT_EQ(bytes.find("notificationPermission"), std::string::npos);
}

TEST_F(ClientFileTest, UnreadableFileIsRewrittenWithDefaults) {
    { std::ofstream(path, std::ios::binary) << "not a ciphertext"; }
    // The stream above is a temporary that closes at the end of its statement, so the bytes are on
    // disk before this load.
    EXPECT_FALSE(ReadBack());
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, "does not read"), 1);
    EXPECT_FALSE(ReadBack());
    EXPECT_EQ(Log().Count(eng::LogLevel::Warning, "does not read"), 1);  // the rewrite reads
}

TEST_F(ClientFileTest, WriteStoppedBeforeTheRenameLeavesTheOldFile) {
    GameData d;
    d.SetClientInfoPath(path);
    d.m_infoClient.m_bNotificationPermission = true;
    ASSERT_TRUE(d.SaveClientInfo());
    // A hook that returns false ends the write before the rename. The new content then never takes
    // the place of the old file, and the save reports failure.
    eng::SetAtomicWriteHook([](const std::filesystem::path&) { return false; });
    d.m_infoClient.m_bNotificationPermission = false;
    EXPECT_FALSE(d.SaveClientInfo());
    EXPECT_GE(Log().Count(eng::LogLevel::Error, "device record could not be written"), 1);
    eng::SetAtomicWriteHook({});
    // The true from the first save is still on disk, although the object in memory already holds
    // false.
    EXPECT_TRUE(ReadBack());
}

TEST_F(ClientFileTest, DefaultPathIsThePersistentFolderSetting) {
    // The setting is in place before the GameData is made, so its default path can pick it up
    // without a call to SetClientInfoPath.
    m_engine->engine().settings().Set("/folders/persistentData", folder.string());
    GameData d;
    EXPECT_EQ(d.GetClientInfoPath(), folder / "mb.bytes");
}

}  // namespace
