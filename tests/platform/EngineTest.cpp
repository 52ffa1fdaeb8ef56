#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

struct Hooked : Component {
    std::string tag;
    explicit Hooked(std::string t) : tag(std::move(t)) {}
    void Awake() override { Trace(tag + ".Awake"); }
    void OnEnable() override { Trace(tag + ".OnEnable"); }
    void Start() override {
        Trace(tag + ".Start");
        StartRoutine(coFrames());
        StartRoutine(coEnd());
    }
    void Update() override { Trace(tag + ".Update"); }
    void LateUpdate() override { Trace(tag + ".LateUpdate"); }
    void OnDisable() override { Trace(tag + ".OnDisable"); }
    void OnDestroy() override { Trace(tag + ".OnDestroy"); }
    Routine coFrames() {
        Trace(tag + ".routine");
        co_await NextFrame{};
        Trace(tag + ".routine next");
    }
    Routine coEnd() {
        co_await EndOfFrame{};
        Trace(tag + ".endOfFrame");
    }
};

TEST(EngineTest, FrameOrderOverTwoFrames) {
    TestEngine t;
    std::vector<std::string> trace;
    g_trace = &trace;
    SceneObject* o = t->CreateObject("a");
    o->AddComponent<Hooked>("A");
    o->AddComponent<Hooked>("B");
    t->AddFrameHook(FramePhase::Input, [] { Trace("input"); });
    t->AddFrameHook(FramePhase::Animation, [] { Trace("animation"); });
    t.Step();
    t->Destroy(o);
    t.Step();
    g_trace = nullptr;
    std::vector<std::string> expected = {
        "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
        // frame 1
        "input", "A.Start", "A.routine", "B.Start", "B.routine", "A.Update", "B.Update", "animation", "A.LateUpdate",
        "B.LateUpdate", "A.endOfFrame", "B.endOfFrame",
        // frame 2: the object is destroyed at its end
        "input", "A.Update", "B.Update", "A.routine next", "B.routine next", "animation", "A.LateUpdate",
        "B.LateUpdate", "A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"};
    EXPECT_EQ(trace, expected);
}

struct Target : Component {
    int hits = 0;
};

TEST(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNull) {
    TestEngine t;
    SceneObject* parent = t->CreateObject("parent");
    SceneObject* child = t->CreateObject("child", parent->transform());
    Ref<Target> target = child->AddComponent<Target>();
    Ref<SceneObject> parentRef = parent;

    std::function<void()> callback = [target] {
        if (Target* tg = target.Get()) tg->hits++;
    };
    t->Destroy(parent);
    EXPECT_TRUE(target);  // still there for the rest of the frame
    callback();
    EXPECT_EQ(target->hits, 1);
    t.Step();
    EXPECT_FALSE(target);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(t->ObjectCount(), 0u);
    callback();  // does nothing, touches nothing
}

TEST(EngineTest, DestroyingAComponentLeavesItsObject) {
    TestEngine t;
    SceneObject* o = t->CreateObject("o");
    Ref<Target> c = o->AddComponent<Target>();
    t->Destroy(c.Get());
    t.Step();
    EXPECT_FALSE(c);
    EXPECT_EQ(o->GetComponent<Target>(), nullptr);
    EXPECT_EQ(t->Find("o"), o);
}

TEST(EngineTest, ExceptionInAHookIsLoggedAndTheLoopGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("update failed"); }
    };
    TestEngine t;
    SceneObject* o = t->CreateObject("o");
    o->AddComponent<Thrower>();
    Target* after = o->AddComponent<Target>();
    struct Counter : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    Counter* c = o->AddComponent<Counter>();
    t.Step(2);
    EXPECT_EQ(t.log().Count(LogLevel::Error, "update failed"), 2);
    EXPECT_EQ(c->n, 2);
    (void)after;
}

TEST(EngineTest, ActivationRunsHooksThroughTheHierarchy) {
    TestEngine t;
    std::vector<std::string> trace;
    g_trace = &trace;
    SceneObject* root = t->CreateObject("root");
    root->SetActive(false);
    SceneObject* child = t->CreateObject("child", root->transform());
    child->AddComponent<Hooked>("C");
    EXPECT_TRUE(trace.empty());  // inactive: no Awake yet
    root->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
    root->SetActive(false);
    EXPECT_EQ(trace.back(), "C.OnDisable");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    g_trace = nullptr;
}

TEST(EngineTest, SceneLoadKeepsOnlySurvivingObjects) {
    TestEngine t;
    int builds = 0;
    t->RegisterScene("A", [&](Engine& e) {
        e.CreateObject("fromA");
        ++builds;
    });
    t->RegisterScene("B", [&](Engine& e) { e.CreateObject("fromB"); });
    t->LoadSceneNow("A");
    SceneObject* keeper = t->CreateObject("keeper");
    t->MarkSurviveSceneLoad(keeper);
    t->LoadScene("B");
    EXPECT_EQ(t->ActiveSceneName(), "A");  // loads at the end of the frame
    t.Step();
    EXPECT_EQ(t->ActiveSceneName(), "B");
    EXPECT_EQ(t->Find("fromA"), nullptr);
    EXPECT_NE(t->Find("fromB"), nullptr);
    EXPECT_EQ(t->Find("keeper"), keeper);

    auto load = t->LoadSceneAsync("A");
    load->allowSceneActivation = false;
    t.Step(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    load->allowSceneActivation = true;
    EXPECT_TRUE(t.RunUntil([&] { return load->isDone; }, 5));
    EXPECT_EQ(t->ActiveSceneName(), "A");
    EXPECT_EQ(builds, 2);

    t->LoadScene("Missing");
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "'Missing' is not registered"));
}

TEST(EngineTest, ClocksAdvanceAsTold) {
    TestEngine t;
    t->SetTimeScale(0.5f);
    t.StepDelta(0.1f);
    t.StepDelta(0.1f);
    EXPECT_EQ(t->time().frameCount, 2);
    EXPECT_NEAR(t->time().unscaledTime, 0.2, 1e-6);
    EXPECT_NEAR(t->time().time, 0.1, 1e-6);
    EXPECT_FLOAT_EQ(t->time().deltaTime, 0.05f);
    DateTime before = t->clock().NowUtc();
    t.AdvanceWallClock(TimeSpan(1, 0, 0));
    EXPECT_EQ((t->clock().NowUtc() - before).TotalMinutes(), 60.0);
    EXPECT_EQ(t->clock().NowLocal().Kind(), DateTimeKind::Local);
}

TEST(EngineTest, FindByPathAndComponentQueries) {
    TestEngine t;
    SceneObject* canvas = t->CreateObject("Canvas");
    SceneObject* panel = t->CreateObject("Panel", canvas->transform());
    SceneObject* button = t->CreateObject("Button", panel->transform());
    button->AddComponent<Target>();
    EXPECT_EQ(t->Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(t->Find("Canvas/Nope"), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Target>(), nullptr);
    EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());
    panel->SetActive(false);
    EXPECT_EQ(t->FindObjectOfType<Target>(), nullptr);
    EXPECT_NE(t->FindObjectOfType<Target>(true), nullptr);
}

}  // namespace
