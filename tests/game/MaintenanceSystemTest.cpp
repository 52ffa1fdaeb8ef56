// The maintenance and version gate on a fake UTC clock (the test engine's
// device clock, 9 hours ahead locally) with the document served by a fake
// backend: the window boundaries, the service states, the tester pass, the
// version range, and the fetch's refusals.

#include <gtest/gtest.h>

#include "Script/Common/GameBoxes.h"
#include "Script/Title/MaintenanceSystem.h"
#include "WebNetworkTestSupport.h"

namespace {

// Records the text of a message box and presses OK before OpenMessageBox returns, so a gate
// waiting for the player goes on without further input. The callback may be empty and is checked
// first.
struct Boxes : IGameBoxes {
    std::vector<std::string> texts;
    void OpenMessageBox(const std::string&, const std::string& text, std::function<void()> ok) override {
        texts.push_back(text);
        if (ok) ok();
    }
    void AllClosePopup() override {}
    UIPopup* OpenPopup(int) override { return nullptr; }
};

// The gate over a document, with the tester check answered as given.
struct Gate {
    // Members with initialisers are set up before this body runs, so the fixture f is ready for
    // use. Defaults describe an ordinary player: not a tester, with version 1.2.0.
    explicit Gate(JsonValue document, bool tester = false, std::string appVersion = "1.2.0") {
        f.t->device().appVersion = appVersion;
        // The tester reply is sealed with the test request key, while the maintenance document is
        // served as plain JSON.
        std::string testerReply = tamrel_test::ProtocolTestServer::Seal(
            std::string(R"({"code":0,"data":{"admin":)") + (tester ? "true" : "false") + "}}",
            tamrel_test::kTestRequestKey);
        // The document and the tester reply are copied into the handler, but status and body are
        // read through this at request time, so a test can still set them after construction. For
        // the same reason a Gate must stay where it was built. An empty body means that the
        // document is served.
        auto fake = std::make_unique<eng::test::FakeWebBackend>([=, this](const eng::WebRequest& r) {
            urls.push_back(r.url());
            // The URL decides the answer: the maintenance document for its own file name, the
            // tester reply for any other request.
            if (r.url().find("maintenance.json") != std::string::npos)
                return eng::test::FakeWebReply{eng::WebResult::Success, status, body.empty() ? document.dump() : body,
                                               "", 1};
            return eng::test::FakeWebReply{eng::WebResult::Success, 200, testerReply, "", 1};
        });
        f.t->SetWebBackend(std::move(fake));
        f.t->settings().Set("/maintenance/url", "https://files.test/maintenance.json");
        GameBoxes::Set(boxes);
        host = f.t->CreateObject("host")->AddComponent<eng::Component>();
    }
    // The boxes are installed globally, so they are taken out again before the next Gate or test
    // puts in its own.
    ~Gate() { GameBoxes::Set(nullptr); }

    // Fetches and checks; true when the check ended (the game may go on).
    bool Run(int frames = 200) {
        // The system is a singleton, so its URL is set anew on each run from this engine's
        // settings.
        MaintenanceSystem* m = MaintenanceSystem::Instance();
        m->m_strMaintenanceUrl = f.t->settings().GetString("/maintenance/url");
        // Shared between this function and the routine. A gate that quits or a fetch that fails
        // leaves the routine unfinished when Run returns, and a flag on the stack would then be
        // gone.
        auto ended = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its data as parameters. Parameters are copied into
        // the coroutine's frame, whereas captures would live in the temporary lambda and die at
        // the end of this statement, before the routine resumes.
        host->StartRoutine([](MaintenanceSystem* m, std::shared_ptr<bool> ended) -> eng::Routine {
            co_await m->coLoadMaintenanceInfo();
            co_await m->coCheckMaintenance(false);
            *ended = true;
        }(m, ended));
        // The frame limit turns a check that stays suspended into a false result instead of an
        // endless test.
        f.t.RunUntil([&] { return *ended; }, frames);
        return *ended;
    }

