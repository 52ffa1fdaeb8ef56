// Missions over the real handlers and the server's clock: progress comes
// from the actions the server performed, each claim pays once, and the
// resets happen once at their time whatever the client sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;
constexpr int64_t kDayMs = 86'400'000;
// Sample missions: the daily login and stage plays, the weekly kills, the
// first stage-clear achievement and the challenge's day-one login.
constexpr int kDailyLogin = 601, kDailyStagePlay = 602, kWeeklyKill = 702, kClearStage1 = 801, kSevenLogin = 901;
constexpr int kComplete = 1, kRewarded = 2;
// Sample achievements over currency and equipment: gold earned, rubies spent,
// patrol gold, items at level 3, items of elite grade or better, the best grade.
constexpr int kEarnGold = 831, kSpendRubies = 832, kPatrolGold = 841, kLevelThree = 851, kElites = 852,
              kBestGrade = 853;
constexpr int kRuby = 2, kGold = 4;
constexpr int kBasicWeapon = 101001, kBasicShield = 102001, kRareWeapon = 101003, kWeaponMaterial = 3001;
constexpr int kWeaponChip = 2001, kShieldChip = 2002;
constexpr int kSpecialCrate = 3811;  // 200 rubies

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

// The account's starter set with these counted items and equipment (index, level) added.
std::function<void(Json&)> WithItems(std::vector<std::pair<int, int64_t>> counted,
                                     std::vector<std::pair<int, int>> equipment = {}) {
    return [=](Json& config) {
        LongSessions(config);
        Json items = Json::array();
        for (auto& item : config["starterItems"]) {
            bool replaced = false;
            for (auto [idx, count] : counted) replaced = replaced || item["idx"] == idx;
            if (!replaced) items.push_back(item);
        }
        for (auto [idx, count] : counted) items.push_back({{"idx", idx}, {"count", count}});
        for (auto [idx, level] : equipment) items.push_back({{"idx", idx}, {"count", 1}, {"level", level}});
        config["starterItems"] = items;
    };
}

int64_t Owned(TestServer& t, const Login& login, int idx) {
    auto row = t.server().database().QueryOne(
        "SELECT COALESCE(SUM(items.count), 0) FROM items JOIN accounts ON accounts.id = items.account_id "
        "WHERE accounts.login_id = ?1 AND items.idx = ?2",
        {login.loginId, int64_t{idx}});
    return row ? row->Int(0) : 0;
}

std::vector<int64_t> Ids(TestServer& t, const Login& login, int idx) {
    std::vector<int64_t> ids;
    for (const auto& row :
         t.server().database().Query("SELECT items.id FROM items JOIN accounts ON accounts.id = items.account_id "
                                     "WHERE accounts.login_id = ?1 AND items.idx = ?2 ORDER BY items.id",
                                     {login.loginId, int64_t{idx}}))
        ids.push_back(row.Int(0));
    return ids;
}

