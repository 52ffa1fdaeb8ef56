// The battle requests: runs of the stage mode, the champion league and the
// trials, each report checked against the server's record of the run. The
// test server's clock stands still until a test moves it.

#include <gtest/gtest.h>

#include <functional>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;

int64_t CountOf(const Json& items, int idx) {
    for (const Json& item : items)
        if (item["idx"] == idx) return item["count"].get<int64_t>();
    return -1;
}

// Lets the time of a zone (61.2345 s as the reports below say) pass on the server.
void PlayZone(TestServer& t) { t.server().clock().Advance(62000); }

Json ZoneClear(int stageNum, int zoneNum, int gold, int result = 1) {
    return Json{
        {"stageNum", stageNum}, {"zoneNum", zoneNum},
        {"zoneType", 0},        {"zoneResultType", result},
        {"zoneSpt", 61234.5},   {"inGameLevel", 3},
        {"inGameExp", 500},     {"earnedInGameExp", 40},
        {"gold", gold},         {"remainHp", 800},
        {"ultimate", 30},       {"atk", 100},
        {"hp", 1000},           {"arrActiveSkill", Json::array({{{"skill_index", 51001}, {"upgrade_count", 2}}})}};
}

Json Result(int stageNum, int zoneNum, int result, int gold, int exp) {
    return Json{{"stageNum", stageNum},
                {"zoneNum", zoneNum},
                {"gameResult", result},
                {"goldCount", gold},
                {"addExpCount", exp},
                {"inGameLevel", 5},
                {"inGameExp", 40},
                {"earnedInGameExp", 900},
                {"remainHp", 500},
                {"addChipRewardRate", 0},
                // Within what stage 1's first zone brings (14 scouts).
                {"monsterKillCountNormal", 10},
                {"monsterKillCountElite", 0},
                {"monsterKillCountBoss", 0},
                {"atk", 100},
                {"hp", 1000},
                {"isContinue", false},
                {"arrActiveSkill", Json::array()},
                // A ruby reward of one of stage 1's two bonus zones (after zones 2 and 4).
                {"arrBonusItem", Json::array({{{"itemIndex", 1}, {"itemCount", 10}}})}};
}

// A result without bonus items, with these kills.
Json Kills(Json result, int normal, int elite, int boss) {
    result["arrBonusItem"] = Json::array();
    result["monsterKillCountNormal"] = normal;
    result["monsterKillCountElite"] = elite;
    result["monsterKillCountBoss"] = boss;
    return result;
}

Json Enter(int stageNum) { return Json{{"stageNum", stageNum}, {"atk", 100}, {"hp", 1000}}; }

// Plays stage `n` (5 zones in the sample content) through to a clear.
void ClearStage(TestServer& t, const Login& login, int n) {
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(n))).code, 0);
    for (int zone = 1; zone <= 5; ++zone) {
        PlayZone(t);
        ASSERT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(n, zone, 100 * zone))).code, 0);
    }
    ASSERT_EQ(t.Post("game/stage/result", TestServer::Body(login, Result(n, 5, 1, 500, 150))).code, 0);
}

// The start tutorial's first play opens a stage run without an entry, so its zone clears are checked and
// accepted; a second tutorial play opens nothing.
TEST(ServerBattle, TheStartTutorialsPlayOpensItsStageRunOnce) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    // The client records the start tutorial as done before it plays.
    ASSERT_EQ(t.Post("tutorial/complete", TestServer::Body(login, {{"tutorialType", 1}})).code, 0);
    ASSERT_EQ(t.Post("tutorial/game_play", TestServer::Body(login, {{"atk", 1}, {"hp", 1}})).code, 0);
    PlayZone(t);
    ASSERT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 1, 120))).code, 0);
    ASSERT_EQ(t.Post("tutorial/game_play", TestServer::Body(login, {{"atk", 1}, {"hp", 1}})).code, 0);
    PlayZone(t);
    // Still the first run: zone 2 follows it (a new run would have refused any zone but 1, and zone 3 skips).
    EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 3, 300))).code, 8);
    EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 2, 200))).code, 0);
}

TEST(ServerBattle, AStageRunSavesClearsAndRewardsOnce) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(1))).code, 0);
    PlayZone(t);
    Reply zone = t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 1, 120)));
    ASSERT_EQ(zone.code, 0);
    EXPECT_EQ(zone.data["userGameStage"]["zoneCount"], 1);
    Reply save = t.Post("game/stage/get_save", TestServer::Body(login));
    EXPECT_EQ(save.data, (Json{{"exist", true},
                               {"zoneNum", 1},
                               {"level", 3},
                               {"exp", 500},
                               {"gold", 120},
                               {"hp", 800},
                               {"ultimate", 30},
                               {"arrSkillPlayer", Json::array({51001})},
                               {"stageIdx", 1}}));
    for (int z = 2; z <= 5; ++z) {
        PlayZone(t);
        ASSERT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, z, 100 * z))).code, 0) << z;
    }

    // The clear advances the stage and grants gold, experience and the bonus items as totals.
    Reply result = t.Post("game/stage/result", TestServer::Body(login, Result(1, 5, 1, 500, 150)));
    ASSERT_EQ(result.code, 0);
    EXPECT_EQ(result.data["userGameStage"]["newStage"], true);
    EXPECT_EQ(result.data["userGameStage"]["stageIdx"], 2);
    EXPECT_EQ(result.data["userGameStage"]["zoneCount"], 0);
    EXPECT_EQ(CountOf(result.data["items"], 4), 1000 + 500);
    EXPECT_EQ(CountOf(result.data["items"], 1), 10);
    EXPECT_EQ(result.data["user"]["exp"], 150);
    EXPECT_EQ(result.data["user"]["level"], 2);  // 100 experience ends level 1
    EXPECT_EQ(t.Post("game/stage/get_save", TestServer::Body(login)).data, (Json{{"exist", false}}));

    // The level check lists the level reached with its items, once.
    Reply levels = t.Post("auth/level_check", TestServer::Body(login));
    ASSERT_EQ(levels.data["arrUserLevelUpItem"].size(), 1u);
    EXPECT_EQ(levels.data["arrUserLevelUpItem"][0]["level"], 2);
    EXPECT_TRUE(t.Post("auth/level_check", TestServer::Body(login)).data["arrUserLevelUpItem"].empty());

    // The doubled gold applies once per run, and only for the run's own gold.
    EXPECT_EQ(t.Post("game/stage/reward_2x", TestServer::Body(login, {{"goldCount", 9999}})).code, 8);
    Reply doubled = t.Post("game/stage/reward_2x", TestServer::Body(login, {{"goldCount", 500}}));
    ASSERT_EQ(doubled.code, 0);
    EXPECT_EQ(CountOf(doubled.data["items"], 4), 2000);
    std::string doubledOnce = t.Snapshot();
    EXPECT_EQ(t.Post("game/stage/reward_2x", TestServer::Body(login, {{"goldCount", 500}})).code, 1007);
    EXPECT_EQ(t.Snapshot(), doubledOnce);  // the balance too

    // Stage 3 stays locked until stage 2 is cleared.
    EXPECT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(3))).code, 200);
    EXPECT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(2))).code, 0);
}

