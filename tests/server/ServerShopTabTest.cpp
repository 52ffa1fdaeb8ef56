// The Shop tab's rows on the server: the day's offers, the free rubies, the
// crates with their odds and guarantees, the gold ladder and the stage
// packages. A client that lies (another slot, a count, its own price, a money
// row without a receipt, an order or a wait skipped) is refused with nothing
// changed; the crate draws follow the odds the shop publishes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerConfig.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/ShopRules.h"

namespace server_test {
namespace {

using Login = TestServer::Login;
using server::ServerClock;

constexpr int kRuby = 2;
constexpr int kGold = 4;
constexpr int kSilverKey = 10;
// Rows of the repository's configuration.
constexpr int kRubyFree1 = 3001, kRubyFree2 = 3002, kRubyFree3 = 3003;
constexpr int kSupplyAd = 3601, kSupplyKey = 3602;
constexpr int kSpecial = 3811;
constexpr int kGoldFree = 3301, kGoldAd1 = 3303, kGoldAd2 = 3304;
constexpr int kPackageStage1 = 3701, kPackageStage2 = 3702;
constexpr int kRubyPack = 3201;

int64_t Count(const Reply& reply, int idx) {
    for (const Json& item : reply.data.value("items", Json::array()))
        if (item["idx"] == idx) return item["count"].get<int64_t>();
    return -1;
}

struct TabFixture {
    explicit TabFixture(std::function<void(Json&)> tweak = {})
        : t([tweak](Json& config) {
              config["accessTokenSeconds"] = 3 * 86400;
              if (tweak) tweak(config);
          }),
          login(t.SignInAndLogin("device-1")) {}
    Reply Buy(int64_t idx, Json extra = Json::object()) {
        Json body{{"shopIndex", idx}, {"buyCount", 1}, {"shopMarketType", 1}};
        for (auto& [k, v] : extra.items()) body[k] = v;
        return t.Post("shop/buy", TestServer::Body(login, body));
    }
    Json Info(const char* path = "shop/getInfo") {
        return t.Post(path, TestServer::Body(login, {{"shopMarketType", 1}})).data;
    }
    void SetCount(int idx, int64_t count) {
        auto& db = t.server().database();
        if (db.QueryOne("SELECT id FROM items WHERE idx = ?1", {int64_t{idx}}))
            db.Query("UPDATE items SET count = ?1 WHERE idx = ?2", {count, int64_t{idx}});
        else
            db.Query(
                "INSERT INTO items (account_id, idx, item_type, count, level, equiped) "
                "SELECT id, ?1, 3, ?2, 0, 0 FROM accounts",
                {int64_t{idx}, count});
    }
    void Advance(int64_t seconds) { t.server().clock().Advance(seconds * 1000); }
    TestServer t;
    Login login;
};

TEST(ServerShopTab, ADailySlotSellsOnceAtItsOwnCountAndDiscount) {
    TabFixture s;
    s.SetCount(kRuby, 100000);
    s.SetCount(kGold, 100000);
    const Json daily = s.Info()["userShop"]["dailyShop"];
    ASSERT_EQ(daily.size(), 5u);
    // The first filled slot: its price is the server's (unit x count for stackables, less the discount).
    const Json& slot = daily[0];
    ASSERT_GT(slot["dailyItemIdx"].get<int>(), 0);
    const Json info = s.Info();
    Json row;
    for (const Json& r : info["shopDaily"])
        if (r["idx"] == slot["dailyItemIdx"]) row = r;
    const bool equip = row["indexBuyItem"].get<int>() > 100000;
    const double base = row["paymentItemCount"].get<double>() * (equip ? 1 : slot["dailyItemCount"].get<int>());
    const auto price = static_cast<int64_t>(base - base * 0.01 * (slot["dailyOff"].get<int>() * 10) + 0.5);
    const int payIdx = row["indexPaymentItem"];

    Reply bought = s.Buy(slot["dailyItemIdx"], {{"paymentItemCount", 0}, {"dailyItemCount", 99}});
    ASSERT_EQ(bought.code, 0);
    EXPECT_EQ(Count(bought, payIdx), 100000 - price);
    EXPECT_TRUE(bought.data["userShop"]["dailyShop"][0]["dailyBuy"].get<bool>());

    // Twice: 80001, the balance as it was.
    const std::string before = s.t.Snapshot();
    EXPECT_EQ(s.Buy(slot["dailyItemIdx"]).code, 80001);
    EXPECT_EQ(s.t.Snapshot(), before);

    // The next day rolls new slots, all unbought, and names the next refresh.
    s.Advance(ServerClock::NextUtcMidnight(s.t.server().clock().Now()) - s.t.server().clock().Now() + 1);
    const Json next = s.Info()["userShop"];
    for (const Json& e : next["dailyShop"]) EXPECT_FALSE(e["dailyBuy"].get<bool>());
    EXPECT_EQ(next["dailyNext_at"], ServerClock::Utc(ServerClock::NextUtcMidnight(s.t.server().clock().Now())));
}

TEST(ServerShopTab, LyingClientsAreRefusedWithNothingChanged) {
    TabFixture s;
    s.SetCount(kRuby, 5);
    s.SetCount(kGold, 5);
    // A daily row that is not one of today's slots.
    const Json info = s.Info();
    int stale = 0;
    for (const Json& r : info["shopDaily"]) {
        bool today = false;
        for (const Json& e : info["userShop"]["dailyShop"]) today = today || e["dailyItemIdx"] == r["idx"];
        if (!today) stale = r["idx"];
    }
    ASSERT_NE(stale, 0);
    const int todaySlot = info["userShop"]["dailyShop"][0]["dailyItemIdx"];
    struct Case {
        const char* name;
        int64_t idx;
        Json extra;
        int code;
        // Spends everything first: a day's slot may cost as little as one (a cheap row at the
        // deepest discount), so only an empty purse shows that the server's price is the one paid.
        bool broke = false;
    };
    const Case cases[] = {
        {"another slot", stale, Json::object(), 80007},
        {"five at once", todaySlot, {{"buyCount", 5}}, 80000},
        {"its own price", todaySlot, {{"paymentItemCount", 0}, {"price", 0}}, 2001, true},
        {"a money row without a receipt", kRubyPack, {{"receipt", "forged"}}, 80000},
        {"the second free ruby first", kRubyFree2, Json::object(), 80000},
        {"the gold ladder's ad row first", kGoldAd1, Json::object(), 80000},
        {"a package its progress has not opened", kPackageStage2, Json::object(), 200},
        {"a crate without the rubies", kSpecial, Json::object(), 2001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.broke) {
            s.SetCount(kRuby, 0);
            s.SetCount(kGold, 0);
        }
        const std::string before = s.t.Snapshot();
        EXPECT_EQ(s.Buy(c.idx, c.extra).code, c.code);
        EXPECT_EQ(s.t.Snapshot(), before);
    }
    // The package of a reached stage is a money row: refused all the same.
    EXPECT_EQ(s.Buy(kPackageStage1).code, 80000);
    EXPECT_EQ(s.Info()["shopStagePackageOpen"], Json::array({kPackageStage1}));
}

TEST(ServerShopTab, FreeRubiesAreTakenInOrderAfterTheirWait) {
    TabFixture s;
    Reply first = s.Buy(kRubyFree1);
    ASSERT_EQ(first.code, 0);
    const int64_t rubies = Count(first, kRuby);
    EXPECT_EQ(first.data["userShop"]["rubyFreeIdx"], kRubyFree1);
    EXPECT_EQ(first.data["userShop"]["rubyFreeNextAt"], ServerClock::Utc(s.t.server().clock().Now() + 3600));
    const std::string before = s.t.Snapshot();
    EXPECT_EQ(s.Buy(kRubyFree2).code, 80006);
    EXPECT_EQ(s.t.Snapshot(), before);
    s.Advance(3600);
    Reply second = s.Buy(kRubyFree2);
    ASSERT_EQ(second.code, 0);
    EXPECT_EQ(Count(second, kRuby), rubies + 20);
    s.Advance(3600);
    ASSERT_EQ(s.Buy(kRubyFree3).code, 0);
    EXPECT_EQ(s.Buy(kRubyFree1).code, 80005);
}

TEST(ServerShopTab, TheSupplyAdRowWaitsForItsFreeTimeAndKeysFallBackToTheSpare) {
    TabFixture s;
    ASSERT_EQ(s.Buy(kSupplyAd).code, 0);
    const std::string before = s.t.Snapshot();
    EXPECT_EQ(s.Buy(kSupplyAd).code, 80008);
    EXPECT_EQ(s.t.Snapshot(), before);
    EXPECT_EQ(s.Info()["userShop"]["supplyNormalChestFreeNextAt"],
              ServerClock::Utc(s.t.server().clock().Now() + 14400));
    // No key: the spare 100 rubies pay instead.
    s.SetCount(kSilverKey, 0);
    s.SetCount(kRuby, 150);
    Reply spare = s.Buy(kSupplyKey);
    ASSERT_EQ(spare.code, 0);
    EXPECT_EQ(Count(spare, kRuby), 50);
    s.SetCount(kSilverKey, 1);
    Reply key = s.Buy(kSupplyKey);
    ASSERT_EQ(key.code, 0);
    EXPECT_EQ(Count(key, kSilverKey), 0);
}

// 10,000 draws of one seeded account against the odds popup 134 lists: each
// item's share within 1.5 percentage points of its published chance (the
// widest standard deviation here is 0.4 points).
TEST(ServerShopTab, CrateDrawsFollowThePublishedOdds) {
    TabFixture s([](Json& config) {
        for (Json& row : config["shopInfo"]["shopSupplyChest"])
            if (row["idx"] == kSupplyKey) {
                row["indexBuyItem"] = 5003;  // the chip box: five opens each
                row["buyItemCount"] = 2000;
            }
        // No chips before the draws: each count is what the draws gave.
        Json kept = Json::array();
        for (const Json& item : config["starterItems"])
            if (item["idx"].get<int>() < 2001 || item["idx"].get<int>() > 2006) kept.push_back(item);
        config["starterItems"] = kept;
    });
    s.SetCount(kSilverKey, 1);
    Reply opened = s.Buy(kSupplyKey);
    ASSERT_EQ(opened.code, 0);
    const Json info = s.Info();
    Json odds;
    for (const Json& group : info["randomBoxProbability"])
        if (group["key"] == 3) odds = group["infos"];
    ASSERT_FALSE(odds.empty());
    int64_t total = 0;
    for (const Json& entry : odds) {
        const int64_t got = Count(opened, entry["idx"]);
        ASSERT_GE(got, 0) << entry["idx"];
        total += got;
        const double share = 100.0 * static_cast<double>(got) / 10000.0;
        const double published = std::stod(entry["probability"].get<std::string>());
        EXPECT_NEAR(share, published, 1.5) << "item " << entry["idx"];
    }
    EXPECT_EQ(total, 10000);
    EXPECT_EQ(opened.data["userShop"]["supplyNormalChestFreeNextAt"].is_string(), true);
}

TEST(ServerShopTab, AGuaranteeCounterAtZeroGivesItsGradeAndStartsOver) {
    TabFixture s;
    // A fresh account's counters start from the rows that carry them (the gold crate's ad row carries none).
    const Json fresh = s.Info()["userShop"];
    EXPECT_EQ(fresh["specialChestGainRemainCount"], 20);
    EXPECT_EQ(fresh["supplyHighChestGainRemainCount"], 10);
    s.SetCount(kRuby, 100000);
    // The special crate promises an Elite (grade 4) within 20 opens; its odds
    // group holds one Elite item, 102004.
    Reply last;
    for (int k = 1; k <= 20; ++k) {
        last = s.Buy(kSpecial);
        ASSERT_EQ(last.code, 0) << k;
        if (k < 20) EXPECT_EQ(last.data["userShop"]["specialChestGainRemainCount"], 20 - k);
    }
    EXPECT_EQ(last.data["userShop"]["specialChestGainRemainCount"], 20);
    bool elite = false;
    for (const Json& item : last.data["items"]) elite = elite || item["idx"] == 102004;
    EXPECT_TRUE(elite);
}

TEST(ServerShopTab, TheGoldLadderIsBoughtInOrderAndStartsOverAtItsRefresh) {
    TabFixture s;
    ASSERT_EQ(s.Buy(kGoldFree).code, 0);
    ASSERT_EQ(s.Buy(kGoldAd1).code, 0);
    s.Advance(30);
    ASSERT_EQ(s.Buy(kGoldAd2).code, 0);
    EXPECT_EQ(s.Buy(kGoldFree).code, 80001);
    // Before the refresh time the short information changes nothing.
    const std::string before = s.t.Snapshot();
    EXPECT_EQ(s.Info("shop/getInfo/simple")["userShop"]["goldFreeIdx"], kGoldAd2);
    EXPECT_EQ(s.t.Snapshot(), before);
    s.Advance(ServerClock::NextUtcMidnight(s.t.server().clock().Now()) - s.t.server().clock().Now() + 1);
    EXPECT_EQ(s.Info("shop/getInfo/simple")["userShop"]["goldFreeIdx"], 0);
    EXPECT_EQ(s.Buy(kGoldFree).code, 0);
}

TEST(ServerShopTab, TheConfigurationIsRefusedAtLoadForADuplicateIndexOrOddsNotAtAWhole) {
    const std::filesystem::path repoConfig = std::filesystem::path(TAMREL_SERVER_CONFIG);
    std::ifstream in(repoConfig);
    const Json base = Json::parse(in);
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        const char* says;
    };
    const Case cases[] = {
        {"a pack reusing a membership index", [](Json& c) { c["shopInfo"]["shopStarterPack"]["idx"] = 3511; },
         "3511 is given twice"},
        {"odds summing to 99%",
         [](Json& c) { c["shopInfo"]["randomBoxProbability"][0]["infos"][0]["probability"] = "39"; },
         "group 1 sums to 99.000%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json edited = base;
        c.edit(edited);
        // The configuration's folder copied, so the files it names are found beside it.
        const auto folder = std::filesystem::temp_directory_path() / "shop-config-check";
        std::filesystem::remove_all(folder);
        std::filesystem::copy(repoConfig.parent_path(), folder, std::filesystem::copy_options::recursive);
        std::ofstream(folder / "server.json") << edited.dump();
        std::string error;
        EXPECT_FALSE(server::ServerConfig::Load(folder / "server.json", error).has_value());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        std::filesystem::remove_all(folder);
    }
    std::string error;
    EXPECT_TRUE(server::ServerConfig::Load(repoConfig, error).has_value()) << error;
}

TEST(ServerShopTab, ProbabilityTextsReadAsHundredThousandths) {
    const struct {
        const char* text;
        int64_t units;
    } cases[] = {{"100", 100000}, {"12.5", 12500}, {"0.001", 1},  {"7.25", 7250}, {"", -1},
                 {"1.2345", -1},  {"-3", -1},      {"1.2.3", -1}, {"101", -1}};
    for (const auto& c : cases) EXPECT_EQ(server::ProbabilityUnits(c.text), c.units) << c.text;
}

}  // namespace
}  // namespace server_test
