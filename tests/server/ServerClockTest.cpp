// The server's one clock: the test clock and its loopback control route,
// which exist only when the server is started with them.

#include <gtest/gtest.h>
#include <httplib.h>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"

namespace server_test {
namespace {

TEST(ServerClock, ATestClockStandsUntilTheControlRouteMovesIt) {
    TestServer t;
    const int64_t start = t.server().clock().NowMilliseconds();
    httplib::Client control("127.0.0.1", t.port());
    // A request without advanceMs only reads the clock. The equal value shows that no real time
    // leaked in since start was taken.
    auto read = control.Post("/test/clock", httplib::Params{});
    ASSERT_TRUE(read);
    EXPECT_EQ(Json::parse(read->body)["nowMs"], start);
    auto moved = control.Post("/test/clock", httplib::Params{{"advanceMs", "1500"}});
    ASSERT_TRUE(moved);
    EXPECT_EQ(Json::parse(moved->body)["nowMs"], start + 1500);
    // A sign, an exponent, an empty text and a trailing letter are each refused with 400. The last
    // check, still start + 1500, shows that none of them moved the clock.
    for (const char* bad : {"-1", "1e3", "", "12x"}) {
        auto refused = control.Post("/test/clock", httplib::Params{{"advanceMs", bad}});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << bad;
    }
    EXPECT_EQ(t.server().clock().NowMilliseconds(), start + 1500);
}

TEST(ServerClock, ARealClockHasNoControlRouteAndATestClockNoPublicAddress) {
    TestServer t;
    // The first server is still running on its own data, so the second gets a sibling folder.
    const std::filesystem::path folder = t.dataFolder().parent_path() / "other";
    server::ServerOptions options;
    options.configFile = t.configFile();
    options.dataFolder = folder;
    options.contentFolder = TAMREL_CONTENT_DIR;
    // Port 0 lets the system pick a free port, which port() reports after Start.
    options.port = 0;
    options.httpsPort = -1;
    std::string error;
    auto real = server::GameServer::Create(options, error);
    ASSERT_TRUE(real) << error;
    ASSERT_TRUE(real->Start(error)) << error;
    EXPECT_FALSE(real->clock().Advance(1000));
    httplib::Client control("127.0.0.1", real->port());
    auto reply = control.Post("/test/clock", httplib::Params{{"advanceMs", "1000"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
    real->Stop();

    // The same options now ask for a test clock on every network interface. Create itself refuses,
    // before anything listens, and the error names the address.
    options.testClockStartMs = 1767225600000;
    options.host = "0.0.0.0";
    EXPECT_FALSE(server::GameServer::Create(options, error));
    EXPECT_NE(error.find("0.0.0.0"), std::string::npos) << error;
}

TEST(ServerClock, StartTimesAreReadAsUtcTexts) {
    int64_t seconds = 0;
    EXPECT_TRUE(server::ServerClock::ParseUtc("2026-01-01T00:00:00Z", seconds));
    EXPECT_EQ(seconds, 1767225600);
    EXPECT_EQ(server::ServerClock::Utc(seconds), "2026-01-01T00:00:00Z");
    // A missing Z, a month 13, text after the Z and plain words are each refused.
    for (const char* bad : {"2026-01-01T00:00:00", "2026-13-01T00:00:00Z", "2026-01-01T00:00:00Zx", "yesterday"})
        EXPECT_FALSE(server::ServerClock::ParseUtc(bad, seconds)) << bad;
}

}  // namespace
}  // namespace server_test
