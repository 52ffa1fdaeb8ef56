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
    // The premium row sells item 2 first; this player starts without any.
    TestServer t([](Json& config) {
        Json kept = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != 2) kept.push_back(item);
        config["starterItems"] = kept;
    });
    Login login = t.SignInAndLogin("device-1");
    Reply refused = t.Post("bm/premium_pack/open", TestServer::Body(login));
    EXPECT_EQ(refused.code, 2001);
    EXPECT_EQ(t.Post("bm/membership/get", TestServer::Body(login)).data["userBM"]["bmOpen"], 0);

    // Both packs marked used in the stored record: opening is refused and the record stays.
    ASSERT_EQ(t.Post("bm/starter_pack/open", TestServer::Body(login)).code, 0);
    t.server().database().Query("UPDATE accounts SET state = json_set(state, '$.bm.use', 12) WHERE login_id = ?1",
                                {login.loginId});
    Reply used = t.Post("bm/starter_pack/open", TestServer::Body(login));
    EXPECT_EQ(used.code, 80001);
    EXPECT_EQ(t.Post("bm/membership/get", TestServer::Body(login)).data["userBM"]["bmUse"], 12);
}

}  // namespace
}  // namespace server_test
