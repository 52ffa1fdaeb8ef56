#pragma once
// Fixtures of the game-server client tests: recording implementations of the
// client's service interfaces, and an engine whose client talks to a fake
// backend (or a loopback server) under the test request key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/GameServices.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/core/Security.h"
#include "platform/testing/FakeWebBackend.h"
#include "tests/support/ProtocolTestServer.h"

namespace nettest {

struct RecordingPlayerInfo : IWebNetworkPlayerInfo {
    std::string loginId = "login-7";
    std::string deviceUID = "duid-42";
    tamrelData::CommDefine::DeviceType deviceType = tamrelData::CommDefine::DeviceType::DT_AOS;
    std::string GetMyLoginId() const override { return loginId; }
    std::string GetDeviceUID() const override { return deviceUID; }
    tamrelData::CommDefine::DeviceType GetDeviceType() const override { return deviceType; }
};

struct RecordingPopup : IWebNetworkPopup {
    std::vector<std::string> events;
    void OnNetworkErrorMessage(const std::string& text) override { events.push_back("network:" + text); }
    void OnNetworkErrorMessage(int code, const std::string& text, std::function<void()> ok,
                               std::function<void()> cancel) override {
        events.push_back("error:" + std::to_string(code) + (ok || cancel ? " with callbacks" : ""));
    }
    void OnServerUnreachable(const std::string& address, std::function<void()>) override {
        events.push_back("unreachable:" + address);
    }
    void ShowLoading(bool now) override { events.push_back(now ? "loading now" : "loading"); }
    void HideLoading() override { events.push_back("hide loading"); }
};

struct RecordingScreenBlock : IWebNetworkScreenBlock {
    std::vector<std::string> events;
    void Show() override { events.push_back("show"); }
    void Hide() override { events.push_back("hide"); }
};

struct FixedStatus : IMyStatusInfo {
    int32_t atk = 1234;
    int32_t hp = 5678;
    int calls = 0;
    std::pair<int32_t, int32_t> GetMyStatusInfo() const override {
        ++const_cast<FixedStatus*>(this)->calls;
        return {atk, hp};
    }
};

struct TestSkill : IActiveSkillInfo {
    TestSkill(int32_t index, int32_t level, tamrelData::CommDefine::SkillCategory category)
        : index(index), level(level), category(category) {}
    int32_t index, level;
    tamrelData::CommDefine::SkillCategory category;
    int32_t GetSkillIndex() const override { return index; }
    int32_t GetSkillLevel() const override { return level; }
    tamrelData::CommDefine::SkillCategory GetSkillCategory() const override { return category; }
};

// An engine with the client on a fake backend that answers every request
// with the given envelope after one frame, the services installed, and the
// device facts fixed.
class ClientFixture {
public:
    explicit ClientFixture(std::string envelope = R"({"code":0,"data":{}})", std::string address = "http://game.test/")
        : t(Options(address)) {
        t->device().appVersion = "2.3.4";
        t->device().model = "Model-T";
        t->device().operatingSystem = "TestOS 9";
        t->device().uniqueIdentifier = "platform-duid";
        if (!envelope.empty()) {
            std::string body = tamrel_test::ProtocolTestServer::Seal(envelope, tamrel_test::kTestRequestKey);
            auto fake = std::make_unique<eng::test::FakeWebBackend>([body](const eng::WebRequest&) {
                return eng::test::FakeWebReply{eng::WebResult::Success, 200, body, "", 1};
            });
            backend = fake.get();
            t->SetWebBackend(std::move(fake));
        }
        game::InstallPlayerModelServices();
        WebNetworkServices::SetPlayerInfo(player);
        WebNetworkServices::SetPopup(popup);
        WebNetworkServices::SetScreenBlock(block);
        WebNetworkServices::SetStatusInfo(status);
        client = WebNetworkGame::Instance();
        client->Init("", 1500);
        t.Step();
    }
    ~ClientFixture() {
        WebNetworkServices::Clear();
        QLDataManager::SetServices(nullptr);
    }