TEST(ServerBattle, ZoneReportsAndAResultSentAgainFollowTheRunsRecord) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(1))).code, 0);
    PlayZone(t);
    // Another stage's report, or a zone the stage lacks, is refused.
    EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(2, 1, 10))).code, 8);
    EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 9, 10))).code, 8);
    ASSERT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 1, 10))).code, 0);
    PlayZone(t);
    // A failed zone neither advances the stage nor saves a run to continue from it.
    Reply failed = t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 2, 10, 2)));
    ASSERT_EQ(failed.code, 0);
    EXPECT_EQ(failed.data["userGameStage"]["zoneCount"], 1);
    EXPECT_EQ(t.Post("game/stage/get_save", TestServer::Body(login)).data["zoneNum"], 1);

    // Without a revive the result goes before the failed zone's report.
    Json body = Result(1, 2, 2, 10, 0);
    body["arrBonusItem"] = Json::array();
    const Json result = TestServer::Body(login, body);
    Reply first = t.Post("game/stage/result", result);
    ASSERT_EQ(first.code, 0);
    std::string after = t.Snapshot();
    // The same result again (a retry whose reply was lost) answers the same and pays nothing more.
    Reply again = t.Post("game/stage/result", result);
    ASSERT_EQ(again.code, 0);
    EXPECT_EQ(again.data, first.data);
    EXPECT_EQ(t.Snapshot(), after);
    // Another result for the ended run is refused; a zone report after it is answered and changes nothing.
    body["goldCount"] = 0;
    EXPECT_EQ(t.Post("game/stage/result", TestServer::Body(login, body)).code, 8);
    EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 2, 10, 2))).code, 0);
    EXPECT_EQ(t.Snapshot(), after);
}

TEST(ServerBattle, SurrenderRevivesAndShufflesFollowTheirRules) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(1))).code, 0);
    PlayZone(t);
    ASSERT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 1, 50))).code, 0);

    // Each revive kind once a run, kept in the run's revive set (bit 1 the ad, bit 3 rubies).
    Json revive{
        {"stageNum", 1}, {"zoneNum", 2}, {"zoneType", 0}, {"inGameLevel", 3},   {"inGameExp", 500},
        {"atk", 100},    {"hp", 1000},   {"pay", 3},      {"contextId", "ctx"}, {"arrActiveSkill", Json::array()}};
    Reply paid = t.Post("game/stage/rebirth", TestServer::Body(login, revive));
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(CountOf(paid.data["items"], 2), 100 - 30);
    EXPECT_EQ(paid.data["userGameStage"]["rebirthCount"], 1);
    EXPECT_EQ(paid.data["userGameStage"]["rebirthState"], 8);
    EXPECT_EQ(t.Post("game/stage/rebirth", TestServer::Body(login, revive)).code, 1002);
    revive["pay"] = 2;  // the ad skip is no revive kind
    EXPECT_EQ(t.Post("game/stage/rebirth", TestServer::Body(login, revive)).code, 8);
    revive["pay"] = 1;  // an ad: free, and the balance comes back all the same
    Reply byAd = t.Post("game/stage/rebirth", TestServer::Body(login, revive));
    ASSERT_EQ(byAd.code, 0);
    EXPECT_EQ(CountOf(byAd.data["items"], 2), 100 - 30);
    EXPECT_EQ(byAd.data["userGameStage"]["rebirthState"], 8 | 2);
    EXPECT_EQ(t.Post("game/stage/rebirth", TestServer::Body(login, revive)).code, 1001);

    // Shuffles: the free one once, the ad (or its skip) once, then the ruby
    // prices in turn and none past the list's end.
    Json shuffle{{"useContent", 0}, {"pay", 0}};
    EXPECT_EQ(t.Post("game/shuffle", TestServer::Body(login, shuffle)).data["userGameStage"]["shuffleState"], 1);
    EXPECT_EQ(t.Post("game/shuffle", TestServer::Body(login, shuffle)).code, 1003);
    shuffle["pay"] = 1;
    EXPECT_EQ(t.Post("game/shuffle", TestServer::Body(login, shuffle)).data["userGameStage"]["shuffleState"], 1 | 2);
    EXPECT_EQ(t.Post("game/shuffle", TestServer::Body(login, shuffle)).code, 1004);
    shuffle["pay"] = 2;
    EXPECT_EQ(t.Post("game/shuffle", TestServer::Body(login, shuffle)).code, 1005);
    shuffle["pay"] = 3;
    EXPECT_EQ(CountOf(t.Post("game/shuffle", TestServer::Body(login, shuffle)).data["items"], 2), 70 - 10);
    EXPECT_EQ(CountOf(t.Post("game/shuffle", TestServer::Body(login, shuffle)).data["items"], 2), 60 - 20);
    Reply third = t.Post("game/shuffle", TestServer::Body(login, shuffle));
    EXPECT_EQ(CountOf(third.data["items"], 2), 40 - 30);
    EXPECT_EQ(third.data["userGameStage"]["shufflePayCount"], 3);
    EXPECT_EQ(t.Post("game/shuffle", TestServer::Body(login, shuffle)).code, 1006);  // the list is used up
    // The league's start-skill offer is not one of a stage run.
    EXPECT_EQ(t.Post("game/shuffle", TestServer::Body(login, {{"useContent", 3}, {"pay", 3}})).code, 8);

    // Surrender ends the run and deletes its save.
    Json surrender{{"stageNum", 1},   {"zoneNum", 2},
                   {"gameResult", 3}, {"inGameLevel", 3},
                   {"inGameExp", 40}, {"earnedInGameExp", 500},
                   {"remainHp", 0},   {"atk", 100},
                   {"hp", 1000},      {"arrActiveSkill", Json::array()}};
    ASSERT_EQ(t.Post("game/stage/surrender", TestServer::Body(login, surrender)).code, 0);
    EXPECT_EQ(t.Post("game/stage/get_save", TestServer::Body(login)).data, (Json{{"exist", false}}));
    // A zone report that arrives after the surrender is answered and changes nothing.
    PlayZone(t);
    std::string before = t.Snapshot();
    EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 2, 50))).code, 0);
    EXPECT_EQ(t.Snapshot(), before);
    EXPECT_EQ(t.Post("game/stage/result", TestServer::Body(login, Result(1, 2, 2, 0, 0))).code, 8);
    EXPECT_EQ(t.Post("game/stage/reward_2x", TestServer::Body(login, {{"goldCount", 0}})).code, 8);
}

