// The energy recharge and the shop purchase: energy charges from the server
// clock up to the maximum, a purchase is priced and stepped by the server's
// own rows, and every refusal leaves the stored state as it was.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;
using server::ServerClock;

constexpr int kRuby = 2;
constexpr int kEnergy = 5;
// The rows of the repository's configuration: the paid ladder 3402 (30
// rubies), 3404 (40), 3405 (60), each 30 energy; the ad ladder 3401 (10
// energy), 3403 (5 energy).
constexpr int kPay1 = 3402, kPay2 = 3404, kPay3 = 3405, kFree1 = 3401, kFree2 = 3403;
// A money-paid ruby pack and the starter pack (sold by its own request).
constexpr int kCashRow = 3201, kPackRow = 3901;

int64_t Count(const Reply& reply, int idx) {
    for (const Json& item : reply.data.value("items", Json::array()))
        if (item["idx"] == idx) return item["count"].get<int64_t>();
    return -1;
}

struct ShopFixture {
    // The session outlives the day boundaries the tests cross.
    ShopFixture()
        : t([](Json& config) { config["accessTokenSeconds"] = 3 * 86400; }), login(t.SignInAndLogin("device-1")) {}
    Reply Buy(int64_t idx, Json extra = Json::object()) {
        Json body{{"shopIndex", idx}, {"buyCount", 1}, {"shopMarketType", 1}};
        for (auto& [k, v] : extra.items()) body[k] = v;
        return t.Post("shop/buy", TestServer::Body(login, body));
    }
    void SetCount(int idx, int64_t count) {
        t.server().database().Query("UPDATE items SET count = ?1 WHERE idx = ?2", {count, int64_t{idx}});
    }
    void SetNextCharge(int64_t seconds) {
        t.server().database().Query("UPDATE accounts SET energy_next_charge = ?1", {seconds});
    }
    int64_t Now() { return t.server().clock().Now(); }
    TestServer t;
    Login login;
};

TEST(ServerShop, EnergyChargesWhenDueUpToTheMaximum) {
    ShopFixture s;
    s.SetCount(kEnergy, 27);
    s.SetNextCharge(s.Now() + 600);
    // Not due: 2002 and nothing stored changes.
    std::string before = s.t.Snapshot();
    EXPECT_EQ(s.t.Post("item/energyCharge", TestServer::Body(s.login)).code, 2002);
    EXPECT_EQ(s.t.Snapshot(), before);

    // Due: one charge, the next charge time one interval later.
    s.t.server().clock().Advance(600'000);
    Reply one = s.t.Post("item/energyCharge", TestServer::Body(s.login));
    ASSERT_EQ(one.code, 0);
    EXPECT_EQ(Count(one, kEnergy), 28);
    EXPECT_EQ(one.data["items"][0]["energyNextChargeTime"], ServerClock::Utc(s.Now() + 600));

    // An hour later: charged to the maximum only, and no further charge is due.
    s.t.server().clock().Advance(3'600'000);
    Reply full = s.t.Post("item/energyCharge", TestServer::Body(s.login));
    ASSERT_EQ(full.code, 0);
    EXPECT_EQ(Count(full, kEnergy), 30);
    EXPECT_EQ(s.t.Post("item/energyCharge", TestServer::Body(s.login)).code, 2002);
}

TEST(ServerShop, TheLaddersSellTheirNextRowAtTheServersPrice) {
    ShopFixture s;
    // The body's own price is not read; the row's is.
    Reply first = s.Buy(kPay1, {{"paymentItemCount", 0}, {"price", 0}});
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(Count(first, kRuby), 70);
    EXPECT_EQ(Count(first, kEnergy), 60);
    EXPECT_EQ(first.data["userShop"]["energyPayIdx"], kPay1);
    EXPECT_EQ(first.data["userShop"]["purchaseCount"], 1);

    Reply free = s.Buy(kFree1);
    ASSERT_EQ(free.code, 0);
    EXPECT_EQ(Count(free, kEnergy), 70);
    EXPECT_EQ(free.data["userShop"]["energyFreeIdx"], kFree1);
    EXPECT_EQ(free.data["userShop"]["energyPayIdx"], kPay1);

    // 40 rubies against 30 held: 2001 for the missing 10, nothing taken.
    s.SetCount(kRuby, 30);
    std::string before = s.t.Snapshot();
    Reply poor = s.Buy(kPay2);
    EXPECT_EQ(poor.code, 2001);
    EXPECT_EQ(poor.data["item_idx"], kRuby);
    EXPECT_EQ(poor.data["item_count"], 10);
    EXPECT_EQ(s.t.Snapshot(), before);
}

TEST(ServerShop, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        Json body;
        int code;
    };
    const Case cases[] = {
        {"five at once", {{"shopIndex", kPay1}, {"buyCount", 5}, {"shopMarketType", 1}}, 80000},
        {"no count", {{"shopIndex", kPay1}, {"shopMarketType", 1}}, 8},
        {"another market", {{"shopIndex", kPay1}, {"buyCount", 1}, {"shopMarketType", 2}}, 8},
        {"no such row", {{"shopIndex", 999999}, {"buyCount", 1}, {"shopMarketType", 1}}, 80000},
        {"a skipped ladder row", {{"shopIndex", kPay2}, {"buyCount", 1}, {"shopMarketType", 1}}, 80000},
        {"a money row", {{"shopIndex", kCashRow}, {"buyCount", 1}, {"shopMarketType", 1}}, 80000},
        {"a pack row", {{"shopIndex", kPackRow}, {"buyCount", 1}, {"shopMarketType", 1}}, 80000},
    };
    ShopFixture s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = s.t.Snapshot();
        EXPECT_EQ(s.t.Post("shop/buy", TestServer::Body(s.login, c.body)).code, c.code);
        EXPECT_EQ(s.t.Snapshot(), before);
    }
}

