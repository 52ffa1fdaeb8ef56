// The login bonuses and the membership over the server's clock: the day
// counts rise once per server day, each reward pays once, and a claim the
// server's records rule out is refused with nothing changed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "ServerTestSupport.h"
#include "tools/server/BonusRules.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;
constexpr int64_t kDayMs = 86'400'000;

int64_t Seconds(const Json& utc) {
    int64_t s = 0;
    EXPECT_TRUE(server::ServerClock::ParseUtc(utc.get<std::string>(), s)) << utc;
    return s;
}

int64_t Count(const Json& items, int idx) {
    for (const Json& item : items)
        if (item["idx"] == idx) return item["count"].get<int64_t>();
    return -1;
}

// The clock runs over days here; the login must outlive them.
void LongSessions(Json& config) { config["accessTokenSeconds"] = 365 * 86400; }

// A refusal answers its code and leaves every stored row as it was.
void ExpectRefused(TestServer& t, const std::string& path, const Json& body, int code) {
    SCOPED_TRACE(path + " " + body.dump());
    const std::string before = t.Snapshot();
    EXPECT_EQ(t.Post(path, body).code, code);
    EXPECT_EQ(t.Snapshot(), before);
}

TEST(ServerBonuses, WelcomeDaysAreTheServersAndEachPaysOnce) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    Json info = t.Post("welcome_bonus/getInfo", TestServer::Body(login)).data["UserWelcomeBounusDTO"];
    EXPECT_EQ(info["rewardDay"], 1);
    const int64_t now = t.server().clock().Now();
    EXPECT_GT(Seconds(info["nextRewardAt"]), now);

    // A lying client asks for a day the server has not reached.
    ExpectRefused(t, "welcome_bonus/reward", TestServer::Body(login, {{"pickRewardDay", 2}}), 2502);
    Reply first = t.Post("welcome_bonus/reward", TestServer::Body(login, {{"pickRewardDay", 1}}));
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.data["UserWelcomeBounusDTO"]["state"], 1 << 1);
    EXPECT_GT(Count(first.data["items"], 1), 0);  // day 1 pays item 1, answered as its new total
    // ... and two spare weapons, each a record of its own that starts at level 1.
    std::vector<int64_t> weapons;
    for (const Json& item : first.data["items"])
        if (item["idx"] == 101001 && item["equiped"] != true) {
            EXPECT_EQ(item["level"], 1) << item;
            weapons.push_back(item["id"].get<int64_t>());
        }
    EXPECT_EQ(weapons.size(), 2u);
    ExpectRefused(t, "welcome_bonus/reward", TestServer::Body(login, {{"pickRewardDay", 1}}), 2503);

    // A day later the reached day rises by exactly one.
    t.server().clock().Advance(kDayMs);
    info = t.Post("welcome_bonus/getInfo", TestServer::Body(login)).data["UserWelcomeBounusDTO"];
    EXPECT_EQ(info["rewardDay"], 2);
    ExpectRefused(t, "welcome_bonus/reward", TestServer::Body(login, {{"pickRewardDay", 5}}), 2502);
    ExpectRefused(t, "welcome_bonus/reward", TestServer::Body(login, {{"pickRewardDay", 0}}), 8);

    // After the period, even a reached unclaimed day is refused; the last day's poll waits for the end.
    t.server().clock().Advance(4 * kDayMs);
    info = t.Post("welcome_bonus/getInfo", TestServer::Body(login)).data["UserWelcomeBounusDTO"];
    EXPECT_EQ(info["rewardDay"], 6);
    t.server().clock().Advance(kDayMs);
    info = t.Post("welcome_bonus/getInfo", TestServer::Body(login)).data["UserWelcomeBounusDTO"];
    EXPECT_EQ(info["rewardDay"], 7);
    EXPECT_EQ(info.at("nextRewardAt"), info.at("endAt"));
    t.server().clock().Advance(kDayMs);
    ExpectRefused(t, "welcome_bonus/reward", TestServer::Body(login, {{"pickRewardDay", 2}}), 2501);
}

