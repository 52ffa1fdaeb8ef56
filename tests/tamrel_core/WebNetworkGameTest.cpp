/*
 * Sends records through a web client and follows them from encoding to the last callback, checking
 * order, retries, pooling, token refresh and what reaches the log. Replies come from an in-process
 * fake backend or from a test server over loopback. A test builds its engine, then the backend or
 * server, then starts the client, and steps frames until the callbacks have recorded the expected
 * events. Requests share one queue, and a busy flag per record type decides whether SendTest
 * accepts another of that type.
 */
#include <gtest/gtest.h>

#include "platform/testing/FakeWebBackend.h"
#include "tests/support/ProtocolTestServer.h"
#include "tests/tamrel_core/WebTestClient.h"

using eng::WebRequest;
using eng::WebResult;
using eng::test::FakeWebBackend;
using eng::test::FakeWebReply;
using tamrel_test::ProtocolFault;
using tamrel_test::ProtocolReply;
using tamrel_test::ProtocolRequest;
using tamrel_test::ProtocolTestOptions;
using tamrel_test::ProtocolTestServer;
using webtest::ND_Echo;
using webtest::ND_Other;
using webtest::TestGameClient;

namespace {

// A null pointer becomes the text "null", which is how a failure without data appears in the
// recorded events.
std::string Text(const JsonPtr& o) { return o ? SerializerJson::GetJsonString(o, 0) : std::string("null"); }
int64_t Frame() { return eng::Time().frameCount; }

// Keys come in the object's own iteration order. The tests expect accessToken, name, count, which
// is not alphabetical, so comparing this list also checks the order of the fields, which comparing
// values need not do.
std::vector<std::string> Keys(const JsonValue& object) {
    std::vector<std::string> keys;
    for (auto& [k, v] : object.items()) keys.push_back(k);
    return keys;
}

// A fake backend answering every request with the same sealed envelope.
FakeWebBackend* InstallFake(eng::test::TestEngine& t, WebResult kind, const std::string& envelope, int frames = 1) {
    // Sealed once, then copied into the handler by its [=] capture, because the handler is called
    // long after this function has returned.
    std::string body = ProtocolTestServer::Seal(envelope, tamrel_test::kTestRequestKey);
    auto fake = std::make_unique<FakeWebBackend>([=](const WebRequest&) {
        return FakeWebReply{kind, kind == WebResult::Success ? 200 : 0, body,
                            kind == WebResult::Success ? "" : "Couldn't connect to server", frames};
    });
    // Taken before the move, which empties the unique_ptr. The backend then belongs to the engine,
    // so the returned pointer must not be used after that engine has gone or has been given
    // another backend.
    FakeWebBackend* raw = fake.get();
    t->SetWebBackend(std::move(fake));
    return raw;
}

TestGameClient* StartClient(eng::test::TestEngine& t, const std::string& address) {
    TestGameClient* client = TestGameClient::Instance();
    client->Init(address, 1500);
    t.Step();  // the client's Start
    return client;
}

TEST(WebNetworkGameTest, EndToEndOverLoopback) {
    eng::test::TestEngine t(ProtocolTestOptions());
    ProtocolTestServer server;
    server.Route("test/100", [](const ProtocolRequest& r) {
        return ProtocolReply::Ok({{"echo", r.body.value("name", "")}});
    });
    TestGameClient* client = StartClient(t, server.baseUrl());
    client->SetAccessToken("tok-e2e");

    std::vector<std::string> events;
    // -1 means not seen yet; it lets the wait loop below record just the first frame in which the
    // flag is clear.
    int64_t exchangeEnded = -1, succeeded = -1;
    ASSERT_TRUE(client->SendTest<100>(
        "alpha", 3,
        [&](JsonPtr data) {
            succeeded = Frame();
            // The suffix would show a busy flag still set during the success callback. The
            // expected text has none, so the flag must clear before that callback runs.
            events.push_back("success:" + Text(data) + (client->IsDoingNetworkDataPacket(100) ? " busy" : ""));
        },
        nullptr, [&] { events.push_back("done, active " + std::to_string(client->GetActiveWebDataCount())); }));
    // The flag is set by the call itself, before any frame has been stepped.
    EXPECT_TRUE(client->IsDoingNetworkDataPacket(100));
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(t, [&] {
        if (exchangeEnded < 0 && !client->IsDoingNetworkDataPacket(100)) exchangeEnded = Frame();
        return client->GetActiveWebDataCount() == 0;
    }));
    EXPECT_EQ(events, (std::vector<std::string>{R"(success:{"echo":"alpha"})", "done, active 1"}));
    // Strictly greater: the callbacks belong to a later frame than the end of the exchange.
    EXPECT_GT(succeeded, exchangeEnded);

