// Money rows over loopback: the store role charges and signs, the purchase
// request grants once against a valid, unused receipt, and every flawed or
// reused receipt is refused with the database as it was.

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerCrypto.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/StoreReceipt.h"

namespace server_test {
namespace {

using Login = TestServer::Login;

constexpr int kRuby = 2;
constexpr int kGold = 4;
// The sample content's money rows.
constexpr int kStarterPack = 3901, kRubyPack = 3201, kGoldMembership = 3512, kPremiumFund = 3951;
constexpr int64_t kDay = 86400;

int64_t Count(const Reply& reply, int idx) {
    for (const Json& item : reply.data.value("items", Json::array()))
        if (item["idx"] == idx) return item["count"].get<int64_t>();
    return -1;
}

struct StoreFixture {
    StoreFixture()
        : t([](Json& config) { config["accessTokenSeconds"] = 40 * kDay; }), login(t.SignInAndLogin("device-1")) {}

    // POST /store/<path>; the reply's status and body.
    std::pair<int, Json> Store(const std::string& path, httplib::Params form, const Login* who = nullptr) {
        form.emplace("accessToken", (who ? *who : login).accessToken);
        httplib::Client client("127.0.0.1", t.port());
        auto res = client.Post(("/store/" + path).c_str(), form);
        if (!res) return {0, Json()};
        return {res->status, Json::parse(res->body, nullptr, false)};
    }
    Json Purchase(const std::string& product, const Login* who = nullptr) {
        auto [status, body] = Store("purchase", {{"productId", product}}, who);
        EXPECT_EQ(status, 200) << body.dump();
        return body.value("receipt", Json());
    }
    Reply Buy(int64_t idx, const Json& receipt, const Login* who = nullptr) {
        Json body{{"shopIndex", idx}, {"buyCount", 1}, {"shopMarketType", 1}};
        if (!receipt.is_null()) body["receipt"] = receipt;
        return t.Post("shop/buy", TestServer::Body(who ? *who : login, body));
    }
    // The starter pack offered to the account (as its opening request records it), until its limit.
    void OpenStarterPack() {
        const int64_t limit = t.server().clock().Now() + 259200;
        t.server().database().Query(
            "UPDATE accounts SET state = json_set(state, '$.bm', json_object('open', 4, 'use', 0, 'starterLimit', ?1, "
            "'premiumLimit', 0)) WHERE login_id = ?2",
            {limit, login.loginId});
    }
    int64_t Redeemed() { return t.server().database().QueryOne("SELECT COUNT(*) FROM store_redeemed")->Int(0); }
    TestServer t;
    Login login;
};

TEST(ServerStore, TheStarterPackIsGrantedOnceThenEveryFlawedReceiptIsRefused) {
    StoreFixture s;
    s.OpenStarterPack();
    Json receipt = s.Purchase("pack_starter");
    ASSERT_TRUE(receipt.is_object());
    EXPECT_EQ(receipt["shopIndex"], kStarterPack);
    EXPECT_EQ(receipt["loginId"], s.login.loginId);
    EXPECT_EQ(receipt["price"], "4.99");
    EXPECT_EQ(receipt["receiptId"].get<std::string>().size(), 22u);  // 128 bits of base64url

    Reply granted = s.Buy(kStarterPack, receipt);
    ASSERT_EQ(granted.code, 0);
    EXPECT_EQ(Count(granted, kRuby), 100 + 300);
    EXPECT_EQ(Count(granted, kGold), 1000 + 10000);
    EXPECT_EQ(granted.data["userBM"]["bmUse"].get<int64_t>() & (1 << 2), 1 << 2);
    EXPECT_EQ(granted.data["userShop"]["purchaseCount"], 1);

    // Another account with a receipt of its own, and a ruby pack receipt of ours, for the cross cases.
    Login other = s.t.SignInAndLogin("device-2");
    Json othersReceipt = s.Purchase("ruby_pack_100", &other);
    Json rubyReceipt = s.Purchase("ruby_pack_100");
    std::string keyError;
    server::Pkey foreignKey = server::LoadOrMakeEd25519(s.t.dataFolder() / "foreign.pem", keyError);
    auto edited = [&](const char* key, const Json& value) {
        Json r = rubyReceipt;
        r[key] = value;
        return r;
    };
    auto flipped = [&] {
        Json r = rubyReceipt;
        std::string sig = r["signature"];
        sig[5] = sig[5] == 'A' ? 'B' : 'A';
        r["signature"] = sig;
        return r;
    }();
    auto signedBy = [&](EVP_PKEY* key, int64_t purchasedAt) {
        server::StoreReceipt r;
        r.receiptId = server::RandomToken(16);
        r.productId = "ruby_pack_100";
        r.loginId = s.login.loginId;
        r.shopIndex = kRubyPack;
        r.purchasedAt = purchasedAt;
        r.price = "0.99";
        r.currency = "USD";
        return r.Sign(key);
    };
    server::Pkey storeKey = server::LoadOrMakeEd25519(s.t.dataFolder() / "store_ed25519.pem", keyError);
    const int64_t now = s.t.server().clock().Now();
    struct Case {
        const char* name;
        int64_t idx;
        Json receipt;
        int code;
    };
    const Case cases[] = {
        {"the same receipt again", kStarterPack, receipt, 80001},
        {"one signature byte changed", kRubyPack, flipped, 80000},
        {"the price edited", kRubyPack, edited("price", "0.01"), 80000},
        {"the product edited", kRubyPack, edited("productId", "pack_premium"), 80000},
        {"the login edited", kRubyPack, edited("loginId", other.loginId), 80000},
        {"signed by another key", kRubyPack, signedBy(foreignKey.get(), now), 80000},
        {"another account's receipt", kRubyPack, othersReceipt, 80000},
        {"a receipt for row A sent for row B", kGoldMembership, rubyReceipt, 80000},
        {"older than 30 days", kRubyPack, signedBy(storeKey.get(), now - 31 * kDay), 80000},
        {"dated in the future", kRubyPack, signedBy(storeKey.get(), now + 3600), 80000},
        {"no receipt", kRubyPack, Json(), 80000},
        {"a receipt that is no object", kRubyPack, Json("receipt"), 80000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = s.t.Snapshot();
        EXPECT_EQ(s.Buy(c.idx, c.receipt).code, c.code);
        EXPECT_EQ(s.t.Snapshot(), before);
    }
    // The honest ruby receipt still redeems, with its first-purchase bonus.
    Reply ruby = s.Buy(kRubyPack, rubyReceipt);
    ASSERT_EQ(ruby.code, 0);
    EXPECT_EQ(Count(ruby, kRuby), 400 + 100 + 100);
    EXPECT_EQ(ruby.data["userShop"]["rubyDouble"], 1 << 1);
    EXPECT_EQ(ruby.data["userShop"]["purchaseCount"], 2);
}

TEST(ServerStore, TheStoreChargesOnlyWhatThePurchaseRequestWouldGrant) {
    StoreFixture s;
    struct Case {
        const char* name;
        std::string product;
        int status;
        int code;
    };
    const Case cases[] = {
        {"a pack not opened", "pack_starter", 409, 2903},
        {"the premium pack not opened", "pack_premium", 409, 2907},
        {"an unknown product", "no_such_product", 404, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before = s.t.Snapshot();
        auto [status, body] = s.Store("purchase", {{"productId", c.product}});
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(body.value("code", 0), c.code);
        EXPECT_EQ(s.t.Snapshot(), before);
    }
    auto [status, body] = s.Store("purchase", {{"productId", "ruby_pack_100"}}, nullptr);
    EXPECT_EQ(status, 200);
    Login nobody{"x", "not-a-token", Json()};
    EXPECT_EQ(s.Store("purchase", {{"productId", "ruby_pack_100"}}, &nobody).first, 401);

    // An expired pack: opened, then its time passes between the charge and the redemption.
    s.OpenStarterPack();
    Json receipt = s.Purchase("pack_starter");
    s.t.server().clock().Advance((259200 + 60) * 1000);
    std::string before = s.t.Snapshot();
    EXPECT_EQ(s.Buy(kStarterPack, receipt).code, 2905);
    EXPECT_EQ(s.t.Snapshot(), before);
    // The client reports the refusal: the store records the receipt refunded, once.
    auto [finished, state] = s.Store("finish", {{"receiptId", receipt["receiptId"]}, {"refund", "1"}});
    EXPECT_EQ(finished, 200);
    EXPECT_EQ(state["state"], "refunded");
    auto pending = s.Store("pending", {});
    EXPECT_EQ(pending.second["receipts"].size(), 1u);  // the ruby receipt above is still charged
}

TEST(ServerStore, MembershipAndFundRowsFollowTheirRules) {
    StoreFixture s;
    const int64_t now = s.t.server().clock().Now();
    Reply first = s.Buy(kGoldMembership, s.Purchase("membership_gold"));
    ASSERT_EQ(first.code, 0);
    s.t.server().clock().Advance(10 * kDay * 1000);
    Reply extended = s.Buy(kGoldMembership, s.Purchase("membership_gold"));
    ASSERT_EQ(extended.code, 0);
    int64_t endAt = 0;
    for (const Json& m : extended.data["arrMembership"])
        if (m.value("indexMembership", 0) == 2) server::ServerClock::ParseUtc(m.value("endAt", std::string()), endAt);
    // Extended from its end, not from now: 30 + 30 days after the first purchase.
    EXPECT_EQ(endAt, now + 60 * kDay) << extended.data["arrMembership"].dump();

    Reply fund = s.Buy(kPremiumFund, s.Purchase("fund_premium_1"));
    ASSERT_EQ(fund.code, 0);
    EXPECT_EQ(fund.data["userGrowthFundReward"]["grade"], int64_t{1} << 11);
    // A track bought already is not charged again.
    EXPECT_EQ(s.Store("purchase", {{"productId", "fund_premium_1"}}).second.value("code", 0), 80001);
}

TEST(ServerStore, TwoClientsRedeemingOneReceiptGetOneGrant) {
    StoreFixture s;
    s.OpenStarterPack();
    Json receipt = s.Purchase("pack_starter");
    int codes[2] = {-1, -1};
    std::thread a([&] { codes[0] = s.Buy(kStarterPack, receipt).code; });
    std::thread b([&] { codes[1] = s.Buy(kStarterPack, receipt).code; });
    a.join();
    b.join();
    EXPECT_EQ(std::min(codes[0], codes[1]), 0);
    EXPECT_NE(std::max(codes[0], codes[1]), 0);
    EXPECT_EQ(s.Redeemed(), 1);
}

}  // namespace
}  // namespace server_test
