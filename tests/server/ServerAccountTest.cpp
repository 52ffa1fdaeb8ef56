// Accounts, identity tokens and access tokens over loopback.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ServerTestSupport.h"
#include "tools/server/IdentityService.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerCrypto.h"

namespace server_test {
namespace {

// The order matters: the device check must run before the sign-in, since logging in is what makes
// the same duid answer true further down.
TEST(ServerAccount, NewDeviceLogsInAndKeepsItsSession) {
    TestServer t;
    Reply unknown = t.Post("auth/user_check", Json{{"duid", "device-1"}});
    ASSERT_EQ(unknown.code, 0);
    // Comparing the whole object means an extra member in the reply fails too, not just a wrong
    // flag.
    EXPECT_EQ(unknown.data, (Json{{"userExist", false}}));

    TestServer::Login login = t.SignInAndLogin("device-1");
    ASSERT_FALSE(login.accessToken.empty());
    // 32 bytes are 256 bits; at 6 bits a character, as in unpadded base64, that rounds up to 43
    // characters.
    EXPECT_GE(login.accessToken.size(), 43u);  // 32 random bytes
    EXPECT_EQ(login.loginId.size(), 28u);
    const Json& data = login.data;
    for (const char* root : {"user", "userGameStage", "userUpgrade", "userShop", "userDailyBonus", "userChampionLeague",
                             "userBM", "userMissionInfo", "items"})
        EXPECT_TRUE(data.contains(root)) << root;
    EXPECT_EQ(data["user"]["newUser"], true);
    EXPECT_EQ(data["user"]["loginId"], login.loginId);
    // The starter set: an equipped plane, an equipped main weapon, currencies with energy's next charge.
    bool plane = false, weapon = false, energy = false;
    // The flags start false, so a starter item that is missing fails the test just as one with
    // wrong values does. The order of the items does not matter.
    for (const Json& item : data["items"]) {
        if (item["idx"] == 1000) plane = item["equiped"] == true && item["itemType"] == 4;
        if (item["idx"] == 101001) weapon = item["equiped"] == true && item["itemType"] == 6;
        if (item["idx"] == 5) energy = item["count"] == 30 && item.contains("energyNextChargeTime");
        EXPECT_GT(item["id"].get<int64_t>(), 0);
    }
    EXPECT_TRUE(plane && weapon && energy) << data["items"].dump();

    EXPECT_EQ(t.Post("auth/user_check", Json{{"duid", "device-1"}}).data["userExist"], true);
    Reply later = t.Post("challenge/user_info/get", TestServer::Body(login));
    EXPECT_EQ(later.code, 0);
    EXPECT_TRUE(later.data.contains("userChampionLeague"));

    // Refresh: the device must match; the new token serves.
    Reply wrongDevice = t.Post("auth/token/refresh", Json{{"accessToken", login.accessToken}, {"duid", "device-2"}});
    // The refused refresh must leave the token usable, because the next request sends the same
    // token with the right device.
    EXPECT_EQ(wrongDevice.code, 106);
    Reply refreshed = t.Post("auth/token/refresh", Json{{"accessToken", login.accessToken}, {"duid", "device-1"}});
    ASSERT_EQ(refreshed.code, 0);
    std::string fresh = refreshed.data["accessToken"];
    EXPECT_NE(fresh, login.accessToken);
    // Only the token is swapped in the copy; the login id stays, as a token is accepted only
    // beside its own account's id.
    TestServer::Login next = login;
    next.accessToken = fresh;
    EXPECT_EQ(t.Post("challenge/user_info/get", TestServer::Body(next)).code, 0);
}

TEST(ServerAccount, IdentityTokensAreCheckedBeforeAnyAccountIsMade) {
    TestServer t;
    auto signIn = t.PostIdentity("signInAnonymously", {});
    Json user = Json::parse(signIn->body);
    std::string userId = user["userId"];
    EXPECT_EQ(user["providerIds"], Json::array({"anonymous"}));

    auto refused = t.PostIdentity("token", {{"userId", userId}, {"refreshToken", "wrong"}});
    // The result is tested before it is dereferenced, so a request that got no reply fails here
    // instead of crashing.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    EXPECT_TRUE(Json::parse(refused->body).contains("error"));
    // Each request gives a new token.
    auto a = t.PostIdentity("token", {{"userId", userId}, {"refreshToken", user["refreshToken"]}});
    // The clock advances in milliseconds but reads in seconds. Ed25519 signatures are
    // deterministic, so two tokens with equal claims made in the same second could be byte for
    // byte the same; one second apart they differ.
    t.server().clock().Advance(1000);
    auto b = t.PostIdentity("token", {{"userId", userId}, {"refreshToken", user["refreshToken"]}});
    ASSERT_TRUE(a && b);
    EXPECT_NE(Json::parse(a->body)["idToken"], Json::parse(b->body)["idToken"]);
    EXPECT_EQ(Json::parse(a->body)["expiresIn"], 3600);

    std::string error;
    // This is the key file in the server's own data folder, so tokens signed with it here carry a
    // signature the server accepts. The second file name yields a different key.
    server::Pkey own = server::LoadOrMakeEd25519(t.dataFolder() / "identity_ed25519.pem", error);
    server::Pkey other = server::LoadOrMakeEd25519(t.dataFolder() / "other.pem", error);
    ASSERT_TRUE(own && other) << error;
    int64_t now = t.server().clock().Now();
    std::string audience = TestServer::Audience();
    // The first four tokens differ from the accepted one below in one respect (key, times, subject
    // or audience), so a refusal points at that check. The last two are not tokens at all.
    struct Case {
        const char* name;
        std::string token;
    } cases[] = {
        {"another key", server::IdentityService::MakeToken(other.get(), userId, now, now + 3600, audience)},
        {"expired", server::IdentityService::MakeToken(own.get(), userId, now - 7200, now - 3600, audience)},
        {"another subject", server::IdentityService::MakeToken(own.get(), "someone-else", now, now + 3600, audience)},
        {"another audience", server::IdentityService::MakeToken(own.get(), userId, now, now + 3600, "elsewhere")},
        {"not a token", "abc.def"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // The snapshot is taken afresh per case, so a refused login that still stored an account
        // or device is reported under that case's name.
        std::string before = t.Snapshot();
        EXPECT_EQ(t.LoginWith(userId, c.token, "device-x").code, 105) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
    }
    // The same key, subject and audience pass.
    std::string good = server::IdentityService::MakeToken(own.get(), userId, now, now + 3600, audience);
    // This is the control: had the key file or audience been wrong, the cases above would have
    // been refused for that reason alone.
    EXPECT_EQ(t.LoginWith(userId, good, "device-x").code, 0);
}

TEST(ServerAccount, UnknownOrExpiredAccessTokensAnswer105) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    TestServer::Login forged = login;
    // Made as 32 random bytes, it looks like a real token, so it is refused for being unknown
    // rather than for its shape.
    forged.accessToken = server::RandomToken(32);
    EXPECT_EQ(t.Post("auth/level_check", TestServer::Body(forged)).code, 105);
    Json noToken = TestServer::Body(login);
    noToken.erase("accessToken");
    EXPECT_EQ(t.Post("auth/level_check", noToken).code, 105);
    // Another account's login id beside this token.
    Json mismatched = TestServer::Body(login);
    mismatched["loginId"] = "someone-else";
    // The token itself is valid here, so the mismatch gets its own code, 104 and not 105.
    EXPECT_EQ(t.Post("auth/level_check", mismatched).code, 104);

    // The same body must pass before the clock moves; then only the token's age can explain the
    // refusal two hours (7200000 ms) later.
    EXPECT_EQ(t.Post("auth/level_check", TestServer::Body(login)).code, 0);
    t.server().clock().Advance(7200000);
    EXPECT_EQ(t.Post("auth/level_check", TestServer::Body(login)).code, 105);
}

TEST(ServerAccount, AccountAndItemsOutliveARestart) {
    TestServer t({}, true);
    TestServer::Login login = t.SignInAndLogin("device-1");
    // Entering the stage costs 5 energy, which takes the starter 30 down to the 25 expected after
    // the restart.
    ASSERT_EQ(t.Post("game/stage/enter", TestServer::Body(login, {{"stageNum", 1}, {"atk", 10}, {"hp", 100}})).code, 0);
    ASSERT_EQ(t.Post("tutorial/complete", TestServer::Body(login, {{"tutorialType", 2}})).code, 0);
    t.Restart();
    // The session, the account and its items are as left.
    Reply after = t.Post("auth/level_check", TestServer::Body(login));
    ASSERT_EQ(after.code, 0);
    // Tutorial type 2 is stored as a bit: 1 << 2 = 4.
    EXPECT_EQ(after.data["user"]["tutorial"], 4);
    EXPECT_EQ(t.Post("auth/user_check", Json{{"duid", "device-1"}}).data["userExist"], true);

    std::string error;
    server::Pkey key = server::LoadOrMakeEd25519(t.dataFolder() / "identity_ed25519.pem", error);
    // Token times are taken from the server's clock, not the machine's, because the test clock can
    // be moved apart from real time.
    int64_t now = t.server().clock().Now();
    Reply relogin =
        t.LoginWith(login.loginId,
                    server::IdentityService::MakeToken(key.get(), login.loginId, now, now + 60, TestServer::Audience()),
                    "device-1");
    ASSERT_EQ(relogin.code, 0);
    // A false flag shows that the login found the stored account instead of making another for the
    // same id.
    EXPECT_EQ(relogin.data["user"]["newUser"], false);
    for (const Json& item : relogin.data["items"])
        if (item["idx"] == 5) EXPECT_EQ(item["count"], 25);

    // The secrets the server made are its own to read.
    struct stat info {};
    for (const char* file : {"identity_ed25519.pem", "key.pem"}) {
        ASSERT_EQ(::stat((t.dataFolder() / file).c_str(), &info), 0) << file;
        // The mask drops the file type bits from st_mode; 0600 leaves read and write to the owner
        // alone.
        EXPECT_EQ(info.st_mode & 0777, 0600) << file;
    }
}

}  // namespace
}  // namespace server_test