    auto requests = server.Requests("test/100");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Keys(requests[0].body), (std::vector<std::string>{"accessToken", "name", "count"}));
    EXPECT_EQ(requests[0].body, JsonValue::parse(R"({"accessToken":"tok-e2e","name":"alpha","count":3})"));
    EXPECT_EQ(requests[0].fields.size(), 1u);

    // The record went back to its type's pool with its values.
    auto reused = client->GetWebNetworkDataPool<ND_Echo>(100);
    // A pooled record is not reset when it is handed out again, so a sender has to set each field
    // it relies on.
    EXPECT_EQ(reused->strName, "alpha");

    // Files go as multipart sections after "data".
    auto files =
        std::make_shared<std::vector<WebFileData>>(std::vector<WebFileData>{{"a.png", {1, 2}}, {"b.png", {3}}});
    bool done = false;
    client->sendWebPacket(reused, files, nullptr, nullptr, [&] { done = true; });
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(t, [&] { return done; }));
    requests = server.Requests("test/100");
    ASSERT_EQ(requests.size(), 2u);
    // One field for the JSON body and one for each of the two files.
    ASSERT_EQ(requests[1].fields.size(), 3u);
    EXPECT_EQ(requests[1].fields[1].first, "file");
    EXPECT_EQ(requests[1].fileNames, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(requests[1].body.value("name", ""), "alpha");

    // A file name without bytes sends no file.
    done = false;
    // The missing bytes are an empty optional, as opposed to a file of zero length.
    client->sendWebPacket(reused, "c.png", std::nullopt, nullptr, nullptr, [&] { done = true; });
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(t, [&] { return done; }));
    requests = server.Requests("test/100");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].fields.size(), 1u);
    EXPECT_EQ(server.OverLimitCount(), 0);
}

TEST(WebNetworkGameTest, TheNextRequestLeavesBeforeTheEarlierRepliesCallbacks) {
    eng::test::TestEngine t(ProtocolTestOptions());
    // Two frames per reply keep the first request in flight long enough for the test to see the
    // second one waiting.
    FakeWebBackend* backend = InstallFake(t, WebResult::Success, R"({"code":0,"data":{}})", 2);
    TestGameClient* client = StartClient(t, "http://game.test/");
    std::vector<std::string> events;
    auto note = [&](std::string what) {
        return [&events, what, backend](JsonPtr) {
            // The count is read when the callback runs, so it tells how many requests had left by
            // then.
            events.push_back(what + " sent=" + std::to_string(backend->Requests().size()));
        };
    };
    ASSERT_TRUE(client->SendTest<100>("a", 1, note("A")));
    ASSERT_TRUE(client->SendTest<101>("b", 1, note("B")));
    t.Step();
    EXPECT_EQ(backend->Requests().size(), 1u);
    ASSERT_TRUE(t.RunUntil([&] { return !client->IsDoingNetworkDataPacket(100); }, 10));
    // A's exchange has ended; B still waits and A's callbacks have not run.
    EXPECT_EQ(backend->Requests().size(), 1u);
    EXPECT_TRUE(events.empty());
    // This one frame both sends B and runs A's callback, in that order: the callback already
    // counts two requests.
    t.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"A sent=2"}));
    EXPECT_EQ(backend->Requests()[1]->url(), "http://game.test/test/101");
    ASSERT_TRUE(t.RunUntil([&] { return events.size() == 2; }, 10));
    EXPECT_EQ(events[1], "B sent=2");
}

// A type is free again by the time its success callback runs, so that callback may send the same
// type. While the first exchange is still queued, a second SendTest returns false and adds nothing
// to the events.
TEST(WebNetworkGameTest, BusyTypesRefuseAndSuccessMaySendItsTypeAgain) {
    eng::test::TestEngine t(ProtocolTestOptions());
    FakeWebBackend* backend = InstallFake(t, WebResult::Success, R"({"code":0,"data":{}})");
    TestGameClient* client = StartClient(t, "http://game.test/");
    EXPECT_FALSE(client->IsDoingNetworkDataPacket(100));
    std::vector<std::string> events;
    ASSERT_TRUE(client->SendTest<100>("first", 1, [&](JsonPtr) {
        events.push_back("first");
        bool again = client->SendTest<100>("again", 2, [&](JsonPtr) { events.push_back("again"); });
        events.push_back(again ? "sent again" : "refused");
    }));
    EXPECT_FALSE(client->SendTest<100>("second", 1, nullptr));
    ASSERT_TRUE(t.RunUntil([&] { return events.size() == 3; }, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"first", "sent again", "again"}));
    ASSERT_EQ(backend->Requests().size(), 2u);

    // One flag per type, not a count: it clears when the first of two queued exchanges ends.
    client->sendWebPacket(client->GetWebNetworkDataPool<ND_Other>(101), nullptr, nullptr, [] {});
    client->sendWebPacket(std::make_shared<ND_Other>(), nullptr, nullptr, [] {});
    ASSERT_TRUE(t.RunUntil([&] { return !client->IsDoingNetworkDataPacket(101); }, 20));
    // The first record still awaits its callbacks and the second its exchange, so both are active
    // although the flag is already clear. A clear flag therefore does not mean that no record of
    // the type is left.
    EXPECT_EQ(client->GetActiveWebDataCount(), 2);
}

