// Missions over the real handlers and the server's clock: progress comes
// from the actions the server performed, each claim pays once, and the
// resets happen once at their time whatever the client sends.

#include <gtest/gtest.h>

#include <string>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"

namespace server_test {
namespace {

using Login = TestServer::Login;
constexpr int64_t kDayMs = 86'400'000;
// Sample missions: the daily login and stage plays, the weekly kills, the
// first stage-clear achievement and the challenge's day-one login.
constexpr int kDailyLogin = 601, kDailyStagePlay = 602, kWeeklyKill = 702, kClearStage1 = 801, kSevenLogin = 901;
constexpr int kComplete = 1, kRewarded = 2;

void LongSessions(Json& config) { config["accessTokenSeconds"] = 365 * 86400; }

const Json* FindMission(const Json& data, int idx) {
    for (const char* key : {"arrMissionDaily", "arrMissionWeekly", "arrMissionAchievement", "arrMissionSevenDay"})
        for (const Json& m : data[key])
            if (m["idx"] == idx) return &m;
    return nullptr;
}

Json Missions(TestServer& t, const Login& login) {
    Reply r = t.Post("mission/get_info", TestServer::Body(login));
    EXPECT_EQ(r.code, 0);
    return r.data;
}

int64_t CountOf(const Json& data, int idx) {
    const Json* m = FindMission(data, idx);
    return m ? (*m)["count"].get<int64_t>() : -1;
}
int StateOf(const Json& data, int idx) {
    const Json* m = FindMission(data, idx);
    return m ? (*m)["state"].get<int>() : -9;
}

void ExpectRefused(TestServer& t, const std::string& path, const Json& body, int code) {
    SCOPED_TRACE(path + " " + body.dump());
    const std::string before = t.Snapshot();
    EXPECT_EQ(t.Post(path, body).code, code);
    EXPECT_EQ(t.Snapshot(), before);
}

Json ZoneClear(int stageNum, int zoneNum) {
    return Json{{"stageNum", stageNum}, {"zoneNum", zoneNum},
                {"zoneType", 0},        {"zoneResultType", 1},
                {"zoneSpt", 61234.5},   {"inGameLevel", 3},
                {"inGameExp", 500},     {"earnedInGameExp", 40},
                {"gold", 100},          {"remainHp", 800},
                {"ultimate", 30},       {"atk", 100},
                {"hp", 1000},           {"arrActiveSkill", Json::array()}};
}

// 34 kills a run, as the result reports them.
Json Result(int stageNum) {
    return Json{{"stageNum", stageNum},
                {"zoneNum", 5},
                {"gameResult", 1},
                {"goldCount", 500},
                {"addExpCount", 150},
                {"inGameLevel", 5},
                {"inGameExp", 40},
                {"earnedInGameExp", 900},
                {"remainHp", 500},
                {"addChipRewardRate", 0},
                {"monsterKillCountNormal", 32},
                {"monsterKillCountElite", 1},
                {"monsterKillCountBoss", 1},
                {"atk", 100},
                {"hp", 1000},
                {"isContinue", false},
                {"arrActiveSkill", Json::array()},
                {"arrBonusItem", Json::array()}};
}

// Plays stage `n` through the real entry, zone and result handlers; the result's reply.
Reply ClearStage(TestServer& t, const Login& login, int n) {
    EXPECT_EQ(t.Post("game/stage/enter", TestServer::Body(login, {{"stageNum", n}, {"atk", 100}, {"hp", 1000}})).code,
              0);
    for (int zone = 1; zone <= 5; ++zone) {
        t.server().clock().Advance(62000);
        EXPECT_EQ(t.Post("game/stage/zone_clear", TestServer::Body(login, ZoneClear(n, zone))).code, 0);
    }
    return t.Post("game/stage/result", TestServer::Body(login, Result(n)));
}

TEST(ServerMissions, StageRunsCountPlaysKillsAndClearsFromTheServersOwnRecord) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    Json before = Missions(t, login);
    // The login the server saw counts once for the day.
    EXPECT_EQ(StateOf(before, kDailyLogin), kComplete);
    EXPECT_EQ(StateOf(before, kSevenLogin), kComplete);
    EXPECT_EQ(CountOf(before, kDailyStagePlay), 0);

    Reply first = ClearStage(t, login, 1);
    ASSERT_EQ(first.code, 0);
    // The result's reply names the records it changed.
    ASSERT_TRUE(first.data.contains("arrEditMission"));
    EXPECT_TRUE(first.data.contains("userMissionInfo"));
    Reply second = ClearStage(t, login, 1);
    ASSERT_EQ(second.code, 0);
    // The same result sent again is its stored reply and counts nothing.
    ASSERT_EQ(t.Post("game/stage/result", TestServer::Body(login, Result(1))).code, 0);

    Json after = Missions(t, login);
    EXPECT_EQ(CountOf(after, kDailyStagePlay), 2);
    EXPECT_EQ(CountOf(after, kWeeklyKill), 2 * 34);
    EXPECT_EQ(StateOf(after, kClearStage1), kComplete);
    // A second login the same day counts nothing more.
    ASSERT_EQ(t.Post("mission/login", TestServer::Body(login)).code, 0);
    EXPECT_EQ(CountOf(Missions(t, login), kDailyLogin), 1);
}

TEST(ServerMissions, ClaimsPayOnceAndALyingClientIsRefusedUnchanged) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    auto post = [&](const char* path, Json body) { return t.Post(path, TestServer::Body(login, std::move(body))); };
    const Json weekly{{"missionType", 2}, {"rewardDay", 0}};
    const Json daily{{"missionType", 1}, {"rewardDay", 0}};