TEST(ServerBattle, BadFiguresAreRefusedAndChangeNothing) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(1))).code, 0);
    std::string key = TestServer::RequestKey();
    auto with = [&](Json body, const char* member, Json value) {
        body[member] = value;
        return Seal(TestServer::Body(login, body).dump(), key);
    };
    std::string nanText = TestServer::Body(login, ZoneClear(1, 1, 10)).dump();
    nanText.replace(nanText.find("61234.5"), 7, "NaN");
    struct Case {
        const char* name;
        const char* path;
        std::string field;
        int code;
    } cases[] = {
        {"negative gold", "game/stage/zone_clear", with(ZoneClear(1, 1, 10), "gold", -1), 8},
        {"gold over the cap", "game/stage/zone_clear", with(ZoneClear(1, 1, 10), "gold", 501), 8},
        {"NaN time", "game/stage/zone_clear", Seal(nanText, key), 8},
        {"null time", "game/stage/zone_clear", with(ZoneClear(1, 1, 10), "zoneSpt", nullptr), 8},
        {"time over the cap", "game/stage/zone_clear", with(ZoneClear(1, 1, 10), "zoneSpt", 1e300), 8},
        {"zone beyond the stage", "game/stage/zone_clear", with(ZoneClear(1, 1, 10), "zoneNum", 6), 8},
        {"another stage", "game/stage/zone_clear", with(ZoneClear(1, 1, 10), "stageNum", 2), 8},
        {"skill not an object", "game/stage/zone_clear", with(ZoneClear(1, 1, 10), "arrActiveSkill", Json::array({1})),
         8},
        {"negative result gold", "game/stage/result", with(Result(1, 5, 1, 0, 0), "goldCount", -5), 8},
        {"result gold over the cap", "game/stage/result", with(Result(1, 5, 1, 0, 0), "goldCount", 2501), 8},
        {"experience over the cap", "game/stage/result", with(Result(1, 5, 1, 0, 0), "addExpCount", 1001), 8},
        {"negative kills", "game/stage/result", with(Result(1, 5, 1, 0, 0), "monsterKillCountBoss", -1), 8},
        {"unknown bonus item", "game/stage/result",
         with(Result(1, 5, 1, 0, 0), "arrBonusItem", Json::array({{{"itemIndex", 424242}, {"itemCount", 1}}})), 2000},
        {"bonus count over the cap", "game/stage/result",
         with(Result(1, 5, 1, 0, 0), "arrBonusItem", Json::array({{{"itemIndex", 2}, {"itemCount", 101}}})), 8},
        {"free revive", "game/stage/rebirth",
         Seal(TestServer::Body(login, {{"stageNum", 1},
                                       {"zoneNum", 1},
                                       {"zoneType", 0},
                                       {"inGameLevel", 1},
                                       {"inGameExp", 0},
                                       {"atk", 1},
                                       {"hp", 1},
                                       {"pay", 0},
                                       {"contextId", ""},
                                       {"arrActiveSkill", Json::array()}})
                  .dump(),
              key),
         8},
        {"damage over the cap", "game/champion_league/result",
         Seal(TestServer::Body(login, {{"atk", 1},
                                       {"hp", 1},
                                       {"bossIdx", 0},
                                       {"penaltyIdx", 0},
                                       {"bonusIdx", 0},
                                       {"monsterBossDamageDealt", 18446744073709551615ull},
                                       {"monsterKillCountNormal", 0},
                                       {"monsterKillCountElite", 0},
                                       {"monsterKillCountBoss", 0},
                                       {"survivedTime", 10.0},
                                       {"arrActiveSkill", Json::array()}})
                  .dump(),
              key),
         8},
    };
    for (const Case& c : cases) {
        std::string before = t.Snapshot();
        Reply reply = t.PostRaw(c.path, c.field);
        EXPECT_EQ(reply.code, c.code) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
    }
}

Json LeagueResult(int64_t damage, int kills, double seconds) {
    return Json{{"atk", 100},
                {"hp", 1000},
                {"bossIdx", 0},
                {"penaltyIdx", 55001},
                {"bonusIdx", 55002},
                {"monsterBossDamageDealt", damage},
                {"monsterKillCountNormal", kills},
                {"monsterKillCountElite", 0},
                {"monsterKillCountBoss", 0},
                {"survivedTime", seconds},
                {"arrActiveSkill", Json::array()}};
}

