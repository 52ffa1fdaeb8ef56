// The start-up against the local server: the two roads, the loading steps in
// order with their progress, the sign-in, and the failures that start the
// title again.

#include <gtest/gtest.h>

#include <utility>

#include "Script/Info/PlayerGameInfo.h"
#include "Script/Title/TitleLoading.h"
#include "Script/Title/TitleManager.h"
#include "TitleTestSupport.h"
#include "platform/UI.h"

namespace server_test {
namespace {

using State = TitleLoading::TitleLoadingProgressState;

// What the start-up showed, sampled once a frame.
struct Trace {
    std::vector<std::pair<State, double>> states;  // each new step with the game time it began
    double loadingRequested = -1;                  // when the scene "Loading" was asked for
    bool logoSeen = false, barSeen = false;
};

// Runs frames until the scene is `target`, sampling the title on the way.
Trace RunToScene(TitleFixture& f, const std::string& target, int maxFrames = 3000) {
    Trace trace;
    eng::Engine& e = f.t->engine();
    f.RunUntil(
        [&] {
            if (e.ActiveSceneName() == target) return true;
            if (auto* loading = e.FindObjectOfType<TitleLoading>()) {
                if (trace.states.empty() || trace.states.back().first != loading->m_eProgressState)
                    trace.states.emplace_back(loading->m_eProgressState, e.time().unscaledTime);
            }
            if (auto* title = e.FindObjectOfType<TitleManager>()) {
                trace.logoSeen |= title->m_objCI && title->m_objCI->activeSelf();
                trace.barSeen |= title->m_imgLoadingBar && title->m_imgLoadingBar->sceneObject()->activeSelf();
            }
            return false;
        },
        maxFrames);
    return trace;
}

TEST(TitleFlow, AKnownDeviceLoadsEveryStepInOrderAndGoesToLoading) {
    TitleFixture f;
    f.server->SignInAndLogin("title-device-1");  // the device has an account
    std::vector<float> rates;
    f.StartTitle();
    auto* title = f.t->engine().FindObjectOfType<TitleManager>();
    ASSERT_TRUE(title);
    f.t->Step();  // first frame: the loading steps exist
    ASSERT_TRUE(title->m_TitleLoading);
    auto sink = title->m_TitleLoading->EventProgress;
    title->m_TitleLoading->SetEvent([&, sink](float rate, const std::string& state) {
        rates.push_back(rate);
        sink(rate, state);
    });

    Trace trace = RunToScene(f, "Loading");
    ASSERT_EQ(f.t->engine().ActiveSceneName(), "Loading") << f.boxes->events.size();
    std::vector<float> expected;
    for (int step : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) expected.push_back(static_cast<float>(step) / 14.0f);
    EXPECT_EQ(rates, expected);
    EXPECT_TRUE(trace.logoSeen);
    EXPECT_TRUE(trace.barSeen);
    EXPECT_EQ(f.GamePaths(), (std::vector<std::string>{"auth/user_check", "app/time", "auth/login", "info/gameInfo",
                                                       "shop/getInfo", "rank/champion_league_hof/get",
                                                       "mission/get_info", "game/trials_main_stage/getInfo",
                                                       "bm/membership/get", "growthFund/get_info", "notice/list"}));
    EXPECT_EQ(f.identity->guestSignIns, 1);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetSceneFromScene(), SceneFromSceneType::SFST_TitleToLobby);
    EXPECT_TRUE(PlayerGameInfo::Instance()->IsLoginComplete());

    // The login step lasts at least 0.3 s; "Loading" comes 2 s after the last step.
    double login = -1, gameInfo = -1, done = -1;
    for (auto& [state, time] : trace.states) {
        if (state == State::TLPS_Login) login = time;
        if (state == State::TLPS_GameInfo) gameInfo = time;
        if (state == State::TLPS_Done) done = time;
    }
    ASSERT_GE(login, 0);
    EXPECT_GE(gameInfo - login, 0.3 - 1e-6);
    double end = f.t->engine().time().unscaledTime;
    EXPECT_GE(end - done, 0.3 + 2.0 - 1e-6);
    EXPECT_LE(end - done, 0.3 + 2.0 + 0.1);
    EXPECT_EQ(f.t->engine().application().designEvents.size(), 1u);