TEST(ServerShop, AUsedUpLadderWaitsForTheDayBoundary) {
    ShopFixture s;
    s.SetCount(kRuby, 1000);
    for (int idx : {kPay1, kPay2, kPay3}) ASSERT_EQ(s.Buy(idx).code, 0) << idx;
    // An old row again, then anything once the ladder is used up.
    std::string before = s.t.Snapshot();
    EXPECT_EQ(s.Buy(kPay1).code, 80009);
    EXPECT_EQ(s.Buy(kPay3).code, 80009);
    EXPECT_EQ(s.t.Snapshot(), before);

    // Past the day boundary both ladders start over.
    const int64_t toMidnight = ServerClock::NextUtcMidnight(s.Now()) - s.Now();
    s.t.server().clock().Advance((toMidnight + 1) * 1000);
    EXPECT_EQ(
        s.t.Post("shop/getInfo", TestServer::Body(s.login, {{"shopMarketType", 1}})).data["userShop"]["energyPayIdx"],
        0);
    Reply again = s.Buy(kPay1);
    ASSERT_EQ(again.code, 0);
    EXPECT_EQ(again.data["userShop"]["energyPayIdx"], kPay1);
}

TEST(ServerShop, AnAdRowWaitsOutItsCoolDownEvenAcrossTheDayBoundary) {
    ShopFixture s;
    // Ten seconds before midnight the first ad row is bought; just past it the
    // ladder has started over, but the row's wait has not passed.
    const int64_t toMidnight = ServerClock::NextUtcMidnight(s.Now()) - s.Now();
    s.t.server().clock().Advance((toMidnight - 10) * 1000);
    ASSERT_EQ(s.Buy(kFree1).code, 0);
    s.t.server().clock().Advance(20'000);
    std::string before = s.t.Snapshot();
    EXPECT_EQ(s.Buy(kFree1).code, 80006);
    EXPECT_EQ(s.t.Snapshot(), before);
    s.t.server().clock().Advance(30'000);
    Reply later = s.Buy(kFree1);
    ASSERT_EQ(later.code, 0);
    ASSERT_EQ(s.Buy(kFree2).code, 0);
    EXPECT_EQ(s.Buy(kFree1).code, 80009);
}

}  // namespace
}  // namespace server_test
