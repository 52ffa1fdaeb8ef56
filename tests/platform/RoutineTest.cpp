/*
 * Checks how coroutines started on a component run, wait, nest, stop and fail as TestEngine steps
 * frames. The routines of one component append to a shared list of events, some with the frame
 * number, and the tests compare that list with what should have happened by then. StartRoutine
 * runs the body up to its first wait, so some events are there before any Step. Later ones need
 * frames to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

struct Recorder : Component {
    std::vector<std::string> events;

    Routine coWaitFrames(int frames) {
        events.push_back("begin");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        events.push_back("end");
    }
    Routine coScaledSecond() {
        co_await WaitSeconds(1.0f);
        events.push_back("scaled");
    }
    Routine coChild() {
        co_await NextFrame{};
        co_await NextFrame{};
        events.push_back("child@" + std::to_string(Time().frameCount));
    }
    Routine coParent() {
        events.push_back("parent begin");
        co_await coChild();
        events.push_back("parent@" + std::to_string(Time().frameCount));
    }
    Routine coImmediateChild() { co_return; }
    Routine coParentOfImmediate() {
        co_await coImmediateChild();
        events.push_back("after immediate child");
    }
    Routine coForever() {
        // Never ends by itself, so only a stop can finish it. It adds one event per resume, which
        // makes the size of the list a count of the frames it ran.
        for (;;) {
            co_await NextFrame{};
            events.push_back("tick");
        }
    }
    Routine coThrows() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    // Temporaries in the awaited expression own a shared value; each must be destroyed exactly once.
    Routine coTemporaries(std::shared_ptr<int> value, long* countAfter) {
        // The lambda holds its own copy of value for as long as the awaited object lives, so a
        // copy never destroyed, or destroyed twice, shows in the use count.
        co_await WaitUntil([value] { return *value == 1; });
        co_await WaitUntil([value] { return Time().frameCount >= 2; });
        co_await coHolding(value);
        *countAfter = value.use_count();
    }
    Routine coHolding(std::shared_ptr<int> value) {
        co_await NextFrame{};
        events.push_back("held " + std::to_string(*value));
    }
    Routine coUntil(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        events.push_back("until@" + std::to_string(Time().frameCount));
    }
};

struct RoutineFixture : ::testing::Test {
    // Order matters: members are initialised as declared, and obj needs the engine while rec needs
    // obj.
    TestEngine t;
    SceneObject* obj = t->CreateObject("obj");
    Recorder* rec = obj->AddComponent<Recorder>();
};

TEST_F(RoutineFixture, RunsSynchronouslyToItsFirstWait) {
    auto h = rec->StartRoutine(rec->coWaitFrames(2));
    EXPECT_EQ(rec->events, std::vector<std::string>{"begin"});
    EXPECT_TRUE(h.IsRunning());
    t.Step(2);
    EXPECT_EQ(rec->events.back(), "end");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineFixture, ScaledWaitDoesNotElapseAtTimeScaleZero) {
    t->SetTimeScale(0);
    rec->StartRoutine(rec->coScaledSecond());
    t.StepSeconds(3.0f);
    EXPECT_TRUE(rec->events.empty());
    t->SetTimeScale(1);
    // The 3 s at scale zero must count for nothing. If so, 0.9 s is still short of the one second
    // and the next 0.2 s passes it.
    t.StepSeconds(0.9f);
    EXPECT_TRUE(rec->events.empty());
    t.StepSeconds(0.2f);
    EXPECT_EQ(rec->events, std::vector<std::string>{"scaled"});
}

TEST_F(RoutineFixture, ParentResumesInTheFrameItsChildEnds) {
    rec->StartRoutine(rec->coParent());
    // Two frames are enough for the child. The third would let a parent that resumes late show up
    // as "parent@3".
    t.Step(3);
    ASSERT_EQ(rec->events.size(), 3u);
    EXPECT_EQ(rec->events[1], "child@2");
    EXPECT_EQ(rec->events[2], "parent@2");
}

TEST_F(RoutineFixture, ChildThatEndsAtOnceLetsTheParentGoOnSynchronously) {
    rec->StartRoutine(rec->coParentOfImmediate());
    // No Step has run, so the child's end didn't cost the parent a frame.
    EXPECT_EQ(rec->events, std::vector<std::string>{"after immediate child"});
}

TEST_F(RoutineFixture, AwaitedTemporariesAreDestroyedOnce) {
    auto value = std::make_shared<int>(1);
    long countAfter = 0;
    rec->StartRoutine(rec->coTemporaries(value, &countAfter));
    // The second predicate holds until frame 2 and coHolding waits one frame more, so four steps
    // reach the end.
    t.Step(4);
    EXPECT_EQ(rec->events, std::vector<std::string>{"held 1"});
    EXPECT_EQ(countAfter, 2);  // ours and the routine's parameter
    // A finished routine gives up its parameters too, leaving only the test's own pointer.
    EXPECT_EQ(value.use_count(), 1);
}

TEST_F(RoutineFixture, PredicateWaitIsCheckedEachFrame) {
    // The routine keeps a pointer to this local, so it has to finish before the test returns, as
    // it does at frame 4.
    bool flag = false;
    rec->StartRoutine(rec->coUntil(&flag));
    t.Step(3);
    EXPECT_TRUE(rec->events.empty());
    flag = true;
    t.Step();
    EXPECT_EQ(rec->events, std::vector<std::string>{"until@4"});
}

TEST_F(RoutineFixture, StopsWhenItsObjectIsDisabledOrDestroyed) {
    auto h = rec->StartRoutine(rec->coForever());
    t.Step(2);
    EXPECT_EQ(rec->events.size(), 2u);
    obj->SetActive(false);
    // Stopped by SetActive itself, without waiting for a step. Activating the object again doesn't
    // revive the routine, so the count stays at 2.
    EXPECT_FALSE(h.IsRunning());
    obj->SetActive(true);
    t.Step(2);
    EXPECT_EQ(rec->events.size(), 2u);

    h = rec->StartRoutine(rec->coForever());
    t->Destroy(obj);
    t.Step(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(t->routines().ActiveCount(), 0u);
}

TEST_F(RoutineFixture, StopSingleAndAll) {
    auto a = rec->StartRoutine(rec->coForever());
    auto b = rec->StartRoutine(rec->coForever());
    // Both run the same coroutine, so the handle, not the function, decides which one stops.
    rec->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    rec->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(RoutineFixture, RefusedOnAnInactiveObjectAndExceptionsAreLogged) {
    obj->SetActive(false);
    auto h = rec->StartRoutine(rec->coForever());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "inactive"));
    obj->SetActive(true);
    rec->StartRoutine(rec->coThrows());
    // The exception is thrown on the first resume. It must end in the log and not escape from
    // Step, and the failed routine must leave the active list.
    t.Step(2);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(t->routines().ActiveCount(), 0u);
}

}  // namespace
