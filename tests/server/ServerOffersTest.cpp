// The pack offers: opening records the offer once with its limit, a repeat
// answers the stored record, a used pack and a premium pack without its
// first item are refused, and a refusal changes nothing.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using Login = TestServer::Login;

TEST(ServerOffers, APackOpensOnceAndARepeatKeepsItsLimit) {
    for (const char* path : {"bm/starter_pack/open", "bm/premium_pack/open"}) {
        SCOPED_TRACE(path);
        TestServer t([](Json& config) { config["offerOpenSeconds"] = 1000; });
        Login login = t.SignInAndLogin("device-1");
        // The starter pack opens for a holder of its first item, which comes as a challenge reward.
        t.server().database().Query(
            "INSERT INTO items (account_id, idx, count, level, equiped, item_type) SELECT id, 101003, 1, 1, 0, 6 "
            "FROM accounts WHERE login_id = ?1",
            {login.loginId});
        const int bit = std::string(path).find("starter") != std::string::npos ? 2 : 3;
        const char* limitKey = bit == 2 ? "starterPackBuyLimitedAt" : "PremiumPackBuyLimitedAt";
        Reply first = t.Post(path, TestServer::Body(login));
        ASSERT_EQ(first.code, 0);
        EXPECT_EQ(first.data["userBM"]["bmOpen"], 1 << bit);
        // Later on the server clock, a repeat must not move the limit.
        t.server().clock().Advance(600'000);
        Reply again = t.Post(path, TestServer::Body(login));
        ASSERT_EQ(again.code, 0);
        EXPECT_EQ(again.data["userBM"], first.data["userBM"]);
        // The record is what later replies carry too.
        EXPECT_EQ(t.Post("bm/membership/get", TestServer::Body(login)).data["userBM"][limitKey],
                  first.data["userBM"][limitKey]);
    }
}

TEST(ServerOffers, ThePremiumPackNeedsItsFirstItemAndAUsedPackIsRefused) {
    // The premium row sells the starter weapon first; this player starts without it.
    TestServer t([](Json& config) {
        Json kept = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != 101001) kept.push_back(item);
        config["starterItems"] = kept;
    });
    Login login = t.SignInAndLogin("device-1");
    Reply refused = t.Post("bm/premium_pack/open", TestServer::Body(login));
    EXPECT_EQ(refused.code, 2906);
    // Nor the starter pack's first item: refused with its own code.
    EXPECT_EQ(t.Post("bm/starter_pack/open", TestServer::Body(login)).code, 2902);
    t.server().database().Query(
        "INSERT INTO items (account_id, idx, count, level, equiped, item_type) SELECT id, 101003, 1, 1, 0, 6 FROM "
        "accounts WHERE login_id = ?1",
        {login.loginId});
    EXPECT_EQ(t.Post("bm/membership/get", TestServer::Body(login)).data["userBM"]["bmOpen"], 0);

    // Both packs marked used in the stored record: opening is refused and the record stays.
    t.server().database().Query("UPDATE accounts SET state = json_set(state, '$.bm.use', 12) WHERE login_id = ?1",
                                {login.loginId});
    Reply used = t.Post("bm/starter_pack/open", TestServer::Body(login));
    EXPECT_EQ(used.code, 80001);
    EXPECT_EQ(t.Post("bm/membership/get", TestServer::Body(login)).data["userBM"]["bmUse"], 12);
}

// The account's state set in the database, as a lying client cannot.
void SetState(TestServer& t, const Login& login, const char* path, const Json& value) {
    t.server().database().Query("UPDATE accounts SET state = json_set(state, ?1, json(?2)) WHERE login_id = ?3",
                                {std::string(path), value.dump(), login.loginId});
}

int64_t Gold(TestServer& t, const Login& login) {
    auto rows = t.server().database().Query(
        "SELECT count FROM items WHERE idx = 4 AND account_id = (SELECT id FROM accounts WHERE login_id = ?1)",
        {login.loginId});
    return rows.empty() ? 0 : rows[0].Int(0);
}

TEST(ServerOffers, TheFirstPurchaseGiftIsPaidOnceAndOnlyAfterAPurchase) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    const int64_t gold = Gold(t, login);
    EXPECT_EQ(t.Post("bm/first_purchase/reward", TestServer::Body(login)).code, 80004);
    EXPECT_EQ(Gold(t, login), gold);
    SetState(t, login, "$.shop.purchaseCount", 1);
    Reply paid = t.Post("bm/first_purchase/reward", TestServer::Body(login));
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(paid.data["userBM"]["bmUse"], 2);
    EXPECT_EQ(Gold(t, login), gold + 5000);
    EXPECT_EQ(t.Post("bm/first_purchase/reward", TestServer::Body(login)).code, 80001);
    EXPECT_EQ(Gold(t, login), gold + 5000);
}

TEST(ServerOffers, AFundPageUnlockOpensItsFreeTrack) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    t.server().database().Query("UPDATE accounts SET level = 30 WHERE login_id = ?1", {login.loginId});
    ASSERT_EQ(t.Post("tutorial/unlock_contents", TestServer::Body(login, {{"unlockContentsType", 14}})).code, 0);
    EXPECT_EQ(t.Post("growthFund/get_info", TestServer::Body(login)).data["userGrowthFundReward"]["grade"], 1 << 1);
}

TEST(ServerOffers, AFundClaimPaysEveryRowUpToItOnceAndALyingClaimChangesNothing) {
    TestServer t;
    Login login = t.SignInAndLogin("device-1");
    auto& db = t.server().database();
    // Page 1 unlocked, its free track open, the account at level 4 (rows 111 and 121 reached, 131 not).
    db.Query("UPDATE accounts SET level = 4, unlock_contents = ?2 WHERE login_id = ?1",
             {login.loginId, int64_t{1} << 14});
    SetState(t, login, "$.fund", Json{{"grade", 1 << 1}});
    const int64_t gold = Gold(t, login);
    const struct {
        const char* why;
        int32_t index;
        int code;
    } refusals[] = {
        {"above the account's level", 131, 80004},
        {"on a closed track", 112, 80004},
        {"a row of a locked page", 211, 80004},
        {"no such row", 999, 80000},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(t.Post("growthFund/reward", TestServer::Body(login, {{"indexReward", r.index}})).code, r.code);
        EXPECT_EQ(Gold(t, login), gold);
    }
    // Claiming row 121 with nothing claimed pays rows 111 and 121, once.
    Reply paid = t.Post("growthFund/reward", TestServer::Body(login, {{"indexReward", 121}}));
    ASSERT_EQ(paid.code, 0);
    EXPECT_EQ(paid.data["userGrowthFundReward"]["indexRewardFree_1"], 121);
    EXPECT_EQ(Gold(t, login), gold + 2000);
    for (int32_t again : {111, 121}) {
        EXPECT_EQ(t.Post("growthFund/reward", TestServer::Body(login, {{"indexReward", again}})).code, 80001);
        EXPECT_EQ(Gold(t, login), gold + 2000);
    }
}

}  // namespace
}  // namespace server_test
