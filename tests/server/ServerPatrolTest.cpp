// Patrol and stage prizes over the server's clock: the accrued list is the
// server's own (whole minutes, at most a day, the same for the same time),
// claims pay it once, quick patrols are counted and renewed per server day,
// and stage prizes are paid in order once reached.

#include <gtest/gtest.h>

#include <fstream>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;
constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kHourMs = 60 * kMinuteMs;
constexpr int kGold = 4, kExp = 101, kEnergy = 5;
constexpr int64_t kPatrolBit = int64_t{1} << 8, kQuickBit = int64_t{1} << 10;

void LongSessions(Json& config) { config["accessTokenSeconds"] = 365 * 86400; }

int64_t Count(const Json& list, int idx) {
    for (const Json& item : list)
        if (item["idx"] == idx) return item["count"].get<int64_t>();
    return 0;
}

int64_t Seconds(const Json& utc) {
    int64_t s = 0;
    EXPECT_TRUE(server::ServerClock::ParseUtc(utc.get<std::string>(), s)) << utc;
    return s;
}

void ExpectRefused(TestServer& t, const std::string& path, const Json& body, int code) {
    SCOPED_TRACE(path + " " + body.dump());
    const std::string before = t.Snapshot();
    EXPECT_EQ(t.Post(path, body).code, code);
    EXPECT_EQ(t.Snapshot(), before);
}

struct PatrolFixture : ::testing::Test {
    TestServer t{LongSessions};
    Login login = t.SignInAndLogin("device-1");

    void Sql(const std::string& sql, const std::vector<server::DbValue>& args = {}) {
        std::vector<server::DbValue> all{login.loginId};
        all.insert(all.end(), args.begin(), args.end());
        t.server().database().Query(sql, all);
    }
    // The account at a stage, with patrol (and quick patrol) unlocked and started now.
    void StartPatrolAt(int stageIdx, bool quick) {
        Sql("UPDATE accounts SET unlock_contents = ?2, state = json_set(state, '$.stage.stageIdx', ?3, "
            "'$.patrol', json(?4)) WHERE login_id = ?1",
            {kPatrolBit | (quick ? kQuickBit : 0), int64_t{stageIdx},
             Json{{"startAt", t.server().clock().Now()}, {"quickAds", 0}, {"quickEnergy", 0}, {"quickRefreshAt", 0}}
                 .dump()});
    }
    Reply Post(const std::string& path, Json own = Json::object()) {
        return t.Post(path, TestServer::Body(login, std::move(own)));
    }
    Json Body(Json own = Json::object()) { return TestServer::Body(login, std::move(own)); }
};