// A record whose body cannot be written.
class ND_Broken : public ND_AccessToken {
public:
    JsonPtr JsonEncode() override {
        // The base has already written accessToken, so writing that key a second time is what
        // makes the encoding fail.
        ND_AccessToken::JsonEncode();
        SetJsonValue("accessToken", std::string("twice"));
        return m_JsonObject;
    }
    // Busy flags and pools go by this number, so it has to differ from the types used elsewhere in
    // these tests.
    int GetNetworkDataType() const override { return 103; }
    std::string GetNetworkDataTypeString() const override { return "NPT_Broken"; }
    std::string GetNetworkUrl() const override { return "test/broken"; }
};

TEST(WebNetworkGameTest, ARecordThatCannotBeEncodedEndsItsRequest) {
    eng::test::TestEngine t(ProtocolTestOptions());
    FakeWebBackend* backend = InstallFake(t, WebResult::Success, R"({"code":0})");
    TestGameClient* client = StartClient(t, "http://game.test/");
    std::vector<std::string> events;
    client->SetNetworkErrorEvent(nullptr,
                                 [&](int code, const std::string&) { events.push_back(std::to_string(code)); });
    client->Send(std::make_shared<ND_Broken>(), nullptr, nullptr, [&] { events.push_back("done"); });
    client->SendTest<100>("next", 1, [&](JsonPtr) { events.push_back("next"); });
    ASSERT_TRUE(t.RunUntil([&] { return events.size() == 3; }, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"-2", "done", "next"}));
    // Only the "next" request got as far as the backend; the broken one ended before anything was
    // sent.
    EXPECT_EQ(backend->Requests().size(), 1u);
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "[iWebNetworkGame] cannot build the body of NPT_Broken"));
    EXPECT_FALSE(client->IsDoingNetworkDataPacket(103));
}

TEST(WebNetworkGameTest, RecordPools) {
    eng::test::TestEngine t(ProtocolTestOptions());
    InstallFake(t, WebResult::Success, R"({"code":0})");
    TestGameClient* client = StartClient(t, "http://game.test/");
    // The first callback is asked by type whether a sent record goes back to its pool. It says no
    // for 101 and yes for the rest.
    client->SetEvent([](int type) { return type != 101; }, nullptr);
    auto other = client->GetWebNetworkDataPool<ND_Other>(101);
    // Nothing has been returned between the two calls, so the pool must create a second record
    // instead of handing out one already in use.
    EXPECT_NE(client->GetWebNetworkDataPool<ND_Other>(101), other);
    client->sendWebPacket(other, nullptr, nullptr, nullptr);
    t.Step(4);
    EXPECT_FALSE(client->HasPool(101));
    // The test still holds the first record, so a new one cannot happen to get the same address
    // and make this comparison misleading.
    EXPECT_NE(client->GetWebNetworkDataPool<ND_Other>(101), other);
    auto echo = client->GetWebNetworkDataPool<ND_Echo>(100);
    client->sendWebPacket(echo, nullptr, nullptr, nullptr);
    t.Step(4);
    EXPECT_EQ(client->GetWebNetworkDataPool<ND_Echo>(100), echo);
}

// Each row runs one request against the loopback server, followed by a
// second request that must still go through. The retried rows expect about
// one attempt a second over the ten-second window; an attempt's own frames
// count against the window too, so a loaded machine fits fewer of them.
struct FaultRow {
    const char* name;
    // True sends the client to an address that refuses connections, so no second request is
    // expected to succeed in that row.
    bool refuse;
    ProtocolReply reply;
    // Retried rows fail in transport and end with -1 once the window is over. ServerError rows get
    // a reply that cannot be read and end with -2 after a single attempt. Succeeded rows include a
    // reply without a code, which counts as success.
    enum { Retried, ServerError, Succeeded } outcome;
    // The defaults stand for exactly one attempt, which is what the rows that are not retried
    // need.
    int minAttempts = 1, maxAttempts = 1;
    const char* error = "";  // part of the transport's error text
};

