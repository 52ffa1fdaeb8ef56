// The game's own request records and client against the local server: the
// same bodies the game sends, over the engine's real web backend.

#include <gtest/gtest.h>

#include <fstream>

#include "ServerTestSupport.h"
#include "tests/game/WebNetworkTestSupport.h"

namespace server_test {
namespace {

struct Exchange {
    bool done = false;
    int code = 0;
    JsonPtr data;
    WebNetworkGame::SuccessEvent Success() {
        return [this](JsonPtr d) { data = d; };
    }
    WebNetworkGame::FailEvent Fail() {
        return [this](int c, JsonPtr d) {
            code = c;
            data = d;
        };
    }
    WebNetworkGame::DoneEvent Done() {
        return [this] { done = true; };
    }
};

TEST(ServerRecords, TheGameClientLogsInRefreshesAndIsRefusedAForgedToken) {
    auto folder = std::filesystem::temp_directory_path() / ("tamrel_records_" + std::to_string(::getpid()));
    TestServer server(WithTestKey(folder), false, TestClockStart::RealTime);
    nettest::ClientFixture f("", "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    f.t->device().uniqueIdentifier = "device-r";
    auto run = [&](Exchange& e) { ASSERT_TRUE(tamrel_test::RunDeviceFrames(f.t, [&] { return e.done; })); };

    // A new device is unknown.
    bool checked = false, exists = true;
    f.client->StartRoutine(f.client->coSendUserCheck("device-r", [&](bool e) {
        checked = true;
        exists = e;
    }));
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(f.t, [&] { return checked; }));
    EXPECT_FALSE(exists);

    // The identity role's token, then the login record.
    auto signIn = server.PostIdentity("signInAnonymously", {});
    Json user = Json::parse(signIn->body);
    auto token = server.PostIdentity("token", {{"userId", user["userId"]}, {"refreshToken", user["refreshToken"]}});
    std::string idToken = Json::parse(token->body)["idToken"];
    Exchange login;
    ASSERT_TRUE(f.client->sendLogin(1, user["userId"], idToken, "device-r", "us", "", login.Success(), login.Fail(),
                                    login.Done()));
    run(login);
    ASSERT_EQ(login.code, 0);
    ASSERT_TRUE(login.data);
    EXPECT_EQ((*login.data)["user"]["newUser"], true);
    f.client->SetAccessTokenFromJson(login.data);
    f.player->loginId = user["userId"];

    // A later request carries the token.
    Exchange later;
    ASSERT_TRUE(f.client->sendGetUserAccountLevelInfo(later.Success(), later.Fail(), later.Done()));
    run(later);
    EXPECT_EQ(later.code, 0);
    ASSERT_TRUE(later.data);
    EXPECT_TRUE(later.data->contains("arrUserLevelUpItem"));

    // The refresh record ({"accessToken", "duid"}) brings a new token that serves.
    std::string before = f.client->GetAccessToken();
    f.client->OnRefreshAccessToken();
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(f.t, [&] { return f.client->GetActiveWebDataCount() == 0; }));
    EXPECT_NE(f.client->GetAccessToken(), before);
    EXPECT_FALSE(f.client->GetAccessToken().empty());
    Exchange afterRefresh;
    ASSERT_TRUE(f.client->sendRateUsDone(afterRefresh.Success(), afterRefresh.Fail(), afterRefresh.Done()));
    run(afterRefresh);
    EXPECT_EQ(afterRefresh.code, 0);

    // An access token the server never gave answers 105.
    f.client->SetAccessToken("forged-token");
    Exchange forged;
    ASSERT_TRUE(f.client->sendGetUserAccountLevelInfo(forged.Success(), forged.Fail(), forged.Done()));
    run(forged);
    EXPECT_EQ(forged.code, 105);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server_test