    ExpectRefused(t, "mission/reward/point", TestServer::Body(login, weekly), 2700);  // nothing complete
    ExpectRefused(t, "mission/reward/accume",
                  TestServer::Body(login, {{"missionType", 1}, {"missionPointRewardIndex", 1}}), 2702);
    ExpectRefused(t, "mission/reward/point", TestServer::Body(login, {{"missionType", 4}, {"rewardDay", 2}}),
                  2705);  // day 2 is not open on day 1
    ExpectRefused(t, "mission/reward/point", TestServer::Body(login, {{"missionType", 3}, {"rewardDay", 0}}), 8);

    // Three stage plays complete the daily play mission: with the login, 30 points.
    for (int run = 0; run < 3; ++run) ASSERT_EQ(ClearStage(t, login, 1).code, 0);
    Reply claim = post("mission/reward/point", daily);
    ASSERT_EQ(claim.code, 0);
    EXPECT_EQ(claim.data["userMissionInfo"]["dailyPoint"], 30);
    EXPECT_EQ(claim.data["arrEditMission"].size(), 2u);
    EXPECT_EQ(StateOf(Missions(t, login), kDailyStagePlay), kRewarded);
    ExpectRefused(t, "mission/reward/point", TestServer::Body(login, daily), 2700);  // twice

    // The 20-point chest once; the 50-point one is above the points.
    Reply chest = post("mission/reward/accume", {{"missionType", 1}, {"missionPointRewardIndex", 1}});
    ASSERT_EQ(chest.code, 0);
    EXPECT_EQ(chest.data["userMissionInfo"]["dailyState"], 1);
    EXPECT_FALSE(chest.data["items"].empty());
    ExpectRefused(t, "mission/reward/accume",
                  TestServer::Body(login, {{"missionType", 1}, {"missionPointRewardIndex", 1}}), 2703);
    ExpectRefused(t, "mission/reward/accume",
                  TestServer::Body(login, {{"missionType", 1}, {"missionPointRewardIndex", 2}}), 2702);
    ExpectRefused(t, "mission/reward/accume",
                  TestServer::Body(login, {{"missionType", 1}, {"missionPointRewardIndex", 999}}), 8);

    // The challenge's open day pays its item; achievements move on in their group.
    Reply seven = post("mission/reward/point", {{"missionType", 4}, {"rewardDay", 1}});
    ASSERT_EQ(seven.code, 0);
    EXPECT_EQ(seven.data["userMissionInfo"]["sevenDayPoint"], 10);
    EXPECT_FALSE(seven.data["items"].empty());
    Reply achievements = post("mission/reward/achievement", Json::object());
    ASSERT_EQ(achievements.code, 0);
    EXPECT_EQ(StateOf(Missions(t, login), kClearStage1), kRewarded);
    ExpectRefused(t, "mission/reward/achievement", TestServer::Body(login), 2700);
}

TEST(ServerMissions, ResetsHappenOnceAtTheServersTimeAndNeverEarly) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    ASSERT_EQ(t.Post("mission/reward/point", TestServer::Body(login, {{"missionType", 1}, {"rewardDay", 0}})).code, 0);
    Missions(t, login);

    // Before the refresh time a reset changes nothing, however often it is sent.
    for (const char* path : {"mission/init", "mission/login", "mission/init"})
        ExpectRefused(t, path, TestServer::Body(login), 0);
    Json day1 = Missions(t, login);
    EXPECT_EQ(day1["userMissionInfo"]["dailyPoint"], 10);
    EXPECT_EQ(day1["userMissionInfo"]["sevenDayOpenDay"], 1);

    int64_t refreshAt = 0;
    ASSERT_TRUE(server::ServerClock::ParseUtc(day1["userMissionInfo"]["dailyRefreshAt"].get<std::string>(), refreshAt));
    // Past the daily refresh time, and a full day after the account's creation.
    ASSERT_LT(refreshAt - t.server().clock().Now(), kDayMs / 1000);
    t.server().clock().Advance(kDayMs + 1000);

    Reply init = t.Post("mission/init", TestServer::Body(login));
    ASSERT_EQ(init.code, 0);
    EXPECT_EQ(init.data["userMissionInfo"]["dailyPoint"], 0);
    EXPECT_EQ(init.data["userMissionInfo"]["dailyState"], 0);
    EXPECT_EQ(StateOf(init.data, kDailyLogin), 0);
    EXPECT_EQ(init.data["userMissionInfo"]["sevenDayOpenDay"], 2);
    // Once reset, a second init changes nothing; the day's login counts once.
    ExpectRefused(t, "mission/init", TestServer::Body(login), 0);
    ASSERT_EQ(t.Post("mission/login", TestServer::Body(login)).code, 0);
    ExpectRefused(t, "mission/login", TestServer::Body(login), 0);
    EXPECT_EQ(StateOf(Missions(t, login), kDailyLogin), kComplete);
}

}  // namespace
}  // namespace server_test