TEST_F(PatrolFixture, TheAccruedListCountsWholeMinutesAtTheCurrentStageUpToADay) {
    // Sample rates: (stage 2 + 1) x minutes x 10 gold, x 2 experience.
    StartPatrolAt(2, false);
    struct Case {
        int64_t advanceMs;
        int64_t minutes;
        bool claimable;
    } cases[] = {{9 * kMinuteMs + 59'000, 9, false}, {1000, 10, true}, {30 * kHourMs, 24 * 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        t.server().clock().Advance(c.advanceMs);
        Reply info = Post("patrol/get_normal_info");
        ASSERT_EQ(info.code, 0);
        EXPECT_EQ(Count(info.data["arrRewardItem"], kGold), 3 * c.minutes * 10);
        EXPECT_EQ(Count(info.data["arrRewardItem"], kExp), 3 * c.minutes * 2);
        // The base reward start steps by ten minutes and stops at the end: the client asks again only then.
        const Json& patrol = info.data["userPatrol"];
        EXPECT_EQ((Seconds(patrol["normalBaseRewardStartAt"]) - Seconds(patrol["normalStartAt"])) % 600, 0);
        EXPECT_LE(Seconds(patrol["normalBaseRewardStartAt"]), Seconds(patrol["normalEndAt"]));
        if (c.minutes < 24 * 60) EXPECT_LT(t.server().clock().Now() - Seconds(patrol["normalBaseRewardStartAt"]), 600);
        // The same time asked again gives the same list, draws and all.
        EXPECT_EQ(Post("patrol/get_normal_info").data["arrRewardItem"], info.data["arrRewardItem"]);
        if (!c.claimable) ExpectRefused(t, "patrol/reward_normal", Body(), 2402);
    }
    // 30 hours pay 24 hours, exactly the list, once; the next patrol starts now.
    const Json list = Post("patrol/get_normal_info").data["arrRewardItem"];
    EXPECT_GE(list.size(), 3u);  // a day of patrol draws items besides gold and experience
    Reply paid = Post("patrol/reward_normal");
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(Count(paid.data["items"], kGold), 1000 + 3 * 1440 * 10);
    EXPECT_EQ(paid.data["user"]["exp"], 3 * 1440 * 2);
    EXPECT_TRUE(paid.data["arrRewardItem"].empty());
    EXPECT_EQ(Seconds(paid.data["userPatrol"]["normalStartAt"]), t.server().clock().Now());
    ExpectRefused(t, "patrol/reward_normal", Body(), 2402);
}

TEST_F(PatrolFixture, TheMembershipBonusIsPaidOnGoldAndExperience) {
    StartPatrolAt(1, false);
    const int64_t now = t.server().clock().Now();
    // Membership 2 of the sample carries the patrol bonus (1/100000) of its configuration.
    int64_t bonus = 0;
    const Json config = Json::parse(std::ifstream(t.configFile()));
    for (const Json& m : config["gameInfo"]["membershipInfo"])
        for (int i = 1; i <= 4 && m["idx"] == 2; ++i)
            if (m["abilityType_" + std::to_string(i)] == 1)
                bonus = m["abilityValue_" + std::to_string(i)].get<int64_t>();
    ASSERT_GT(bonus, 0);
    const Json record = {{"idx", 2}, {"type", 2}, {"openAt", now}, {"endAt", now + 86400}, {"rewardNextAt", now}};
    Sql("UPDATE accounts SET state = json_set(state, '$.membership', json(?2)) WHERE login_id = ?1",
        {Json::array({record}).dump()});
    t.server().clock().Advance(24 * kHourMs);
    // The list holds the base amount; the claim adds trunc(amount x bonus x 0.00001), as the client shows it.
    const int64_t gold = 2 * 1440 * 10;
    EXPECT_EQ(Count(Post("patrol/get_normal_info").data["arrRewardItem"], kGold), gold);
    Reply paid = Post("patrol/reward_normal");
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(Count(paid.data["items"], kGold), 1000 + gold + gold * bonus / 100000);
    EXPECT_EQ(paid.data["user"]["exp"], 2 * 1440 * 2 + 2 * 1440 * 2 * bonus / 100000);
}

TEST_F(PatrolFixture, PatrolLockedOrNotStartedHasNothingDue) {
    Reply info = Post("patrol/get_normal_info");
    ASSERT_EQ(info.code, 0);
    EXPECT_TRUE(info.data["arrRewardItem"].empty());
    EXPECT_EQ(info.data["userPatrol"]["normalBaseRewardStartAt"], info.data["userPatrol"]["normalEndAt"]);
    ExpectRefused(t, "patrol/reward_normal", Body(), 200);
    ExpectRefused(t, "patrol/reward_quick", Body({{"rewardType", 0}}), 200);
}

TEST_F(PatrolFixture, QuickPatrolsAreCountedPaidAndRenewedAtTheServerDay) {
    StartPatrolAt(1, true);
    Reply info = Post("patrol/get_quick_info");
    ASSERT_EQ(info.code, 0);
    const Json& patrol = info.data["userPatrol"];
    EXPECT_EQ(patrol["quickAdsCount"], 3);
    EXPECT_EQ(patrol["quickEnergyCount"], 2);
    EXPECT_EQ(Count(info.data["arrRewardItem"], kGold), 2 * 120 * 10);
    const int64_t refreshAt = Seconds(patrol["quickNextRefreshAt"]);
    EXPECT_GT(refreshAt, t.server().clock().Now());

    for (int i = 0; i < 3; ++i) ASSERT_EQ(Post("patrol/reward_quick", {{"rewardType", 0}}).code, 0);
    ExpectRefused(t, "patrol/reward_quick", Body({{"rewardType", 0}}), 2404);
    Reply energy = Post("patrol/reward_quick", {{"rewardType", 1}});
    ASSERT_EQ(energy.code, 0);
    EXPECT_EQ(Count(energy.data["items"], kEnergy), 30 - 15);
    EXPECT_EQ(Count(energy.data["items"], kGold), 1000 + 4 * 2400);
    EXPECT_EQ(energy.data["userPatrol"]["quickEnergyCount"], 1);
    // The second energy patrol cannot be paid for: 15 energy left, price 15, then none.
    Sql("UPDATE items SET count = 14 WHERE idx = 5 AND account_id = (SELECT id FROM accounts WHERE login_id = ?1)");
    ExpectRefused(t, "patrol/reward_quick", Body({{"rewardType", 1}}), 2001);
    ExpectRefused(t, "patrol/reward_quick", Body({{"rewardType", 2}}), 8);

    // A server day later both counts are renewed.
    t.server().clock().Advance(24 * kHourMs);
    info = Post("patrol/get_quick_info");
    EXPECT_EQ(info.data["userPatrol"]["quickAdsCount"], 3);
    EXPECT_EQ(info.data["userPatrol"]["quickEnergyCount"], 2);
    EXPECT_GT(Seconds(info.data["userPatrol"]["quickNextRefreshAt"]), refreshAt);
}

TEST_F(PatrolFixture, QuickEnergyPatrolsRunOut) {
    StartPatrolAt(1, true);
    Sql("UPDATE items SET count = 100 WHERE idx = 5 AND account_id = (SELECT id FROM accounts WHERE login_id = ?1)");
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Post("patrol/reward_quick", {{"rewardType", 1}}).code, 0);
    ExpectRefused(t, "patrol/reward_quick", Body({{"rewardType", 1}}), 2405);
}