TEST(ServerBattle, TheLeagueCountsEntriesAndRanksByBestScore) {
    // Sessions that outlive the week the test moves the clock by.
    TestServer t([](Json& config) { config["accessTokenSeconds"] = 30 * 86400; });
    Login low = t.SignInAndLogin("device-low");
    Login high = t.SignInAndLogin("device-high");
    ASSERT_EQ(t.Post("auth/change/nickname", TestServer::Body(high, {{"changeNickname", "High"}})).code, 0);
    auto play = [&](const Login& who, int64_t damage) {
        EXPECT_EQ(t.Post("game/champion_league/enter", TestServer::Body(who, {{"atk", 1}, {"hp", 1}})).code, 0);
        t.server().clock().Advance(200000);
        return t.Post("game/champion_league/result", TestServer::Body(who, LeagueResult(damage, 10, 180.5)));
    };
    Reply first = play(low, 5000000000);  // above 2^32, kept whole
    ASSERT_EQ(first.code, 0);
    {
        // The same result again (its reply was lost) answers the same and changes nothing.
        const std::string after = t.Snapshot();
        Reply again = t.Post("game/champion_league/result", TestServer::Body(low, LeagueResult(5000000000, 10, 180.5)));
        EXPECT_EQ(again.code, 0);
        EXPECT_EQ(again.data, first.data);
        EXPECT_EQ(t.Snapshot(), after);
    }
    EXPECT_EQ(first.data["monsterBossDamagePoint"], 50000000);
    EXPECT_EQ(first.data["monsterKillPointNormal"], 100);
    EXPECT_EQ(first.data["survivedTimePoint"], 3600);
    EXPECT_EQ(first.data["userChampionLeague"]["dayEnterCount"], 2);  // free entries left today
    ASSERT_EQ(play(high, 9000000000).code, 0);
    ASSERT_EQ(play(low, 100).code, 0);  // a worse run keeps the best score

    Reply ranks = t.Post("rank/champion_league/get", TestServer::Body(low));
    ASSERT_EQ(ranks.data["rankList"].size(), 2u);
    EXPECT_EQ(ranks.data["rankList"][0]["nickname"], "High");
    EXPECT_EQ(ranks.data["rankList"][0]["score"], 90000000 + 100 + 3600);
    EXPECT_EQ(ranks.data["rankList"][1]["loginId"], "");  // the asking player's own entry
    EXPECT_NE(ranks.data["rankList"][0]["loginId"], high.loginId);
    EXPECT_EQ(ranks.data["myRank"]["rank"], 2);
    EXPECT_EQ(ranks.data["myRank"]["score"], 50000000 + 100 + 3600);

    // Three free entries a day, then 30 rubies each.
    Reply third = t.Post("game/champion_league/enter", TestServer::Body(low, {{"atk", 1}, {"hp", 1}}));
    EXPECT_EQ(third.data["userChampionLeague"]["dayEnterCount"], 0);
    EXPECT_TRUE(third.data["items"].empty());
    // The league keeps its own shuffle set, and has no ad-skip shuffle.
    auto shuffle = [&](int pay) {
        return t.Post("game/shuffle", TestServer::Body(low, {{"useContent", 3}, {"pay", pay}}));
    };
    EXPECT_EQ(shuffle(2).code, 8);
    EXPECT_EQ(shuffle(1).data["userChampionLeague"]["shuffleState"], 2);
    EXPECT_EQ(shuffle(1).code, 1004);
    for (int rubies : {70, 40, 10}) {
        Reply paid = t.Post("game/champion_league/enter", TestServer::Body(low, {{"atk", 1}, {"hp", 1}}));
        ASSERT_EQ(paid.code, 0);
        EXPECT_EQ(CountOf(paid.data["items"], 2), rubies);
    }
    EXPECT_EQ(t.Post("game/champion_league/enter", TestServer::Body(low, {{"atk", 1}, {"hp", 1}})).code, 2001);

    // The league's period sent is the turn the scores are kept in.
    Json league = t.Post("challenge/info/get", TestServer::Body(low)).data["arrChallengeInfo"][0];
    int64_t start = 0, end = 0, now = t.server().clock().Now();
    ASSERT_TRUE(server::ServerClock::ParseUtc(league["startAt"], start));
    ASSERT_TRUE(server::ServerClock::ParseUtc(league["endAt"], end));
    EXPECT_EQ(start, now / 604800 * 604800);
    EXPECT_EQ(end, start + 604800);

    // After the turn: the reward of the rank reached, once (rank 0, nothing paid, otherwise); the hall of fame.
    auto nothing = [&] {
        const std::string before = t.Snapshot();
        Reply none = t.Post("rank/champion_league/reward", TestServer::Body(high));
        EXPECT_EQ(none.code, 0);
        EXPECT_EQ(none.data["rank"], 0);
        EXPECT_EQ(t.Snapshot(), before);
    };
    nothing();
    t.server().clock().Advance(604800000);
    Reply reward = t.Post("rank/champion_league/reward", TestServer::Body(high));
    ASSERT_EQ(reward.code, 0);
    EXPECT_EQ(reward.data["rank"], 1);
    EXPECT_EQ(CountOf(reward.data["items"], 2), 100 + 500);
    nothing();
    Reply fame = t.Post("rank/champion_league_hof/get", TestServer::Body(low));
    ASSERT_EQ(fame.data["rankHOFList"].size(), 2u);
    EXPECT_EQ(fame.data["rankHOFList"][0]["rank_1"], 1);
    EXPECT_EQ(fame.data["rankHOFList"][1]["rank_2"], 1);
}

