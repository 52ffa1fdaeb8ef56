// Start-up, information and stage-entry requests, refused input, the
// analytics and maintenance roles.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServerTestSupport.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

TEST(ServerRequests, StartUpRepliesCarryWhatTheClientReads) {
    TestServer t;
    Reply time = t.Post("app/time", Json{{"accessToken", ""}, {"appVersion", "1.0.0"}});
    ASSERT_EQ(time.code, 0);
    std::string utc = time.data["server_utc_time"], local = time.data["server_time"];
    EXPECT_EQ(utc.back(), 'Z');
    EXPECT_NE(local.back(), 'Z');
    Reply info = t.Post("info/gameInfo", Json{{"accessToken", ""}, {"appVersion", "1.0.0"}});
    EXPECT_EQ(info.data["gameSetting"]["gameStageEnergyPayCount"], 5);
    for (const char* key : {"championLeagueRewardInfo", "championLeagueAttendRewardInfo", "patrolSetting",
                            "membershipInfo", "firstPurchaseInfo", "noticeURL"})
        EXPECT_TRUE(info.data.contains(key)) << key;
    EXPECT_EQ(t.Post("auth/admin_user_check", Json{{"duid", "d"}}).data, (Json{{"admin", false}}));

    TestServer::Login login = t.SignInAndLogin("device-1");
    struct Case {
        const char* path;
        Json own;
        std::vector<const char*> members;
    } cases[] = {
        {"shop/getInfo", {{"shopMarketType", 1}}, {"shopGold", "shopEnergy", "shopStarterPack", "userShop"}},
        {"shop/getInfo/simple", {{"shopMarketType", 1}}, {"shopGold", "userShop"}},
        {"notice/list", {}, {"userPopUp", "arrNotice"}},
        {"welcome_bonus/getInfo", {}, {"UserWelcomeBounusDTO"}},
        {"patrol/get_normal_info", {}, {"userPatrol", "arrRewardItem"}},
        {"patrol/get_quick_info", {}, {"userPatrol", "arrRewardItem"}},
        {"challenge/info/get", {}, {"arrChallengeInfo", "gameChampionLeague"}},
        {"challenge/user_info/get", {}, {"userChampionLeague"}},
        {"rank/champion_league/get", {}, {"rankList", "myRank"}},
        {"rank/champion_league_hof/get", {}, {"rankHOFList"}},
        {"mission/get_info", {}, {"userMissionInfo", "arrMissionDaily", "arrMissionWeekly", "arrMissionSevenDay"}},
        {"game/trials_main_stage/getInfo", {}, {"arrGameTrialsMainStage"}},
        {"bm/membership/get", {}, {"arrMembership", "userBM"}},
        {"growthFund/get_info", {}, {"userGrowthFundReward"}},
        {"auth/level_check", {}, {"arrUserLevelUpItem", "user"}},
        {"game/stage/get_save", {}, {"exist"}},
        {"game/trials_main_stage/get_save", {}, {"exist"}},
    };
    for (const Case& c : cases) {
        Reply reply = t.Post(c.path, TestServer::Body(login, c.own));
        EXPECT_EQ(reply.code, 0) << c.path;
        for (const char* member : c.members) EXPECT_TRUE(reply.data.contains(member)) << c.path << " " << member;
    }
    EXPECT_EQ(t.Post("game/trials_main_stage/getInfo", TestServer::Body(login)).data["arrGameTrialsMainStage"].size(),
              6u);
}