TEST(WebNetworkGameTest, FaultsOverLoopback) {
    const FaultRow rows[] = {
        {"refused connection", true, ProtocolReply::Ok(), FaultRow::Retried, 5, 11, "connect"},
        {"HTTP 500", false, ProtocolReply::Fault(ProtocolFault::Http500), FaultRow::Retried, 5, 11, "500"},
        {"connection cut mid-reply", false, ProtocolReply::Fault(ProtocolFault::Reset), FaultRow::Retried, 5, 11},
        {"stalled server", false, ProtocolReply::Fault(ProtocolFault::Stall), FaultRow::Retried, 1, 2,
         "no data for 1 seconds"},
        {"not Base64", false, ProtocolReply::Fault(ProtocolFault::NotBase64), FaultRow::ServerError},
        {"wrong key", false, ProtocolReply::Fault(ProtocolFault::WrongKey), FaultRow::ServerError},
        {"not JSON", false, ProtocolReply::Fault(ProtocolFault::NotJson), FaultRow::ServerError},
        {"JSON array", false, ProtocolReply::Fault(ProtocolFault::JsonArray), FaultRow::ServerError},
        {"no code", false, ProtocolReply{std::nullopt, JsonValue{{"a", 1}}}, FaultRow::Succeeded},
        {"trickled reply", false, ProtocolReply{JsonValue(0), JsonValue{{"a", 1}}, ProtocolFault::Trickle},
         FaultRow::Succeeded},
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.name);
        eng::test::TestEngine t(ProtocolTestOptions());
        ProtocolTestServer server;
        server.Route("test/100", [&row](const ProtocolRequest&) { return row.reply; });
        TestGameClient* client = StartClient(t, row.refuse ? ProtocolTestServer::RefusingUrl() : server.baseUrl());
        client->SetShowDebugLog(true);
        std::vector<std::string> events;
        std::string networkError;
        client->SetNetworkErrorEvent(
            [&](const std::string& e) {
                networkError = e;
                // The text differs from row to row, so the event only notes that there was some;
                // the wording is compared with the row's error further down.
                events.push_back(e.empty() ? "network:" : "network:text");
            },
            [&](int c, const std::string& s) { events.push_back("default:" + std::to_string(c) + ":" + s); });
        const eng::DateTime start = t.clock().NowLocal();
        double failedAfter = 0;
        auto success = [&](JsonPtr data) { events.push_back("success:" + Text(data)); };
        auto fail = [&](int code, JsonPtr data) {
            failedAfter = (t.clock().NowLocal() - start).TotalSeconds();
            events.push_back("fail:" + std::to_string(code) + ":" + Text(data) +
                             (client->IsDoingNetworkDataPacket(100) ? " busy" : ""));
        };
        auto done = [&] { events.push_back("done"); };
        // Without a fail callback the error goes to the default error event, which these rows
        // expect. The other rows pass one, and a transport failure then calls it before the
        // network error event.
        if (row.outcome == FaultRow::ServerError) {
            client->SendTest<100>("x", 1, success, nullptr, done);
        } else {
            client->SendTest<100>("x", 1, success, fail, done);
        }
        if (!row.refuse) client->SendTest<101>("next", 1, nullptr, nullptr, [&] { events.push_back("next done"); });
        // A retried row records fail, network and done; the others record their result and done.
        const size_t expected = row.outcome == FaultRow::Retried ? 3 : 2;
        ASSERT_TRUE(tamrel_test::RunDeviceFrames(
            t, [&] { return events.size() >= expected + (row.refuse ? 0 : 1) && client->GetActiveWebDataCount() == 0; },
            20000));

        // The wait above guarantees at least this many events. Comparing the front of the list
        // also shows that the second request's done did not come in between.
        std::vector<std::string> head(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(expected));
        // Each failed attempt logs one such line, but an attempt that got a reply logs none and is
        // added by hand. For "not Base64" that makes 0 + 1 = 1, the row's minimum and maximum.
        int attempts = t.log().Count(eng::LogLevel::Info, "[iWebNetworkGame] Network Error : ") +
                       (row.outcome == FaultRow::Retried ? 0 : 1);
        switch (row.outcome) {
            case FaultRow::Retried:
                EXPECT_EQ(head, (std::vector<std::string>{"fail:-1:null busy", "network:text", "done"}));
                // For a row with no error text this searches for an empty string, which is found
                // at position 0, so the check passes for any message.
                EXPECT_NE(networkError.find(row.error), std::string::npos) << networkError;
                // The wall clock here advances by whole ticks per frame while the
                // retry window counts game time, so the two may part by a few
                // microseconds over ten seconds.
                EXPECT_GE(failedAfter, 10.0 - 1e-3);
                // One warning per failed attempt, naming the path, the attempt and the reason.
                EXPECT_EQ(t.log().Count(eng::LogLevel::Warning, "[iWebNetworkGame] request \"test/100\" to "),
                          attempts);
                EXPECT_TRUE(t.log().Contains(eng::LogLevel::Warning, "failed, attempt 1: "));
                // Leaves out the stalled row, whose maximum is 2: its few attempts are long, so
                // the moment of giving up is less tightly bound.
                if (row.maxAttempts > 2) {
                    EXPECT_LT(failedAfter, 12.5);
                }
                break;
            case FaultRow::ServerError: EXPECT_EQ(head, (std::vector<std::string>{"default:-2:", "done"})); break;
            case FaultRow::Succeeded: EXPECT_EQ(head, (std::vector<std::string>{R"(success:{"a":1})", "done"})); break;
        }
        EXPECT_GE(attempts, row.minAttempts);
        EXPECT_LE(attempts, row.maxAttempts);
        if (!row.refuse) {
            EXPECT_EQ(events.back(), "next done");
            EXPECT_EQ(server.Requests("test/101").size(), 1u);
            // The stalled row is left out here as well, so its requests at the server are not
            // matched against the logged attempts.
            if (row.outcome != FaultRow::Retried || row.maxAttempts > 2) {
                EXPECT_EQ(static_cast<int>(server.Requests("test/100").size()), attempts);
            }
        }
        EXPECT_EQ(server.OverLimitCount(), 0);
    }
}