TEST(ServerBattle, ATrialsStageAdvancesItsState) {
    TestServer t([](Json& config) {
        for (Json& item : config["starterItems"])
            if (item["idx"] == 5) item["count"] = 100;
    });
    Login login = t.SignInAndLogin("device-1");
    Json enter{{"trialsMainStageIdx", 1}, {"atk", 1}, {"hp", 1}};
    EXPECT_EQ(t.Post("game/trials_main_stage/enter", TestServer::Body(login, enter)).code, 1021);
    ClearStage(t, login, 1);
    enter["trialsMainStageIdx"] = 2;
    EXPECT_EQ(t.Post("game/trials_main_stage/enter", TestServer::Body(login, enter)).code, 1022);
    enter["trialsMainStageIdx"] = 999;
    EXPECT_EQ(t.Post("game/trials_main_stage/enter", TestServer::Body(login, enter)).code, 1020);
    enter["trialsMainStageIdx"] = 1;
    Reply entered = t.Post("game/trials_main_stage/enter", TestServer::Body(login, enter));
    ASSERT_EQ(entered.code, 0);
    EXPECT_EQ(entered.data["userGameStage"]["rebirthState"], 0);

    // A death in zone 1, revived through the stage's revive request, then the zone again.
    PlayZone(t);
    ASSERT_EQ(t.Post("game/trials_main_stage/zone_clear", TestServer::Body(login, ZoneClear(1, 1, 0, 2))).code, 0);
    // The revive names the linked stage's number (stage row 101 is stage 1); another number changes nothing.
    Json revive{
        {"stageNum", 101}, {"zoneNum", 1}, {"zoneType", 0}, {"inGameLevel", 1}, {"inGameExp", 0},
        {"atk", 1},        {"hp", 1},      {"pay", 1},      {"contextId", ""},  {"arrActiveSkill", Json::array()}};
    EXPECT_EQ(t.Post("game/stage/rebirth", TestServer::Body(login, revive)).code, 8);
    revive["stageNum"] = 1;
    Reply revived = t.Post("game/stage/rebirth", TestServer::Body(login, revive));
    ASSERT_EQ(revived.code, 0);
    EXPECT_EQ(revived.data["userGameStage"]["rebirthState"], 2);

    // A zone clear naming another stage, or any gold, is refused and records nothing.
    EXPECT_EQ(t.Post("game/trials_main_stage/zone_clear", TestServer::Body(login, ZoneClear(2, 1, 0))).code, 8);
    EXPECT_EQ(t.Post("game/trials_main_stage/zone_clear", TestServer::Body(login, ZoneClear(1, 1, 10))).code, 8);
    EXPECT_EQ(t.Post("game/trials_main_stage/zone_clear", TestServer::Body(login, ZoneClear(1, 4, 0))).code, 8)
        << "a zone outside the run";
    // Trials stage 1 plays stage row 101 (3 zones).
    for (int zone = 1; zone <= 3; ++zone) {
        PlayZone(t);
        Reply clear = t.Post("game/trials_main_stage/zone_clear", TestServer::Body(login, ZoneClear(1, zone, 0)));
        ASSERT_EQ(clear.code, 0) << zone;
        EXPECT_EQ(clear.data["gameTrialsMainStage"]["zone"], zone);
    }
    EXPECT_EQ(t.Post("game/trials_main_stage/get_save", TestServer::Body(login)).data["trialsMainStageIdx"], 1);
    EXPECT_EQ(t.Post("game/trials_main_stage/reward", TestServer::Body(login, {{"trialsMainStageIdx", 1}})).code, 1024);
    Json result{{"trialsMainStageIdx", 1},
                {"zoneNum", 3},
                {"gameResult", 1},
                {"inGameLevel", 4},
                {"inGameExp", 10},
                {"earnedInGameExp", 300},
                {"remainHp", 10},
                {"monsterKillCountNormal", 5},
                {"monsterKillCountElite", 1},
                {"monsterKillCountBoss", 1},
                {"atk", 1},
                {"hp", 1},
                {"isContinue", false},
                {"arrActiveSkill", Json::array()}};
    Reply done = t.Post("game/trials_main_stage/result", TestServer::Body(login, result));
    ASSERT_EQ(done.code, 0);
    EXPECT_EQ(done.data["gameTrialsMainStage"], (Json{{"trialsMainStageIdx", 1}, {"zone", 3}, {"state", 1}}));
    {
        // The same result again (its reply was lost) answers the same and changes nothing; another is refused.
        const std::string after = t.Snapshot();
        Reply again = t.Post("game/trials_main_stage/result", TestServer::Body(login, result));
        EXPECT_EQ(again.code, 0);
        EXPECT_EQ(again.data, done.data);
        Json other = result;
        other["zoneNum"] = 2;
        EXPECT_EQ(t.Post("game/trials_main_stage/result", TestServer::Body(login, other)).code, 8);
        EXPECT_EQ(t.Snapshot(), after);
    }
    Reply reward = t.Post("game/trials_main_stage/reward", TestServer::Body(login, {{"trialsMainStageIdx", 1}}));
    ASSERT_EQ(reward.code, 0);
    EXPECT_EQ(reward.data["gameTrialsMainStage"]["state"], 2);
    EXPECT_EQ(CountOf(reward.data["items"], 4), 1000 + 500 + 500);
    EXPECT_EQ(t.Post("game/trials_main_stage/reward", TestServer::Body(login, {{"trialsMainStageIdx", 1}})).code, 1023);
    Reply info = t.Post("game/trials_main_stage/getInfo", TestServer::Body(login));
    EXPECT_EQ(info.data["arrGameTrialsMainStage"][0]["state"], 2);
    // The next difficulty is open now.
    enter["trialsMainStageIdx"] = 2;
    EXPECT_EQ(t.Post("game/trials_main_stage/enter", TestServer::Body(login, enter)).code, 0);
}

// Each refused shuffle of a stage run (a second free one, a second ad one, a
// paid one past a two-price list) leaves the rubies and the shuffle set as
// they were.
TEST(ServerBattle, RefusedShufflesChangeNothing) {
    struct Case {
        const char* name;
        std::vector<int> accepted;  // pay types sent first
        int refusedPay;
        int code;
    } cases[] = {
        {"a second free shuffle", {0}, 0, 1003},
        {"a second ad shuffle", {1}, 1, 1004},
        {"an ad-skip shuffle after the ad one", {1}, 2, 1005},
        {"a third ruby shuffle with two prices", {3, 3}, 3, 1006},
    };
    for (const Case& c : cases) {
        TestServer t([](Json& config) {
            config["gameInfo"]["gameSetting"]["shufflePayRubyCount"] = Json::array({10, 20});
        });
        Login login = t.SignInAndLogin("device-1");
        ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(1))).code, 0) << c.name;
        for (int pay : c.accepted)
            ASSERT_EQ(t.Post("game/shuffle", TestServer::Body(login, {{"useContent", 2}, {"pay", pay}})).code, 0)
                << c.name;
        std::string before = t.Snapshot();
        Reply refused = t.Post("game/shuffle", TestServer::Body(login, {{"useContent", 2}, {"pay", c.refusedPay}}));
        EXPECT_EQ(refused.code, c.code) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
    }
}