TEST_F(PatrolFixture, StagePrizesArePaidInOrderOnceReached) {
    // Prizes of the sample: 1 (stage 1, zone 3), 2 (stage 1, zone 5), 3 (stage 2, zone 3), ...
    auto progress = [&](int stageIdx, int zoneCount) {
        Sql("UPDATE accounts SET state = json_set(state, '$.stage.stageIdx', ?2, '$.stage.zoneCount', ?3) "
            "WHERE login_id = ?1",
            {int64_t{stageIdx}, int64_t{zoneCount}});
    };
    progress(1, 2);
    ExpectRefused(t, "stage_prize/reward", Body({{"stagePrizeIndex", 1}}), 2801);  // zone 2 of 3
    ExpectRefused(t, "stage_prize/reward", Body({{"stagePrizeIndex", 99}}), 2800);
    progress(1, 3);
    ExpectRefused(t, "stage_prize/reward", Body({{"stagePrizeIndex", 2}}), 2801);  // skips prize 1
    Reply paid = Post("stage_prize/reward", {{"stagePrizeIndex", 1}});
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(paid.data["userGameStage"]["rewardedStagePrizeIdx"], 1);
    EXPECT_EQ(Count(paid.data["items"], kGold), 1000 + 300);
    ExpectRefused(t, "stage_prize/reward", Body({{"stagePrizeIndex", 1}}), 2801);
    ExpectRefused(t, "stage_prize/reward", Body({{"stagePrizeIndex", 2}}), 2801);  // zone 3 of 5
    // On a later stage every milestone of the earlier one is reached, whatever the zone count.
    progress(2, 0);
    ASSERT_EQ(Post("stage_prize/reward", {{"stagePrizeIndex", 2}}).code, 0);
    ExpectRefused(t, "stage_prize/reward", Body({{"stagePrizeIndex", 3}}), 2801);
}

}  // namespace
}  // namespace server_test
