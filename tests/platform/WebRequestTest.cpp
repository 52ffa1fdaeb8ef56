#include <gtest/gtest.h>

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
    for (int i = 0; i < maxFrames && !r->isDone(); ++i) {
        t.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return r->isDone();
}

TEST(WebRequestTest, FormPostCarriesOneUrlEncodedField) {
    TestEngine t;
    LoopbackHttpServer server([](const HttpExchange& ex) { return HttpReply{200, "reply to " + ex.path}; });
    auto r = WebRequest::PostForm(server.baseUrl() + "auth/login", {{"data", "a+b/c==&x"}});
    r->timeoutSeconds = 5000;
    r->Send();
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
    ASSERT_EQ(ex[0].fields.size(), 3u);
    EXPECT_EQ(ex[0].fields[0].first, "data");
    EXPECT_EQ(ex[0].fields[0].second, "body");
    EXPECT_EQ(ex[0].fileNames, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(WebRequestTest, ResultKindsOfFailures) {
    TestEngine t;
    LoopbackHttpServer server([](const HttpExchange& ex) {
        if (ex.path == "/stall") return HttpReply{200, "late", "text/plain", 10000};
        return HttpReply{500, "broken"};
    });
    auto http500 = WebRequest::Get(server.baseUrl() + "fail");
    http500->Send();
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/");
    refused->Send();
    auto stalled = WebRequest::Get(server.baseUrl() + "stall");
    stalled->lowSpeedSeconds = 1;
    stalled->Send();
    // The request body just sent must not keep a silent peer alive.
    auto stalledPost = WebRequest::PostForm(server.baseUrl() + "stall", {{"data", std::string(4000, 'x')}});
    stalledPost->lowSpeedSeconds = 1;
    stalledPost->timeoutSeconds = 5000;
    stalledPost->Send();
    ASSERT_TRUE(Finish(t, http500));
    ASSERT_TRUE(Finish(t, refused));
    ASSERT_TRUE(Finish(t, stalled));
    ASSERT_TRUE(Finish(t, stalledPost));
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
        return test::FakeWebReply{WebResult::Success, 200, "echo " + r.url(), "", 2};
    });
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

}  // namespace