// The cheating reports of an audit: each is refused with nothing granted, and
// the run it names stays open for an honest report.
TEST(ServerBattle, CheatingReportsAreRefusedWithNothingGranted) {
    Json tutorialBuy{{"shopIndex", 3902}, {"shopMarketType", 1}};  // the premium pack
    Json revive{
        {"stageNum", 1}, {"zoneNum", 2}, {"zoneType", 0}, {"inGameLevel", 3}, {"inGameExp", 500},
        {"atk", 100},    {"hp", 1000},   {"pay", 1},      {"contextId", ""},  {"arrActiveSkill", Json::array()}};
    Json foreign = Result(1, 5, 1, 500, 150);
    foreign["arrBonusItem"] = Json::array({{{"itemIndex", 2}, {"itemCount", 100}}});
    Json zoneZero = Result(1, 0, 2, 500, 0);
    zoneZero["arrBonusItem"] = Json::array();
    struct Case {
        const char* name;
        // Brings the account to where the cheat is sent; the honest follow-up proves the run is still open.
        std::function<void(TestServer&, const Login&)> setUp;
        const char* path;
        Json body;
        int code;
        const char* honestPath;
        Json honestBody;
    } cases[] = {
        {"an instant clear with foreign bonus items",
         {},
         "game/stage/result",
         foreign,
         8,
         "game/stage/zone_clear",
         ZoneClear(1, 1, 100)},
        {"a failed run at zone 0 paid gold",
         {},
         "game/stage/result",
         zoneZero,
         8,
         "game/stage/zone_clear",
         ZoneClear(1, 1, 100)},
        {"a fail in zone 1 with more kills than it brings",
         {},
         "game/stage/result",
         Kills(Result(1, 1, 2, 0, 0), 15, 0, 0),
         8,
         "game/stage/zone_clear",
         ZoneClear(1, 1, 100)},
        {"a fail in zone 1 killing an elite none of its spawns is",
         {},
         "game/stage/result",
         Kills(Result(1, 1, 2, 0, 0), 0, 1, 0),
         8,
         "game/stage/zone_clear",
         ZoneClear(1, 1, 100)},
        {"a zone clear out of order",
         {},
         "game/stage/zone_clear",
         ZoneClear(1, 2, 100),
         8,
         "game/stage/zone_clear",
         ZoneClear(1, 1, 100)},
        {"a second ad revive",
         [&](TestServer& t, const Login& l) {
             PlayZone(t);
             ASSERT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(l, ZoneClear(1, 1, 100))).code, 0);
             ASSERT_EQ(t.Post("game/stage/rebirth", TestServer::Body(l, revive)).code, 0);
         },
         "game/stage/rebirth", revive, 1001, "game/stage/zone_clear", ZoneClear(1, 2, 100)},
        {"a second ad shuffle",
         [&](TestServer& t, const Login& l) {
             ASSERT_EQ(t.Post("game/shuffle", TestServer::Body(l, {{"useContent", 1}, {"pay", 1}})).code, 0);
         },
         "game/shuffle", Json{{"useContent", 1}, {"pay", 1}}, 1004, "game/stage/zone_clear", ZoneClear(1, 1, 100)},
        {"the tutorial purchase of the premium pack",
         [](TestServer& t, const Login&) {
             t.server().database().Query("UPDATE accounts SET unlock_contents = unlock_contents | 8");
         },
         "tutorial/shop_buy_item", tutorialBuy, 80000, "tutorial/shop_buy_item",
         Json{{"shopIndex", 3602}, {"shopMarketType", 1}}},
        {"a league score beyond the time played",
         [](TestServer& t, const Login& l) {
             ASSERT_EQ(t.Post("game/champion_league/enter", TestServer::Body(l, {{"atk", 1}, {"hp", 1}})).code, 0);
             t.server().clock().Advance(60000);
         },
         "game/champion_league/result", LeagueResult(1000, 10, 600), 8, "game/champion_league/result",
         LeagueResult(1000, 10, 59.5)},
    };
    for (const Case& c : cases) {
        TestServer t;
        Login login = t.SignInAndLogin("device-1");
        ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(1))).code, 0) << c.name;
        if (c.setUp) c.setUp(t, login);
        std::string before = t.Snapshot();
        EXPECT_EQ(t.Post(c.path, TestServer::Body(login, c.body)).code, c.code) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
        PlayZone(t);
        EXPECT_EQ(t.Post(c.honestPath, TestServer::Body(login, c.honestBody)).code, 0) << c.name;
    }
}

// Kills are held to what the zones reached bring, except where a spawn loops (stage 2's zone 3).
TEST(ServerBattle, KillsAreHeldToTheZonesReachedUnlessASpawnLoops) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto post = [&](const char* path, const Json& body) { return t.Post(path, TestServer::Body(login, body)); };
    ClearStage(t, login, 1);
    ASSERT_EQ(post("game/stage/enter", Enter(2)).code, 0);
    for (int zone = 1; zone <= 2; ++zone) {
        PlayZone(t);
        ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(2, zone, 100)).code, 0);
    }
    // Zones 1 and 2 bring 31 normal monsters and one elite.
    EXPECT_EQ(post("game/stage/result", Kills(Result(2, 2, 2, 0, 0), 32, 1, 0)).code, 8);
    EXPECT_EQ(post("game/stage/result", Kills(Result(2, 2, 2, 0, 0), 31, 2, 0)).code, 8);
    PlayZone(t);
    EXPECT_EQ(post("game/stage/result", Kills(Result(2, 3, 2, 0, 0), 500, 1, 0)).code, 0);
}

