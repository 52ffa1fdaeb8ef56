// An account's item arithmetic, over a database of the test's own and the
// repository's server configuration and built content.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"

namespace {

TEST(PlayerItems, SpendingNothingOrLessTakesNothingAndNeedsNoRecord) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tamrel_player_items_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string error;
    auto config = server::ServerConfig::Load(TAMREL_SERVER_CONFIG, error);
    ASSERT_TRUE(config) << error;
    auto content = server::ServerContent::Load(TAMREL_CONTENT_DIR, config->fileKey, error);
    ASSERT_TRUE(content) << error;
    auto db = server::ServerDatabase::Open(folder / "game.db", error);
    ASSERT_TRUE(db) << error;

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

    db.reset();
    fs::remove_all(folder);
}

}  // namespace
