/*
 * Drives the clip player and the state-graph animator through a test engine, mostly in frames of
 * 0.1 s, and compares what they reported with the expected trace. Clip events find their method by
 * name in the AnimationMethods table, which is filled before the tests run, and land in a Receiver
 * on the same object. The rigs also collect clip ends or entered states through listeners. A test
 * sets up clips or a graph, starts playback or writes parameters, steps the engine and only then
 * reads the lists. Apart from the method table, tests share no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// Frames of a tenth of a second let a test count clip time in steps: Step(22) is 2.2 s.
eng::test::TestEngineOptions TenthSecondFrames() {
    eng::test::TestEngineOptions o;
    o.frameStep = 0.1f;
    return o;
}

// Records the events it receives; registered under the names the clips use.
struct Receiver : Component {
    // One list for all the methods, each call written as text, so that the order between calls of
    // different signatures can be compared too.
    std::vector<std::string> got;
    // Runs in the middle of the player's step, after the argument was recorded, so a handler can
    // look at got.back() and may restart the clip or destroy the object. Left empty, it is
    // skipped.
    std::function<void()> onHit;
    void Hit(const std::string& arg) {
        got.push_back(arg);
        if (onHit) onHit();
    }
    void Count(int n) { got.push_back("count " + std::to_string(n)); }
    // Ten times the value, cut to a whole number, avoids comparing printed floats: 1.5 becomes
    // "scale 15".
    void Scale(float f) { got.push_back("scale " + std::to_string(static_cast<int>(f * 10))); }
    void Ping() { got.push_back("ping"); }
};

struct ReceiverTable {
    ReceiverTable() {
        AnimationMethods::Register<Receiver>("Hit", &Receiver::Hit);
        AnimationMethods::Register<Receiver>("Count", &Receiver::Count);
        AnimationMethods::Register<Receiver>("Scale", &Receiver::Scale);
        AnimationMethods::Register<Receiver>("Ping", &Receiver::Ping);
    }
};
// Exists only for its constructor, which registers the methods during static initialisation.
// Without it the clips' events would find no method of these names.
const ReceiverTable g_table;

// The order of the members matters: the engine makes the object, and the object then takes the
// components. The listener captures this, so a rig must not be copied or moved.
struct Rig {
    TestEngine t{TenthSecondFrames()};
    SceneObject* o = t->CreateObject("anim");
    Receiver* rx = o->AddComponent<Receiver>();
    Animation* anim = o->AddComponent<Animation>();
    std::vector<std::string> ended;
    Rig() {
        anim->onClipEnd().AddListener([this](const std::string& n) { ended.push_back(n); });
    }
};

// The events are added out of order on purpose; the letters give their order in time. They sit at
// the very start, the middle and the very end, where a pass could most easily miss one or fire it
// twice.
std::shared_ptr<AnimationClip> ThreeEvents(WrapMode wrap) {
    auto clip = AnimationClip::Make("clip", 1.0f, wrap);
    clip->AddEvent(1.0f, "Hit", "c").AddEvent(0.0f, "Hit", "a").AddEvent(0.5f, "Hit", "b");
    return clip;
}

TEST(AnimationTest, EventsFireOncePerPassInTimeOrder) {
    struct Case {
        WrapMode wrap;
        float seconds;  // one step of this length
        std::vector<std::string> expected;
        bool ended;
    };
    // With a 1 s clip, 2.2 s of Loop covers two whole passes and the event at 0 of the third; b
    // would come at 2.5 s. PingPong runs a, b, c forward, c, b, a back, then a again as it turns
    // at 2.0 s, so the events at the ends fire once for each direction.
    const Case cases[] = {
        {WrapMode::Once, 0.6f, {"a", "b"}, false},
        {WrapMode::Once, 5.0f, {"a", "b", "c"}, true},
        {WrapMode::Loop, 2.2f, {"a", "b", "c", "a", "b", "c", "a"}, false},
        {WrapMode::PingPong, 2.2f, {"a", "b", "c", "c", "b", "a", "a"}, false},
        {WrapMode::Hold, 3.0f, {"a", "b", "c"}, true},
    };
    for (const Case& c : cases) {
        Rig r;
        r.anim->AddClip(ThreeEvents(c.wrap));
        ASSERT_TRUE(r.anim->Play("clip"));
        r.t.StepDelta(c.seconds);
        EXPECT_EQ(r.rx->got, c.expected) << static_cast<int>(c.wrap);
        EXPECT_EQ(!r.ended.empty(), c.ended) << static_cast<int>(c.wrap);
        // Hold reports its end and still counts as playing, whereas Once stops playing when it
        // ends.
        EXPECT_EQ(r.anim->isPlaying(), c.wrap != WrapMode::Once || !c.ended);
    }
}

// The events at 0 and 1.0 s fall on or next to frame borders here, so this catches one that is
// lost or doubled between two frames. The normalized time keeps counting whole passes: 2.2, not
// 0.2.
TEST(AnimationTest, FrameByFramePlaybackMatchesOneLongStep) {
    Rig r;
    r.anim->AddClip(ThreeEvents(WrapMode::Loop));
    r.anim->Play("clip");
    r.t.Step(22);  // 2.2 s at 0.1 s a frame
    EXPECT_EQ(r.rx->got, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a"}));
    EXPECT_NEAR(r.anim->normalizedTime(), 2.2f, 1e-3f);
}

TEST(AnimationTest, ArgumentsReachTheMethodsSignature) {
    Rig r;
    auto clip = AnimationClip::Make("args", 0.5f);
    // The type of the last argument has to suit the method registered under the name: int for
    // Count, float for Scale, none for Ping.
    clip->AddEvent(0.1f, "Count", 3).AddEvent(0.2f, "Scale", 1.5f).AddEvent(0.3f, "Ping");
    r.anim->AddClip(clip);
    r.anim->Play("args");
    r.t.Step(5);
    EXPECT_EQ(r.rx->got, (std::vector<std::string>{"count 3", "scale 15", "ping"}));
    EXPECT_EQ(r.ended, std::vector<std::string>{"args"});
}

TEST(AnimationTest, UnknownMethodIsLoggedAndTheClipGoesOn) {
    Rig r;
    auto clip = AnimationClip::Make("clip", 0.5f);
    // The unknown name comes first, so the later Hit shows that a failed lookup does not end the
    // pass.
    clip->AddEvent(0.1f, "NoSuchMethod").AddEvent(0.2f, "Hit", "after");
    r.anim->AddClip(clip);
    r.anim->Play("clip");
    r.t.Step(5);
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Warning, "NoSuchMethod"));
    EXPECT_EQ(r.rx->got, std::vector<std::string>{"after"});
}

TEST(AnimationTest, MissingClipEndsAtOnceAndFiresItsEnd) {
    Rig r;
    // The end is reported inside Play itself, with no step taken, so code waiting for the end of a
    // clip goes on even when the clip is missing.
    EXPECT_FALSE(r.anim->Play("Open"));
    EXPECT_EQ(r.ended, std::vector<std::string>{"Open"});
    EXPECT_FALSE(r.anim->isPlaying());
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Warning, "'Open' is missing"));
}

TEST(AnimationTest, StandsStillAtTimeScaleZeroAndFollowsSpeed) {
    Rig r;
    r.anim->AddClip(ThreeEvents(WrapMode::Once));
    r.anim->Play("clip");
    r.t->SetTimeScale(0);
    r.t.Step(10);
    EXPECT_EQ(r.anim->time(), 0.0f);
    r.t->SetTimeScale(1);
    r.anim->SetSpeed(2);
    // 4 frames x 0.1 s x speed 2 is 0.8 s of a 1 s clip; the two frames after that bring it to 1.2
    // s and past the end.
    r.t.Step(4);  // 0.8 s of the clip
    EXPECT_TRUE(r.ended.empty());
    r.t.Step(2);
    EXPECT_EQ(r.ended, std::vector<std::string>{"clip"});
}

TEST(AnimationTest, EachEndNoticeNamesItsOwnClipWhenAHandlerPlaysTheNext) {
    // Names longer than a short text's own room: the notice's name must not
    // follow the clip the handler starts.
    Rig r;
    const std::string first = "a_clip_with_a_long_name_one", second = "a_clip_with_a_long_name_two";
    r.anim->AddClip(AnimationClip::Make(first, 0.2f));
    r.anim->AddClip(AnimationClip::Make(second, 0.2f));
    std::vector<std::string> seen;
    r.anim->onClipEnd().AddListener([&](const std::string& n) {
        // Play comes before n is read, so n is used when the player has already moved on to the
        // second clip. A notice that merely referred to the current clip's name would record the
        // wrong one.
        if (n == first) r.anim->Play(second);
        seen.push_back(n);
    });
    ASSERT_TRUE(r.anim->Play(first));
    r.t.Step(6);
    EXPECT_EQ(seen, (std::vector<std::string>{first, second}));
    EXPECT_EQ(r.ended, (std::vector<std::string>{first, second}));
}

TEST(AnimationTest, HandlerThatRestartsTheClipStopsTheOldPass) {
    Rig r;
    r.anim->AddClip(ThreeEvents(WrapMode::Once));
    r.anim->Play("clip");
    bool restarted = false;
    r.rx->onHit = [&] {
        // The flag limits this to one restart; otherwise the b of every new pass would start the
        // clip over again.
        if (!restarted && r.rx->got.back() == "b") {
            restarted = true;
            r.anim->Play("clip");
        }
    };
    r.t.StepDelta(0.6f);  // a, b, then the restart: c of the old pass never fires
    EXPECT_EQ(r.rx->got, (std::vector<std::string>{"a", "b"}));
    r.t.StepDelta(0.1f);
    // The new pass does not fire its event at 0 in the step that restarted it, but in the next
    // one.
    EXPECT_EQ(r.rx->got, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(AnimationTest, DisabledPlayerDoesNotAdvanceAndDestroyedOneIsSafe) {
    Rig r;
    r.anim->AddClip(ThreeEvents(WrapMode::Loop));
    r.anim->Play("clip");
    r.anim->SetEnabled(false);
    // Not even the event at 0 fires while the player is disabled.
    r.t.Step(5);
    EXPECT_TRUE(r.rx->got.empty());
    r.anim->SetEnabled(true);
    // Destroys the object that owns both the player and the receiver from within the event call.
    // The rig's pointers to them must not be used after this; only the engine is asked for its
    // object count.
    r.rx->onHit = [&] { r.t->Destroy(r.o); };
    r.t.Step(5);
    EXPECT_EQ(r.t->ObjectCount(), 0u);
}

TEST(AnimationTest, PlaysItsDefaultClipWhenEnabled) {
    TestEngine t;
    SceneObject* o = t->CreateObject("auto");
    // The object is inactive while it is set up, so that the default clip is already there when
    // activation enables the player. Playback then begins without a step.
    o->SetActive(false);
    auto* anim = o->AddComponent<Animation>();
    anim->SetDefaultClip(AnimationClip::Make("idle", 1.0f, WrapMode::Loop));
    EXPECT_FALSE(anim->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

// --- Animator ---

struct AnimatorRig {
    TestEngine t{TenthSecondFrames()};
    SceneObject* o = t->CreateObject("unit");
    Receiver* rx = o->AddComponent<Receiver>();
    Animator* animator = o->AddComponent<Animator>();
    std::vector<std::string> entered;
    AnimatorRig() {
        auto idle = AnimationClip::Make("Idle", 1.0f, WrapMode::Loop);
        auto shot = AnimationClip::Make("Shot", 0.3f);
        shot->AddEvent(0.2f, "Hit", "shot");
        auto c = std::make_shared<AnimatorGraph>();
        // The first state added is the one the animator starts in. An empty source name means any
        // state, and Shot returns to Idle without a condition once its clip has run one whole
        // length. Dead has no clip, and Walk plays at twice the speed.
        c->AddState("Idle", idle)
            .AddState("Shot", shot)
            .AddState("Dead", "Dead", nullptr)
            .AddState("Walk", AnimationClip::Make("Walk", 1.0f, WrapMode::Loop), 2.0f)
            .AddParameter("Shot", AnimatorParameterType::Trigger)
            .AddParameter("Dead", AnimatorParameterType::Trigger)
            .AddParameter("Left", AnimatorParameterType::Bool)
            .AddParameter("Change", AnimatorParameterType::Int, 5)
            .AddTransition({"Idle", "Shot", {{AnimatorConditionMode::IsTrue, "Shot"}}})
            .AddTransition({"Shot", "Idle", {}, true, 1.0f})
            .AddTransition({"", "Dead", {{AnimatorConditionMode::IsTrue, "Dead"}}})
            .AddTransition({"Idle",
                            "Walk",
                            {{AnimatorConditionMode::IsTrue, "Left"}, {AnimatorConditionMode::Above, "Change", 50}}});
        // Added before the controller is set, because setting it enters Idle at once and that
        // entry belongs in the list.
        animator->onStateEnter().AddListener([this](const std::string& s) { entered.push_back(s); });
        animator->SetController(c);
    }
};

TEST(AnimatorTest, TriggerRunsTheStateAndExitTimeBringsItBack) {
    AnimatorRig r;
    EXPECT_EQ(r.animator->currentClipName(), "Idle");
    r.animator->SetTrigger("Shot");
    r.t.Step();
    EXPECT_TRUE(r.animator->IsInState("Shot"));
    r.t.Step(3);  // 0.3 s: the clip's event, its end, and back to idle
    EXPECT_EQ(r.rx->got, std::vector<std::string>{"shot"});
    EXPECT_TRUE(r.animator->IsInState("Idle"));
    r.t.Step(5);  // the trigger was used up
    EXPECT_TRUE(r.animator->IsInState("Idle"));
    EXPECT_EQ(r.entered, (std::vector<std::string>{"Idle", "Shot", "Idle"}));
}

TEST(AnimatorTest, ConditionsOnBoolAndIntMustAllHold) {
    AnimatorRig r;
    EXPECT_EQ(r.animator->GetInteger("Change"), 5);
    // Left now holds, but Change is still 5 and not above 50, so the animator stays in Idle.
    r.animator->SetBool("Left", true);
    r.t.Step();
    EXPECT_TRUE(r.animator->IsInState("Idle"));
    r.animator->SetInteger("Change", 100);
    r.t.Step();
    EXPECT_TRUE(r.animator->IsInState("Walk"));
    // The state plays at twice the speed, times the animator's own speed.
    r.animator->SetSpeed(0.5f);
    // 3 frames x 0.1 s x 2 x 0.5 is 0.3 of the 1 s clip; the frame that entered Walk added nothing
    // to its time.
    r.t.Step(3);
    EXPECT_NEAR(r.animator->normalizedTime(), 0.3f, 1e-4f);
}

TEST(AnimatorTest, StateWithMissingClipEndsAtOnce) {
    AnimatorRig r;
    std::vector<std::string> ended;
    r.animator->onClipEnd().AddListener([&](const std::string& n) { ended.push_back(n); });
    r.animator->SetTrigger("Dead");
    r.t.Step();
    EXPECT_TRUE(r.animator->IsInState("Dead"));
    // A state without a clip still reports an end, in the same step that enters it, and reads as
    // fully played.
    EXPECT_EQ(ended, std::vector<std::string>{"Dead"});
    EXPECT_EQ(r.animator->normalizedTime(), 1.0f);
}

// Transitions may be added before the states they leave and the parameters they read; the
// first one that holds, in the order added, is taken, an any-state one included.
TEST(AnimatorTest, TransitionsAddedBeforeTheirStatesAndParametersApplyInOrder) {
    TestEngine t{TenthSecondFrames()};
    Animator* animator = t->CreateObject("unit")->AddComponent<Animator>();
    auto loop = [](const char* name) { return AnimationClip::Make(name, 1.0f, WrapMode::Loop); };
    auto c = std::make_shared<AnimatorGraph>();
    c->AddTransition({"A", "B", {{AnimatorConditionMode::IsTrue, "Go"}}})
        .AddTransition({"", "C", {{AnimatorConditionMode::Above, "Level", 1}}})
        .AddTransition({"A", "D", {{AnimatorConditionMode::IsTrue, "Late"}}})
        .AddState("A", loop("A"))
        .AddState("B", loop("B"))
        .AddState("C", loop("C"))
        .AddState("D", loop("D"))
        .AddParameter("Go", AnimatorParameterType::Bool)
        .AddParameter("Level", AnimatorParameterType::Int)
        .AddParameter("Late", AnimatorParameterType::Bool);
    animator->SetController(c);
    t.Step();
    EXPECT_TRUE(animator->IsInState("A"));
    animator->SetBool("Late", true);
    animator->SetInteger("Level", 2);
    t.Step();
    EXPECT_TRUE(animator->IsInState("C"));  // the any-state transition comes before the third
    // Without this reset the any-state transition would win again and hide the one to D, for which
    // Late is still true.
    animator->SetInteger("Level", 0);
    animator->Play("A");
    t.Step();
    EXPECT_TRUE(animator->IsInState("D"));
    animator->SetBool("Go", true);
    animator->SetInteger("Level", 2);
    animator->Play("A");
    // All three transitions hold now, and the first added leads to B. A step takes one transition
    // only, so C has to wait for the next step.
    t.Step();
    EXPECT_TRUE(animator->IsInState("B"));
    t.Step();
    EXPECT_TRUE(animator->IsInState("C"));  // from B only the any-state one leads on
    // A parameter the graph gains after it was set is not the animator's: a condition naming it
    // reads the animator's own parameter of that name.
    c->AddParameter("Go", AnimatorParameterType::Bool)
        .AddTransition({"C", "A", {{AnimatorConditionMode::IsTrue, "Go"}}});
    // Takes the any-state transition out of play, leaving the new one from C to A as the only one
    // that holds.
    animator->SetInteger("Level", 0);
    t.Step();
    EXPECT_TRUE(animator->IsInState("A"));
}

// Frames in which nothing was written leave the transitions untested; a write from a clip's
// event inside the step, and a transition the graph gains, are still seen in that very frame.
TEST(AnimatorTest, TransitionsSeeWritesFromEventsAndAGrowingGraph) {
    TestEngine t{TenthSecondFrames()};
    SceneObject* o = t->CreateObject("unit");
    Receiver* rx = o->AddComponent<Receiver>();
    Animator* animator = o->AddComponent<Animator>();
    auto a = AnimationClip::Make("A", 1.0f, WrapMode::Loop);
    // 0.45 s lies between the fourth and fifth frame, so rounding in the summed frame times cannot
    // move the event to another frame.
    a->AddEvent(0.45f, "Hit", "a");
    auto c = std::make_shared<AnimatorGraph>();
    c->AddState("A", a)
        .AddState("B", AnimationClip::Make("B", 1.0f, WrapMode::Loop))
        .AddState("C", AnimationClip::Make("C", 1.0f, WrapMode::Loop))
        .AddParameter("Go", AnimatorParameterType::Bool)
        .AddTransition({"A", "B", {{AnimatorConditionMode::IsTrue, "Go"}}});
    animator->SetController(c);
    rx->onHit = [&] { animator->SetBool("Go", true); };
    t.Step(4);
    EXPECT_TRUE(animator->IsInState("A"));
    EXPECT_TRUE(rx->got.empty());
    t.Step();  // the event at 0.45 s writes Go; the same frame's tests take it
    EXPECT_EQ(rx->got, std::vector<std::string>{"a"});
    EXPECT_TRUE(animator->IsInState("B"));
    t.Step(3);
    EXPECT_TRUE(animator->IsInState("B"));
    // Go has stayed true since the event, as a bool is not used up like a trigger. With no
    // parameter written, the change to the graph alone must cause the new test.
    c->AddTransition({"B", "C", {{AnimatorConditionMode::IsTrue, "Go"}}});  // nothing written
    t.Step();
    EXPECT_TRUE(animator->IsInState("C"));
}

TEST(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
    AnimatorRig r;
    r.animator->SetTrigger("Jump");
    // Had this write been accepted, the next step would have gone from Idle to Shot; the last
    // check rules that out.
    r.animator->SetBool("Shot", true);  // a trigger, not a bool
    r.animator->Play("Fly");
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Warning, "trigger parameter 'Jump'"));
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Warning, "bool parameter 'Shot'"));
    EXPECT_TRUE(r.t.log().Contains(LogLevel::Warning, "no state 'Fly'"));
    r.t.Step();
    EXPECT_TRUE(r.animator->IsInState("Idle"));
}

}  // namespace