TEST(ServerRequests, ProgressRequestsSetTheirBits) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    EXPECT_EQ(t.Post("tutorial/complete", TestServer::Body(login, {{"tutorialType", 2}})).data["user"]["tutorial"], 4);
    EXPECT_EQ(t.Post("rate_us/open", TestServer::Body(login, {{"rateUsOpen", 1}})).data["user"]["rateUs"], 2);
    EXPECT_EQ(t.Post("rate_us/done", TestServer::Body(login)).data["user"]["rateUs"], 2 | (1 << 10));

    // The first nickname change is free, the next costs rubies.
    Reply free = t.Post("auth/change/nickname", TestServer::Body(login, {{"changeNickname", "Pilot"}}));
    ASSERT_EQ(free.code, 0);
    EXPECT_EQ(free.data["user"]["nickname"], "Pilot");
    EXPECT_TRUE(free.data["items"].empty());
    Reply paid = t.Post("auth/change/nickname", TestServer::Body(login, {{"changeNickname", "Ace"}}));
    ASSERT_EQ(paid.code, 0);
    ASSERT_EQ(paid.data["items"].size(), 1u);
    EXPECT_EQ(paid.data["items"][0]["idx"], 2);
    EXPECT_EQ(paid.data["items"][0]["count"], 50);

    // Patrol tutorial rewards are given once (after the patrol unlock).
    t.server().database().Query("UPDATE accounts SET unlock_contents = unlock_contents | 256");
    Reply patrol = t.Post("tutorial/patrol/complete", TestServer::Body(login));
    ASSERT_EQ(patrol.code, 0);
    EXPECT_EQ(t.Post("tutorial/patrol/complete", TestServer::Body(login)).code, 2402);

    // A free portrait is worn; the one worn before is taken off.
    Reply portrait = t.Post("auth/change/profile", TestServer::Body(login, {{"indexProfile", 4001}}));
    EXPECT_EQ(portrait.code, 0);
    EXPECT_EQ(t.Post("auth/change/profile", TestServer::Body(login, {{"indexProfile", 4002}})).code, 2000);
}

TEST(ServerRequests, StageEnterSpendsEnergyAndRefusesWhenShort) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    Json enter = TestServer::Body(login, {{"stageNum", 1}, {"atk", 100}, {"hp", 1000}});
    for (int i = 0; i < 6; ++i) {
        Reply ok = t.Post("game/stage/enter", enter);
        ASSERT_EQ(ok.code, 0) << i;
        ASSERT_EQ(ok.data["items"].size(), 1u);
        EXPECT_EQ(ok.data["items"][0]["count"], 30 - 5 * (i + 1));
        EXPECT_EQ(ok.data["userGameStage"]["playCount"], i + 1);
    }
    std::string before = t.Snapshot();
    Reply shortOf = t.Post("game/stage/enter", enter);
    EXPECT_EQ(shortOf.code, 2001);
    EXPECT_EQ(shortOf.data, (Json{{"item_idx", 5}, {"item_count", 5}}));
    EXPECT_EQ(t.Snapshot(), before);

    // Time recharges it: one point per charge period.
    t.server().clock().Advance(int64_t{600 * 5} * 1000);
    EXPECT_EQ(t.Post("game/stage/enter", enter).code, 0);
}