namespace server_test {
namespace {

TEST(ServerAccount, EnergyChargesOnlyWhenDueByTheServersClock) {
    TestServer t([](Json& config) {
        // The kept items go into a new array because erasing from the array during the loop would
        // invalidate its iterators.
        Json kept = Json::array();
        for (auto& item : config["starterItems"])
            if (item["idx"] != 5) kept.push_back(item);  // no energy, so it charges
        config["starterItems"] = kept;
    });
    auto login = t.SignInAndLogin("charge-device");
    // Not due yet: refused, and nothing stored changes.
    const std::string before = t.Snapshot();
    EXPECT_EQ(t.Post("item/energyCharge", TestServer::Body(login)).code, 2002);
    EXPECT_EQ(t.Snapshot(), before);
    // Two periods and a bit later: two charges, and the next one a period on.
    ASSERT_TRUE(t.server().clock().Advance((2 * 600 + 30) * 1000));
    // 1230 s have passed: 1230 / 600 gives two whole periods and leaves 30 s over.
    Reply charged = t.Post("item/energyCharge", TestServer::Body(login));
    ASSERT_EQ(charged.code, 0) << charged.data.dump();
    bool two = false;
    for (const auto& item : charged.data["items"])
        if (item["idx"] == 5) two = item["count"] == 2;
    EXPECT_TRUE(two) << charged.data.dump();
    // The 30 s left over count towards the next charge, which is still 570 s away, so asking again
    // at once is refused.
    EXPECT_EQ(t.Post("item/energyCharge", TestServer::Body(login)).code, 2002);
}

}  // namespace
}  // namespace server_test
