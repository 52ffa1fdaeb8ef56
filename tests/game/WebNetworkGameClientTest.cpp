// The game-server client: reply routing, error names, the token refresh,
// waiting routines and the debug log.

#include <gtest/gtest.h>

#include "Script/Info/GameData.h"
#include "Script/Network/WebErrorCodeType.h"
#include "Script/Network/WebNetworkServerError.h"
#include "tests/game/WebNetworkTestSupport.h"

using nettest::ClientFixture;
using tamrel_test::ProtocolReply;
using tamrel_test::ProtocolRequest;
using tamrel_test::ProtocolTestServer;

namespace {

// A missing reply body is written as "null", so the expected lists can tell it from an empty
// object.
std::string Text(const JsonPtr& o) { return o ? SerializerJson::GetJsonString(o, 0) : std::string("null"); }

// How one request ended, as its callbacks and the popup hooks saw it.
struct Outcome {
    // Callbacks of all kinds append to this one list, so comparing it checks their order and
    // number as well as their arguments.
    std::vector<std::string> events;
    // The returned callback keeps a pointer to this object, so the Outcome has to live until the
    // request has ended. The same holds for Fail and Done.
    WebNetworkGame::SuccessEvent Success(WebNetworkGame* c) {
        return [this, c](JsonPtr data) { events.push_back("success " + Text(data) + Busy(c)); };
    }
    WebNetworkGame::FailEvent Fail(WebNetworkGame* c) {
        return [this, c](int code, JsonPtr data) {
            events.push_back("fail " + std::to_string(code) + " " + Text(data) + Busy(c));
        };
    }
    WebNetworkGame::DoneEvent Done() {
        return [this] { events.push_back("done"); };
    }
    // 1150 is the type number under which the account level request is tracked. The question is
    // put while a callback runs, so the suffix records whether the type still counted as in flight
    // at that moment.
    static std::string Busy(WebNetworkGame* c) { return c->IsDoingNetworkDataPacket(1150) ? " (busy)" : ""; }
};

// One way for a request to end. `expected` lists the callbacks in order. `popup` lists the error
// hooks, where "network" stands for one event that begins with that word.
struct RouteCase {
    const char* name;
    bool refused;  // the address refuses every connection
    // In the refused cases no reply is ever produced, so this value only repeats the -1 that the
    // client reports by itself.
    int code;
    bool withFail;
    std::vector<std::string> expected;
    std::vector<std::string> popup;
};

// The table fixes three rules. The done callback comes last in each case, with or without an
// error. A server code goes to the fail callback if there is one and to the error popup otherwise.
// A transport failure raises the network popup in both cases, and reaches the fail callback as -1
// with no data.
TEST(WebNetworkGameClientTest, RepliesGoToTheCallbacksOrTheErrorHooks) {
    const RouteCase cases[] = {
        {"success", false, 0, true, {R"(success {"level":3})", "done"}, {}},
        {"code with fail", false, 2001, true, {R"(fail 2001 {"level":3})", "done"}, {}},
        {"code without fail", false, 2001, false, {"done"}, {"error:2001"}},
        // The transport gave up: the type is still busy while the callbacks run.
        {"network with fail", true, -1, true, {"fail -1 null (busy)", "done"}, {"network"}},
        {"network without fail", true, -1, false, {"done"}, {"network"}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProtocolTestServer server;
        server.Route("auth/level_check", [&](const ProtocolRequest&) {
            return ProtocolReply{JsonValue(c.code), JsonValue::parse(R"({"level":3})")};
        });
        // The server is declared before the client fixture and so outlives it, which keeps the
        // address valid for as long as the client exists.
        ClientFixture f("", c.refused ? ProtocolTestServer::RefusingUrl() : server.baseUrl());
        Outcome out;
        ASSERT_TRUE(f.client->sendGetUserAccountLevelInfo(out.Success(f.client),
                                                          c.withFail ? out.Fail(f.client) : nullptr, out.Done()));
        ASSERT_TRUE(tamrel_test::RunDeviceFrames(f.t, [&] { return f.client->GetActiveWebDataCount() == 0; }));
        EXPECT_EQ(out.events, c.expected);
        // The network event carries further text after its colon, so only the beginning is
        // compared: rfind with position 0 finds a match at the very start or nowhere.
        if (!c.popup.empty() && c.popup[0] == "network") {
            ASSERT_EQ(f.popup->events.size(), 1u);
            EXPECT_EQ(f.popup->events[0].rfind("network:", 0), 0u) << f.popup->events[0];
        } else {
            EXPECT_EQ(f.popup->events, c.popup);
        }
        // Whatever the type's state was during the callbacks, it must be free once the request is
        // over, or the next request of this type would be refused.
        EXPECT_FALSE(f.client->IsDoingNetworkDataPacket(1150));
    }
}

// By the time a success callback runs, the type must no longer count as busy. Otherwise the send
// inside the callback would be refused, and a caller could not chain requests of one type.
TEST(WebNetworkGameClientTest, ASuccessCallbackMaySendItsOwnTypeAgain) {
    ProtocolTestServer server;
    ClientFixture f("", server.baseUrl());
    std::vector<std::string> events;
    // The outer callback records whether its own send was accepted, and the inner one records the
    // second reply. "resent" therefore comes before "second".
    ASSERT_TRUE(f.client->sendRateUsDone([&](JsonPtr) {
        events.push_back(f.client->sendRateUsDone([&](JsonPtr) { events.push_back("second"); }) ? "resent" : "refused");
    }));
    // The same call from outside, while the first request is still under way, is turned away. It
    // leaves no trace on the server, which is why the count at the end is two and not three.
    EXPECT_FALSE(f.client->sendRateUsDone());
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(f.t, [&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"resent", "second"}));
    EXPECT_EQ(server.Requests("rate_us/done").size(), 2u);
}

TEST(WebNetworkGameClientTest, CodesAreNamedByTheTransportBelow100AndByTheGameFrom100) {
    ClientFixture f;
    const std::pair<int, const char*> cases[] = {
        {-2, "ECT_WEB_SERVER_ERROR"},
        {-1, "ECT_WEB_NETWORK_ERROR"},
        {9, "ECT_WEB_DB_ERROR"},
        {5, "5"},
        {99, "99"},
        {100, "ECT_WEB_ACCOUNT_NONE"},
        {105, "ECT_WEB_ACCOUNT_JWT_INVALID"},
        {150, "150"},
        {1023, "ECT_WEB_GAME_TRIALS_MAIN_STAGE_AREADY_REWADED"},
        {2001, "ECT_WEB_ITEM_NOT_ENOUGH"},
        {80001, "ECT_WEB_SHOP_AREADY_BUY"},
        {90000, "ECT_WEB_MAINTENANCE"},
        {99000, "ECT_WEB_PLATFORM_ERROR"},
        {80003, "80003"},
        {-7, "-7"},
    };
    // A code without a name comes back as its digits, negative ones included. That happens on both
    // sides of the border: 5 and 99 below it, 150 and 80003 above it.
    for (auto [code, name] : cases) EXPECT_EQ(f.client->GetErrorCodeTypeString(code), name) << code;
    // The text key is the fixed prefix followed by the name, so renaming an enumerator also
    // changes which text is looked up.
    EXPECT_EQ(std::string(kNetworkErrorTextKeyPrefix) + f.client->GetErrorCodeTypeString(80001),
              "$strKey_NetworkError_Msg_ECT_WEB_SHOP_AREADY_BUY");
    // Adding or removing an enumerator changes this count, so the number has to be updated
    // together with the enumeration.
    EXPECT_EQ(EnumNames(WebErrorCodeType{}).size(), 79u);

    // The 2001 detail; a key missing from a later reply leaves its field.
    WebNetworkServerError& detail = WebNetworkGame::g_WebNetworkServerError();
    ASSERT_TRUE(detail.StartJsonDecode(SerializerJson::ParseJson(R"({"item_idx":30002,"item_count":4})")));
    EXPECT_EQ(detail.m_nItemIndex, 30002);
    EXPECT_EQ(detail.m_nItemCount, 4);
    // The second reply has no "item_idx", so the index keeps 30002 from the first one while the
    // count goes from 4 to 1.
    ASSERT_TRUE(detail.StartJsonDecode(SerializerJson::ParseJson(R"({"item_count":1})")));
    EXPECT_EQ(detail.m_nItemIndex, 30002);
    EXPECT_EQ(detail.m_nItemCount, 1);
}

// A backend whose refresh replies are scripted; everything else gets {}.
struct RefreshFixture : ClientFixture {
    RefreshFixture() : ClientFixture("") {
        auto fake = std::make_unique<eng::test::FakeWebBackend>([this](const eng::WebRequest&) {
            // Replies are handed out in order of arrival, not by path: whichever request comes
            // next takes the front one. The text is copied here because the next line removes it
            // from the list.
            std::string envelope = refreshReplies.empty() ? R"({"code":0,"data":{}})" : refreshReplies.front();
            if (!refreshReplies.empty()) refreshReplies.erase(refreshReplies.begin());
            // The envelope is encrypted with the test key, the form in which the client expects a
            // reply.
            return eng::test::FakeWebReply{eng::WebResult::Success, 200,
                                           ProtocolTestServer::Seal(envelope, tamrel_test::kTestRequestKey), "", 1};
        });
        // The inherited pointer is set to the new backend, so that the base's counting and body
        // helpers look at the requests made from here on.
        backend = fake.get();
        t->SetWebBackend(std::move(fake));
    }
    // Steps `seconds` of unscaled time in 100-second frames, then lets replies arrive.
    void Pass(int seconds) {
        // Works in whole frames of 100 seconds: 1400 gives 14 frames, and a value such as 150
        // would be rounded up to 200. Tests should pass multiples of 100.
        for (int s = 0; s < seconds; s += 100) t.StepDelta(100.0f);
        Drain();
    }
    std::vector<std::string> refreshReplies;
};

// Follows one token through its life: no counting without a token, one refresh after 1500 seconds,
// a fresh interval for the new token, and a stop once a reply brings none.
TEST(WebNetworkGameClientTest, TheTokenIsRefreshedOncePerTokenAfterItsInterval) {
    RefreshFixture f;
    f.refreshReplies = {R"({"code":0,"data":{"accessToken":"tok-2"}})", R"({"code":0,"data":{}})"};
    f.t->SetTimeScale(0);  // the refresh counts unscaled time
    f.Pass(1400);
    EXPECT_EQ(f.RequestCount(), 0u);  // no token yet: nothing counts
    f.client->SetAccessToken("tok-1");
    // Had the 1400 seconds before the token counted, the refresh would go out early in this
    // stretch. Setting the token starts the interval from zero.
    f.Pass(1400);
    EXPECT_EQ(f.RequestCount(), 0u);
    // 1400 + 100 reaches the interval of 1500 seconds, so exactly one request appears in this
    // step.
    f.Pass(100);
    ASSERT_EQ(f.RequestCount(), 1u);
    EXPECT_EQ(f.Url(0), "http://game.test/auth/token/refresh");
    EXPECT_EQ(f.Body(0), R"({"accessToken":"tok-1","duid":"platform-duid"})");
    EXPECT_EQ(f.client->GetAccessToken(), "tok-2");

    // The new token starts its own interval; its refresh reply has no token.
    f.Pass(1500);
    ASSERT_EQ(f.RequestCount(), 2u);
    EXPECT_EQ(f.Body(1), R"({"accessToken":"tok-2","duid":"platform-duid"})");
    // The old token is not kept when the refresh reply lacks one; it is replaced by an empty
    // string.
    EXPECT_EQ(f.client->GetAccessToken(), "");
    EXPECT_TRUE(f.t.log().Contains(eng::LogLevel::Warning, "without an access token"));
    // Two whole intervals pass without a request, because an empty token is treated like none at
    // all.
    f.Pass(3000);
    EXPECT_EQ(f.RequestCount(), 2u);
    // Requests then carry the empty token, until the next login sets one.
    ASSERT_TRUE(f.client->sendRateUsDone());
    f.Drain();
    EXPECT_EQ(f.Body(2), R"({"accessToken":"","appVersion":"2.3.4","loginId":"login-7"})");
}

// The hook is called directly, without a token and without waiting for the interval. The second
// call finds the first refresh unfinished and adds nothing.
TEST(WebNetworkGameClientTest, TheRefreshHookSendsNothingWhileARefreshIsInFlight) {
    RefreshFixture f;
    f.client->OnRefreshAccessToken();
    f.client->OnRefreshAccessToken();
    f.Drain();
    EXPECT_EQ(f.RequestCount(), 1u);
}

TEST(WebNetworkGameClientTest, AWaitingRoutineOfABusyTypeEndsAtOnceAndCallsNothing) {
    ClientFixture f;
    int first = 0, second = 0;
    // Starting a routine runs it up to its first wait at once. The first one is therefore already
    // in flight when the second starts, and the second has ended before any frame is stepped.
    eng::RoutineHandle a = f.client->StartRoutine(f.client->coSendGetGameInfo([&](JsonPtr) { ++first; }));
    eng::RoutineHandle b = f.client->StartRoutine(f.client->coSendGetGameInfo([&](JsonPtr) { ++second; }));
    EXPECT_TRUE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    f.Drain();
    EXPECT_EQ(first, 1);
    // The refused routine does not share the first one's reply, so a caller cannot rely on its
    // callback running after such an early end.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(f.RequestCount(), 1u);
}

// The reply arrives but carries an error code. The routine must still end, or whatever waits on it
// would hang, and done is called once. No fail callback was given, so the code goes to the error
// popup.
TEST(WebNetworkGameClientTest, AWaitingRoutineEndsAfterAFailureWithoutTheCallersSuccess) {
    ClientFixture f(R"({"code":2100,"data":{}})");
    int successes = 0, done = 0;
    eng::RoutineHandle r =
        f.client->StartRoutine(f.client->coSendGetServerTime([&](JsonPtr) { ++successes; }, [&] { ++done; }));
    ASSERT_TRUE(f.t.RunUntil([&] { return !r.IsRunning(); }, 20));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(f.popup->events, (std::vector<std::string>{"error:2100"}));
}

// A reply member of the wrong kind that the success handler reads ends the
// request on its error path with code -2 ("the reply could not be read"),
// never as an exception out of the frame.
TEST(WebNetworkGameClientTest, WrongKindMembersInASuccessReplyTakeTheErrorPath) {
    struct Case {
        const char* name;
        const char* data;
        // Plays the part of a success handler that reads the reply. It is expected to throw on the
        // wrong kind of member.
        std::function<void(WebNetworkGame&, const JsonPtr&)> read;
    };
    const Case cases[] = {
        {"login token as an object", R"({"accessToken":{"a":1}})",
         [](WebNetworkGame& c, const JsonPtr& d) { c.SetAccessTokenFromJson(d); }},
        {"login token as an array", R"({"accessToken":[1]})",
         [](WebNetworkGame& c, const JsonPtr& d) { c.SetAccessTokenFromJson(d); }},
        {"trials edit index as text", R"({"gameTrialsMainStage":{"trialsMainStageIdx":"first"}})",
         [](WebNetworkGame&, const JsonPtr& d) {
             GameData data;
             // A stage already held: the edit must read its index to find it.
             data.SetTrialsMainStageInfo(
                 SerializerJson::ParseJson(R"({"arrGameTrialsMainStage":[{"trialsMainStageIdx":1}]})"));
             // A false return is turned into an exception, since returning normally would let the
             // callback finish and count as a success.
             if (!data.UpdateTrialsMainStageInfo(d)) throw JsonValueError("trials edit not read");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The envelope's code is 0, so the server itself reports success and the failure can only
        // come from reading the data.
        ClientFixture f(std::string(R"({"code":0,"data":)") + c.data + "}");
        int failCode = 0;
        bool succeeded = false, done = false;
        ASSERT_TRUE(f.client->sendLogin(
            1, "id", "token", "duid", "KR", "nick",
            [&](JsonPtr d) {
                c.read(*f.client, d);
                // Set after the read, so it stays false when the read throws.
                succeeded = true;
            },
            [&](int code, JsonPtr) { failCode = code; }, [&] { done = true; }));
        f.Drain();
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(failCode, -2);
        EXPECT_TRUE(done);
        // An exception that escaped to the frame loop would leave an error line with "raised". Its
        // absence shows that the client turned the exception into a failure itself.
        EXPECT_FALSE(f.t.log().Contains(eng::LogLevel::Error, "raised"));
    }
}

TEST(WebNetworkGameClientTest, TheDebugLogIsASettingAndNeverShowsTokensOrTheDeviceId) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        ClientFixture f;
        // The setting is written first and Init called after it, so that Init runs with the value
        // of this round.
        f.t->settings().Set("/network/debugLog", on);
        f.client->Init("", 1500);
        f.client->SetAccessToken("secret-access");
        // The access token, the identity token and the device id all begin with "secret-", so one
        // search covers the three. The plain user id has no such mark and is not checked.
        ASSERT_TRUE(f.client->sendLogin(1, "uid", "secret-identity", "secret-device", "us", "N"));
        f.Drain();
        bool logged = false;
        for (const eng::LogLine& line : f.t.log().Lines()) {
            EXPECT_EQ(line.text.find("secret-"), std::string::npos) << line.text;
            logged |= line.text.find("auth/login") != std::string::npos;
        }
        // In the round with logging on, this also shows that the search above had real request
        // lines to look at and did not pass on an empty log.
        EXPECT_EQ(logged, on);
    }
}

}  // namespace
