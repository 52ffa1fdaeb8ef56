/*
 * Exercises tween components that move, scale, rotate, resize and fade an object, one running
 * tween per kind plus a general sequence built by append calls. Time advances in quarter-second
 * frames, so with linear easing each expected value is a simple fraction of the way. Tests start a
 * request, step the engine, then compare the object's state with a trace of the callbacks that
 * ran. A replaced, disabled or destroyed tween must drop its callback, so an empty trace counts as
 * much as a filled one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/iTweenObject.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// Members are built in order, the engine before the object and the object before its component, so
// they can't be rearranged. Note() captures this, so a Rig must stay where it was made while its
// callbacks are pending.
struct Rig {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = uitest::MakeUI(t.engine(), "mover");
    iTweenObject* obj = o->AddComponent<iTweenObject>();
    std::vector<std::string> trace;
    std::function<void()> Note(std::string s) {
        return [this, s] { trace.push_back(s); };
    }
};

TEST(TweenObjectTest, NewMoveReplacesTheRunningOne) {
    Rig r;
    r.obj->OnMove({4, 0, 0}, 1, EaseType::linear, r.Note("first"));
    r.t.Step(2);
    EXPECT_EQ(r.obj->GetPosition(), Vector3(2, 0, 0));
    r.obj->OnMove({2, 4, 0}, 1, EaseType::linear, r.Note("second"));
    EXPECT_TRUE(r.obj->IsDoingMove());
    r.t.Step(2);
    // The second move starts at (2, 0, 0) and needs four frames to reach (2, 4, 0); two of them
    // bring it to y = 2.
    EXPECT_EQ(r.obj->GetPosition(), Vector3(2, 2, 0));  // from where the first stopped
    r.t.Step(3);
    EXPECT_EQ(r.obj->GetPosition(), Vector3(2, 4, 0));
    EXPECT_EQ(r.trace, std::vector<std::string>{"second"});
    EXPECT_FALSE(r.obj->IsDoingMove());
}

TEST(TweenObjectTest, LocalMoveSharesTheMoveSlotAndStartFormsSetFirst) {
    Rig r;
    r.obj->OnMove({4, 0, 0}, 1, EaseType::linear, r.Note("world"));
    r.obj->OnLocalMove({1, 1, 1}, {3, 1, 1}, 0.5f, EaseType::linear);
    // The form with a start value applies it inside the call, before a frame has passed.
    EXPECT_EQ(r.obj->GetLocalPosition(), Vector3(1, 1, 1));
    r.t.Step(3);
    EXPECT_EQ(r.obj->GetLocalPosition(), Vector3(3, 1, 1));
    // The local move took over the slot of the world move, whose callback is dropped and not run
    // early.
    EXPECT_TRUE(r.trace.empty());
}

TEST(TweenObjectTest, KindsRunSideBySide) {
    Rig r;
    r.obj->OnMove({4, 0, 0}, 1, EaseType::linear);
    r.obj->OnScale(2.0f, 0.5f, EaseType::linear);
    r.obj->OnRotation({0, 0, 90}, 0.5f, EaseType::linear);
    r.t.Step(2);
    EXPECT_EQ(r.obj->GetScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(r.obj->GetLocalEulerAngles().z, 90, 1e-3f);
    EXPECT_TRUE(r.obj->IsDoing());
    r.t.Step();
    // The state flag is checked one frame after the value arrived, since arrival and the end of
    // the tween need not fall in the same check.
    EXPECT_FALSE(r.obj->IsDoingScale());
    EXPECT_TRUE(r.obj->IsDoing());  // the move still runs
    r.t.Step(3);
    EXPECT_FALSE(r.obj->IsDoing());
    EXPECT_EQ(r.obj->GetPosition(), Vector3(4, 0, 0));
}

TEST(TweenObjectTest, AppendWithoutASequenceIsAnError) {
    Rig r;
    r.obj->AppendMove({4, 0, 0}, 1, EaseType::linear, r.Note("cb"));
    r.obj->AppendAlpha(0, 1, EaseType::linear);
    EXPECT_EQ(r.t.log().Count(LogLevel::Error, "You need to create a sequence!!"), 2);
    // Six frames are longer than either requested second, so a tween started in spite of the error
    // would show.
    r.t.Step(6);
    EXPECT_EQ(r.obj->GetPosition(), Vector3::zero());
    EXPECT_TRUE(r.trace.empty());
}

TEST(TweenObjectTest, GeneralSequenceSetsTheStartThenGrows) {
    Rig r;
    r.obj->Sequence();
    r.obj->AppendScale(0.0f, 1.0f, 0.5f, EaseType::linear, r.Note("grown"));
    r.obj->AppendInterval(0.25f, r.Note("waited"));
    // The first frame applies the start value of 0 and the growth runs from there, so a 0.5 s step
    // is halfway on the second frame and complete on the third.
    r.t.Step();
    EXPECT_EQ(r.obj->GetScale(), Vector3::zero());
    r.t.Step();
    EXPECT_EQ(r.obj->GetScale(), Vector3(0.5f, 0.5f, 0.5f));
    r.t.Step();
    EXPECT_EQ(r.obj->GetScale(), Vector3::one());
    EXPECT_EQ(r.trace, std::vector<std::string>{"grown"});
    r.t.Step(3);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"grown", "waited"}));
}

TEST(TweenObjectTest, RequestEndsTheGeneralSequence) {
    Rig r;
    r.obj->Sequence();
    r.obj->AppendMove({4, 0, 0}, 1, EaseType::linear, r.Note("general"));
    // A direct request of another kind is enough to end the general sequence, even though a scale
    // would not disturb a move. Nothing has been stepped yet, so the appended move never begins.
    r.obj->OnScale(2.0f, 0.25f, EaseType::linear);
    r.t.Step(6);
    EXPECT_EQ(r.obj->GetPosition(), Vector3::zero());
    EXPECT_TRUE(r.trace.empty());
}

TEST(TweenObjectTest, JumpLandsAndRunsTheCallbackOnce) {
    Rig r;
    r.obj->OnMove({4, 0, 0}, 1, EaseType::linear, r.Note("moved"));
    r.t.Step();
    r.obj->OnJump();
    // The jump finishes the tween inside the call, with the final position and the callback; the
    // later frames check that it does not run twice.
    EXPECT_EQ(r.obj->GetPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(r.trace, std::vector<std::string>{"moved"});
    EXPECT_FALSE(r.obj->IsDoing());
    r.t.Step(5);
    EXPECT_EQ(r.trace.size(), 1u);
}

TEST(TweenObjectTest, DisablingStopsAndEnablingStopsRequestsMadeMeanwhile) {
    Rig r;
    r.obj->OnMove({4, 0, 0}, 1, EaseType::linear, r.Note("moved"));
    r.t.Step();
    r.obj->SetEnabled(false);
    r.t.Step(5);
    // One frame covered a quarter of the way, and disabling leaves the object there without
    // finishing or rewinding.
    EXPECT_EQ(r.obj->GetPosition(), Vector3(1, 0, 0));
    r.obj->OnScale(3.0f, 0.25f, EaseType::linear, r.Note("scaled"));  // while disabled
    r.obj->SetEnabled(true);
    r.t.Step(3);
    EXPECT_EQ(r.obj->GetScale(), Vector3::one());
    EXPECT_TRUE(r.trace.empty());
}

TEST(TweenObjectTest, DestroyedMidMoveLeavesNothingRunning) {
    Rig r;
    r.obj->OnMove({4, 0, 0}, 1, EaseType::linear, r.Note("moved"));
    r.t.Step();
    r.t->Destroy(r.o);
    r.t.Step(6);
    EXPECT_TRUE(r.trace.empty());
    // The tween runner is shared, so a sequence left behind by a destroyed object would keep
    // running against it.
    EXPECT_EQ(TamrelTween::Instance()->RunningSequenceCount(), 0u);
}

struct UIRig {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* parent = uitest::MakeUI(t.engine(), "panel", nullptr, {200, 200});
    SceneObject* o = uitest::MakeUI(t.engine(), "widget", parent->transform(), {40, 20});
    CanvasGroup* group = o->AddComponent<CanvasGroup>();
    Image* img = o->AddComponent<Image>();
    iTweenUIObject* obj = nullptr;
    UIRig() {
        // A template fills the alpha targets before the object wakes.
        o->SetActive(false);
        // The component is added while the object is inactive and its targets are assigned before
        // activation, so waking finds them set. This is why obj is filled in here and not in its
        // initializer.
        obj = o->AddComponent<iTweenUIObject>();
        obj->m_canvasGroup = group;
        obj->m_graphic = img;
        o->SetActive(true);
    }
};

TEST(TweenUIObjectTest, AlphaGoesToTheCanvasGroupOnly) {
    UIRig r;
    int done = 0;
    r.obj->OnAlpha(1.0f, 0.0f, 0.5f, EaseType::linear, [&] { ++done; });
    r.t.Step(3);
    EXPECT_FLOAT_EQ(r.group->alpha(), 0);
    // With both targets present, the fade leaves the image's own color alone. InitAlpha below
    // differs: it resets both to 1.
    EXPECT_FLOAT_EQ(r.img->color().a, 1);
    EXPECT_EQ(done, 1);
    IUITools::SetAlpha(r.img, 0.3f);
    r.obj->InitAlpha();
    EXPECT_FLOAT_EQ(r.group->alpha(), 1);
    EXPECT_FLOAT_EQ(r.img->color().a, 1);
}

TEST(TweenUIObjectTest, AlphaWithoutTargetsEndsWithoutItsCallback) {
    UIRig r;
    r.obj->m_canvasGroup.Reset();
    r.obj->m_graphic.Reset();
    int done = 0;
    r.obj->OnAlpha(0.0f, 0.5f, EaseType::linear, [&] { ++done; });
    r.t.Step();
    // With nothing to fade, the tween ends within a frame instead of waiting out its 0.5 s, and a
    // caller that relies on the callback would never hear back.
    EXPECT_FALSE(r.obj->IsDoingAlpha());
    r.t.Step(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(r.obj->GetAlpha(), 1);
}

TEST(TweenUIObjectTest, LocalMovesAndSizesRunOnTheRectangle) {
    UIRig r;
    UIRect* rect = r.obj->GetRectTransform();
    ASSERT_NE(rect, nullptr);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    r.obj->OnLocalMove({10, 10, 5}, {30, 10, 5}, 0.5f, EaseType::linear);
    r.obj->OnSize({60, 40}, 0.5f, EaseType::linear);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 10));
    r.t.Step();
    // Halfway from 10 to 30 is 20. The z of 5 is lost, because the position lives on the rectangle
    // as two coordinates.
    EXPECT_EQ(r.obj->GetLocalPosition(), Vector3(20, 10, 0));
    EXPECT_EQ(r.obj->GetSize(), Vector2(50, 30));
    EXPECT_TRUE(r.obj->IsDoingSize());
    r.t.Step(2);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 10));
    EXPECT_EQ(r.obj->GetSize(), Vector2(60, 40));
    EXPECT_FALSE(r.obj->IsDoing());

    r.obj->Sequence();
    r.obj->AppendSize({10, 10}, {20, 20}, 0.25f, EaseType::linear);
    r.obj->AppendAlpha(0.5f, 0.0f, 0.25f, EaseType::linear);
    r.obj->AppendLocalMove({0, 0, 0}, 0.25f, EaseType::linear);
    // The appended steps run one after another, three times 0.25 s, so eight frames leave room for
    // the sequence's start as well.
    r.t.Step(8);
    EXPECT_EQ(r.obj->GetSize(), Vector2(20, 20));
    EXPECT_FLOAT_EQ(r.group->alpha(), 0);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
