/*
 * Sends web requests to an HTTP server on the local machine, and once to a fake backend, and
 * checks results, bodies, progress and errors. A request is built, given its limits, sent and then
 * carried on by engine frames, so the tests keep calling Step until isDone turns true. The
 * server's handler makes each reply, in some tests from the path asked for, and Exchanges gives
 * back what the server received. Results are read once a request is done; only the progress is
 * also sampled on the way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/FakeWebBackend.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::HttpExchange;
using eng::test::HttpReply;
using eng::test::LoopbackHttpServer;
using eng::test::TestEngine;

namespace {

// Steps real-time frames until the request completes (bounded).
bool Finish(TestEngine& t, const std::shared_ptr<WebRequest>& r, int maxFrames = 2000) {
    // The bound keeps a request that never completes from hanging the test: 2000 passes with a 2
    // ms pause are at least 4 seconds. Reading isDone again after the loop counts a completion in
    // the very last step.
    for (int i = 0; i < maxFrames && !r->isDone(); ++i) {
        t.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return r->isDone();
}

TEST(WebRequestTest, FormPostCarriesOneUrlEncodedField) {
    TestEngine t;
    LoopbackHttpServer server([](const HttpExchange& ex) { return HttpReply{200, "reply to " + ex.path}; });
    // The value is full of characters with a meaning in form encoding: sent as they are, + would
    // read as a space and & would start a second field.
    auto r = WebRequest::PostForm(server.baseUrl() + "auth/login", {{"data", "a+b/c==&x"}});
    r->timeoutSeconds = 5000;
    r->Send();
    // Send alone completes nothing, however fast the server is; that takes a frame.
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(Finish(t, r));
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->downloadedText(), "reply to /auth/login");
    auto ex = server.Exchanges();
    ASSERT_EQ(ex.size(), 1u);
    ASSERT_EQ(ex[0].fields.size(), 1u);
    EXPECT_EQ(ex[0].fields[0], (std::pair<std::string, std::string>{"data", "a+b/c==&x"}));
}

TEST(WebRequestTest, TransfersMoveOnWhileTheLoopWaitsForTheNextFrame) {
    TestEngine t;
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply{200, "pong"}; });
    auto r = WebRequest::Get(server.baseUrl() + "ping");
    r->Send();
    t.Step();  // the transfer is started in this frame's poll
    // The whole exchange happens during the wait between two frames: the
    // next frame's poll finds it complete, without further frames.
    t->WaitForNextFrame(std::chrono::steady_clock::now() + std::chrono::seconds(1));
    EXPECT_FALSE(r->isDone());  // completions are handed out by the frame's poll
    t.Step();
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->downloadedText(), "pong");
}

TEST(WebRequestTest, MultipartSectionsArriveInOrder) {
    TestEngine t;
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply{}; });
    auto r = WebRequest::PostMultipart(
        server.baseUrl() + "up",
        {{"data", "body", "", false}, {"file", "AAA", "a.png", true}, {"file", "BB", "b.png", true}});
    r->Send();
    ASSERT_TRUE(Finish(t, r));
    auto ex = server.Exchanges();
    ASSERT_EQ(ex.size(), 1u);
    // The two files share a field name, so their order shows only in the file names. The plain
    // section counts as a field but adds no file name.
    ASSERT_EQ(ex[0].fields.size(), 3u);
    EXPECT_EQ(ex[0].fields[0].first, "data");
    EXPECT_EQ(ex[0].fields[0].second, "body");
    EXPECT_EQ(ex[0].fileNames, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(WebRequestTest, ResultKindsOfFailures) {
    TestEngine t;
    LoopbackHttpServer server([](const HttpExchange& ex) {
        // This reply comes far too late for requests that give up after one second of silence.
        if (ex.path == "/stall") return HttpReply{200, "late", "text/plain", 10000};
        return HttpReply{500, "broken"};
    });
    auto http500 = WebRequest::Get(server.baseUrl() + "fail");
    http500->Send();
    // Nothing listens on this port, so the connection itself fails and there is an error text
    // instead of a reply.
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/");
    refused->Send();
    auto stalled = WebRequest::Get(server.baseUrl() + "stall");
    stalled->lowSpeedSeconds = 1;
    stalled->Send();
    // The request body just sent must not keep a silent peer alive.
    auto stalledPost = WebRequest::PostForm(server.baseUrl() + "stall", {{"data", std::string(4000, 'x')}});
    stalledPost->lowSpeedSeconds = 1;
    // The overall timeout is far away, so an end after one second can only come from the rule
    // about silence.
    stalledPost->timeoutSeconds = 5000;
    stalledPost->Send();
    // All four requests are under way together. The frames stepped for one also carry the others
    // on, so a later call may find its request already done.
    ASSERT_TRUE(Finish(t, http500));
    ASSERT_TRUE(Finish(t, refused));
    ASSERT_TRUE(Finish(t, stalled));
    ASSERT_TRUE(Finish(t, stalledPost));
    // A status of 500 is still a complete reply, so its code and body stay readable; the other
    // three end as connection errors.
    EXPECT_EQ(http500->result(), WebResult::ProtocolError);
    EXPECT_EQ(http500->responseCode(), 500);
    EXPECT_EQ(http500->downloadedText(), "broken");
    EXPECT_EQ(refused->result(), WebResult::ConnectionError);
    EXPECT_FALSE(refused->error().empty());
    EXPECT_EQ(stalled->result(), WebResult::ConnectionError);
    EXPECT_EQ(stalledPost->result(), WebResult::ConnectionError);
    EXPECT_EQ(stalledPost->error(), "Operation too slow: no data for 1 seconds");
}

TEST(WebRequestTest, FakeBackendCompletesAfterTheGivenFrames) {
    TestEngine t;
    auto fake = std::make_unique<test::FakeWebBackend>([](const WebRequest& r) {
        // The last value is the number of frames until completion: not done after the first Step,
        // done after the second.
        return test::FakeWebReply{WebResult::Success, 200, "echo " + r.url(), "", 2};
    });
    // The pointer is taken before the move, which leaves fake empty; the backend then lives as
    // long as the engine keeps it.
    auto* backend = fake.get();
    t->SetWebBackend(std::move(fake));
    auto r = WebRequest::Get("http://game.test/x");
    r->Send();
    t.Step();
    EXPECT_FALSE(r->isDone());
    t.Step();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->downloadedText(), "echo http://game.test/x");
    EXPECT_EQ(backend->Requests().size(), 1u);
}

TEST(WebRequestTest, ReportsDownloadProgressOfTheAnnouncedLength) {
    TestEngine t;
    LoopbackHttpServer server([](const HttpExchange&) {
        HttpReply reply{200, std::string(4000, 'b')};
        // 4000 bytes in pieces of 1000 pass through 0.25, 0.5 and 0.75. With 30 ms between pieces
        // and about 2 ms between frames, some sample should fall between 0.2 and 0.8.
        reply.trickleBytes = 1000;
        reply.trickleMs = 30;
        return reply;
    });
    auto r = WebRequest::Get(server.baseUrl() + "bundle");
    EXPECT_EQ(r->downloadProgress(), 0.0f);
    r->Send();
    std::vector<float> seen;
    for (int i = 0; i < 2000 && !r->isDone(); ++i) {
        t.Step();
        // Samples are taken only while the transfer runs; the final 1.0 is checked on its own
        // below.
        if (!r->isDone()) seen.push_back(r->downloadProgress());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_EQ(r->downloadedBytes(), 4000u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.2f && p < 0.8f; }));
}

TEST(WebRequestTest, AReplyLargerThanTheCapIsADataProcessingError) {
    test::TestEngineOptions options;
    // The cap goes into the options first, because they are moved into the engine when it is
    // built.
    options.settings.Set("/network/maxReplyBytes", 3000);
    TestEngine t(std::move(options));
    LoopbackHttpServer server([](const HttpExchange& ex) {
        // One byte decides: 3000 is still within the cap, 3001 is not.
        HttpReply reply{200, std::string(ex.path == "/big" ? 3001 : 3000, 'x')};
        if (ex.path == "/big") {
            reply.trickleBytes = 1000;  // the cap holds whether or not the body comes in one piece
            reply.trickleMs = 5;
        }
        return reply;
    });
    auto big = WebRequest::Get(server.baseUrl() + "big");
    auto fits = WebRequest::Get(server.baseUrl() + "fits");
    big->Send();
    fits->Send();
    ASSERT_TRUE(Finish(t, big));
    ASSERT_TRUE(Finish(t, fits));
    EXPECT_EQ(big->result(), WebResult::DataProcessingError);
    EXPECT_EQ(big->error(), "the reply is larger than 3000 bytes");
    // Nothing of the oversized body is handed out, so a caller cannot mistake a cut reply for a
    // whole one.
    EXPECT_TRUE(big->downloadedText().empty());
    EXPECT_EQ(fits->result(), WebResult::Success);
    EXPECT_EQ(fits->downloadedText().size(), 3000u);
}

}  // namespace