// An honest run of the sample stage with a death, a revive and a doubled
// bonus zone is paid what the content says; the zone times it reports are
// held to the stage file and to the server's own clock.
TEST(ServerBattle, AnHonestRunIsPaidAndItsTimesAreHeldToTheContent) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto post = [&](const char* path, const Json& body) { return t.Post(path, TestServer::Body(login, body)); };
    ASSERT_EQ(post("game/stage/enter", Enter(1)).code, 0);

    // Zone 1's last spawn comes at 7 s: a shorter zone, or one longer than the run, is refused.
    t.server().clock().Advance(6000);
    Json quick = ZoneClear(1, 1, 100);
    quick["zoneSpt"] = 5000.0;
    EXPECT_EQ(post("game/stage/zone_clear", quick).code, 8);
    quick["zoneSpt"] = 7500.0;
    EXPECT_EQ(post("game/stage/zone_clear", quick).code, 8);  // 6 s into the run
    t.server().clock().Advance(2000);
    EXPECT_EQ(post("game/stage/zone_clear", quick).code, 0);
    EXPECT_EQ(post("game/stage/zone_clear", quick).code, 0);  // a repeated report changes nothing

    // Zone 2 fails; it may come again only after a revive.
    PlayZone(t);
    ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, 2, 150, 2)).code, 0);
    EXPECT_EQ(post("game/stage/zone_clear", ZoneClear(1, 2, 200)).code, 8);
    Json revive{
        {"stageNum", 1}, {"zoneNum", 2}, {"zoneType", 0}, {"inGameLevel", 3}, {"inGameExp", 500},
        {"atk", 100},    {"hp", 1000},   {"pay", 1},      {"contextId", ""},  {"arrActiveSkill", Json::array()}};
    ASSERT_EQ(post("game/stage/rebirth", revive).code, 0);
    ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, 2, 200)).code, 0);

    // The bonus zone after zone 2 is doubled once; zone 3 has none.
    ASSERT_EQ(post("game/stage/bonus_2x", Json::object()).code, 0);
    EXPECT_EQ(post("game/stage/bonus_2x", Json::object()).code, 1007);
    for (int zone = 3; zone <= 5; ++zone) {
        PlayZone(t);
        ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, zone, 100 * zone)).code, 0) << zone;
        if (zone == 3) EXPECT_EQ(post("game/stage/bonus_2x", Json::object()).code, 8);
    }

    // Two bonus zones, one doubled, each giving one item reward of at most
    // 15 rubies or 3 chips: 45 rubies at most, or 30 rubies and 3 chips.
    Json result = Result(1, 5, 1, 800, 150);
    result["arrBonusItem"] = Json::array({{{"itemIndex", 1}, {"itemCount", 46}}});
    EXPECT_EQ(post("game/stage/result", result).code, 8);
    result["arrBonusItem"] =
        Json::array({{{"itemIndex", 1}, {"itemCount", 31}}, {{"itemIndex", 2001}, {"itemCount", 1}}});
    EXPECT_EQ(post("game/stage/result", result).code, 8);
    result["arrBonusItem"] =
        Json::array({{{"itemIndex", 1}, {"itemCount", 30}}, {{"itemIndex", 2001}, {"itemCount", 3}}});
    Reply paid = post("game/stage/result", result);
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(CountOf(paid.data["items"], 4), 1000 + 800);
    EXPECT_EQ(CountOf(paid.data["items"], 1), 30);
    EXPECT_EQ(paid.data["userGameStage"]["stageIdx"], 2);
    // The fail report of a run without a revive comes after its result: answered, nothing changes.
    std::string before = t.Snapshot();
    EXPECT_EQ(post("game/stage/zone_clear", ZoneClear(1, 5, 0, 2)).code, 0);
    EXPECT_EQ(t.Snapshot(), before);
}

TEST(ServerBattle, AFailedRunIsPaidForTheZonesItReachedAndARunOutlivesARestart) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto post = [&](const char* path, const Json& body) { return t.Post(path, TestServer::Body(login, body)); };
    ASSERT_EQ(post("game/stage/enter", Enter(1)).code, 0);
    PlayZone(t);
    ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, 1, 100)).code, 0);
    t.Restart();
    PlayZone(t);
    ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, 2, 200, 2)).code, 0);

    // Dead in zone 2: at most two zones' gold and experience, and no zone beyond it.
    EXPECT_EQ(post("game/stage/result", Result(1, 3, 2, 100, 10)).code, 8);
    EXPECT_EQ(post("game/stage/result", Result(1, 2, 2, 1001, 10)).code, 8);
    EXPECT_EQ(post("game/stage/result", Result(1, 2, 2, 100, 401)).code, 8);
    Json result = Result(1, 2, 2, 1000, 400);
    EXPECT_EQ(post("game/stage/result", result).code, 8);  // no bonus zone was reached
    result["arrBonusItem"] = Json::array();
    Reply paid = post("game/stage/result", result);
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(CountOf(paid.data["items"], 4), 1000 + 1000);
    EXPECT_EQ(paid.data["userGameStage"]["stageIdx"], 1);
    EXPECT_EQ(paid.data["userGameStage"]["zoneCount"], 1);
}

TEST(ServerBattle, AResumedRunGoesOnFromItsSavedZone) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto post = [&](const char* path, const Json& body) { return t.Post(path, TestServer::Body(login, body)); };
    ASSERT_EQ(post("game/stage/enter", Enter(1)).code, 0);
    for (int zone = 1; zone <= 2; ++zone) {
        PlayZone(t);
        ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, zone, 100 * zone)).code, 0);
    }
    // The lobby offers the save; entering again plays its zone first.
    ASSERT_EQ(post("game/stage/enter", Enter(1)).code, 0);
    PlayZone(t);
    EXPECT_EQ(post("game/stage/zone_clear", ZoneClear(1, 1, 100)).code, 8);
    ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, 2, 200)).code, 0);
    PlayZone(t);
    ASSERT_EQ(post("game/stage/zone_clear", ZoneClear(1, 3, 300)).code, 0);
    // Without a save, a new run starts at zone 1.
    ASSERT_EQ(post("game/stage/del_save", Json::object()).code, 0);
    ASSERT_EQ(post("game/stage/enter", Enter(1)).code, 0);
    PlayZone(t);
    EXPECT_EQ(post("game/stage/zone_clear", ZoneClear(1, 2, 100)).code, 8);
    EXPECT_EQ(post("game/stage/zone_clear", ZoneClear(1, 1, 100)).code, 0);
}

