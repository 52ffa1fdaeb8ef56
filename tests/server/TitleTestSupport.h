#pragma once
// The client's start-up driven against the local server in-process: an
// engine with the game's scenes, the repository's settings pointed at the
// test server (game, identity and HTTPS maintenance roles), a persistent
// folder of its own, and recording stand-ins for the popups and the identity
// service. Every request path the client sends is recorded in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/Common/GameBoxes.h"
#include "Script/Network/WebNetworkServices.h"
#include "Script/Title/LoginIdentity.h"
#include "ServerTestSupport.h"
#include "platform/WebRequest.h"
#include "platform/testing/TestEngine.h"

namespace server_test {

// Passes every request to the real backend and keeps the URL paths in order.
class RecordingWebBackend : public eng::WebBackend {
public:
    explicit RecordingWebBackend(std::unique_ptr<eng::WebBackend> inner) : m_inner(std::move(inner)) {}
    void Start(const std::shared_ptr<eng::WebRequest>& request) override;
    void Poll() override { m_inner->Poll(); }
    void Abort(eng::WebRequest* request) override { m_inner->Abort(request); }
    size_t ActiveCount() const override { return m_inner->ActiveCount(); }
    // Paths after the host ("auth/login", "identity/token", "maintenance.json").
    std::vector<std::string> paths;
    // Each request's form field "data" as sent (empty without one), beside its path.
    std::vector<std::string> data;
    // Runs with each path before its request goes out (a test may stop the server there).
    std::function<void(const std::string&)> beforeStart;

private:
    std::unique_ptr<eng::WebBackend> m_inner;
};

// The identity role of the local server over the engine's web requests. The
// session (user id and refresh secret) lives in the object, so a second
// start-up in the same test restores it.
class ServerIdentity : public ILoginIdentity {
public:
    explicit ServerIdentity(std::string address) : m_address(std::move(address)) {}
    eng::Routine coCheckForExistingSession(SuccessEvent success) override;
    eng::Routine coGuestLogin(SuccessEvent success, FailEvent fail) override;
    std::string GetUserId() const override { return m_userId; }
    std::string GetIdToken() const override {
        if (!badTokenOnce) return m_idToken;
        badTokenOnce = false;
        return "not-a-token";
    }

    int guestSignIns = 0;
    bool failGuest = false;             // the next guest sign-in fails (once)
    mutable bool badTokenOnce = false;  // the next login carries a token the server refuses
    std::string m_userId, m_refresh, m_idToken;

private:
    eng::Routine coFetchToken(std::shared_ptr<bool> ok);
    std::string m_address;
};

// Boxes and error boxes: recorded, and answered with OK at once when asked to.
struct RecordingBoxes : IGameBoxes, IWebNetworkPopup {
    std::vector<std::string> events;
    bool pressOk = true;
    void OpenMessageBox(const std::string& title, const std::string& text, std::function<void()> ok) override;
    void AllClosePopup() override { events.push_back("close all"); }
    UIPopup* OpenPopup(int id) override {
        events.push_back("popup " + std::to_string(id));
        return nullptr;
    }
    void OnNetworkErrorMessage(const std::string& text) override { events.push_back("network error: " + text); }
    void OnNetworkErrorMessage(int code, const std::string& text, std::function<void()> ok,
                               std::function<void()> cancel) override;
    // "unreachable: <address>"; Retry is tapped at once when pressOk, else kept in `retry`.
    void OnServerUnreachable(const std::string& address, std::function<void()> retryTap) override;
    void ShowLoading(bool) override { events.push_back("loading"); }
    void HideLoading() override { events.push_back("hide loading"); }
    bool Has(const std::string& prefix) const;
    std::function<void()> retry;
};

class TitleFixture {
public:
    // `tweak` edits the server configuration; the maintenance document is a copy the test may rewrite.
    explicit TitleFixture(std::function<void(Json&)> tweak = {});
    ~TitleFixture();

    // The bits of the five guided tutorials (start, upgrade, shop, equip, patrol).
    static constexpr int64_t kAllTutorials = (1 << 1) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6);
    // Loads "Title" and runs device frames until the predicate holds (false after maxFrames);
    // every account, also one made later, has doneTutorials done and unlockedContents unlocked, on the
    // server and in the client's model.
    void StartTitle();
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000);
    void WriteMaintenance(const Json& document);
    // In the lobby: runs until its arrival sequence has ended, tapping through
    // every unlock card and level-up it shows, and then the home window's
    // start-of-lobby popups, each closed (false when it does not end).
    bool FinishArrival(int maxFrames = 3000);
    // The game-server request paths (no identity or maintenance fetches), in order.
    std::vector<std::string> GamePaths() const;
    int Count(const std::string& path) const;

    std::filesystem::path folder;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<eng::test::TestEngine> t;
    RecordingWebBackend* web = nullptr;
    std::shared_ptr<ServerIdentity> identity;
    std::shared_ptr<RecordingBoxes> boxes = std::make_shared<RecordingBoxes>();
    std::vector<float> progress;
    int64_t doneTutorials = kAllTutorials;
    int64_t unlockedContents = 0;
};

}  // namespace server_test