// Patrol and quick patrol unlocked at stage 2 with one quick patrol by advert left;
// `patrol` adds to (or overrides) the stored patrol record.
void UnlockPatrol(TestServer& t, const Login& login, const Json& patrol) {
    Json record{{"quickAds", 1}, {"quickEnergy", 0}, {"quickRefreshAt", 0}};
    record.update(patrol);
    const int64_t bits = (int64_t{1} << 8) | (int64_t{1} << 10);
    t.server().database().Query(
        "UPDATE accounts SET unlock_contents = ?2, state = json_set(state, '$.stage.stageIdx', 2, '$.patrol', "
        "json(?3)) WHERE login_id = ?1",
        {login.loginId, bits, record.dump()});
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

TEST(ServerMissions, CurrencyEarnedAndSpentAreWhatTheServerGrantedAndTook) {
    TestServer t(WithItems({{kGold, 5000}, {kRuby, 300}, {kWeaponChip, 10}}, {{kBasicShield, 3}}));
    Login login = t.SignInAndLogin("device-1");
    const int64_t shield = Ids(t, login, kBasicShield).at(0);
    const int64_t weapon = Ids(t, login, kBasicWeapon).at(0);
    auto gold = [&] { return Owned(t, login, kGold); };
    struct Case {
        const char* what;
        std::function<Reply()> act;
        // Whether the gold the account gained is earned (a refund gives back what was paid).
        bool goldGainEarned;
        // The price in rubies (what the crate holds may bring some back).
        int64_t rubiesSpent;
    } cases[] = {
        {"a stage run pays its gold", [&] { return ClearStage(t, login, 1); }, true, 0},
        {"an equipment level-up takes gold",
         [&] {
             return t.Post("equip/levelUp", TestServer::Body(login, {{"itemId", weapon}}));
         },
         true, 0},
        {"a level-down gives back what the levels cost",
         [&] {
             return t.Post("equip/levelDown", TestServer::Body(login, {{"itemId", shield}}));
         },
         false, 0},
        {"a crate takes 200 rubies",
         [&] {
             return t.Post(
                 "shop/buy",
                 TestServer::Body(login, {{"shopIndex", kSpecialCrate}, {"buyCount", 1}, {"shopMarketType", 1}}));
         },
         true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json before = Missions(t, login);
        const int64_t goldBefore = gold();
        ASSERT_EQ(c.act().code, 0);
        const Json after = Missions(t, login);
        const int64_t gained = std::max<int64_t>(0, gold() - goldBefore);
        EXPECT_EQ(CountOf(after, kEarnGold) - CountOf(before, kEarnGold), c.goldGainEarned ? gained : 0);
        // Gold paid is no ruby spending; rubies paid are.
        EXPECT_EQ(CountOf(after, kSpendRubies) - CountOf(before, kSpendRubies), c.rubiesSpent);
    }
    EXPECT_GT(CountOf(Missions(t, login), kEarnGold), 0);
    EXPECT_EQ(StateOf(Missions(t, login), kSpendRubies), kComplete);
    // A purchase the server refuses (100 rubies left) counts nothing.
    ExpectRefused(t, "shop/buy",
                  TestServer::Body(login, {{"shopIndex", kSpecialCrate}, {"buyCount", 1}, {"shopMarketType", 1}}),
                  2001);
}

TEST(ServerMissions, PatrolCurrencyCountsTheGoldEachClaimPaid) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    // Patrol and quick patrol unlocked, started now.
    UnlockPatrol(t, login, {{"startAt", t.server().clock().Now()}});
    // Before ten minutes nothing is paid and nothing is counted.
    ExpectRefused(t, "patrol/reward_normal", TestServer::Body(login), 2402);
    t.server().clock().Advance(40 * 60'000);
    int64_t paid = 0;
    for (auto [path, body] : {std::pair{"patrol/reward_normal", Json::object()},
                              std::pair{"patrol/reward_quick", Json{{"rewardType", 1}}}}) {
        SCOPED_TRACE(path);
        const int64_t before = Owned(t, login, kGold);
        ASSERT_EQ(t.Post(path, TestServer::Body(login, body)).code, 0);
        paid += Owned(t, login, kGold) - before;
        EXPECT_GT(paid, 0);
        EXPECT_EQ(CountOf(Missions(t, login), kPatrolGold), paid);
    }
}

TEST(ServerMissions, ANewAccountLevelsItsStarterWeaponUpAndCountsIt) {
    constexpr int kDailyLevelUp = 604;  // "level up equipment" twice
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    const int64_t weapon = Ids(t, login, kBasicWeapon).at(0);
    // The starter set pays the first level-ups (gold and weapon chips) without a purchase first.
    for (int64_t expected : {1, 2}) {
        ASSERT_EQ(t.Post("equip/levelUp", TestServer::Body(login, {{"itemId", weapon}})).code, 0);
        EXPECT_EQ(CountOf(Missions(t, login), kDailyLevelUp), expected);
    }
    EXPECT_EQ(StateOf(Missions(t, login), kDailyLevelUp), kComplete);
}

TEST(ServerMissions, ThePatrolTutorialsClaimIsAPatrolClaimAndAQuickPatrolIsNot) {
    constexpr int kDailyPatrol = 605;  // "claim patrol rewards" once
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    UnlockPatrol(t, login, Json::object());
    ASSERT_EQ(t.Post("patrol/reward_quick", TestServer::Body(login, {{"rewardType", 0}})).code, 0);
    EXPECT_EQ(CountOf(Missions(t, login), kDailyPatrol), 0);
    ASSERT_EQ(t.Post("tutorial/patrol/complete", TestServer::Body(login)).code, 0);
    const Json after = Missions(t, login);
    EXPECT_EQ(CountOf(after, kDailyPatrol), 1);
    EXPECT_EQ(StateOf(after, kDailyPatrol), kComplete);
    // Its repeat is refused and counts nothing.
    ExpectRefused(t, "tutorial/patrol/complete", TestServer::Body(login), 2402);
}

TEST(ServerMissions, EquipmentArrivalsTakeTheCurrentLevelsAndGrades) {
    TestServer t(WithItems({{kGold, 100000}, {kWeaponMaterial, 3}, {kWeaponChip, 100}, {kShieldChip, 100}},
                           {{kBasicShield, 2}, {kRareWeapon, 1}, {kRareWeapon, 1}, {kRareWeapon, 1}}));
    Login login = t.SignInAndLogin("device-1");
    const int64_t shield = Ids(t, login, kBasicShield).at(0);
    const int64_t weapon = Ids(t, login, kBasicWeapon).at(0);
    const std::vector<int64_t> rares = Ids(t, login, kRareWeapon);
    auto post = [&](const char* path, Json body) { return t.Post(path, TestServer::Body(login, std::move(body))); };
    auto merge = [&](int64_t main, Json subs, int units) {
        return post("equip/merge", {{"mainItemId", main},
                                    {"arrSubEquipId", std::move(subs)},
                                    {"subMaterialIndex", kWeaponMaterial},
                                    {"subMaterialCount", units}});
    };
    struct Case {
        const char* what;
        std::function<Reply()> act;
        int64_t atLevelThree, elites, bestGrade;
        int levelState, elitesState, bestState;
    } cases[] = {
        // The starter set as it stands: nothing at level 3, no elite, rare (3) the best grade.
        {"the starter set", [&] { return post("mission/get_info", Json::object()); }, 0, 0, 3, 0, 0, 0},
        {"a rare merged up to elite", [&] { return merge(rares[0], Json::array({rares[1]}), 1); }, 0, 1, 4, 0, 0,
         kComplete},
        {"the shield levelled to 3",
         [&] {
             return post("equip/levelUp", {{"itemId", shield}});
         },
         1, 1, 4, 0, 0, kComplete},
        {"a second elite", [&] { return merge(rares[2], Json::array(), 2); }, 1, 2, 4, 0, kComplete, kComplete},
        {"the weapon levelled twice",
         [&] {
             return post("equip/levelUpAll", {{"itemId", weapon}});
         },
         2, 2, 4, kComplete, kComplete, kComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.act().code, 0);
        const Json missions = Missions(t, login);
        EXPECT_EQ(CountOf(missions, kLevelThree), c.atLevelThree);
        EXPECT_EQ(CountOf(missions, kElites), c.elites);
        EXPECT_EQ(CountOf(missions, kBestGrade), c.bestGrade);
        EXPECT_EQ(StateOf(missions, kLevelThree), c.levelState);
        EXPECT_EQ(StateOf(missions, kElites), c.elitesState);
        EXPECT_EQ(StateOf(missions, kBestGrade), c.bestState);
    }
    // A level-up the server refuses (no gold left) counts nothing.
    t.server().database().Query("UPDATE items SET count = 0 WHERE idx = ?1", {int64_t{kGold}});
    ExpectRefused(t, "equip/levelUp", TestServer::Body(login, {{"itemId", shield}}), 2001);
}

}  // namespace
}  // namespace server_test
