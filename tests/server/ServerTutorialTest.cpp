// The tutorials' requests on the server: the shop tutorial's one free crate
// (only its row, only once, only after the shop unlock, drawn by the shop's
// seeded pick) and the patrol tutorial's rewards (once, after the patrol
// unlock). A refusal grants nothing.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

constexpr int64_t kShopBit = int64_t{1} << 3, kPatrolBit = int64_t{1} << 8;
const Json kCrate{{"shopIndex", 3602}, {"shopMarketType", 1}};

void Unlock(TestServer& t, int64_t bits) {
    t.server().database().Query("UPDATE accounts SET unlock_contents = unlock_contents | ?1", {bits});
}

// Every item row of the accounts, as text.
std::string Items(TestServer& t, const TestServer::Login&) {
    std::string out;
    for (const auto& row : t.server().database().Query("SELECT account_id, idx, count FROM items ORDER BY id"))
        out += std::to_string(row.Int(0)) + ":" + std::to_string(row.Int(1)) + "x" + std::to_string(row.Int(2)) + " ";
    return out;
}

TEST(ServerTutorial, TheShopTutorialCrateIsRefusedUnlessItIsTheCrateRowOnceAfterTheUnlock) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    const std::string before = Items(t, login);
    // Before the shop unlock: refused, nothing granted, the tutorial not recorded.
    EXPECT_EQ(t.Post("tutorial/shop_buy_item", TestServer::Body(login, kCrate)).code, 200);
    Unlock(t, kShopBit);
    // A ruby pack row, the ad-paid crate row and an unknown row are not the tutorial's crate.
    for (int64_t row : {3201, 3601, 999999})
        EXPECT_EQ(
            t.Post("tutorial/shop_buy_item", TestServer::Body(login, {{"shopIndex", row}, {"shopMarketType", 1}})).code,
            80000)
            << row;
    EXPECT_EQ(Items(t, login), before);

    Reply bought = t.Post("tutorial/shop_buy_item", TestServer::Body(login, kCrate));
    ASSERT_EQ(bought.code, 0);
    EXPECT_EQ(bought.data["user"]["tutorial"].get<int64_t>() & (1 << 4), 1 << 4);
    // The crate opened once by the shop's draw (its counter moved on), and the reply carries the record.
    EXPECT_EQ(bought.data["items"].size(), 1u);
    const auto draws = t.server().database().Query("SELECT json_extract(state, '$.shop.drawCount') FROM accounts");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Int(0), 1);
    EXPECT_TRUE(bought.data.contains("userShop"));
    const std::string after = Items(t, login);
    EXPECT_EQ(t.Post("tutorial/shop_buy_item", TestServer::Body(login, kCrate)).code, 80001);
    EXPECT_EQ(Items(t, login), after);
}

TEST(ServerTutorial, ThePatrolTutorialPaysOnceAfterTheUnlockAndStartsThePatrol) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    EXPECT_EQ(t.Post("tutorial/patrol/get", TestServer::Body(login)).code, 200);
    EXPECT_EQ(t.Post("tutorial/patrol/complete", TestServer::Body(login)).code, 200);
    Unlock(t, kPatrolBit);
    Reply list = t.Post("tutorial/patrol/get", TestServer::Body(login));
    ASSERT_EQ(list.code, 0);
    EXPECT_EQ(list.data["arrRewardItem"].size(), 2u);
    const std::string before = Items(t, login);
    Reply paid = t.Post("tutorial/patrol/complete", TestServer::Body(login));
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(paid.data["user"]["tutorial"].get<int64_t>() & (1 << 6), 1 << 6);
    EXPECT_NE(Items(t, login), before);
    EXPECT_EQ(t.Post("patrol/get_normal_info", TestServer::Body(login)).code, 0);
    const std::string after = Items(t, login);
    EXPECT_EQ(t.Post("tutorial/patrol/complete", TestServer::Body(login)).code, 2402);
    EXPECT_EQ(Items(t, login), after);
}

TEST(ServerTutorial, TutorialCompleteSetsAKnownTypesBitAndARepeatChangesNothing) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    for (int type : {0, 7, -1})
        EXPECT_NE(t.Post("tutorial/complete", TestServer::Body(login, {{"tutorialType", type}})).code, 0) << type;
    Reply first = t.Post("tutorial/complete", TestServer::Body(login, {{"tutorialType", 3}}));
    ASSERT_EQ(first.code, 0);
    Reply again = t.Post("tutorial/complete", TestServer::Body(login, {{"tutorialType", 3}}));
    ASSERT_EQ(again.code, 0);
    EXPECT_EQ(again.data["user"], first.data["user"]);
    EXPECT_EQ(first.data["user"]["tutorial"], 1 << 3);
}

}  // namespace
}  // namespace server_test
