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

// Hooks are removed by id: among many, the ones named stop, the rest keep
// their order, a hook added while hooks run can be removed before it first
// runs, and removing one twice or an unknown id changes nothing.
TEST(EngineTest, FrameHooksRemovedByIdAmongMany) {
    TestEngine t;
    std::vector<std::string> trace;
    g_trace = &trace;
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(t->AddFrameHook(i % 2 ? FramePhase::Animation : FramePhase::Update,
                                      [i] { Trace("h" + std::to_string(i)); }));
    int late = 0;
    const int adder = t->AddFrameHook(FramePhase::Update, [&] {
        if (late) return;
        late = t->AddFrameHook(FramePhase::Update, [] { Trace("late"); });
        // Waiting until the walk ends, and gone before it joins.
        t->RemoveFrameHook(late);
        t->AddFrameHook(FramePhase::Update, [] { Trace("kept"); });
    });
    t->RemoveFrameHook(ids[2]);
    t->RemoveFrameHook(ids[3]);
    t->RemoveFrameHook(ids[3]);
    t->RemoveFrameHook(999999);
    t.Step();
    t->RemoveFrameHook(adder);
    t->RemoveFrameHook(ids[0]);
    t.Step();
    g_trace = nullptr;
    const std::vector<std::string> expected = {"h0", "h4", "h1", "h5", "h4", "kept", "h1", "h5"};
    EXPECT_EQ(trace, expected);
    EXPECT_NE(late, 0);
}

// A phase is walked only while it holds hooks: one that gains its first hook from a hook of an
// earlier phase runs it that same frame, and one whose hooks all went runs a new one at once.
TEST(EngineTest, APhaseRunsHooksGainedFromOtherPhasesAndAfterLosingAll) {
    TestEngine t;
    std::vector<std::string> trace;
    g_trace = &trace;
    int animation = 0, input = 0;
    input = t->AddFrameHook(FramePhase::Input, [&] {
        Trace("input");
        animation = t->AddFrameHook(FramePhase::Animation, [] { Trace("animation"); });
        t->RemoveFrameHook(input);
    });
    t.Step();
    t->RemoveFrameHook(animation);
    t.Step();
    t->AddFrameHook(FramePhase::Animation, [] { Trace("again"); });
    t->AddFrameHook(FramePhase::LateUpdate, [] { Trace("late"); });
    t.Step();
    g_trace = nullptr;
    const std::vector<std::string> expected = {"input", "animation", "again", "late"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(t->FrameHookCount(), 2u);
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

// A component that hides a child of its own object when it wakes (a template's
// initial look) leaves every later object of the same activation awake.
TEST(EngineTest, AnAwakeThatHidesAChildKeepsLaterObjectsWaking) {
    TestEngine t;
    std::vector<std::string> trace;
    g_trace = &trace;
    struct HidesChild : Component {
        Ref<SceneObject> child;
        void Awake() override { child->SetActive(false); }
    };
    SceneObject* root = t->CreateObject("root");
    root->SetActive(false);
    SceneObject* first = t->CreateObject("first", root->transform());
    SceneObject* look = t->CreateObject("look", first->transform());
    look->AddComponent<Hooked>("Look");
    first->AddComponent<HidesChild>()->child = look;
    t->CreateObject("second", root->transform())->AddComponent<Hooked>("Second");
    root->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"Second.Awake", "Second.OnEnable"}));
    EXPECT_FALSE(look->activeInHierarchy());
    look->SetActive(true);
    EXPECT_EQ(trace.back(), "Look.OnEnable");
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

// --- structural change from inside a phase ---

enum class Stage { Start, Update, Routine, LateUpdate, EndOfFrame };
enum class Change {
    DestroySelf,
    DestroyEarlier,
    DestroyLater,
    ImmediateSelf,
    ImmediateEarlier,
    ImmediateLater,
    AddComponent,
    LoadSceneNow
};

// Hook counts per probe id, kept outside the probes so they survive them.
struct HookCounts {
    int start = 0, update = 0, late = 0, destroy = 0;
};
std::vector<HookCounts> g_counts;

