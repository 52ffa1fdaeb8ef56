// An account's item arithmetic and its stored state, over a database of the
// test's own and the repository's server configuration and built content.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/server/GameRequest.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"

namespace {

namespace fs = std::filesystem;

class PlayerItems : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tamrel_player_items_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        config = server::ServerConfig::Load(TAMREL_SERVER_CONFIG, error);
        ASSERT_TRUE(config) << error;
        content = server::ServerContent::Load(TAMREL_CONTENT_DIR, config->fileKey, error);
        ASSERT_TRUE(content) << error;
        db = server::ServerDatabase::Open(folder / "game.db", error);
        ASSERT_TRUE(db) << error;
    }
    void TearDown() override {
        db.reset();
        fs::remove_all(folder);
    }
    fs::path folder;
    std::optional<server::ServerConfig> config;
    std::unique_ptr<server::ServerContent> content;
    std::unique_ptr<server::ServerDatabase> db;
};

TEST_F(PlayerItems, SpendingNothingOrLessTakesNothingAndNeedsNoRecord) {
    server::Player p(*db, *config, *content, 1000);
    p.Create("login-1", "device-1", 1, "us", "");
    const int64_t rubies = p.Count(config->rubyIdx);
    ASSERT_GT(rubies, 0);
    ASSERT_EQ(p.Find(config->adsSkipIdx), nullptr);  // the starter set has no ad skips

    // A free price of an item never owned (there is no record to take it from).
    p.Spend(config->adsSkipIdx, 0);
    p.Spend(config->adsSkipIdx, -3);
    EXPECT_EQ(p.Find(config->adsSkipIdx), nullptr);
    // A negative price does not grant.
    p.Spend(config->rubyIdx, -5);
    EXPECT_EQ(p.Count(config->rubyIdx), rubies);
    p.Spend(config->rubyIdx, 2);
    EXPECT_EQ(p.Count(config->rubyIdx), rubies - 2);
}

TEST_F(PlayerItems, GrantsStayWithinTheInventorysBounds) {
    server::Player p(*db, *config, *content, 1000);
    p.Create("login-1", "device-1", 1, "us", "");
    int32_t weapon = 0;
    for (const server::ItemGrant& g : config->starterItems)
        if (content->ItemType(g.idx) == 6) weapon = g.idx;
    ASSERT_NE(weapon, 0) << "the starter set holds no item owned one by one";
    const size_t records = p.items().size();
    const int64_t rubies = p.Count(config->rubyIdx);
    const struct {
        const char* what;
        int32_t idx;
        int64_t count;
    } refused[] = {
        {"copies past the records an account may hold", weapon, 6000},
        {"a count past its most", config->rubyIdx, int64_t{1} << 62},
        {"a negative grant", config->rubyIdx, -5},
    };
    for (const auto& r : refused) {
        try {
            p.Grant(r.idx, r.count);
            ADD_FAILURE() << r.what << " was granted";
        } catch (const server::RequestError& e) {
            EXPECT_EQ(e.code, 2000) << r.what;
        }
        EXPECT_EQ(p.items().size(), records) << r.what;
        EXPECT_EQ(p.Count(config->rubyIdx), rubies) << r.what;
    }
    // Copies within the bound are records of their own, read back on a later request.
    p.Grant(weapon, 3);
    p.Save();
    server::Player again(*db, *config, *content, 1001);
    ASSERT_TRUE(again.Load(p.account().id));
    EXPECT_EQ(again.items().size(), records + 3);
    EXPECT_EQ(again.Count(config->rubyIdx), rubies);
}

TEST_F(PlayerItems, AnAccountsStateIsReadAsStoredWhateverChangedIt) {
    server::Player p(*db, *config, *content, 1000);
    p.Create("login-1", "device-1", 1, "us", "");
    p.account().state["probe"] = 1;
    p.Save();
    const int64_t id = p.account().id;
    const auto stored = [&] { return db->QueryOne("SELECT state FROM accounts WHERE id = ?1", {id})->Text(0); };
    const auto probe = [&] {
        server::Player q(*db, *config, *content, 1000);
        EXPECT_TRUE(q.Load(id));
        return q.account().state.value("probe", server::Json()).dump();
    };
    EXPECT_EQ(probe(), "1");

    // A change never saved stays with its request.
    {
        server::Player q(*db, *config, *content, 1000);
        ASSERT_TRUE(q.Load(id));
        q.account().state["probe"] = 2;
    }
    EXPECT_EQ(probe(), "1");

    // Whatever wrote the row last, by any path, is what the next request reads. A request that
    // changes nothing leaves the text as it is, an unreadable one reading as an empty state.
    const struct {
        const char* text;
        const char* probe;
    } written[] = {{R"({"probe":3})", "3"}, {R"({ "probe" : 4 })", "4"}, {"not a state", "null"}, {"[5]", "null"}};
    for (const auto& w : written) {
        SCOPED_TRACE(w.text);
        db->Query("UPDATE accounts SET state = ?2 WHERE id = ?1", {id, std::string(w.text)});
        EXPECT_EQ(probe(), w.probe);
        server::Player q(*db, *config, *content, 1000);
        ASSERT_TRUE(q.Load(id));
        q.Save();
        EXPECT_EQ(stored(), w.text);
    }
}

}  // namespace