TEST(ServerRequests, RefusedInputAnswersACodeAndChangesNothing) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    std::string key = TestServer::RequestKey();
    auto body = [&](Json own) { return Seal(TestServer::Body(login, std::move(own)).dump(), key); };
    struct Case {
        const char* name;
        const char* path;
        std::string field;
        int code;
    } cases[] = {
        {"not Base64", "game/stage/enter", "%%%not base64%%%", 8},
        {"wrong key", "game/stage/enter",
         Seal(TestServer::Body(login, {{"stageNum", 1}}).dump(), "wrong-request-key-9876543210zyxw"), 8},
        {"not JSON", "game/stage/enter", Seal("{stageNum: 1", key), 8},
        {"a JSON array", "game/stage/enter", Seal("[1, 2]", key), 8},
        {"missing member", "game/stage/enter", body({{"atk", 1}, {"hp", 1}}), 8},
        {"text for a number", "game/stage/enter", body({{"stageNum", "1"}, {"atk", 1}, {"hp", 1}}), 8},
        {"fraction for a number", "game/stage/enter", body({{"stageNum", 1.5}, {"atk", 1}, {"hp", 1}}), 8},
        {"negative stage", "game/stage/enter", body({{"stageNum", -1}, {"atk", 1}, {"hp", 1}}), 8},
        {"negative attack", "game/stage/enter", body({{"stageNum", 1}, {"atk", -5}, {"hp", 1}}), 8},
        {"unknown stage", "game/stage/enter", body({{"stageNum", 999}, {"atk", 1}, {"hp", 1}}), 8},
        {"locked stage", "game/stage/enter", body({{"stageNum", 2}, {"atk", 1}, {"hp", 1}}), 200},
        {"huge number", "game/stage/enter", body({{"stageNum", 18446744073709551615ull}, {"atk", 1}, {"hp", 1}}), 8},
        {"unknown tutorial", "tutorial/complete", body({{"tutorialType", 99}}), 8},
        {"unknown portrait", "auth/change/profile", body({{"indexProfile", 123456}}), 2000},
        {"blank nickname", "auth/change/nickname", body({{"changeNickname", "   "}}), 8},
        {"long nickname", "auth/change/nickname", body({{"changeNickname", "abcdefghijklmnopq"}}), 8},
        {"control in nickname", "auth/change/nickname", body({{"changeNickname", "a\nb"}}), 8},
        {"markup in nickname", "auth/change/nickname", body({{"changeNickname", "<b>Ace</b>"}}), 8},
        {"one-letter nickname", "auth/change/nickname", body({{"changeNickname", "A"}}), 8},
        {"emoji in nickname", "auth/change/nickname", body({{"changeNickname", "Ace\xF0\x9F\x98\x80"}}), 8},
        // The stage-2 portrait on an account still at stage 1.
        {"portrait not yet unlocked", "auth/change/profile", body({{"indexProfile", 4002}}), 2000},
        {"rate-us done through open", "rate_us/open", body({{"rateUsOpen", 10}}), 8},
        {"rate-us kind of no row", "rate_us/open", body({{"rateUsOpen", 3}}), 8},
        {"unknown market", "shop/getInfo", body({{"shopMarketType", 7}}), 8},
        {"a shop row of no ladder", "shop/buy", body({{"shopIndex", 999999}, {"shopMarketType", 1}, {"buyCount", 1}}),
         80000},
    };
    for (const Case& c : cases) {
        std::string before = t.Snapshot();
        Reply reply = t.PostRaw(c.path, c.field);
        EXPECT_EQ(reply.httpStatus, 200) << c.name;
        EXPECT_EQ(reply.code, c.code) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
    }
    EXPECT_EQ(t.PostRaw("no/such/path", body({})).httpStatus, 404);
}

TEST(ServerRequests, AnalyticsEventsAreRecorded) {
    TestServer t;
    Json event{{"accessToken", ""}, {"appVersion", "1.0.0"}, {"loginId", "user-1"}, {"stageNum", 1}};
    Reply ok = t.Post("ae/client_enter", event);
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.data, Json::object());
    EXPECT_EQ(t.Post("ae/client_video_ad", event).code, 0);
    EXPECT_EQ(t.PostRaw("ae/client_tutorial", "not base64").code, 8);
    EXPECT_EQ(t.Post("ae/not_an_event", event).httpStatus, 404);
    auto& db = t.server().database();
    std::lock_guard<std::mutex> lock(db.Lock());
    auto rows = db.Query("SELECT event, login_id, body FROM analytics ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text(0), "client_enter");
    EXPECT_EQ(rows[0].Text(1), "user-1");
    EXPECT_EQ(Json::parse(rows[0].Text(2))["stageNum"], 1);
}

TEST(ServerRequests, MaintenanceDocumentIsServedOverCheckedHttps) {
    TestServer t({}, true);
    httplib::SSLClient client("127.0.0.1", t.server().httpsPort());
    client.set_ca_cert_path((t.dataFolder() / "cert.pem").c_str());
    client.enable_server_certificate_verification(true);
    auto res = client.Get("/maintenance.json");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    std::ifstream in(std::filesystem::path(TAMREL_SERVER_CONFIG).parent_path() / "maintenance.json");
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(res->body, file.str());

    // Without the server's certificate as the trusted one, the check fails.
    httplib::SSLClient untrusting("127.0.0.1", t.server().httpsPort());
    untrusting.set_ca_cert_path("/nonexistent.pem");
    untrusting.enable_server_certificate_verification(true);
    EXPECT_FALSE(untrusting.Get("/maintenance.json"));
}

}  // namespace
}  // namespace server_test