struct Probe : Component {
    int id;
    Stage actAt = Stage::Start;
    std::function<void()> act;
    explicit Probe(int i) : id(i) {}
    void OnEnable() override {
        StartRoutine(coNext());
        StartRoutine(coEnd());
    }
    void Start() override {
        g_counts[id].start++;
        Fire(Stage::Start);
    }
    void Update() override {
        g_counts[id].update++;
        Fire(Stage::Update);
    }
    void LateUpdate() override {
        g_counts[id].late++;
        Fire(Stage::LateUpdate);
    }
    void OnDestroy() override { g_counts[id].destroy++; }
    Routine coNext() {
        co_await NextFrame{};
        Fire(Stage::Routine);
    }
    Routine coEnd() {
        co_await EndOfFrame{};
        Fire(Stage::EndOfFrame);
    }
    // The change may free this probe: nothing of it is touched afterwards.
    void Fire(Stage s) {
        if (!act || s != actAt) return;
        auto change = std::move(act);
        act = nullptr;
        change();
    }
};

struct StructuralCase {
    Stage stage;
    Change change;
    // Start, Update and LateUpdate counts over two frames of probes 0..5 (the
    // acting probe is 1), then the probe the change adds, if any.
    const char* counts;
};

std::string CountsText(size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i) out += ' ';
        out +=
            std::to_string(g_counts[i].start) + std::to_string(g_counts[i].update) + std::to_string(g_counts[i].late);
    }
    return out;
}