// The unlock request is granted only on the server's own record: a content
// whose condition the account has not reached is refused with nothing
// changed, and a level's rewards are paid by one level check only.
TEST(ServerBattle, UnlocksFollowTheServerRecordAndLevelRewardsArePaidOnce) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto unlock = [&](int type) {
        return t.Post("tutorial/unlock_contents", TestServer::Body(login, {{"unlockContentsType", type}}));
    };
    constexpr int kUpgrade = 2, kSevenChallenge = 5, kMembership = 7, kGrowthFund = 14;
    // Stage 1, level 1, no tutorial: a cleared stage, a played stage and a level are all unearned.
    for (int type : {kUpgrade, kSevenChallenge, kGrowthFund}) {
        SCOPED_TRACE(type);
        const std::string before = t.Snapshot();
        EXPECT_EQ(unlock(type).code, 200);
        EXPECT_EQ(t.Snapshot(), before);
    }
    // A played stage also needs the start tutorial.
    ASSERT_EQ(t.Post("tutorial/complete", TestServer::Body(login, {{"tutorialType", 1}})).code, 0);
    EXPECT_EQ(unlock(kSevenChallenge).data["user"]["unlockContents"], 1 << kSevenChallenge);
    // Clearing stage 1 earns what needs stage 1 cleared, not stage 2.
    ClearStage(t, login, 1);
    EXPECT_EQ(unlock(kUpgrade).code, 0);
    EXPECT_EQ(unlock(kMembership).code, 200);
    // A repeat is granted again and changes nothing.
    const std::string before = t.Snapshot();
    EXPECT_EQ(unlock(kUpgrade).data["user"]["unlockContents"], (1 << kSevenChallenge) | (1 << kUpgrade));
    EXPECT_EQ(t.Snapshot(), before);

    // The clear reached level 2: its reward (5 energy) comes with the first check only.
    Reply first = t.Post("auth/level_check", TestServer::Body(login));
    ASSERT_EQ(first.code, 0);
    ASSERT_EQ(first.data["arrUserLevelUpItem"].size(), 1u);
    const int64_t energy = CountOf(first.data["arrUserLevelUpItem"][0]["items"], 5);
    Reply second = t.Post("auth/level_check", TestServer::Body(login));
    EXPECT_TRUE(second.data["arrUserLevelUpItem"].empty());
    Reply enter = t.Post("game/stage/enter", TestServer::Body(login, Enter(2)));
    ASSERT_EQ(enter.code, 0);
    EXPECT_EQ(CountOf(enter.data["items"], 5), energy - 5);  // the stage costs 5: nothing was paid twice
}

}  // namespace
}  // namespace server_test

namespace server_test {
namespace {

Json Surrender(const char* indexKey, int index, int zone, int result = 3) {
    return Json{{indexKey, index},      {"zoneNum", zone},
                {"gameResult", result}, {"inGameLevel", 3},
                {"inGameExp", 40},      {"earnedInGameExp", 500},
                {"remainHp", 12},       {"atk", 100},
                {"hp", 1000},           {"arrActiveSkill", Json::array()}};
}

// A surrender is served only for the open run of its mode, with the run's
// stage (or trials stage), the surrender result and a zone the run reached;
// it ends the run, so what comes after it is refused or answered without change.
TEST(ServerBattle, ASurrenderEndsOnlyTheOpenRunOfItsModeOnce) {
    struct Case {
        const char* name;
        const char* path;
        Json body;
        int code;
    };
    const char* stagePath = "game/stage/surrender";
    const char* trialsPath = "game/trials_main_stage/surrender";
    const Case refused[] = {
        {"another stage", stagePath, Surrender("stageNum", 2, 1), 8},
        {"a zone not reached", stagePath, Surrender("stageNum", 1, 3), 8},
        {"another result", stagePath, Surrender("stageNum", 1, 2, 2), 8},
        {"the other mode's surrender", trialsPath, Surrender("trialsMainStageIdx", 1, 1), 8},
    };
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, Enter(1))).code, 0);
    PlayZone(t);
    ASSERT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 1, 50))).code, 0);
    for (const Case& c : refused) {
        std::string before = t.Snapshot();
        EXPECT_EQ(t.Post(c.path, TestServer::Body(login, c.body)).code, c.code) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
    }

    // Zone 2 is in play: the surrender is served and drops the save.
    ASSERT_EQ(t.Post(stagePath, TestServer::Body(login, Surrender("stageNum", 1, 2))).code, 0);
    EXPECT_EQ(t.Post("game/stage/get_save", TestServer::Body(login)).data, (Json{{"exist", false}}));
    std::string ended = t.Snapshot();
    EXPECT_EQ(t.Post(stagePath, TestServer::Body(login, Surrender("stageNum", 1, 2))).code, 8);
    EXPECT_EQ(t.Post("game/stage/result", TestServer::Body(login, Result(1, 2, 2, 0, 0))).code, 8);
    PlayZone(t);
    EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(1, 2, 50))).code, 0);
    EXPECT_EQ(t.Snapshot(), ended);
}

TEST(ServerBattle, ATrialsSurrenderNamesTheRunsTrialsStage) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    ClearStage(t, login, 1);
    Json enter{{"trialsMainStageIdx", 1}, {"atk", 1}, {"hp", 1}};
    ASSERT_EQ(t.Post("game/trials_main_stage/enter", TestServer::Body(login, enter)).code, 0);
    const char* path = "game/trials_main_stage/surrender";
    std::string before = t.Snapshot();
    EXPECT_EQ(t.Post(path, TestServer::Body(login, Surrender("trialsMainStageIdx", 2, 1))).code, 1020);
    EXPECT_EQ(t.Post("game/stage/surrender", TestServer::Body(login, Surrender("stageNum", 1, 1))).code, 8);
    EXPECT_EQ(t.Snapshot(), before);
    Reply done = t.Post(path, TestServer::Body(login, Surrender("trialsMainStageIdx", 1, 1)));
    ASSERT_EQ(done.code, 0);
    EXPECT_EQ(done.data["gameTrialsMainStage"]["trialsMainStageIdx"], 1);
    EXPECT_EQ(t.Post(path, TestServer::Body(login, Surrender("trialsMainStageIdx", 1, 1))).code, 8);
}

}  // namespace
}  // namespace server_test
