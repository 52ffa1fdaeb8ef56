// The game's identity wrapper and analytics client against the local server,
// over the engine's real web backend: the guest road, a session restored by
// the next run, the login with the token it fetched, and events recorded in
// the order queued even when the first one fails at first.

#include <gtest/gtest.h>
#include <unistd.h>

#include "Script/Auth/FirebaseAuth.h"
#include "Script/Data/CommDefine.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "ServerTestSupport.h"
#include "tests/game/WebNetworkTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

class Owner : public eng::Component {};

// One run of the client: the game client fixture pointed at the server's
// game, identity and analytics roles, over a persistent folder that outlives it.
struct ClientRun {
    ClientRun(TestServer& server, const std::filesystem::path& persistent)
        : f("", "http://127.0.0.1:" + std::to_string(server.port()) + "/") {
        std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        f.t->settings().Set("/identity/address", base + "identity/");
        f.t->settings().Set("/network/analyticsAddress", base);
        f.t->settings().Set("/folders/persistentData", persistent.string());
        owner = f.t->CreateObject("Title")->AddComponent<Owner>();
        auth = FirebaseAuth::Instance();
        auth->Init();
    }
    bool Run(eng::Routine routine) {
        eng::RoutineHandle handle = owner->StartRoutine(std::move(routine));
        return tamrel_test::RunDeviceFrames(f.t, [&] { return !handle.IsRunning(); });
    }
    // The title's road: the stored session, else a guest; the provider set, or -1.
    int32_t SignIn() {
        int32_t providers = -1;
        auto success = [&](int32_t p) { providers = p; };
        EXPECT_TRUE(Run(auth->coCheckForExistingSession(success, nullptr)));
        if (providers < 0) EXPECT_TRUE(Run(auth->coGuestLogin(success, nullptr)));
        return providers;
    }
    // The login request with the wrapper's values; the reply code.
    int Login(const std::string& loginId, const std::string& idToken, JsonPtr* data = nullptr) {
        int code = 0;
        bool done = false;
        EXPECT_TRUE(f.client->sendLogin(
            1 << 8, loginId, idToken, "device-auth", "us", "",
            [&](JsonPtr d) {
                if (data) *data = d;
            },
            [&](int c, JsonPtr) { code = c; }, [&] { done = true; }));
        EXPECT_TRUE(tamrel_test::RunDeviceFrames(f.t, [&] { return done; }));
        return code;
    }

    nettest::ClientFixture f;
    Owner* owner = nullptr;
    FirebaseAuth* auth = nullptr;
};

int64_t Count(TestServer& server, const std::string& table) {
    auto& db = server.server().database();
    std::lock_guard<std::mutex> lock(db.Lock());
    return std::stoll(db.Query("SELECT COUNT(*) FROM " + table)[0].Text(0));
}

class ServerAuthAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            std::filesystem::temp_directory_path() / ("tamrel_auth_server_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        server = std::make_unique<TestServer>(WithTestKey(root / "config"));
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<TestServer> server;
};

TEST_F(ServerAuthAnalytics, OneGuestSignInThenARestoredSessionLogsInWithAFreshToken) {
    std::string userId, firstToken;
    {
        ClientRun run(*server, root / "persistent");
        EXPECT_EQ(run.SignIn(), 1 << 8);
        EXPECT_EQ(Count(*server, "identity_users"), 1);
        userId = run.auth->GetUserId();
        firstToken = run.auth->m_strIdToken;
        ASSERT_FALSE(firstToken.empty());
        JsonPtr data;
        EXPECT_EQ(run.Login(userId, firstToken, &data), 0);
        ASSERT_TRUE(data);
        EXPECT_EQ((*data)["user"]["newUser"], true);
        EXPECT_FALSE(run.f.t.log().Contains(firstToken));
    }
    // Later: an identical token would be a kept one.
    server->server().clock().Advance(30000);
    {
        ClientRun run(*server, root / "persistent");
        EXPECT_EQ(run.SignIn(), 1 << 8);
        EXPECT_EQ(Count(*server, "identity_users"), 1);
        EXPECT_EQ(run.auth->GetUserId(), userId);
        EXPECT_NE(run.auth->m_strIdToken, firstToken);
        JsonPtr data;
        EXPECT_EQ(run.Login(userId, run.auth->m_strIdToken, &data), 0);
        ASSERT_TRUE(data);
        EXPECT_EQ((*data)["user"]["newUser"], false);

        // Another user's token under this login id is refused as an invalid token.
        auto other = server->PostIdentity("signInAnonymously", {});
        Json user = Json::parse(other->body);
        auto token =
            server->PostIdentity("token", {{"userId", user["userId"]}, {"refreshToken", user["refreshToken"]}});
        EXPECT_EQ(run.Login(userId, Json::parse(token->body)["idToken"]), 105);
    }
}

TEST_F(ServerAuthAnalytics, AFailingFirstEventHoldsTheSecondUntilItIsDelivered) {
    ClientRun run(*server, root / "persistent");
    // Nothing listens at first.
    run.f.t->settings().Set("/network/analyticsAddress", tamrel_test::ProtocolTestServer::RefusingUrl());
    WebNetworkAnalytic* analytics = WebNetworkAnalytic::Instance();
    analytics->sendAnalyticClientEnter(UnderMenuType::UMT_Lobby, UnderMenuType::UMT_Shop);
    analytics->sendAnalyticClientTutorial(tamrelData::CommDefine::TutorialType::TT_Shop, 2);
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(run.f.t, [&] { return run.f.t.log().Contains("not delivered"); }));
    EXPECT_EQ(Count(*server, "analytics"), 0);
    EXPECT_TRUE(analytics->IsSendingForAE());
    EXPECT_EQ(analytics->GetQueuedCount(), 1u);

    // The endpoint comes up: the retry delivers the first, then the second leaves.
    analytics->Init("http://127.0.0.1:" + std::to_string(server->port()) + "/");
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(run.f.t, [&] { return Count(*server, "analytics") == 2; }));
    auto& db = server->server().database();
    std::lock_guard<std::mutex> lock(db.Lock());
    auto rows = db.Query("SELECT event, login_id, body FROM analytics ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text(0), "client_enter");
    EXPECT_EQ(rows[1].Text(0), "client_tutorial");
    EXPECT_EQ(rows[1].Text(1), "login-7");
    EXPECT_EQ(Json::parse(rows[0].Text(2))["target_location"], 0);
    EXPECT_EQ(Json::parse(rows[1].Text(2))["nth_tutorial_step"], 12);
}

}  // namespace
}  // namespace server_test