    static eng::test::TestEngineOptions Options(const std::string& address) {
        eng::test::TestEngineOptions o = tamrel_test::ProtocolTestOptions();
        o.settings.Set("/network/gameServerAddress", address);
        return o;
    }

    // Steps until every queued request has been answered and handed out.
    void Drain(int maxFrames = 200) {
        ASSERT_TRUE(t.RunUntil([&] { return client->GetActiveWebDataCount() == 0; }, maxFrames));
    }
    // The deciphered body of the n-th request the backend saw.
    std::string Body(size_t n) const {
        const auto& requests = backend->Requests();
        if (n >= requests.size()) return "<no request " + std::to_string(n) + ">";
        for (const auto& [name, value] : requests[n]->fields())
            if (name == "data")
                return JsonValue::parse(Security::AESDecrypt256(value, tamrel_test::kTestRequestKey)).dump();
        return "<no data field>";
    }
    std::string Url(size_t n) const {
        const auto& requests = backend->Requests();
        return n < requests.size() ? requests[n]->url() : std::string();
    }
    size_t RequestCount() const { return backend ? backend->Requests().size() : 0; }

    eng::test::TestEngine t;
    eng::test::FakeWebBackend* backend = nullptr;
    std::shared_ptr<RecordingPlayerInfo> player = std::make_shared<RecordingPlayerInfo>();
    std::shared_ptr<RecordingPopup> popup = std::make_shared<RecordingPopup>();
    std::shared_ptr<RecordingScreenBlock> block = std::make_shared<RecordingScreenBlock>();
    std::shared_ptr<FixedStatus> status = std::make_shared<FixedStatus>();
    WebNetworkGame* client = nullptr;
};

// The body of an "L" record: the three base keys, then `own` (compact JSON members, may be "").
inline std::string LBody(const std::string& own, const std::string& token = "tok-1") {
    return R"({"accessToken":")" + token + R"(","appVersion":"2.3.4","loginId":"login-7")" +
           (own.empty() ? "" : "," + own) + "}";
}
// The body of a "B" record.
inline std::string BBody(const std::string& own, const std::string& token = "tok-1") {
    return R"({"accessToken":")" + token + R"(","appVersion":"2.3.4")" + (own.empty() ? "" : "," + own) + "}";
}

// One request of a golden-body table: a sender, its path and its exact body.
struct BodyCase {
    std::string name;
    std::function<bool(WebNetworkGame&)> send;  // false when the sender refused
    std::string path;
    std::string body;
    bool queuesWhileBusy = false;  // the merges: a second call while busy queues too
};

// Sends every case in turn on a fresh fixture's client with the token
// "tok-1" and compares path and body text (key order and JSON number kinds).
// With `sendTwice` each case is sent again while the first is queued: it is
// refused unless the case queues while busy, and then both go out alike.
inline void ExpectBodies(const std::vector<BodyCase>& cases, bool sendTwice = false) {
    ClientFixture f;
    f.client->SetAccessToken("tok-1");
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = f.RequestCount();
        ASSERT_TRUE(c.send(*f.client));
        const bool second = sendTwice && c.send(*f.client);
        if (sendTwice) EXPECT_EQ(second, c.queuesWhileBusy);
        f.Drain();
        ASSERT_EQ(f.RequestCount(), before + (second ? 2 : 1));
        for (size_t n = before; n < f.RequestCount(); ++n) {
            EXPECT_EQ(f.Url(n), "http://game.test/" + c.path);
            EXPECT_EQ(f.Body(n), c.body);
        }
    }
}

// Starts a waiting routine on the client itself; false when it ended at once (refused).
template <class Make>
std::function<bool(WebNetworkGame&)> StartWaiting(Make make) {
    return [make](WebNetworkGame& c) { return c.StartRoutine(make(c)).IsRunning(); };
}

}  // namespace nettest