    nettest::ClientFixture f{""};
    std::shared_ptr<Boxes> boxes = std::make_shared<Boxes>();
    eng::Component* host = nullptr;
    std::vector<std::string> urls;
    long status = 200;
    std::string body;
};

const eng::DateTime kNow(2026, 1, 1, 0, 0, 0, 0, eng::DateTimeKind::Utc);  // the test engine's start

// Builds a document from offsets to kNow. Without an end, end_at is left out altogether. The
// version range 1.0.0 to 1.5.0 includes the default 1.2.0, so with these documents the result
// depends on the window and the service state.
JsonValue Window(eng::TimeSpan startFromNow, std::optional<eng::TimeSpan> endFromNow, int state = 0) {
    JsonValue m = {{"service_state", state}, {"message", {{"en", "Back soon"}, {"ko", "ko text"}}}};
    m["start_at"] = eng::ToIsoString(kNow + startFromNow);
    if (endFromNow) m["end_at"] = eng::ToIsoString(kNow + *endFromNow);
    return {{"maintenance", m}, {"target_version", {{"min_target", "1.0.0"}, {"patch_target", "1.5.0"}}}};
}

TEST(MaintenanceSystem, VersionTextsBecomeNumbers) {
    // The number is major x 1,000,000 + minor x 1,000 + patch, so 1.2.3 gives 1002003, and a
    // fourth part is ignored. A part that is missing, not a number, negative or too large for 32
    // bits counts as 0: 99999999999.1 leaves 1 x 1,000. The part 999999999 does fit, but its
    // product does not, so the result is held at the largest int32_t.
    const std::pair<const char*, int32_t> cases[] = {
        {"1.2.3", 1002003},
        {"1.2", 1002000},
        {"1.x.3", 1000003},
        {"", 0},
        {"1.2.3.9", 1002003},
        {"10.0.1", 10000001},
        {"-1.2.3", 2003},
        {"99999999999.1", 1000},
        {"999999999.0.0", 2147483647},
    };
    for (auto& [text, number] : cases) EXPECT_EQ(MaintenanceSystem::ParsingVersion(text), number) << text;
}

TEST(MaintenanceSystem, WindowBoundaries) {
    using eng::TimeSpan;
    struct Case {
        const char* name;
        TimeSpan nowFromStart;
        bool notice, exit, doing;
    };
    // The three states follow one another without a gap or overlap. Notice covers start - 2h up to
    // but not including start - 30m, exit runs from there up to the start, and maintenance from
    // the start up to the end. Each lower bound belongs to its state and each upper bound to the
    // next.
    const Case cases[] = {
        {"start - 2h - 1s", -TimeSpan(2, 0, 1), false, false, false},
        {"start - 2h", -TimeSpan(2, 0, 0), true, false, false},
        {"start - 30m - 1s", -TimeSpan(0, 30, 1), true, false, false},
        {"start - 30m", -TimeSpan(0, 30, 0), false, true, false},
        {"start", TimeSpan(0, 0, 0), false, false, true},
        {"end - 1s", TimeSpan(1, 59, 59), false, false, true},
        {"end", TimeSpan(2, 0, 0), false, false, false},
    };
    const eng::DateTime start(2026, 3, 7, 9, 5, 0, 0, eng::DateTimeKind::Utc);
    Maintenance m;
    m.m_dateStart = start;
    m.m_dateEnd = start + TimeSpan(2, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DateTime now = start + c.nowFromStart;
        EXPECT_EQ(m.IsMaintenanceNotice(now), c.notice);
        EXPECT_EQ(m.IsMaintenanceNoticeExit(now), c.exit);
        EXPECT_EQ(m.IsMaintenanceDoing(now), c.doing);
    }
    // No start: running until a future end, nothing without an end.
    m.m_dateStart.reset();
    EXPECT_TRUE(m.IsMaintenanceDoing(start));
    EXPECT_FALSE(m.IsMaintenanceNotice(start - TimeSpan(1, 0, 0)));
    m.m_dateEnd.reset();
    EXPECT_FALSE(m.IsMaintenanceDoing(start));
    // The time is printed as given, without seconds. The shift to local time in the running box
    // further down is therefore not made by this call.
    EXPECT_EQ(MaintenanceSystem::GetMaintenanceTimeString(start), "2026-03-07 09:05");
}

TEST(MaintenanceSystem, TheGateByWindowAndServiceState) {
    using eng::TimeSpan;
    struct Case {
        const char* name;
        JsonValue document;
        bool tester;
        bool goesOn;
        const char* box;  // the start of the one box shown, "" for none
    };
    // Offsets count from midnight UTC on 1 January 2026. The running window began ten minutes
    // earlier, at 23:50 UTC, and ends at 02:00 UTC. With the device 9 hours ahead, the box shows
    // 08:50 and 11:00 on 1 January. States 1 and 2 stop the game although their window is still
    // five hours away.
    const Case cases[] = {
        {"no maintenance", Window(TimeSpan(5, 0, 0), TimeSpan(6, 0, 0)), false, true, ""},
        {"notice: OK goes on", Window(TimeSpan(1, 0, 0), TimeSpan(2, 0, 0)), false, true, "$strKey_Maintenance_Notice"},
        {"exit window quits", Window(TimeSpan(0, 10, 0), TimeSpan(2, 0, 0)), false, false, "$strKey_Maintenance_Exit"},
        {"running, not a tester, quits", Window(-TimeSpan(0, 10, 0), TimeSpan(2, 0, 0)), false, false,
         "Back soon\n\n2026-01-01 08:50 ~ 2026-01-01 11:00"},
        {"running, a tester passes", Window(-TimeSpan(0, 10, 0), TimeSpan(2, 0, 0)), true, true, ""},
        {"shut down wins over the window", Window(TimeSpan(5, 0, 0), TimeSpan(6, 0, 0), 2), false, false,
         "$strKey_Message_Shut_Down_Message"},
        {"not yet open", Window(TimeSpan(5, 0, 0), TimeSpan(6, 0, 0), 1), false, false,
         "$strKey_Message_Grand_Open_Message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate g(c.document, c.tester);
        EXPECT_EQ(g.Run(), c.goesOn);
        if (std::string(c.box).empty()) {
            EXPECT_TRUE(g.boxes->texts.empty());
        } else {
            ASSERT_EQ(g.boxes->texts.size(), 1u);
            // rfind with position 0 finds a match at the very start or none, so this compares a
            // prefix. Text after it, such as a time, is not checked.
            EXPECT_EQ(g.boxes->texts[0].rfind(c.box, 0), 0u) << g.boxes->texts[0];
        }
        // A check that does not end must come with a quit request, and one that ends must come
        // without it. Otherwise a hanging gate would pass for a closed one.
        EXPECT_EQ(g.f.t->QuitRequested(), !c.goesOn);
    }
}

TEST(MaintenanceSystem, TheVersionGateSendsVersionsOutsideTheRangeToTheStore) {
    struct Case {
        const char* version;
        JsonValue document;
        bool goesOn;
    };
    // Both ends of the range are allowed: 1.2 reads as 1002000, equal to the minimum, and 1.2.5 is
    // the maximum itself. One patch above or below the range is turned away.
    JsonValue range = {{"target_version", {{"min_target", "1.2.0"}, {"patch_target", "1.2.5"}}}};
    const Case cases[] = {
        {"1.2", range, true},
        {"1.2.5", range, true},
        {"1.2.6", range, false},
        {"1.1.9", range, false},
        {"1.2.0", JsonValue::object(), false},  // no range: [0, 0]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Gate g(c.document, false, c.version);
        EXPECT_EQ(g.Run(), c.goesOn);
        auto& urls = g.f.t->application().openedUrls;
        if (c.goesOn) {
            EXPECT_TRUE(urls.empty());
        } else {
            EXPECT_EQ(urls, std::vector<std::string>{"market://search?q=pname:com.example.game"});
            EXPECT_TRUE(g.f.t->QuitRequested());
        }
    }
}

TEST(MaintenanceSystem, AFetchThatFailsNeverEnds) {
    struct Case {
        const char* name;
        long status;
        std::string body;
        const char* shown;
    };
    // 70,000 letters exceed 64 KiB, which is 65,536 bytes, although the text is valid JSON. The
    // last body is valid JSON as well, but an array, and is reported as an error and not as a
    // network failure.
    const Case cases[] = {
        {"redirect", 302, "{}", "network:HTTP/1.1 302"},
        {"server error", 500, "{}", "network:"},
        {"over 64 KiB", 200, "{\"x\":\"" + std::string(70000, 'a') + "\"}", "network:maintenance document larger"},
        {"not an object", 200, "[1,2]", "error:-2 with callbacks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty document is not what gets served: each case sets a body that is not empty, and
        // that takes its place.
        Gate g(JsonValue::object());
        g.status = c.status;
        g.body = c.body;
        EXPECT_FALSE(g.Run(100));
        // Fatal on purpose, since the next line calls back(), which is undefined on an empty list.
        ASSERT_FALSE(g.f.popup->events.empty());
        EXPECT_EQ(g.f.popup->events.back().rfind(c.shown, 0), 0u) << g.f.popup->events.back();
    }
}

}  // namespace
