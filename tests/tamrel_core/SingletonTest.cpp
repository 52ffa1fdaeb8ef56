/*
 * Checks how ComponentSingleton finds, creates and gives up its instance, and how a
 * TamrelGameSystem, reached through the same Instance() call, reacts to pausing and resuming. Each
 * test builds its own TestEngine, raises an event through it, such as a scene load, a quit notice
 * or a pause, and then looks at pointers, flags and log lines. Each singleton test uses a type of
 * its own, so static state left on one type, such as the quit mark, cannot affect another test.
 */
#include <gtest/gtest.h>

#include "framework/core/ComponentSingleton.h"
#include "framework/core/TamrelGameSystem.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace demo {
struct Created : ComponentSingleton<Created> {};
struct Placed : ComponentSingleton<Placed> {};
struct Twice : ComponentSingleton<Twice> {};
struct Quitter : ComponentSingleton<Quitter> {};
struct Destroyed : ComponentSingleton<Destroyed> {
    // Static, so the count can still be read after the component is gone.
    static inline int destroyedCalls = 0;
    void OnDestroyed() override { ++destroyedCalls; }
};
}  // namespace demo

TEST(ComponentSingletonTest, FirstInstanceIsCreatedNamedAndSurvivesSceneLoads) {
    TestEngine t;
    t->RegisterScene("Next", [](Engine&) {});
    demo::Created* c = demo::Created::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "(singleton) demo::Created");
    t.log().Clear();
    EXPECT_EQ(demo::Created::Instance(), c);
    // The log was cleared after the first call, so an empty log shows that a repeated lookup is
    // silent.
    EXPECT_TRUE(t.log().Lines().empty());
    t->LoadSceneNow("Next");
    t.Step();
    EXPECT_EQ(demo::Created::Instance(), c);
    EXPECT_TRUE(demo::Created::IsInited());
}

TEST(ComponentSingletonTest, PlacedComponentIsFoundAndLogged) {
    TestEngine t;
    SceneObject* o = t->CreateObject("AudioRoot");
    auto* placed = o->AddComponent<demo::Placed>();
    EXPECT_EQ(demo::Placed::Instance(), placed);
    EXPECT_TRUE(t.log().Contains(LogLevel::Info, "[Singleton] Using instance already created: AudioRoot"));
    // Nothing in this test asks for the object to be kept; becoming the singleton is enough.
    EXPECT_TRUE(o->SurvivesSceneLoad());
}

TEST(ComponentSingletonTest, TwoPlacedComponentsLogAnErrorAndKeepTheFirst) {
    TestEngine t;
    auto* first = t->CreateObject("one")->AddComponent<demo::Twice>();
    t->CreateObject("two")->AddComponent<demo::Twice>();
    // A duplicate is reported but does not make the lookup fail: the component added first is
    // returned.
    EXPECT_EQ(demo::Twice::Instance(), first);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "there should never be more than 1 singleton!"));
}

TEST(ComponentSingletonTest, AfterTheQuitNoticeEveryInstanceIsNone) {
    TestEngine t;
    ASSERT_NE(demo::Quitter::Instance(), nullptr);
    t->NotifyApplicationQuit();
    EXPECT_EQ(demo::Quitter::Instance(), nullptr);
    EXPECT_EQ(demo::Quitter::Instance(), nullptr);
    // Each refused call logs its own warning, so two calls give two.
    EXPECT_EQ(t.log().Count(LogLevel::Warning,
                            "[Singleton] Instance 'demo::Quitter' already destroyed on "
                            "application quit. Won't create again - returning null."),
              2);
    EXPECT_TRUE(demo::Quitter::IsApplicationIsQuitting());
}

TEST(ComponentSingletonTest, DestroyClearsTheRegistrationAndALaterCallCreatesAgain) {
    TestEngine t;
    auto* first = demo::Destroyed::Instance();
    t->Destroy(first->sceneObject());
    t.Step();
    EXPECT_EQ(demo::Destroyed::destroyedCalls, 1);
    // Must come before the next Instance() call, which registers a new object. Unlike the quit
    // notice, destroying the instance does not block creating another.
    EXPECT_FALSE(demo::Destroyed::IsInited());
    EXPECT_NE(demo::Destroyed::Instance(), nullptr);
}

namespace {
struct System : TamrelGameSystem<System> {
    int timeOvers = 0;
    void OnTimeOverGotoTitle() override { ++timeOvers; }
    void OnGotoTitle(UIMessageBox*) override {}
};

// The parameters are the absence in seconds and the expected number of calls to
// OnTimeOverGotoTitle.
struct GameSystemTest : ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(GameSystemTest, ComeBackAfterThirtyMinutesGoesToTheTitle) {
    auto [absenceSeconds, expectedTimeOvers] = GetParam();
    TestEngine t;
    // This value must be put back on resume: the display is changed to -2 during the pause and has
    // to read -1 at the end.
    Tamrel::SetSleepTimeOut(-1);
    System* s = System::Instance();
    s->Init();
    t->SetApplicationPaused(true);
    EXPECT_TRUE(s->m_bSystemPause);
    t->display().sleepTimeout = -2;  // the platform reset it in the background
    // Only the wall clock moves and no frame is stepped, so the absence has to be measured by wall
    // time. TimeSpan counts ticks, hence the multiplication; 29 * 60 + 59 is 1799 seconds, one
    // short of the limit.
    t.AdvanceWallClock(TimeSpan(absenceSeconds * TimeSpan::kTicksPerSecond));
    t->SetApplicationPaused(false);
    EXPECT_EQ(s->timeOvers, expectedTimeOvers);
    EXPECT_FALSE(s->m_bSystemPause);
    // Set after each resume, whether or not the absence was long enough for the title.
    EXPECT_TRUE(s->m_bSystemPauseDone);
    EXPECT_EQ(t->display().sleepTimeout, -1);
}

// 29:59 stays, exactly 30:00 goes, a clock set back an hour gives a negative absence.
INSTANTIATE_TEST_SUITE_P(Absences, GameSystemTest,
                         ::testing::Values(std::make_tuple(29 * 60 + 59, 0), std::make_tuple(30 * 60, 1),
                                           std::make_tuple(5, 0), std::make_tuple(-3600, 0)));
}  // namespace