    // A second start-up restores the session: no new guest sign-in, and the design event again.
    f.StartTitle();
    RunToScene(f, "Loading");
    EXPECT_EQ(f.t->engine().ActiveSceneName(), "Loading");
    EXPECT_EQ(f.identity->guestSignIns, 1);
    EXPECT_EQ(f.t->engine().application().designEvents.size(), 2u);
}

TEST(TitleFlow, ANewDeviceGoesThroughTheGateToIntroWithoutTheLogo) {
    TitleFixture f;
    f.StartTitle();
    Trace trace = RunToScene(f, "Intro");
    ASSERT_EQ(f.t->engine().ActiveSceneName(), "Intro");
    EXPECT_FALSE(trace.logoSeen);
    EXPECT_FALSE(trace.barSeen);
    EXPECT_EQ(f.GamePaths(), std::vector<std::string>{"auth/user_check"});
    EXPECT_EQ(f.Count("maintenance.json"), 1);
}

// A server that is down at start: the box names the address it tried, one
// log line holds the address and the error, nothing is sent again until
// Retry is tapped, and a new device whose server comes up late still takes
// the first-run road.
TEST(TitleFlow, AServerDownAtStartIsNamedAndAskedAgainOnlyOnRetry) {
    TitleFixture f;
    const std::string address = "http://127.0.0.1:" + std::to_string(f.server->port()) + "/";
    f.server->Stop();
    f.boxes->pressOk = false;
    f.StartTitle();
    ASSERT_TRUE(f.RunUntil([&] { return f.boxes->Has("unreachable: "); }));
    EXPECT_EQ(f.boxes->events, std::vector<std::string>{"unreachable: " + address});
    const std::string head = "[StartupRetry] the server at " + address + " cannot be reached: ";
    int lines = 0;
    for (const std::string& line : f.t->log().Texts(eng::LogLevel::Error)) lines += line.rfind(head, 0) == 0;
    EXPECT_EQ(lines, 1);
    for (const std::string& line : f.t->log().Texts(eng::LogLevel::Info))
        EXPECT_EQ(line.find("oken"), std::string::npos) << line;

    // No request loop: a minute behind the box sends nothing more.
    const int tries = f.Count("auth/user_check");
    const double boxAt = f.t->engine().time().unscaledTime;
    ASSERT_TRUE(f.RunUntil([&] { return f.t->engine().time().unscaledTime >= boxAt + 60.0; }, 5000));
    EXPECT_EQ(f.Count("auth/user_check"), tries);
    EXPECT_EQ(f.t->engine().ActiveSceneName(), "Title");

    f.server->Start(true);
    ASSERT_TRUE(f.boxes->retry);
    std::exchange(f.boxes->retry, nullptr)();
    Trace trace = RunToScene(f, "Intro");
    ASSERT_EQ(f.t->engine().ActiveSceneName(), "Intro");
    EXPECT_FALSE(trace.logoSeen);
    EXPECT_EQ(f.Count("auth/user_check"), tries + 1);
}

// The server goes away during a start-up step: that step's box names the
// address, and Retry sends that step again (not the title from the top).
TEST(TitleFlow, AStepWhoseServerWentAwayIsSentAgainOnRetry) {
    for (const char* path : {"maintenance.json", "auth/login", "shop/getInfo", "notice/list"}) {
        SCOPED_TRACE(path);
        TitleFixture f;
        f.server->SignInAndLogin("title-device-1");
        f.boxes->pressOk = false;
        bool stopped = false;  // once: the step's first send
        f.web->beforeStart = [&f, &stopped, path](const std::string& sent) {
            if (sent != path || stopped) return;
            stopped = true;
            f.server->Stop();
        };
        f.StartTitle();
        ASSERT_TRUE(f.RunUntil([&] { return static_cast<bool>(f.boxes->retry); }));
        EXPECT_TRUE(f.boxes->Has("unreachable: http")) << path;
        f.server->Start(true);
        const int checks = f.Count("auth/user_check"), sent = f.Count(path);
        std::exchange(f.boxes->retry, nullptr)();
        RunToScene(f, "Loading");
        EXPECT_EQ(f.t->engine().ActiveSceneName(), "Loading");
        EXPECT_EQ(f.Count("auth/user_check"), checks);
        EXPECT_EQ(f.Count(path), sent + 1);
        EXPECT_FALSE(f.t->log().Contains("[TitleManager] starting the title again"));
    }
}

TEST(TitleFlow, AMaintenanceHostWhoseCertificateIsNotTrustedFailsTheFetch) {
    TitleFixture f;
    TestServer other({}, true, TestClockStart::RealTime);  // its own self-signed certificate
    f.t->engine().settings().Set("/network/caBundle", (other.dataFolder() / "cert.pem").string());
    f.boxes->pressOk = false;
    f.StartTitle();
    ASSERT_TRUE(f.RunUntil([&] { return f.boxes->Has("unreachable: https://127.0.0.1:"); }));
    f.RunUntil([] { return false; }, 60);
    EXPECT_EQ(f.t->engine().ActiveSceneName(), "Title");
    EXPECT_EQ(f.GamePaths(), std::vector<std::string>{"auth/user_check"});
}

// Each failure that would have left the start-up waiting shows its box, whose
// OK starts the title again; the next try goes through.
TEST(TitleFlow, FailedStepsStartTheTitleAgainAndTheNextTrySucceeds) {
    struct Case {
        const char* name;
        std::function<void(TitleFixture&)> breakIt, mendIt;
        const char* box;
    };
    const Case cases[] = {
        {"guest sign-in fails", [](TitleFixture& f) { f.identity->failGuest = true; }, [](TitleFixture&) {}, "box: "},
        {"maintenance document is not an object",
         [](TitleFixture& f) {
             f.WriteMaintenance(Json::array({1, 2}));
         },
         [](TitleFixture& f) {
             f.WriteMaintenance({{"target_version", {{"min_target", "1.0.0"}, {"patch_target", "1.99.0"}}}});
         },
         "error -2"},
        {"a server error code (the login's identity token is refused)",
         [](TitleFixture& f) { f.identity->badTokenOnce = true; }, [](TitleFixture&) {}, "error "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleFixture f;
        f.server->SignInAndLogin("title-device-1");
        c.breakIt(f);
        f.StartTitle();
        ASSERT_TRUE(f.RunUntil([&] { return f.boxes->Has(c.box); }));
        c.mendIt(f);
        // The OK was pressed: the title runs again and now reaches "Loading".
        RunToScene(f, "Loading");
        EXPECT_EQ(f.t->engine().ActiveSceneName(), "Loading");
        EXPECT_TRUE(f.t->log().Contains("[TitleManager] starting the title again"));
    }
}

}  // namespace
}  // namespace server_test
