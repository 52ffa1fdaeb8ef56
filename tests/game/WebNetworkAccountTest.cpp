// Bodies of the account, start-up and information requests, and what the
// client decodes of their replies.

#include <gtest/gtest.h>

#include "Script/Network/ND_Account.h"
#include "tests/game/WebNetworkTestSupport.h"

using nettest::BBody;
using nettest::BodyCase;
using nettest::ClientFixture;
using nettest::LBody;
using CD_TutorialType = tamrelData::CommDefine::TutorialType;
using CD_Unlock = tamrelData::CommDefine::UnlockContentsType;
using CD_RateUs = tamrelData::CommDefine::RateUsOpenType;

namespace {

// Each entry pairs one client call with the path and the exact body text it must produce, so an
// added, missing or reordered key fails the comparison. Calls that return a routine go through
// StartWaiting, while the plain senders return their own result from the lambda. Enum arguments
// are expected as numbers and quotes inside text as escaped characters.
TEST(WebNetworkAccountTest, EveryRecordWritesItsExactBody) {
    nettest::ExpectBodies({
        {"admin check",
         [](WebNetworkGame& c) {
             // The result of this call is not used, so the lambda reports success itself and the
             // body comparison does the checking.
             c.sendTestUserCheck(nullptr);
             return true;
         },
         "auth/admin_user_check", BBody(R"("duid":"duid-42")")},
        {"server time", nettest::StartWaiting([](WebNetworkGame& c) { return c.coSendGetServerTime(nullptr); }),
         "app/time", BBody("")},
        {"game info", nettest::StartWaiting([](WebNetworkGame& c) { return c.coSendGetGameInfo(nullptr); }),
         "info/gameInfo", BBody("")},
        {"login", [](WebNetworkGame& c) { return c.sendLogin(5, "uid-1", "id-token", "dev-9", "kr", "Nick"); },
         "auth/login",
         BBody(R"("authProvider":5,"loginId":"uid-1","firebaseIdToken":"id-token","duid":"dev-9",)"
               R"("deviceModel":"Model-T","deviceType":1,"osVersion":"TestOS 9","country":"kr","nickname":"Nick")")},
        // The account check carries the device id and nothing else, even after login.
        {"user check", nettest::StartWaiting([](WebNetworkGame& c) { return c.coSendUserCheck("dev-9", nullptr); }),
         "auth/user_check", R"({"duid":"dev-9"})"},
        {"account level", [](WebNetworkGame& c) { return c.sendGetUserAccountLevelInfo(); }, "auth/level_check",
         LBody("")},
        {"energy charge", [](WebNetworkGame& c) { return c.sendItemEnergyCharge(); }, "item/energyCharge", LBody("")},
        {"tutorial complete",
         [](WebNetworkGame& c) { return c.sendTutorialComplete(CD_TutorialType::TT_FirstStageClear); },
         "tutorial/complete", LBody(R"("tutorialType":2)")},
        {"tutorial unlock", nettest::StartWaiting([](WebNetworkGame& c) {
             // The enum value goes out as a bare number, here 3 for UCT_Shop. The tutorial enum
             // has its own numbering, where TT_Shop is sent as 4.
             return c.coSendTutorialUnlockContents(CD_Unlock::UCT_Shop, nullptr);
         }),
         "tutorial/unlock_contents", LBody(R"("unlockContentsType":3)")},
        {"tutorial game play",
         nettest::StartWaiting([](WebNetworkGame& c) { return c.coSendTutorialGamePlay(nullptr); }),
         "tutorial/game_play", LBody(R"("atk":1234,"hp":5678)")},
        {"tutorial shop buy", [](WebNetworkGame& c) { return c.sendTutorialShopBuyItem(77, 1); },
         "tutorial/shop_buy_item", LBody(R"("shopIndex":77,"shopMarketType":1)")},
        // The same pooled record again: every field is the new call's.
        {"tutorial shop buy again", [](WebNetworkGame& c) { return c.sendTutorialShopBuyItem(8, 0); },
         "tutorial/shop_buy_item", LBody(R"("shopIndex":8,"shopMarketType":0)")},
        {"tutorial patrol get",
         nettest::StartWaiting([](WebNetworkGame& c) { return c.coSendTutorialPatrolGet(nullptr); }),
         "tutorial/patrol/get", LBody("")},
        {"tutorial patrol complete", [](WebNetworkGame& c) { return c.sendTutorialPatrolComplete(); },
         "tutorial/patrol/complete", LBody("")},
        {"rate us open", [](WebNetworkGame& c) { return c.sendRateUsOpen(CD_RateUs::RUOT_SevenDayRewarded); },
         "rate_us/open", LBody(R"("rateUsOpen":2)")},
        {"rate us done", [](WebNetworkGame& c) { return c.sendRateUsDone(); }, "rate_us/done", LBody("")},
        {"nickname", [](WebNetworkGame& c) { return c.sendChangeUserNickname("Ace \"1\""); }, "auth/change/nickname",
         LBody(R"("changeNickname":"Ace \"1\"")")},
        {"profile", [](WebNetworkGame& c) { return c.sendChangeUserProfile(30001); }, "auth/change/profile",
         LBody(R"("indexProfile":30001)")},
        {"notices", [](WebNetworkGame& c) { return c.sendGetNoticeInfo(); }, "notice/list", LBody("")},
        {"notices waiting", nettest::StartWaiting([](WebNetworkGame& c) { return c.coSendGetNoticeInfo(nullptr); }),
         "notice/list", LBody("")},
    });
}

// Both sends are accepted before the token, login id and device type are set, yet the bodies carry
// the later values. A body is therefore built while the queue drains, not when the send is called,
// and a change to the player in between reaches requests already waiting.
TEST(WebNetworkAccountTest, BaseKeysAreTakenWhenTheRequestLeavesTheQueue) {
    ClientFixture f;
    // Queued before login: no token, no login id yet.
    f.player->loginId = "";
    ASSERT_TRUE(f.client->sendGetUserAccountLevelInfo());
    ASSERT_TRUE(f.client->sendLogin(1, "uid", "idt", "dev", "us", "N"));
    f.client->SetAccessToken("late-token");
    f.player->loginId = "late-login";
    // The login body reads the device type from the player as well, so this late change must show
    // up as 2, where the table above expects 1.
    f.player->deviceType = tamrelData::CommDefine::DeviceType::DT_IOS;
    f.Drain();
    // Stops the test here if a request is missing, because the checks below index the bodies. They
    // come in sending order: level check first, login second.
    ASSERT_EQ(f.RequestCount(), 2u);
    EXPECT_EQ(f.Body(0), R"({"accessToken":"late-token","appVersion":"2.3.4","loginId":"late-login"})");
    // The trailing comma is part of the search, so a longer number that merely starts with 2 would
    // not match.
    EXPECT_NE(f.Body(1).find(R"("deviceType":2,)"), std::string::npos) << f.Body(1);
}

// Checks the reuse rule twice: first by asking about type numbers directly, then by its effect.
// After both sends, the pooled nickname record still holds "Ace" because the send filled that very
// object, while login, type 1101, filled a record of its own and left the pooled one untouched.
TEST(WebNetworkAccountTest, StartUpTypesGetANewRecordEveryTimeOthersReuseTheirs) {
    // The type is streamed into the failure message because the loop would not otherwise show
    // which number failed.
    for (int type : {1001, 1005, 1006, 1101}) EXPECT_FALSE(WebPacketDataCreator::IsUsableWebNetworkData(type)) << type;
    for (int type : {1, 1103, 1501, 2009, 8015})
        EXPECT_TRUE(WebPacketDataCreator::IsUsableWebNetworkData(type)) << type;

    ClientFixture f;
    ASSERT_TRUE(f.client->sendLogin(1, "uid", "idt", "dev", "us", "N"));
    ASSERT_TRUE(f.client->sendChangeUserNickname("Ace"));
    f.Drain();
    EXPECT_EQ(f.client->GetWebNetworkDataPool<ND_Login>(1101)->m_strLoginId, "");
    EXPECT_EQ(f.client->GetWebNetworkDataPool<ND_ChangeUserNickname>(2007)->m_strChangeNickname, "Ace");
}

// The second send returns false and is dropped, not queued: after draining there is one request
// and it carries "first". Once that login has finished, the guard is released and a third is
// accepted.
TEST(WebNetworkAccountTest, ALoginInFlightRefusesASecondOne) {
    ClientFixture f;
    ASSERT_TRUE(f.client->sendLogin(1, "first", "idt", "dev", "us", "N"));
    EXPECT_FALSE(f.client->sendLogin(1, "second", "idt", "dev", "us", "N"));
    f.Drain();
    ASSERT_EQ(f.RequestCount(), 1u);
    EXPECT_NE(f.Body(0).find(R"("loginId":"first")"), std::string::npos);
    EXPECT_TRUE(f.client->sendLogin(1, "third", "idt", "dev", "us", "N"));
}

// One reply and the flag both account checks must pass on from it. The first envelope holds
// userExist and admin together, so the same text can answer either request.
struct FlagCase {
    const char* envelope;
    bool expected;
};

TEST(WebNetworkAccountTest, AccountChecksPassTheirFlagFalseWhenTheReplyLacksIt) {
    // The second envelope still reports code 0, so it covers a successful reply with the key
    // absent, not a failed request.
    for (FlagCase c : {FlagCase{R"({"code":0,"data":{"userExist":true,"admin":true}})", true},
                       FlagCase{R"({"code":0,"data":{}})", false}}) {
        SCOPED_TRACE(c.envelope);
        ClientFixture f(c.envelope);
        // Both callbacks write here by reference, so the queue has to be drained before the vector
        // is compared or goes out of scope.
        std::vector<bool> results;
        f.client->StartRoutine(f.client->coSendUserCheck("dev", [&](bool exists) { results.push_back(exists); }));
        f.client->sendTestUserCheck([&](bool tester) { results.push_back(tester); });
        f.Drain();
        // Comparing the whole vector also proves that each callback ran exactly once; a skipped
        // callback would leave it short even where false is expected.
        EXPECT_EQ(results, (std::vector<bool>{c.expected, c.expected}));
    }
}

// Follows the routine from start to finish. Starting it already runs it up to its first wait, so
// "show" is recorded before the test pumps anything, and "hide" is checked only after the routine
// has ended.
TEST(WebNetworkAccountTest, TutorialCompleteBlocksTheScreenWhileItWaits) {
    ClientFixture f;
    int successes = 0;
    eng::RoutineHandle routine = f.client->StartRoutine(
        f.client->coSendTutorialComplete(CD_TutorialType::TT_Shop, [&](JsonPtr) { ++successes; }));
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(f.block->events, (std::vector<std::string>{"show"}));
    // The limit keeps a routine that never ends from hanging the test, and the assert stops before
    // the checks that depend on its completion.
    ASSERT_TRUE(f.t.RunUntil([&] { return !routine.IsRunning(); }, 20));
    EXPECT_EQ(successes, 1);
    // The complete event list is compared, so a second "show" or a repeated "hide" fails too.
    EXPECT_EQ(f.block->events, (std::vector<std::string>{"show", "hide"}));
    EXPECT_NE(f.Body(0).find(R"("tutorialType":4)"), std::string::npos);
}

}  // namespace