TEST(EngineTest, StructuralChangeInsideEveryPhaseKeepsTheLoopWhole) {
    using S = Stage;
    using C = Change;
    const StructuralCase cases[] = {
        // A deferred destroy leaves the target whole for the rest of the frame;
        // one at once ends it where it stands. At Start, probe 2 has not
        // started when probe 1 acts.
        {S::Start, C::DestroySelf, "122 111 122 122 122 122"},
        {S::Start, C::DestroyEarlier, "111 122 122 122 122 122"},
        {S::Start, C::DestroyLater, "122 122 111 122 122 122"},
        {S::Start, C::ImmediateSelf, "122 100 122 122 122 122"},
        {S::Start, C::ImmediateEarlier, "100 122 122 122 122 122"},
        {S::Start, C::ImmediateLater, "122 122 000 122 122 122"},
        {S::Start, C::AddComponent, "122 122 122 122 122 122 111"},
        {S::Start, C::LoadSceneNow, "100 100 000 000 000 000 111"},
        {S::Update, C::DestroySelf, "122 111 122 122 122 122"},
        {S::Update, C::DestroyEarlier, "111 122 122 122 122 122"},
        {S::Update, C::DestroyLater, "122 122 111 122 122 122"},
        {S::Update, C::ImmediateSelf, "122 110 122 122 122 122"},
        {S::Update, C::ImmediateEarlier, "110 122 122 122 122 122"},
        {S::Update, C::ImmediateLater, "122 122 100 122 122 122"},
        {S::Update, C::AddComponent, "122 122 122 122 122 122 111"},
        {S::Update, C::LoadSceneNow, "110 110 100 100 100 100 111"},
        // Routines run between Update and LateUpdate.
        {S::Routine, C::DestroySelf, "122 111 122 122 122 122"},
        {S::Routine, C::DestroyEarlier, "111 122 122 122 122 122"},
        {S::Routine, C::DestroyLater, "122 122 111 122 122 122"},
        {S::Routine, C::ImmediateSelf, "122 110 122 122 122 122"},
        {S::Routine, C::ImmediateEarlier, "110 122 122 122 122 122"},
        {S::Routine, C::ImmediateLater, "122 122 110 122 122 122"},
        {S::Routine, C::AddComponent, "122 122 122 122 122 122 111"},
        {S::Routine, C::LoadSceneNow, "110 110 110 110 110 110 111"},
        {S::LateUpdate, C::DestroySelf, "122 111 122 122 122 122"},
        {S::LateUpdate, C::DestroyEarlier, "111 122 122 122 122 122"},
        {S::LateUpdate, C::DestroyLater, "122 122 111 122 122 122"},
        {S::LateUpdate, C::ImmediateSelf, "122 111 122 122 122 122"},
        {S::LateUpdate, C::ImmediateEarlier, "111 122 122 122 122 122"},
        {S::LateUpdate, C::ImmediateLater, "122 122 110 122 122 122"},
        {S::LateUpdate, C::AddComponent, "122 122 122 122 122 122 111"},
        {S::LateUpdate, C::LoadSceneNow, "111 111 110 110 110 110 111"},
        {S::EndOfFrame, C::DestroySelf, "122 111 122 122 122 122"},
        {S::EndOfFrame, C::DestroyEarlier, "111 122 122 122 122 122"},
        {S::EndOfFrame, C::DestroyLater, "122 122 111 122 122 122"},
        {S::EndOfFrame, C::ImmediateSelf, "122 111 122 122 122 122"},
        {S::EndOfFrame, C::ImmediateEarlier, "111 122 122 122 122 122"},
        {S::EndOfFrame, C::ImmediateLater, "122 122 111 122 122 122"},
        {S::EndOfFrame, C::AddComponent, "122 122 122 122 122 122 111"},
        {S::EndOfFrame, C::LoadSceneNow, "111 111 111 111 111 111 111"},
    };
    for (const StructuralCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << static_cast<int>(row.stage) << ", change "
                                        << static_cast<int>(row.change));
        g_counts.assign(7, {});
        TestEngine t;
        t->RegisterScene("Next", [](Engine& e) { e.CreateObject("next")->AddComponent<Probe>(6); });
        std::vector<SceneObject*> objects;
        std::vector<Probe*> probes;
        for (int i = 0; i < 6; ++i) {
            objects.push_back(t->CreateObject("o" + std::to_string(i)));
            probes.push_back(objects.back()->AddComponent<Probe>(i));
        }
        Engine& e = t.engine();
        SceneObject* self = objects[1];
        SceneObject* earlier = objects[0];
        SceneObject* later = objects[2];
        SceneObject* last = objects[5];
        std::function<void()> act;
        switch (row.change) {
            case C::DestroySelf: act = [&e, self] { e.Destroy(self); }; break;
            case C::DestroyEarlier: act = [&e, earlier] { e.Destroy(earlier); }; break;
            case C::DestroyLater: act = [&e, later] { e.Destroy(later); }; break;
            case C::ImmediateSelf: act = [&e, self] { e.DestroyImmediate(self); }; break;
            case C::ImmediateEarlier: act = [&e, earlier] { e.DestroyImmediate(earlier); }; break;
            case C::ImmediateLater: act = [&e, later] { e.DestroyImmediate(later); }; break;
            case C::AddComponent: act = [last] { last->AddComponent<Probe>(6); }; break;
            case C::LoadSceneNow: act = [&e] { e.LoadSceneNow("Next"); }; break;
        }
        probes[1]->actAt = row.stage;
        probes[1]->act = act;
        t.Step(2);

        std::string expected = row.counts;
        size_t probeCount = (expected.size() + 1) / 4;
        EXPECT_EQ(CountsText(probeCount), expected);
        // Whatever went, went once, with its OnDestroy once.
        for (size_t i = 0; i < probeCount; ++i) EXPECT_LE(g_counts[i].destroy, 1) << "probe " << i;
        size_t gone = 0;
        for (size_t i = 0; i < 6; ++i) gone += static_cast<size_t>(g_counts[i].destroy);
        EXPECT_EQ(t->ObjectCount(), 6 - gone + (row.change == C::LoadSceneNow ? 1 : 0));
        EXPECT_FALSE(t.log().Contains(LogLevel::Error, ""));
    }
}

TEST(EngineTest, DestroyedTwiceInOneFrameRunsOnDestroyOnceAndFreesOnce) {
    g_counts.assign(3, {});
    TestEngine t;
    SceneObject* a = t->CreateObject("a");
    a->AddComponent<Probe>(0);
    SceneObject* b = t->CreateObject("b");
    Probe* pb = b->AddComponent<Probe>(1);
    SceneObject* child = t->CreateObject("child", b->transform());
    child->AddComponent<Probe>(2);
    t.Step();
    // Deferred, then at once, in the same frame: the deferred entry must not
    // reach the freed object.
    t->Destroy(a);
    t->DestroyImmediate(a);
    // A child destroyed before its parent in the same frame.
    t->Destroy(child);
    t->Destroy(b);
    // An OnDestroy that destroys what is already going.
    pb->act = [&] { t->DestroyImmediate(child); };
    struct Chain : Component {
        std::function<void()> onDestroy;
        void OnDestroy() override { onDestroy(); }
    };
    b->AddComponent<Chain>()->onDestroy = [pb] { pb->Fire(Stage::Start); };
    t.Step();
    EXPECT_EQ(g_counts[0].destroy, 1);
    EXPECT_EQ(g_counts[1].destroy, 1);
    EXPECT_EQ(g_counts[2].destroy, 1);
    EXPECT_EQ(t->ObjectCount(), 0u);
}