TEST(WebNetworkGameTest, ThePauseBetweenAttemptsIsGameTime) {
    eng::test::TestEngine t(ProtocolTestOptions());
    FakeWebBackend* backend = InstallFake(t, WebResult::ConnectionError, "");
    TestGameClient* client = StartClient(t, "http://game.test/");
    // Zero doubles as "not called yet", since the failure expected here carries -1.
    int failed = 0;
    client->SendTest<100>("x", 1, nullptr, [&](int code, JsonPtr) { failed = code; });
    // Waits until the first attempt has finished, so that time is stopped during the pause and not
    // during the attempt.
    ASSERT_TRUE(t.RunUntil([&] { return backend->Requests().size() == 1 && backend->Requests()[0]->isDone(); }, 10));
    t->SetTimeScale(0);
    for (int i = 0; i < 1200; ++i) tamrel_test::DeviceFrame(t);  // 20 s of real time, none of game time
    EXPECT_EQ(backend->Requests().size(), 1u);
    // The ten-second window has passed in real time, yet the failure is not reported while the
    // pause stands still; it is noticed only once game time moves again.
    EXPECT_EQ(failed, 0);
    t->SetTimeScale(1);
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(
        t, [&] { return failed != 0; }, 120));
    // The window was over when the pause ended: no further attempt.
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(backend->Requests().size(), 1u);
}

TEST(WebNetworkGameTest, TheTokenRefreshIsRaisedOncePerToken) {
    eng::test::TestEngineOptions options = ProtocolTestOptions();
    options.frameStep = 0.25f;  // exact in binary, so the counted time has no rounding
    eng::test::TestEngine t(std::move(options));
    ProtocolTestServer server;
    server.Route("auth/token/refresh", [](const ProtocolRequest&) { return ProtocolReply::Code(9); });
    TestGameClient* client = StartClient(t, server.baseUrl());
    std::vector<double> raised;
    client->SetEvent(nullptr, [&] {
        raised.push_back(eng::Time().unscaledTime);
        auto refresh = client->GetWebNetworkDataPool<ND_RefreshToken>(1);
        // This record takes its path from a field, so whoever raises the refresh has to fill it in
        // before sending.
        refresh->strUrl = "auth/token/refresh";
        client->Send(refresh, nullptr, [](int, JsonPtr) {});
    });
    // Longer than the 1500 seconds given to Init. Had this time counted, the refresh would come as
    // soon as a token was set.
    t.StepSeconds(2000);  // no token yet: nothing counts
    EXPECT_TRUE(raised.empty());

    client->SetAccessToken("tok-1");
    const double set = t->time().unscaledTime;
    // One quarter-second frame short of 1500, so the single Step after it lands on exactly 1500.0
    // and the equality check below can hold.
    t.StepSeconds(1499.75);
    EXPECT_TRUE(raised.empty());
    t.Step();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0] - set, 1500.0);
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(t, [&] { return client->GetActiveWebDataCount() == 0; }));
    auto requests = server.Requests("auth/token/refresh");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Keys(requests[0].body), (std::vector<std::string>{"accessToken", "duid"}));
    EXPECT_EQ(requests[0].body, JsonValue::parse(R"({"accessToken":"tok-1","duid":"test-device-0001"})"));

    // The refresh failed; it is not raised again until another token is set.
    t.StepSeconds(3000);
    EXPECT_EQ(raised.size(), 1u);
    client->SetAccessToken("tok-2");
    t.StepSeconds(1500);
    EXPECT_EQ(raised.size(), 2u);
}

