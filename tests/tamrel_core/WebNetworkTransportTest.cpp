#include <gtest/gtest.h>

#include "framework/core/iWebNetwork.h"
#include "platform/testing/FakeWebBackend.h"
#include "tests/support/ProtocolTestServer.h"

using eng::WebRequest;
using eng::WebResult;
using eng::test::FakeWebBackend;
using eng::test::FakeWebReply;
using tamrel_test::ProtocolTestOptions;
using tamrel_test::ProtocolTestServer;

namespace {

// The transport alone, as the analytics client uses it.
class TestTransport : public iWebNetwork<TestTransport> {
public:
    void Post(const std::string& url, std::shared_ptr<iWebNetworkResponseData> reply,
              WebRequestEvent onError = nullptr) {
        StartRoutine(
            coSendWebRequest(url, WebForm{{"data", "x"}}, std::nullopt, std::move(reply), nullptr, std::move(onError)));
    }
};

// A reply record that notes the frame it is handed out in.
struct FrameReply : iWebNetworkResponseData {
    std::string name;
    std::vector<std::string>* out = nullptr;
    bool raise = false;
    void OnSendResult() override {
        out->push_back(name + "@" + std::to_string(eng::Time().frameCount) + ":" + std::to_string(m_nCode));
        if (raise) throw std::runtime_error("callback failed");
    }
};

std::shared_ptr<FrameReply> Reply(const std::string& name, std::vector<std::string>& out) {
    auto r = std::make_shared<FrameReply>();
    r->name = name;
    r->out = &out;
    return r;
}

TEST(WebNetworkTransportTest, RepliesCompletedTogetherAreHandedOutInConsecutiveFrames) {
    eng::test::TestEngine t(ProtocolTestOptions());
    t->SetWebBackend(std::make_unique<FakeWebBackend>([](const WebRequest& r) {
        return FakeWebReply{WebResult::Success, 200,
                            ProtocolTestServer::Seal(R"({"code":3})", tamrel_test::kTestRequestKey), ""};
    }));
    auto* transport = TestTransport::Instance();
    transport->Init("http://game.test/");
    std::vector<std::string> handed;
    transport->Post("a", Reply("a", handed));
    transport->Post("b", Reply("b", handed));
    t.Step();  // both complete; neither is handed out inside its exchange
    EXPECT_TRUE(handed.empty());
    t.Step(3);
    EXPECT_EQ(handed, (std::vector<std::string>{"a@2:3", "b@3:3"}));

    // A reply whose callbacks raise is still handed out once.
    auto raising = Reply("raising", handed);
    raising->raise = true;
    transport->Post("c", raising);
    t.Step(4);
    EXPECT_EQ(handed.size(), 3u);
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "callback failed"));
}

TEST(WebNetworkTransportTest, ConnectionErrorsGoToOnErrorOnly) {
    eng::test::TestEngine t(ProtocolTestOptions());
    t->SetWebBackend(std::make_unique<FakeWebBackend>([](const WebRequest& r) {
        return FakeWebReply{r.url().ends_with("down") ? WebResult::ConnectionError : WebResult::ProtocolError, 500, "",
                            "gone"};
    }));
    auto* transport = TestTransport::Instance();
    transport->Init("http://game.test/");
    std::vector<std::string> handed, errors;
    transport->Post("down", Reply("down", handed), [&](const WebRequest& r) { errors.push_back(r.url()); });
    transport->Post("http500", Reply("http500", handed), [&](const WebRequest& r) { errors.push_back(r.url()); });
    t.Step(4);
    EXPECT_EQ(errors, (std::vector<std::string>{"http://game.test/down", "http://game.test/http500"}));
    EXPECT_TRUE(handed.empty());
}

TEST(WebNetworkTransportTest, DebugLogIsSilentWhenOffAndShowsNoReplyText) {
    eng::test::TestEngine t(ProtocolTestOptions());
    const std::string body =
        ProtocolTestServer::Seal(R"({"data":{"accessToken":"tok-NEW"}})", tamrel_test::kTestRequestKey);
    t->SetWebBackend(std::make_unique<FakeWebBackend>([&](const WebRequest&) {
        return FakeWebReply{WebResult::Success, 200, body, ""};
    }));
    auto* transport = TestTransport::Instance();
    transport->Init("http://game.test/");
    std::vector<std::string> handed;
    transport->Post("quiet", Reply("quiet", handed));
    t.Step(3);
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_FALSE(t.log().Contains("[iWebNetwork]"));

    transport->SetShowDebugLog(true);
    transport->Post("loud", Reply("loud", handed));
    t.Step(3);
    EXPECT_TRUE(t.log().Contains("[iWebNetwork] http://game.test/loud"));
    EXPECT_TRUE(t.log().Contains("[iWebNetwork] [Response] result : Success - loud : "));
    EXPECT_TRUE(t.log().Contains(", length : " + std::to_string(body.size())));
    EXPECT_FALSE(t.log().Contains(body));
    EXPECT_FALSE(t.log().Contains("tok-NEW"));
}

}  // namespace