TEST(ServerBonuses, DailyCountsRiseOncePerServerDayAndEachRewardPaysOnce) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    auto daily = [&] { return t.Post("daily_bonus/getInfo", TestServer::Body(login)).data["userDailyBonus"]; };
    Json d = daily();
    EXPECT_EQ(d["dailyBonusDayCount"], 1);
    EXPECT_EQ(d["dailyBonusAccumCount"], 1);
    EXPECT_EQ(d["boolDayReward"], true);
    EXPECT_EQ(d["boolAccumReward"], false);  // the first chest is at 7 days
    EXPECT_GT(Seconds(d["rewardNextAt"]), t.server().clock().Now());
    // Polling again the same day changes nothing.
    EXPECT_EQ(daily(), d);

    Reply paid = t.Post("daily_bonus/earn_normal", TestServer::Body(login));
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(paid.data["userDailyBonus"]["boolDayReward"], false);
    EXPECT_GT(Count(paid.data["items"], 4), 0);  // day 1 pays gold
    ExpectRefused(t, "daily_bonus/earn_normal", TestServer::Body(login), 2301);
    ExpectRefused(t, "daily_bonus/earn_accum", TestServer::Body(login), 2301);

    // Six days later, each count has risen once a day; the seventh day opens the first chest.
    for (int day = 2; day <= 7; ++day) {
        t.server().clock().Advance(kDayMs);
        d = daily();
        ASSERT_EQ(d["dailyBonusDayCount"], day);
        ASSERT_EQ(d["dailyBonusAccumCount"], day);
        ASSERT_GT(Seconds(d["rewardNextAt"]), t.server().clock().Now());
    }
    EXPECT_EQ(d["boolAccumReward"], true);
    ASSERT_EQ(t.Post("daily_bonus/earn_accum", TestServer::Body(login)).code, 0);
    ExpectRefused(t, "daily_bonus/earn_accum", TestServer::Body(login), 2301);

    // After the last day row the track starts again at day 1; the accumulated count goes on.
    t.server().clock().Advance(kDayMs);
    d = daily();
    EXPECT_EQ(d["dailyBonusDayCount"], 1);
    EXPECT_EQ(d["dailyBonusAccumCount"], 8);
    EXPECT_EQ(d["boolDayReward"], true);
}

TEST(ServerBonuses, TheMembershipRewardPaysOncePerDayWhileItRuns) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    ExpectRefused(t, "bm/membership/reward", TestServer::Body(login, {{"membershipIdx", 1}}), 2900);

    // A membership bought now, with its first reward due at once.
    const int64_t now = t.server().clock().Now();
    const Json record = {{"idx", 1}, {"type", 1}, {"openAt", now}, {"endAt", now + 2 * 86400}, {"rewardNextAt", now}};
    t.server().database().Query(
        "UPDATE accounts SET state = json_set(state, '$.membership', json(?2)) WHERE login_id = ?1",
        {login.loginId, Json::array({record}).dump()});
    Reply paid = t.Post("bm/membership/reward", TestServer::Body(login, {{"membershipIdx", 1}}));
    ASSERT_EQ(paid.code, 0);
    EXPECT_GT(Count(paid.data["items"], 2), 0);
    EXPECT_GT(Seconds(paid.data["arrMembership"][0]["rewardNextAt"]), now);
    ExpectRefused(t, "bm/membership/reward", TestServer::Body(login, {{"membershipIdx", 1}}), 2901);
    ExpectRefused(t, "bm/membership/reward", TestServer::Body(login, {{"membershipIdx", 2}}), 2900);

    t.server().clock().Advance(kDayMs);
    EXPECT_EQ(t.Post("bm/membership/reward", TestServer::Body(login, {{"membershipIdx", 1}})).code, 0);
    // Once it has run out, no more is paid.
    t.server().clock().Advance(2 * kDayMs);
    ExpectRefused(t, "bm/membership/reward", TestServer::Body(login, {{"membershipIdx", 1}}), 2900);
}