// A login-like record carrying an identity token.
class ND_Login : public ND_AccessToken {
public:
    JsonPtr JsonEncode() override {
        // The base goes first, so the access token is already in the object when the login's own
        // fields are added.
        ND_AccessToken::JsonEncode();
        SetJsonValue("loginId", std::string("user-1"));
        SetJsonValue("firebaseIdToken", std::string("id-SECRET-2"));
        return m_JsonObject;
    }
    int GetNetworkDataType() const override { return 102; }
    std::string GetNetworkDataTypeString() const override { return "NPT_Login"; }
    std::string GetNetworkUrl() const override { return "auth/login"; }
};

TEST(WebNetworkGameTest, NoLogLineCarriesATokenWithDebugLoggingOn) {
    eng::test::TestEngine t(ProtocolTestOptions());
    ProtocolTestServer server;
    server.Route("auth/login", [](const ProtocolRequest&) {
        return ProtocolReply::Ok(JsonValue::parse(
            R"({"accessToken":"tok-SECRET-3","user":{"firebaseIdToken":"id-SECRET-2","list":[{"accessToken":{"v":"tok-SECRET-4"}}]}})"));
    });
    server.Route("test/100", [](const ProtocolRequest&) {
        // A reply whose decode fails, so the serialiser's warnings show it.
        return ProtocolReply{JsonValue("not a code"), JsonValue::parse(R"({"accessToken":"tok-SECRET-5"})")};
    });
    TestGameClient* client = StartClient(t, server.baseUrl());
    client->SetShowDebugLog(true);
    client->SetAccessToken("tok-SECRET-1");
    // Counts done callbacks, which come for the failed request as well as the successful one.
    int finished = 0;
    client->Send(std::make_shared<ND_Login>(), nullptr, nullptr, [&] { ++finished; });
    client->SendTest<100>("x", 1, nullptr, nullptr, [&] { ++finished; });
    ASSERT_TRUE(tamrel_test::RunDeviceFrames(t, [&] { return finished == 2; }));
    ASSERT_EQ(server.Requests("auth/login").size(), 1u);
    // The record's token reaches the server unchanged; it is kept out of the log, not out of the
    // request.
    EXPECT_EQ(server.Requests("auth/login")[0].body.value("firebaseIdToken", ""), "id-SECRET-2");

    // These two checks show that the reply lines and the decode warnings were really written.
    // Without them the search below would also pass on an empty log.
    EXPECT_TRUE(t.log().Contains("[iWebNetworkResponseData] "));
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Warning, "Unable to parse from JsonObject"));
    // The tokens in this test all contain SECRET, so one search covers those sent, those received
    // and those nested in lists and objects.
    for (const eng::LogLine& line : t.log().Lines())
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