TEST(EngineTest, ActivityIsCachedAndFollowsParentsAndReparenting) {
    TestEngine t;
    SceneObject* a = t->CreateObject("a");
    SceneObject* b = t->CreateObject("b", a->transform());
    SceneObject* c = t->CreateObject("c", b->transform());
    struct Counter : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    Counter* counter = c->AddComponent<Counter>();
    SceneObject* other = t->CreateObject("other");
    other->SetActive(false);
    t.Step();
    EXPECT_EQ(counter->n, 1);
    b->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    t.Step();
    EXPECT_EQ(counter->n, 1);
    c->transform()->SetParent(a->transform());  // out from under the inactive parent
    EXPECT_TRUE(c->activeInHierarchy());
    t.Step();
    EXPECT_EQ(counter->n, 2);
    c->transform()->SetParent(other->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    SceneObject* late = t->CreateObject("late", c->transform());
    EXPECT_FALSE(late->activeInHierarchy());
    other->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
    t.Step();
    EXPECT_EQ(counter->n, 3);
}

// The walks call exactly the components that run, in list order, while
// components are parked, woken, disabled from inside the walk, destroyed
// (the lists then close their gaps) and taken off the update list and back.
TEST(EngineTest, WalksFollowEveryChangeOfWhatRuns) {
    struct Walked : Component {
        std::string tag;
        std::function<void()> act;
        void Update() override {
            Trace(tag);
            if (auto a = std::move(act)) {
                act = nullptr;
                a();
            }
        }
        void LateUpdate() override {
            std::string upper = tag;
            upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
            Trace(upper);
        }
    };
    std::vector<std::string> trace;
    g_trace = &trace;
    TestEngine t;
    std::vector<SceneObject*> o;
    std::vector<Walked*> w;
    for (char tag = 'a'; tag <= 'e'; ++tag) {
        o.push_back(t->CreateObject(std::string(1, tag)));
        w.push_back(o.back()->AddComponent<Walked>());
        w.back()->tag = std::string(1, tag);
    }
    auto frame = [&] {
        trace.clear();
        t.Step();
        std::string out;
        for (const std::string& s : trace) out += s;
        return out;
    };
    EXPECT_EQ(frame(), "abcdeABCDE");
    // Disabled by an earlier one and enabled again by the next: it still runs;
    // an object parked after its Update misses its LateUpdate.
    w[1]->act = [&] { w[3]->SetEnabled(false); };
    w[2]->act = [&] {
        w[3]->SetEnabled(true);
        o[0]->SetActive(false);
    };
    EXPECT_EQ(frame(), "abcdeBCDE");
    w[4]->act = [&] { o[0]->SetActive(true); };
    EXPECT_EQ(frame(), "bcdeABCDE");
    // One destroyed at once in the walk, one disabled: after the gaps close,
    // the disabled one stays out and is woken later from inside the walk.
    w[0]->act = [&] { t->DestroyImmediate(o[1]); };
    w[2]->act = [&] { w[4]->SetEnabled(false); };
    EXPECT_EQ(frame(), "acdACD");
    EXPECT_EQ(frame(), "acdACD");
    w[3]->act = [&] { w[4]->SetEnabled(true); };
    EXPECT_EQ(frame(), "acdeACDE");
    // Off the update list it is stepped by no one; back on, it joins at the end next frame.
    w[0]->SetUpdateDispatched(false);
    w[3]->act = [&] { w[0]->SetUpdateDispatched(true); };
    EXPECT_EQ(frame(), "cdeACDE");
    EXPECT_EQ(frame(), "cdeaACDE");
    // Destroyed (deferred) by an earlier one: it still runs this frame, then never.
    w[2]->act = [&] { t->Destroy(o[4]); };
    EXPECT_EQ(frame(), "cdeaACDE");
    EXPECT_EQ(frame(), "cdaACD");
    g_trace = nullptr;
}

// Long runs of parked entries are passed quickly; one woken or parked from inside the walk, ahead
// of it, is still seen as it stands when the walk reaches it.
TEST(EngineTest, WalksSeeChangesAmongLongRunsOfParkedComponents) {
    struct Counted : Component {
        int index = 0;
        std::vector<int>* calls = nullptr;
        std::function<void()> act;
        void Update() override {
            calls->push_back(index);
            if (auto a = std::move(act)) {
                act = nullptr;
                a();
            }
        }
    };
    TestEngine t;
    std::vector<int> calls;
    std::vector<Counted*> c;
    for (int i = 0; i < 41; ++i) {
        c.push_back(t->CreateObject("o" + std::to_string(i))->AddComponent<Counted>());
        c.back()->index = i;
        c.back()->calls = &calls;
    }
    t.Step();
    for (int i = 1; i < 40; ++i) c[static_cast<size_t>(i)]->sceneObject()->SetActive(false);
    calls.clear();
    t.Step();
    EXPECT_EQ(calls, (std::vector<int>{0, 40}));
    c[0]->act = [&] {
        c[20]->sceneObject()->SetActive(true);
        c[37]->sceneObject()->SetActive(true);
        c[9]->sceneObject()->SetActive(true);
    };
    c[20]->act = [&] { c[37]->SetEnabled(false); };
    calls.clear();
    t.Step();
    EXPECT_EQ(calls, (std::vector<int>{0, 9, 20, 40}));
    c[40]->act = [&] { c[37]->SetEnabled(true); };
    calls.clear();
    t.Step();
    EXPECT_EQ(calls, (std::vector<int>{0, 9, 20, 40}));
    calls.clear();
    t.Step();
    EXPECT_EQ(calls, (std::vector<int>{0, 9, 20, 37, 40}));
}

// An object is woken in place, with or without children: a hook that destroys it (or its child)
// at once, hides it again or adds a component to it leaves the rest of the walk sound.
TEST(EngineTest, WakingAnObjectInPlaceSurvivesWhatItsHooksDo) {
    struct Hook : Component {
        std::string tag;
        std::function<void()> onEnable;
        explicit Hook(std::string t) : tag(std::move(t)) {}
        void OnEnable() override {
            Trace(tag + ".OnEnable");
            if (auto a = std::move(onEnable)) {
                onEnable = nullptr;
                a();
            }
        }
        void OnDisable() override { Trace(tag + ".OnDisable"); }
    };
    struct Case {
        const char* what;
        bool withChild;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"destroy", false, {"a.OnEnable", "a.OnDisable"}},
        {"hide", false, {"a.OnEnable", "a.OnDisable"}},
        {"add", false, {"a.OnEnable", "c.OnEnable", "b.OnEnable"}},
        {"destroy", true, {"a.OnEnable", "a.OnDisable"}},
        {"destroy child", true, {"a.OnEnable", "b.OnEnable"}},
        {"hide", true, {"a.OnEnable", "a.OnDisable"}},
        {"add", true, {"a.OnEnable", "c.OnEnable", "b.OnEnable", "k.OnEnable"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.what) + (row.withChild ? " (with a child)" : ""));
        std::vector<std::string> trace;
        g_trace = &trace;
        TestEngine t;
        SceneObject* o = t->CreateObject("pooled");
        o->SetActive(false);
        auto* a = o->AddComponent<Hook>("a");
        o->AddComponent<Hook>("b");
        SceneObject* child = row.withChild ? t->CreateObject("child", o->transform()) : nullptr;
        if (child) child->AddComponent<Hook>("k");
        const std::string what = row.what;
        a->onEnable = [&t, o, child, what] {
            if (what == "destroy") t->DestroyImmediate(o);
            if (what == "destroy child") t->DestroyImmediate(child);
            if (what == "hide") o->SetActive(false);
            if (what == "add") o->AddComponent<Hook>("c");
        };
        o->SetActive(true);
        EXPECT_EQ(trace, row.trace);
        g_trace = nullptr;
    }
}
