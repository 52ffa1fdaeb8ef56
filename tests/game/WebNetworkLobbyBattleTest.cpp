// Bodies of the lobby-content and battle requests, the merge's own copy of
// its ids, which types queue while busy, and the data index's shop request.

#include <gtest/gtest.h>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Network/ND_Battle.h"
#include "Script/Network/ND_Lobby.h"
#include "Script/Network/WebNetworkDataServices.h"
#include "tests/game/WebNetworkTestSupport.h"

using nettest::BodyCase;
using nettest::ClientFixture;
using nettest::LBody;
using nettest::StartWaiting;
using nettest::TestSkill;
namespace CD = tamrelData::CommDefine;

namespace {

// The value is above the largest signed 64-bit number, 9223372036854775807, so treating it as
// signed would print a negative id. It also has no exact double: a trip through one would give
// 9223372036854775808 and lose the 5.
constexpr uint64_t kHighItemId = 9223372036854775813ull;  // 2^63 + 5

// Each row pairs a sender with its path and the full text of its body. Plain and waiting forms of
// one request have their own rows with the same path and the same kind of body, so a change to one
// form alone shows up. Requests without own members pass "" to LBody and must send nothing beyond
// the common part.
TEST(WebNetworkLobbyBattleTest, EveryLobbyRecordWritesItsExactBody) {
    using W = WebNetworkGame;
    // Member names are compared letter by letter, so unusual spellings such as
    // "upgradeSpecialtIndex" are part of what is sent and must stay as they are. Enumerators
    // travel as numbers: the seven-day mission type is 4 and the energy reward 1. The purchase row
    // passes only the index 301 and the count 3; the market type 1 between them is supplied by the
    // client.
    nettest::ExpectBodies(
        {
            {"stage prize", [](W& c) { return c.sendGameStagePrizeReward(12); }, "stage_prize/reward",
             LBody(R"("stagePrizeIndex":12)")},
            {"shop info", [](W& c) { return c.sendShopInfo(1); }, "shop/getInfo", LBody(R"("shopMarketType":1)")},
            {"shop simple", [](W& c) { return c.sendShopSimpleInfo(1); }, "shop/getInfo/simple",
             LBody(R"("shopMarketType":1)")},
            {"shop simple waiting", StartWaiting([](W& c) { return c.coSendShopSimpleInfo(2, nullptr); }),
             "shop/getInfo/simple", LBody(R"("shopMarketType":2)")},
            {"shop buy", StartWaiting([](W& c) { return c.coSendShopBuyItem(301, 3, nullptr); }), "shop/buy",
             LBody(R"("shopIndex":301,"shopMarketType":1,"buyCount":3)")},
            {"equip", [](W& c) { return c.sendEquipItemEquip(kHighItemId); }, "inventory/equip",
             LBody(R"("itemId":9223372036854775813)")},
            {"unequip", [](W& c) { return c.sendEquipItemUnequip(21); }, "inventory/unequip", LBody(R"("itemId":21)")},
            {"level up", [](W& c) { return c.sendEquipItemLevelUp(22); }, "equip/levelUp", LBody(R"("itemId":22)")},
            {"level up all", [](W& c) { return c.sendEquipItemLevelUpAll(23); }, "equip/levelUpAll",
             LBody(R"("itemId":23)")},
            {"level down", [](W& c) { return c.sendEquipItemLevelDown(24); }, "equip/levelDown",
             LBody(R"("itemId":24)")},
            {"downgrade", [](W& c) { return c.sendEquipItemDowngrade(25); }, "equip/downGrade",
             LBody(R"("itemId":25)")},
            {"merge",
             [](W& c) {
                 // The large id is used both as the main item and inside the list, because a
                 // single value and a list element may be written by different code. Both must
                 // come out unsigned, and the list must keep its order.
                 return c.sendEquipMerge(kHighItemId, {11, kHighItemId}, 40001, 2);
             },
             "equip/merge",
             LBody(R"("mainItemId":9223372036854775813,"arrSubEquipId":[11,9223372036854775813],)"
                   R"("subMaterialIndex":40001,"subMaterialCount":2)"),
             true},
            {"merge without sub-items", [](W& c) { return c.sendEquipMerge(7, {}, 0, 0); }, "equip/merge",
             LBody(R"("mainItemId":7,"arrSubEquipId":[],"subMaterialIndex":0,"subMaterialCount":0)"), true},
            {"merge all", [](W& c) { return c.sendEquipMergeAll(); }, "equip/merge_all", LBody(""), true},
            {"upgrade normal", [](W& c) { return c.sendBuyUpgradeNormal(3); }, "upgrade/normal",
             LBody(R"("upgradeNormalIndex":3)")},
            {"upgrade special", [](W& c) { return c.sendBuyUpgradeSpecial(4); }, "upgrade/special",
             LBody(R"("upgradeSpecialtIndex":4)")},
            {"daily bonus", [](W& c) { return c.sendGetDailyBonusInfo(); }, "daily_bonus/getInfo", LBody("")},
            {"daily bonus waiting", StartWaiting([](W& c) { return c.coSendGetDailyBonusInfo(nullptr); }),
             "daily_bonus/getInfo", LBody("")},
            {"daily day", [](W& c) { return c.sendGetDailyBonusDayReward(); }, "daily_bonus/earn_normal", LBody("")},
            {"daily accum", [](W& c) { return c.sendGetDailyBonusAccumReward(); }, "daily_bonus/earn_accum", LBody("")},
            {"welcome", [](W& c) { return c.sendGetWelcomeBonusInfo(); }, "welcome_bonus/getInfo", LBody("")},
            {"welcome waiting", StartWaiting([](W& c) { return c.coSendUserWelcomeBonusInfo(nullptr); }),
             "welcome_bonus/getInfo", LBody("")},
            {"welcome reward", [](W& c) { return c.sendGetWelcomeBonusReward(5); }, "welcome_bonus/reward",
             LBody(R"("pickRewardDay":5)")},
            {"patrol", [](W& c) { return c.sendGetPatrolInfo(); }, "patrol/get_normal_info", LBody("")},
            {"patrol waiting", StartWaiting([](W& c) { return c.coSendGetPatrolInfo(nullptr); }),
             "patrol/get_normal_info", LBody("")},
            {"patrol quick", [](W& c) { return c.sendGetPatrolQuickInfo(); }, "patrol/get_quick_info", LBody("")},
            {"patrol quick waiting", StartWaiting([](W& c) { return c.coSendGetPatrolQuickInfo(nullptr); }),
             "patrol/get_quick_info", LBody("")},
            {"patrol reward", [](W& c) { return c.sendGetPatrolReward(); }, "patrol/reward_normal", LBody("")},
            {"patrol quick reward",
             [](W& c) { return c.sendGetPatrolQuickReward(CD::PatrolQuickRewardType::PQRT_Energy); },
             "patrol/reward_quick", LBody(R"("rewardType":1)")},
            {"challenge", [](W& c) { return c.sendChallengeInfo(); }, "challenge/info/get", LBody("")},
            {"challenge waiting", StartWaiting([](W& c) { return c.coSendChallengeInfo(nullptr); }),
             "challenge/info/get", LBody("")},
            {"challenge user", [](W& c) { return c.sendChallengeUserInfo(); }, "challenge/user_info/get", LBody("")},
            {"challenge user waiting", StartWaiting([](W& c) { return c.coSendChallengeUserInfo(nullptr); }),
             "challenge/user_info/get", LBody("")},
            {"league attend", [](W& c) { return c.sendChallengeChampionLeagueAttendRewardInfo(); },
             "challenge/champion_league/attend_reward", LBody("")},
            {"rank", [](W& c) { return c.sendGetRankChampionLeague(); }, "rank/champion_league/get", LBody("")},
            {"rank waiting", StartWaiting([](W& c) { return c.coSendGetRankChampionLeague(nullptr); }),
             "rank/champion_league/get", LBody("")},
            {"rank hall", [](W& c) { return c.sendGetRankChampionLeagueHOF(); }, "rank/champion_league_hof/get",
             LBody("")},
            {"rank hall waiting", StartWaiting([](W& c) { return c.coSendGetRankChampionLeagueHOF(nullptr); }),
             "rank/champion_league_hof/get", LBody("")},
            {"rank reward", [](W& c) { return c.sendGetRankChampionLeagueReward(); }, "rank/champion_league/reward",
             LBody("")},
            {"missions", [](W& c) { return c.sendGetMissionInfo(); }, "mission/get_info", LBody("")},
            {"missions waiting", StartWaiting([](W& c) { return c.coSendGetMissionInfo(nullptr); }), "mission/get_info",
             LBody("")},
            {"mission init", [](W& c) { return c.sendMissionInit(); }, "mission/init", LBody("")},
            {"mission login", [](W& c) { return c.sendMissionLogin(); }, "mission/login", LBody("")},
            {"daily mission claim", [](W& c) { return c.sendMissionReward(CD::MissionType::MT_Daily, 0); },
             "mission/reward/point", LBody(R"("missionType":1,"rewardDay":0)")},
            {"seven-day claim", [](W& c) { return c.sendMissionReward(CD::MissionType::MT_SevenDayChallenge, 3); },
             "mission/reward/point", LBody(R"("missionType":4,"rewardDay":3)")},
            {"point claim", [](W& c) { return c.sendMissionPointReward(CD::MissionType::MT_Weekly, 21); },
             "mission/reward/accume", LBody(R"("missionType":2,"missionPointRewardIndex":21)")},
            {"achievement", [](W& c) { return c.sendMissionAchievementReward(); }, "mission/reward/achievement",
             LBody("")},
            {"trials", [](W& c) { return c.sendTrialsMainStageInfo(); }, "game/trials_main_stage/getInfo", LBody("")},
            {"trials waiting", StartWaiting([](W& c) { return c.coSendTrialsMainStageInfo(nullptr); }),
             "game/trials_main_stage/getInfo", LBody("")},
            {"trials reward", [](W& c) { return c.sendTrialsMainStageReward(2); }, "game/trials_main_stage/reward",
             LBody(R"("trialsMainStageIdx":2)")},
            {"membership", [](W& c) { return c.sendMembershipGet(); }, "bm/membership/get", LBody("")},
            {"membership waiting", StartWaiting([](W& c) { return c.coSendMembershipGet(nullptr); }),
             "bm/membership/get", LBody("")},
            {"membership reward", [](W& c) { return c.sendMembershipReward(2); }, "bm/membership/reward",
             LBody(R"("membershipIdx":2)")},
            {"first purchase", [](W& c) { return c.sendFirstPurchaseReward(); }, "bm/first_purchase/reward", LBody("")},
            {"starter pack", [](W& c) { return c.sendStartPackOpen(); }, "bm/starter_pack/open", LBody("")},
            {"starter pack waiting", StartWaiting([](W& c) { return c.coSendStartPackOpen(nullptr); }),
             "bm/starter_pack/open", LBody("")},
            {"premium pack", [](W& c) { return c.sendPremiumPackOpen(); }, "bm/premium_pack/open", LBody("")},
            {"premium pack waiting", StartWaiting([](W& c) { return c.coSendPremiumPackOpen(nullptr); }),
             "bm/premium_pack/open", LBody("")},
            {"growth fund", [](W& c) { return c.sendGetGrowthFundInfo(); }, "growthFund/get_info", LBody("")},
            {"growth fund waiting", StartWaiting([](W& c) { return c.coSendGetGrowthFundInfo(nullptr); }),
             "growthFund/get_info", LBody("")},
            {"growth fund reward", [](W& c) { return c.sendGetGrowthFundReward(9); }, "growthFund/reward",
             LBody(R"("indexReward":9)")},
        },
        true);
}

// Two player skills around an ultimate one, which the bodies leave out.
struct Skills {
    // Levels 3 and 7 differ from each other and from the ultimate's 1, so an upgrade count taken
    // from the wrong skill would be noticed.
    TestSkill first{5001, 3, CD::SkillCategory::SC_Player};
    TestSkill ultimate{6001, 1, CD::SkillCategory::SC_Ultimate};
    TestSkill second{5002, 7, CD::SkillCategory::SC_Player};
    // The ultimate stands between the two player skills, so that leaving it out must neither end
    // the list early nor leave a gap. The list holds pointers into this object, which therefore
    // has to outlive it.
    ActiveSkillList All() const { return ToActiveSkillList(std::vector<const TestSkill*>{&first, &ultimate, &second}); }
    // A list that is not empty but has nothing to send: the body must then show an empty array.
    ActiveSkillList OnlyUltimate() const { return ToActiveSkillList(std::vector<const TestSkill*>{&ultimate}); }
};
// The text expected for All(): the two player skills in their order, each with its level as
// "upgrade_count".
constexpr char kSkills[] =
    R"("arrActiveSkill":[{"skill_index":5001,"upgrade_count":3},{"skill_index":5002,"upgrade_count":7}])";
// Joins a record's own members to the skill array without adding a comma, so `own` has to end in
// one. That is why callers write status + "," before closing the call.
std::string S(const std::string& own) { return own + kSkills; }

// The battle senders take long runs of plain numbers whose order differs between methods. The
// arguments are mostly distinct values, so two that are swapped give a different body. The rows
// also show which members the client adds without being asked, above all the attack and hit point
// figures.
TEST(WebNetworkLobbyBattleTest, EveryBattleRecordWritesItsExactBody) {
    using W = WebNetworkGame;
    // Static storage lets the senders below use the object without capturing it, and keeps it
    // alive for every call.
    static const Skills skills;
    WebNetworkGame::BonusItemMap bonus;
    // The larger item index goes in first. The expected array lists 30002 before 30001, so the map
    // must be written in the order of insertion and not sorted by index.
    bonus.Add(30002, 5);
    bonus.Add(30001, 2);
    using GRT = CD::GameResultType;
    // The two figures come from the player status of the fixture. No sender receives them as
    // arguments, yet every record that contains this text must carry them.
    const std::string status = R"("atk":1234,"hp":5678)";
    nettest::ExpectBodies(
        {
            {"shuffle",
             [](W& c) {
                 // The two enumerators go out as their numbers, 2 for the use and 3 for the
                 // payment.
                 return c.sendGameShuffle(CD::ShuffleUseContent::SUC_BonusSkill, CD::IngamePayItemType::IPIT_Ruby);
             },
             "game/shuffle", LBody(R"("useContent":2,"pay":3)")},
            {"stage enter", [](W& c) { return c.sendGameStageEnter(4); }, "game/stage/enter",
             LBody(R"("stageNum":4,)" + status)},
            // Total experience 500 and experience 40: the clear sends the total as "inGameExp".
            {"zone clear",
             [](W& c) {
                 // After the level 7 come the experience 40 and the total 500, and the body sends
                 // them in the opposite order: "inGameExp" is 500 and "earnedInGameExp" is 40. The
                 // time 1234.567 must keep its three decimals. Gold 90, remaining hit points 300
                 // and the ultimate value 55 follow in call order.
                 return c.sendGameStageZoneClear(4, 2, CD::ZoneType::ZT_Boss, GRT::GRT_Clear, 1234.567, 7, 40, 500, 90,
                                                 300, 55, skills.All());
             },
             "game/stage/zone_clear",
             LBody(S(R"("stageNum":4,"zoneNum":2,"zoneType":1,"zoneResultType":1,"zoneSpt":1234.567,)"
                     R"("inGameLevel":7,"inGameExp":500,"earnedInGameExp":40,"gold":90,"remainHp":300,"ultimate":55,)" +
                     status + ","))},
            {"bonus 2x", [](W& c) { return c.sendGameStageBonus2X(); }, "game/stage/bonus_2x", LBody("")},
            {"rebirth",
             [](W& c) {
                 // The zone type is passed as the plain number 1 here, unlike the zone clear,
                 // which takes the enumerator. Only the single experience value 500 is sent, and
                 // the list with nothing but an ultimate becomes an empty array.
                 return c.sendGameStageRebirth(4, 2, 1, 7, 500, CD::IngamePayItemType::IPIT_Ads, "ctx-1",
                                               skills.OnlyUltimate());
             },
             "game/stage/rebirth",
             LBody(R"("stageNum":4,"zoneNum":2,"zoneType":1,"inGameLevel":7,"inGameExp":500,)" + status +
                   R"(,"pay":1,"contextId":"ctx-1","arrActiveSkill":[])")},
            // The same two experience arguments the other way round.
            {"surrender",
             [](W& c) { return c.sendGameStageSurrender(4, 2, GRT::GRT_Surrender, 7, 40, 500, 300, skills.All()); },
             "game/stage/surrender",
             LBody(S(R"("stageNum":4,"zoneNum":2,"gameResult":3,"inGameLevel":7,"inGameExp":40,)"
                     R"("earnedInGameExp":500,"remainHp":300,)" +
                     status + ","))},
            {"result",
             [bonus](W& c) {
                 // The order of the call is not the order of the body. The kills 30, 4 and 1 come
                 // right after the result in the call but after the chip rate 15 in the body,
                 // while gold 900 and experience count 120 move ahead of the level 9. The bonus
                 // map is captured by copy.
                 return c.sendGameStageResult(4, 5, GRT::GRT_Clear, 30, 4, 1, 900, 120, 9, 40, 500, 250, true,
                                              skills.All(), 15, bonus);
             },
             "game/stage/result",
             LBody(S(R"("stageNum":4,"zoneNum":5,"gameResult":1,"goldCount":900,"addExpCount":120,"inGameLevel":9,)"
                     R"("inGameExp":40,"earnedInGameExp":500,"remainHp":250,"addChipRewardRate":15,)"
                     R"("monsterKillCountNormal":30,"monsterKillCountElite":4,"monsterKillCountBoss":1,)" +
                     status + R"(,"isContinue":true,)") +
                   R"(,"arrBonusItem":[{"itemIndex":30002,"itemCount":5},{"itemIndex":30001,"itemCount":2}])")},
            // The pooled record again: nothing of the first result stays.
            {"result again",
             [](W& c) {
                 // Both lists are empty and must appear as [] rather than be left out. Because the
                 // previous row filled them, leftover entries of a reused record would show up
                 // here.
                 return c.sendGameStageResult(1, 1, GRT::GRT_Fail, 0, 0, 0, 0, 0, 1, 0, 0, 0, false, {}, 0, {});
             },
             "game/stage/result",
             LBody(R"("stageNum":1,"zoneNum":1,"gameResult":2,"goldCount":0,"addExpCount":0,"inGameLevel":1,)"
                   R"("inGameExp":0,"earnedInGameExp":0,"remainHp":0,"addChipRewardRate":0,)"
                   R"("monsterKillCountNormal":0,"monsterKillCountElite":0,"monsterKillCountBoss":0,)" +
                   status + R"(,"isContinue":false,"arrActiveSkill":[],"arrBonusItem":[])")},
            {"gold 2x", [](W& c) { return c.sendGameStageRewardGold2X(900); }, "game/stage/reward_2x",
             LBody(R"("goldCount":900)")},
            {"get save", [](W& c) { return c.sendGameStageGetSave(); }, "game/stage/get_save", LBody("")},
            {"del save", [](W& c) { return c.sendGameStageDelSave(); }, "game/stage/del_save", LBody("")},
            {"league enter", [](W& c) { return c.sendGameChampionLeagueEnter(); }, "game/champion_league/enter",
             LBody(status)},
            {"league result",
             [](W& c) {
                 // The damage 5000000000 does not fit in 32 bits, whose largest unsigned value is
                 // 4294967295, so a narrower type along the way would change it. The time 95.25 is
                 // exact in a float and prints without extra digits. A boss index of 0 is a normal
                 // value and is still written.
                 return c.sendGameChampionLeagueResult(0, 3, 8, 5000000000ull, 10, 2, 1, 95.25f, skills.All());
             },
             "game/champion_league/result",
             LBody(S(status + R"(,"bossIdx":0,"penaltyIdx":3,"bonusIdx":8,"monsterBossDamageDealt":5000000000,)"
                              R"("monsterKillCountNormal":10,"monsterKillCountElite":2,"monsterKillCountBoss":1,)"
                              R"("survivedTime":95.25,)"))},
            {"trials enter", [](W& c) { return c.sendTrialsMainStageEnter(2); }, "game/trials_main_stage/enter",
             LBody(R"("trialsMainStageIdx":2,)" + status)},
            {"trials zone clear",
             [](W& c) {
                 // The experience pair follows the stage's zone clear: 10 is sent as earned and 60
                 // as "inGameExp". There is no gold argument, yet the body has "gold":0. This
                 // record names the stage "stageNum", whereas the other trials records with a
                 // stage use "trialsMainStageIdx".
                 return c.sendTrialsMainStageZoneClear(3, 1, CD::ZoneType::ZT_Normal, GRT::GRT_Clear, 800.25, 2, 10, 60,
                                                       100, 5, skills.All());
             },
             "game/trials_main_stage/zone_clear",
             LBody(S(R"("stageNum":3,"zoneNum":1,"zoneType":0,"zoneResultType":1,"zoneSpt":800.25,"inGameLevel":2,)"
                     R"("inGameExp":60,"earnedInGameExp":10,"gold":0,"remainHp":100,"ultimate":5,)" +
                     status + ","))},
            {"trials surrender",
             [](W& c) {
                 // Here 40 is "inGameExp" and 500 the earned amount, the reverse of the trials
                 // zone clear above. Anyone copying arguments from one call to the other has to
                 // swap them.
                 return c.sendTrialgMainStageSurrender(2, 3, GRT::GRT_Surrender, 5, 40, 500, 80, skills.All());
             },
             "game/trials_main_stage/surrender",
             LBody(S(R"("trialsMainStageIdx":2,"zoneNum":3,"gameResult":3,"inGameLevel":5,"inGameExp":40,)"
                     R"("earnedInGameExp":500,"remainHp":80,)" +
                     status + ","))},
            {"trials result",
             [](W& c) {
                 // The kills 20, 3 and 0 come before the level 6 in the call and after the hit
                 // points in the body. Unlike the stage result, this record has no gold, chip rate
                 // or bonus items.
                 return c.sendTrialgMainStageResult(2, 4, GRT::GRT_Fail, 20, 3, 0, 6, 40, 500, 0, false, skills.All());
             },
             "game/trials_main_stage/result",
             LBody(S(R"("trialsMainStageIdx":2,"zoneNum":4,"gameResult":2,"inGameLevel":6,"inGameExp":40,)"
                     R"("earnedInGameExp":500,"remainHp":0,"monsterKillCountNormal":20,"monsterKillCountElite":3,)"
                     R"("monsterKillCountBoss":0,)" +
                     status + R"(,"isContinue":false,)"))},
            {"trials get save", [](W& c) { return c.sendTrialgMainStageGetSave(); }, "game/trials_main_stage/get_save",
             LBody("")},
            {"trials del save", [](W& c) { return c.sendTrialsMainStageDelSave(); }, "game/trials_main_stage/del_save",
             LBody("")},
        },
        true);
}

TEST(WebNetworkLobbyBattleTest, TheMergeSendsTheIdsGivenEvenWhenTheCallerReusesItsList) {
    ClientFixture f;
    // One list serves both merges and is changed between them, as a screen might do with its
    // current selection.
    std::vector<uint64_t> ids{31, 32, 33};
    // No frame runs before the list is cleared, so the ids have to be taken over during this call.
    // A record that only referred to the caller's list would send nothing, or the ids of the
    // second merge.
    ASSERT_TRUE(f.client->sendEquipMerge(30, ids, 40001, 3));
    ids.clear();
    ids.push_back(99);
    // The first merge has not been answered yet, but this one is accepted all the same and sent
    // later. That differs from types that refuse a second request while one is in flight.
    ASSERT_TRUE(f.client->sendEquipMerge(98, ids, 40001, 1));
    // Cleared once more before the requests are completed, so the second merge is checked in the
    // same way as the first.
    ids.clear();
    f.Drain();
    // Stops here if a request is missing, as the next lines read both bodies by index.
    ASSERT_EQ(f.RequestCount(), 2u);
    EXPECT_NE(f.Body(0).find(R"("mainItemId":30,"arrSubEquipId":[31,32,33])"), std::string::npos) << f.Body(0);
    EXPECT_NE(f.Body(1).find(R"("mainItemId":98,"arrSubEquipId":[99])"), std::string::npos) << f.Body(1);
}

TEST(WebNetworkLobbyBattleTest, FiguresAreTakenWhenTheSenderRunsAndSkillRowsFillActiveSkills) {
    ClientFixture f;
    ASSERT_TRUE(f.client->sendGameStageEnter(2));
    // The status changes after the sender has returned but before the exchange runs. The body must
    // still show 1234 and 5678; figures read later would appear as 1 and 2.
    f.status->atk = 1;
    f.status->hp = 2;
    f.Drain();
    EXPECT_NE(f.Body(0).find(R"("atk":1234,"hp":5678)"), std::string::npos) << f.Body(0);

    qlData::rtDataSkillPlayer row(tamrelData::rtDataEnum::TABLE::SkillPlayer, 5003);
    row.m_nLevel = 4;
    ND_GameResultActiveSkill skill;
    // Fills the entry from a table row instead of an owned skill: the row's index 5003 becomes
    // "skill_index" and its level 4 becomes "upgrade_count".
    skill.SetInfo(row);
    // The expected text is parsed and written again with the same formatter, so the comparison
    // does not depend on a layout typed in by hand.
    EXPECT_EQ(skill.StartJsonEncodeToString(),
              SerializerJson::GetJsonString(SerializerJson::ParseJson(R"({"skill_index":5003,"upgrade_count":4})"), 1));
}

TEST(WebNetworkLobbyBattleTest, AShopPurchaseAlwaysCarriesStoreKindOneAndANewRecordBuysOne) {
    ND_ShopBuyItem record;
    record.m_nShopIndex = 5;
    // The field is set to 2 on purpose. The encoded body must carry 1 regardless, so assigning
    // this field has no effect on what is sent.
    record.m_nShopMarketType = 2;
    // A new record starts with a count of one, not zero, so code that sets only the index still
    // asks for one item.
    EXPECT_EQ(record.m_nBuyCount, 1);
    JsonPtr body = record.StartJsonEncode();
    EXPECT_EQ((*body)["shopMarketType"], 1);
    EXPECT_EQ((*body)["buyCount"], 1);
}

TEST(WebNetworkLobbyBattleTest, AShopPurchaseEndsOnItsOwnDoneThenCallsTheCallers) {
    // The server refuses the purchase with a code, which leads through the fail callback while the
    // routine is waiting.
    ClientFixture f(R"({"code":80001,"data":{}})");
    std::vector<std::string> events;
    // The routine must end after a failure as well as after a success. It waits on a done signal
    // of its own and passes the outcome on to the caller's callbacks.
    eng::RoutineHandle r = f.client->StartRoutine(f.client->coSendShopBuyItem(
        301, 2, [&](JsonPtr) { events.push_back("success"); },
        [&](int code, JsonPtr) { events.push_back("fail " + std::to_string(code)); },
        [&] { events.push_back("done"); }));
    ASSERT_TRUE(f.t.RunUntil([&] { return !r.IsRunning(); }, 20));
    // The failure comes before done, each is called once, and success is not called at all.
    EXPECT_EQ(events, (std::vector<std::string>{"fail 80001", "done"}));
    EXPECT_TRUE(f.popup->events.empty());  // the caller handled the failure
}

TEST(WebNetworkLobbyBattleTest, PackOpeningShowsTheLoadingPopupUntilItsExchangeIsDone) {
    ClientFixture f;
    // A null success callback is accepted: the caller may want only the popup and the wait.
    eng::RoutineHandle r = f.client->StartRoutine(f.client->coSendStartPackOpen(nullptr));
    // The popup is up before any frame has been stepped, because the routine runs to its first
    // wait as soon as it is started. The player sees it from the moment of the call.
    EXPECT_EQ(f.popup->events, (std::vector<std::string>{"loading"}));
    ASSERT_TRUE(f.t.RunUntil([&] { return !r.IsRunning(); }, 20));
    // The popup is hidden exactly once, by the time the routine has ended. Without that second
    // event the loading popup would stay open.
    EXPECT_EQ(f.popup->events, (std::vector<std::string>{"loading", "hide loading"}));
}

TEST(WebNetworkLobbyBattleTest, TheDataIndexAsksForTheShopThroughTheClient) {
    ClientFixture f(R"({"code":0,"data":{}})");
    // The data index reaches the network only through this services object, which must be in place
    // once the client fixture exists. The test stops here if it is null, since the next line uses
    // it.
    ASSERT_TRUE(QLDataManager::GetServices());
    EXPECT_EQ(QLDataManager::GetServices()->GetShopMarketType(), 1);
    bool done = false;
    // The index starts its own request through the client. The success callback is null, so
    // completion is seen through done alone.
    f.client->StartRoutine(QLDataManager::coStartShopInfo(nullptr, [&] { done = true; }));
    f.Drain();
    EXPECT_TRUE(done);
    ASSERT_EQ(f.RequestCount(), 1u);
    EXPECT_EQ(f.Url(0), "http://game.test/shop/getInfo");
    // The market type in the body is the 1 that the services object reported above; the caller of
    // the index passes none.
    EXPECT_EQ(f.Body(0), LBody(R"("shopMarketType":1)", ""));

    // A count function given at installation answers the index's owned counts.
    WebNetworkDataServices counted([](CD::ItemType, int32_t index) { return int64_t{index} * 2; });
    // The given function is asked with the index 21 and returns its double, 42, so the answer
    // visibly comes from it and not from a default.
    EXPECT_EQ(counted.GetItemCount(CD::ItemType::IT_Equip, 21), 42);
    // Without a count function the answer is 0, so an index that asks for owned counts gets a
    // usable number instead of a failure.
    EXPECT_EQ(WebNetworkDataServices().GetItemCount(CD::ItemType::IT_Equip, 21), 0);
}

}  // namespace