std::string Repeat(const std::string& piece, size_t times) {
    // Reserving the full size first avoids repeated reallocation for the large repeat counts used
    // below; zero times gives an empty string.
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

size_t LoggedCharacters(eng::test::TestEngine& t) {
    size_t n = 0;
    for (const eng::LogLine& line : t.log().Lines()) n += line.text.size();
    return n;
}

// Replies anyone holding the body key can seal. Each ends as a logged error
// with code -2, the text handed out and the log stay small whatever the
// reply's size, and the request queued behind it still goes out.
TEST(WebNetworkGameTest, HostileRepliesEndAsErrorsAndTheQueueGoesOn) {
    struct Row {
        const char* name;
        std::string envelope;
        // Part of the warning the row must leave, which shows that the reply was turned down for
        // the intended reason.
        const char* logged;
    };
    // In the last row each repeated piece ends with a comma, so a final 0 completes the list:
    // 20,000 arrays and one number are the 20001 elements named in the warning.
    const Row rows[] = {
        {"a code nested 200,000 objects deep",
         R"({"code":)" + Repeat(R"({"k":)", 199999) + "0" + std::string(200000, '}') + "}",
         "nests deeper than 64 levels"},
        {"80 KB of nested arrays", R"({"code":0,"data":)" + std::string(40000, '[') + std::string(40000, ']') + "}",
         "nests deeper than 64 levels"},
        {"a 27 KB failure reply", R"({"code":5,"data":)" + std::string(13500, '[') + std::string(13500, ']') + "}",
         "nests deeper than 64 levels"},
        {"a code that is a large array", R"({"code":[)" + Repeat(R"([1,2,3],)", 20000) + "0]}",
         "cannot convert array of 20001 elements to integer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::test::TestEngine t(ProtocolTestOptions());
        std::string body = ProtocolTestServer::Seal(row.envelope, tamrel_test::kTestRequestKey);
        std::string ok = ProtocolTestServer::Seal(R"({"code":0,"data":{}})", tamrel_test::kTestRequestKey);
        // Only the first request's path gets the row's reply. The second gets an ordinary one, so
        // its success depends on the queue alone.
        t->SetWebBackend(std::make_unique<FakeWebBackend>([&](const WebRequest& r) {
            return FakeWebReply{WebResult::Success, 200, r.url().ends_with("/test/100") ? body : ok, "", 1};
        }));
        TestGameClient* client = StartClient(t, "http://game.test/");
        client->SetShowDebugLog(true);
        std::vector<std::string> events;
        size_t handedOut = 0;
        client->SetNetworkErrorEvent(nullptr, [&](int code, const std::string& text) {
            // Adds up the text handed to the error event, which must come to nothing for any of
            // these replies.
            handedOut += text.size();
            events.push_back("default:" + std::to_string(code));
        });
        client->SendTest<100>("x", 1, nullptr, nullptr, [&] { events.push_back("done"); });
        client->SendTest<101>("next", 1, [&](JsonPtr) { events.push_back("next"); });
        ASSERT_TRUE(t.RunUntil([&] { return events.size() == 3; }, 30));
        EXPECT_EQ(events, (std::vector<std::string>{"default:-2", "done", "next"}));
        EXPECT_EQ(handedOut, 0u);
        EXPECT_TRUE(t.log().Contains(eng::LogLevel::Warning, row.logged));
        // 64u << 10 is 65,536 characters for the whole log, so the 80 KB envelope could not have
        // been written out even once.
        EXPECT_LT(LoggedCharacters(t), 64u << 10);
        EXPECT_FALSE(client->IsDoingNetworkDataPacket(100));
    }
}

// Data nested within the bound but wide: indenting it would multiply it many
// times over, so the text callbacks get it compact (it reads back the same).
TEST(WebNetworkGameTest, DataTextsStaySmallForWideNestedData) {
    eng::test::TestEngine t(ProtocolTestOptions());
    // Sixty levels stay within the 64-level bound. The text is about 40,000 characters, but
    // indented by two spaces a level each of the 20,001 numbers would carry some 120 spaces, about
    // 2.4 million characters in all.
    const std::string data = std::string(60, '[') + "0" + Repeat(",0", 20000) + std::string(60, ']');
    InstallFake(t, WebResult::Success, R"({"code":5,"data":)" + data + "}");
    TestGameClient* client = StartClient(t, "http://game.test/");
    std::string text;
    bool done = false;
    client->SetNetworkErrorEvent(nullptr, [&](int, const std::string& s) { text = s; });
    client->SendTest<100>("x", 1, nullptr, nullptr, [&] { done = true; });
    ASSERT_TRUE(t.RunUntil([&] { return done; }, 20));
    // About 164,000 characters here: room for a compact text, far too little for an indented one.
    EXPECT_LE(text.size(), data.size() * 4 + 4096);
    EXPECT_EQ(JsonValue::parse(text), JsonValue::parse(data));

    // Ordinary data keeps its indented text.
    InstallFake(t, WebResult::Success, R"({"code":5,"data":[1,{"a":2}]})");
    done = false;
    client->SendTest<100>("x", 1, nullptr, nullptr, [&] { done = true; });
    ASSERT_TRUE(t.RunUntil([&] { return done; }, 20));
    EXPECT_EQ(text, JsonValue::parse(R"([1,{"a":2}])").dump(2));
}

// A record whose own code raises while it is sent.
class ND_Raising : public ND_AccessToken {
public:
    // 0 raises when the path is asked for and 1 when the token is stamped. Any other value leaves
    // the record harmless, as the third round needs, where the backend raises instead.
    explicit ND_Raising(int where) : m_where(where) {}
    int GetNetworkDataType() const override { return 104; }
    std::string GetNetworkDataTypeString() const override { return "NPT_Raising"; }
    std::string GetNetworkUrl() const override {
        if (m_where == 0) throw std::bad_alloc();
        return "test/raising";
    }
    void SetAccessTokenKey(const std::string&) override {
        // An exception of another type than the bad_alloc used elsewhere, so handling must not
        // depend on one particular class.
        if (m_where == 1) throw std::runtime_error("no token today");
    }
    int m_where;
};

// Whatever raises inside an exchange, the request ends with -2 and its
// callbacks in their order, the flags clear and the next request goes out.
TEST(WebNetworkGameTest, AnExceptionInsideAnExchangeEndsOnlyThatRequest) {
    // Indexed by the same number that is given to the record, so a failure message names the place
    // that raised.
    const char* places[] = {"the record's path", "the token stamp", "the backend's start"};
    for (int where = 0; where < 3; ++where) {
        SCOPED_TRACE(places[where]);
        eng::test::TestEngine t(ProtocolTestOptions());
        std::string ok = ProtocolTestServer::Seal(R"({"code":0,"data":{}})", tamrel_test::kTestRequestKey);
        int started = 0;
        t->SetWebBackend(std::make_unique<FakeWebBackend>([&](const WebRequest&) {
            // Raises for the first request of the third round only, so the request queued behind
            // it can succeed. In the other rounds the first condition is false and the counter
            // stays at 0.
            if (where == 2 && started++ == 0) throw std::bad_alloc();
            return FakeWebReply{WebResult::Success, 200, ok, "", 1};
        }));
        TestGameClient* client = StartClient(t, "http://game.test/");
        std::vector<std::string> events;
        client->SetNetworkErrorEvent(nullptr, [&](int code, const std::string& text) {
            // Expected as "default:-2: busy": the text is empty and the type still busy during the
            // error event, unlike in a success callback, where the flag has already cleared.
            events.push_back("default:" + std::to_string(code) + ":" + text +
                             (client->IsDoingNetworkDataPacket(104) ? " busy" : ""));
        });
        client->Send(std::make_shared<ND_Raising>(where), nullptr, nullptr, [&] { events.push_back("done"); });
        client->SendTest<100>("next", 1, [&](JsonPtr) { events.push_back("next"); });
        ASSERT_TRUE(t.RunUntil([&] { return events.size() == 3; }, 30));
        EXPECT_EQ(events, (std::vector<std::string>{"default:-2: busy", "done", "next"}));
        EXPECT_FALSE(client->IsDoingNetworkDataPacket(104));
        // A sending state left set by the exception could hold up later requests, so these flags
        // are checked besides the one for the type.
        EXPECT_FALSE(client->IsSendingForGame());
        EXPECT_FALSE(client->IsSending());
        EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "[iWebNetworkGame] the request of type 104 failed"));
        EXPECT_EQ(client->GetActiveWebDataCount(), 0);
    }
}