TEST(ServerBonuses, TheRubyMembershipRowIsSoldThroughTheShopAndTheMoneyRowIsNot) {
    TestServer t(LongSessions);
    Login login = t.SignInAndLogin("device-1");
    auto rubies = [&](int64_t count) {
        t.server().database().Query("UPDATE items SET count = ?1 WHERE idx = 2", {count});
    };
    auto buy = [&](int shopIndex) {
        return TestServer::Body(login, {{"shopIndex", shopIndex}, {"buyCount", 1}, {"shopMarketType", 1}});
    };
    // The silver row costs 300 rubies and gives 300; the gold row is paid with money.
    rubies(299);
    ExpectRefused(t, "shop/buy", buy(3511), 2001);
    ExpectRefused(t, "shop/buy", buy(3512), 80000);

    rubies(300);
    const int64_t now = t.server().clock().Now();
    Reply bought = t.Post("shop/buy", buy(3511));
    ASSERT_EQ(bought.code, 0);
    EXPECT_EQ(Count(bought.data["items"], 2), 300);  // paid 300, given 300
    ASSERT_EQ(bought.data["arrMembership"].size(), 1u);
    const Json& record = bought.data["arrMembership"][0];
    EXPECT_EQ(record["indexMembership"], 1);
    EXPECT_EQ(Seconds(record["endAt"]) - Seconds(record["openAt"]), 30 * 86400);
    EXPECT_LE(Seconds(record["rewardNextAt"]), now);

    // With 3 days left the same row extends it: 3 + 30 days from now.
    t.server().clock().Advance(27 * kDayMs);
    Reply extended = t.Post("shop/buy", buy(3511));
    ASSERT_EQ(extended.code, 0);
    const int64_t later = t.server().clock().Now();
    EXPECT_EQ(Seconds(extended.data["arrMembership"][0]["endAt"]), later + 33 * 86400);
}

namespace fs = std::filesystem;

TEST(ServerBonuses, APurchaseOpensTheMembershipAndAnExtensionAddsToTheTimeLeft) {
    const fs::path folder = fs::temp_directory_path() / ("tamrel_membership_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string error;
    auto config = server::ServerConfig::Load(TAMREL_SERVER_CONFIG, error);
    ASSERT_TRUE(config) << error;
    auto content = server::ServerContent::Load(TAMREL_CONTENT_DIR, config->fileKey, error);
    ASSERT_TRUE(content) << error;
    auto db = server::ServerDatabase::Open(folder / "game.db", error);
    ASSERT_TRUE(db) << error;
    const Json* offer = config->MembershipOffer(1);
    ASSERT_NE(offer, nullptr);
    const int32_t shopIdx = offer->value("indexShopMembership", 0);
    const int64_t useDays = offer->value("useDay", 0);
    constexpr int64_t kDay = 86400, kStart = 1'000'000;

    server::Player p(*db, *config, *content, kStart);
    p.Create("login-1", "device-1", 1, "us", "");
    EXPECT_FALSE(server::ApplyMembershipPurchase(p, *config, 99999, kStart));
    ASSERT_TRUE(server::ApplyMembershipPurchase(p, *config, shopIdx, kStart));
    EXPECT_EQ(p.MembershipState()[0]["openAt"], kStart);
    EXPECT_EQ(p.MembershipState()[0]["endAt"], kStart + useDays * kDay);
    // The abilities are read from the server's record, while it runs.
    EXPECT_EQ(p.MembershipAbility(3), 5);
    p.Save();

    // With 3 days left, an extension ends 3 + useDay days from now.
    const int64_t later = kStart + (useDays - 3) * kDay;
    server::Player q(*db, *config, *content, later);
    ASSERT_TRUE(q.Load(p.account().id));
    ASSERT_TRUE(server::ApplyMembershipPurchase(q, *config, shopIdx, later));
    EXPECT_EQ(q.MembershipState()[0]["endAt"], later + (3 + useDays) * kDay);
    EXPECT_EQ(q.MembershipState().size(), 1u);

    // Bought again after it ran out: a new period from now.
    const int64_t expired = later + (3 + useDays + 1) * kDay;
    q.Save();
    server::Player r(*db, *config, *content, expired);
    ASSERT_TRUE(r.Load(p.account().id));
    EXPECT_EQ(r.MembershipAbility(3), 0);
    ASSERT_TRUE(server::ApplyMembershipPurchase(r, *config, shopIdx, expired));
    EXPECT_EQ(r.MembershipState()[0]["openAt"], expired);
    EXPECT_EQ(r.MembershipState()[0]["endAt"], expired + useDays * kDay);
    db.reset();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace server_test