TEST(WebNetworkGameTest, OneBadByteCostsOneCharacterNotTheReply) {
    eng::test::TestEngine t(ProtocolTestOptions());
    // The literal is split after \xFF because a hex escape takes in all hex digits that follow,
    // and the b would become part of it. 0xFF cannot occur in valid UTF-8; the expected bytes EF
    // BF BD are U+FFFD, the replacement character.
    InstallFake(t, WebResult::Success,
                "{\"code\":0,\"data\":{\"name\":\"a\xFF"
                "b\",\"n\":3}}");
    TestGameClient* client = StartClient(t, "http://game.test/");
    JsonPtr data;
    client->SendTest<100>("x", 1, [&](JsonPtr d) { data = d; });
    ASSERT_TRUE(t.RunUntil([&] { return data != nullptr; }, 20));
    EXPECT_EQ(data->value("name", ""),
              "a\xEF\xBF\xBD"
              "b");
    // This field comes after the bad byte, so reading it shows that the rest of the reply was
    // kept.
    EXPECT_EQ(data->value("n", 0), 3);
}

// The retry window is real time on the engine's clock: a step of the
// device's clock, back or forward, neither stretches nor cuts it.
TEST(WebNetworkGameTest, TheRetryWindowIgnoresStepsOfTheWallClock) {
    for (int hours : {-1, 1}) {
        SCOPED_TRACE(hours);
        eng::test::TestEngine t(ProtocolTestOptions());
        FakeWebBackend* backend = InstallFake(t, WebResult::ConnectionError, "");
        TestGameClient* client = StartClient(t, "http://game.test/");
        // Negative means not failed yet; a recorded duration cannot be below zero.
        double failedAfter = -1;
        const double start = t->time().unscaledTime;
        client->SendTest<100>("x", 1, nullptr, [&](int code, JsonPtr) {
            EXPECT_EQ(code, -1);
            failedAfter = t->time().unscaledTime - start;
        });
        // The second attempt shows that retrying is under way, so the clock is moved inside the
        // window and not before it.
        ASSERT_TRUE(t.RunUntil([&] { return backend->Requests().size() == 2; }, 200));
        t.AdvanceWallClock(eng::TimeSpan(hours, 0, 0));
        ASSERT_TRUE(tamrel_test::RunDeviceFrames(
            t, [&] { return failedAfter >= 0; }, 2000));
        // A window on the wall clock would end at once after a step of an hour forward, or last an
        // hour longer after a step back. Either would break these bounds or the attempt counts
        // below, which allow for about one attempt a second.
        EXPECT_GE(failedAfter, 10.0);
        EXPECT_LT(failedAfter, 11.5);
        EXPECT_GE(backend->Requests().size(), 9u);
        EXPECT_LE(backend->Requests().size(), 11u);
    }
}

}  // namespace
