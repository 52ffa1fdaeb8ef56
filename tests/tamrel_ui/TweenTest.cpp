/*
 * Runs tweens and sequences through an engine whose frames last a quarter second, then compares
 * positions, pool counts and a trace of callback names. Time moves only when a test steps the
 * engine, so a linear one second move by 4 covers exactly 1 per step and positions can be compared
 * with plain equality. Tweens start out loose and are driven by the scheduler until a sequence
 * takes them over. Finished tweens and sequences return to pools, so much of the checking is about
 * old pointers and handles meeting reused objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "framework/ui/TamrelTween.h"
#include "framework/ui/TamrelTweenFunction.h"

using namespace eng;
using eng::test::TestEngine;
using F = TamrelTweenFunction;

namespace {

struct TweenRig {
    // Members initialise in declaration order: the engine must come first, because the object and
    // its transform are created through it.
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = t->CreateObject("target");
    Transform* tran = o->transform();
    TamrelTween* tw = TamrelTween::Instance();
    std::vector<std::string> trace;
    // The callback captures the rig's address, so the rig must stay in place and outlive the
    // tweens that hold it. The name is captured by value.
    std::function<void()> Note(std::string s) {
        return [this, s] { trace.push_back(s); };
    }
};

TEST(TweenTest, EmptySequenceEndsInTheNextPassAndIsPooled) {
    TweenRig r;
    SequenceHandle s = TamrelTween::Sequence(r.Note("end"));
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(r.trace.empty());
    r.t.Step();
    EXPECT_EQ(r.trace, std::vector<std::string>{"end"});
    EXPECT_EQ(r.tw->RunningSequenceCount(), 0u);
    EXPECT_EQ(r.tw->IdleSequenceCount(), 1u);
    EXPECT_FALSE(s);  // the run is over
    r.t.Step();
    EXPECT_EQ(r.trace.size(), 1u);
}

TEST(TweenTest, IdsCountUpAndAReusedSequenceKeepsItsId) {
    TweenRig r;
    std::vector<int> ids;
    std::vector<SequenceHandle> seqs;
    for (int i = 0; i < 3; ++i) seqs.push_back(TamrelTween::Sequence());
    for (auto& s : seqs) ids.push_back(s.GetId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // Ending the middle run puts object 2 back in the pool. The next request reuses it with its
    // id, and the one after finds the pool empty and gets the new id 4.
    r.tw->EndSequence(seqs[1]);
    EXPECT_EQ(TamrelTween::Sequence().GetId(), 2);
    EXPECT_EQ(TamrelTween::Sequence().GetId(), 4);
}

TEST(TweenTest, PauseFreezesTheHeadButAnEmptySequenceStillEnds) {
    TweenRig r;
    SequenceHandle s = TamrelTween::Sequence(r.Note("end"));
    s.AppendInterval(0.25f).AppendCallBack(r.Note("step"));
    SequenceHandle empty = TamrelTween::Sequence(r.Note("empty end"));
    r.tw->PauseSequence(s, true);
    r.tw->PauseSequence(empty, true);
    // Four frames are a full second, well past the 0.25 interval, so only the pause can explain
    // the missing "step".
    r.t.Step(4);
    EXPECT_EQ(r.trace, std::vector<std::string>{"empty end"});
    r.tw->PauseSequence(s, false);
    r.t.Step(3);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"empty end", "step", "end"}));
}

TEST(TweenTest, SchedulerPauseStopsLooseTweensAndSequences) {
    TweenRig r;
    F::DoMove(r.tran, {4, 0, 0}, 1, EaseType::linear);
    F::DoInterval(0.25f, r.Note("interval"));
    r.tw->Pause(true);
    r.t.Step(8);
    EXPECT_EQ(r.tran->position(), Vector3::zero());
    EXPECT_TRUE(r.trace.empty());
    r.tw->Pause(false);
    // The two paused seconds are not caught up: a single frame moves the target by 0.25 x 4 = 1.
    r.t.Step();
    EXPECT_EQ(r.tran->position(), Vector3(1, 0, 0));
    EXPECT_EQ(r.trace, std::vector<std::string>{"interval"});
}

TEST(TweenTest, AppendedTweenIsUpdatedOnlyByItsSequence) {
    TweenRig r;
    iTween* move = F::DoMove(r.tran, {4, 0, 0}, 1, EaseType::linear);
    EXPECT_EQ(r.tw->LooseTweenCount(), 1u);
    // Appending takes the tween off the loose list. If it stayed on both, each frame would advance
    // it twice and x would be 2 after one step.
    TamrelTween::Sequence().Append(move);
    EXPECT_EQ(r.tw->LooseTweenCount(), 0u);
    r.t.Step();
    EXPECT_EQ(r.tran->position(), Vector3(1, 0, 0));  // one frame's worth, not two
    r.t.Step(4);
    EXPECT_EQ(r.tran->position(), Vector3(4, 0, 0));
    EXPECT_EQ(r.tw->IdleTweenCount(iTweenType::Tween_Move), 1u);
}

TEST(TweenTest, EndingAFreeRunningTweenUnlinksIt) {
    TweenRig r;
    iTween* first = F::DoMove(r.tran, {4, 0, 0}, 1, EaseType::linear);
    r.t.Step();
    // Ending a tween leaves its target at the current value, here x = 1, instead of moving it to
    // the end value.
    r.tw->EndTween(first);
    EXPECT_EQ(r.tw->LooseTweenCount(), 0u);
    // The pooled tween is handed out again: its new target moves once per frame.
    SceneObject* other = r.t->CreateObject("other");
    iTween* again = F::DoMove(other->transform(), {4, 0, 0}, 1, EaseType::linear);
    // The same pointer proves reuse, so a link left over from the first run would show up below as
    // a double step.
    EXPECT_EQ(again, first);
    EXPECT_EQ(r.tw->LooseTweenCount(), 1u);
    r.t.Step();
    EXPECT_EQ(other->transform()->position(), Vector3(1, 0, 0));
    EXPECT_EQ(r.tran->position(), Vector3(1, 0, 0));  // the first target stays where it was left
}

TEST(TweenTest, IntervalCallbackRunsInTheFrameTheTimeRunsOut) {
    TweenRig r;
    F::DoInterval(0.5f, r.Note("due"));
    r.t.Step();
    EXPECT_TRUE(r.trace.empty());
    r.t.Step();
    EXPECT_EQ(r.trace, std::vector<std::string>{"due"});
}

TEST(TweenTest, ZeroIntervalStillRunsItsCallbackOnce) {
    TweenRig r;
    F::DoInterval(0, r.Note("due"));
    r.t.Step(3);
    EXPECT_EQ(r.trace, std::vector<std::string>{"due"});
}

TEST(TweenTest, StandsStillAtTimeScaleZero) {
    TweenRig r;
    F::DoMove(r.tran, {4, 0, 0}, 1, EaseType::linear);
    F::DoInterval(0.25f, r.Note("interval"));
    r.t->SetTimeScale(0);
    r.t.Step(10);
    EXPECT_EQ(r.tran->position(), Vector3::zero());
    EXPECT_TRUE(r.trace.empty());
    // Half a scaled second passes in one frame (0.25 x 2), which is half of the move to 4.
    r.t->SetTimeScale(2);
    r.t.Step();
    EXPECT_EQ(r.tran->position(), Vector3(2, 0, 0));
}

TEST(TweenTest, JumpLandsRunsLaterCallbacksAndPoolsAtTheNextPass) {
    TweenRig r;
    SequenceHandle s = TamrelTween::Sequence(r.Note("end"));
    s.Append(F::DoMove(r.tran, {4, 0, 0}, 1, EaseType::linear))
        .AppendCallBack(r.Note("a"))
        .Append(F::ToScale(r.tran, 3.0f))
        .AppendCallBack(r.Note("b"));
    r.t.Step(2);
    EXPECT_EQ(r.tran->position(), Vector3(2, 0, 0));
    // Jump does its work before it returns: the move lands, the later steps and callbacks run in
    // order, and the end callback follows. Only the return to the pool waits for the next pass.
    s.Jump();
    EXPECT_EQ(r.tran->position(), Vector3(4, 0, 0));
    EXPECT_EQ(r.tran->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"a", "b", "end"}));
    EXPECT_EQ(r.tw->IdleSequenceCount(), 0u);
    r.tw->EndSequence(s);  // already ended: ignored
    r.t.Step();
    EXPECT_EQ(r.tw->IdleSequenceCount(), 1u);
    EXPECT_EQ(r.trace.size(), 3u);
}

TEST(TweenTest, LaterStepStartsFromWhereTheTargetIs) {
    TweenRig r;
    // Both tweens are created while the target is still at 0. Had the move taken its start then,
    // half its time would give 10; starting from 10 gives 15.
    TamrelTween::Sequence()
        .Append(F::ToPosition(r.tran, {10, 0, 0}))
        .Append(F::DoMove(r.tran, {20, 0, 0}, 1, EaseType::linear));
    r.t.Step();  // the set-once step writes; the move starts from 10
    EXPECT_EQ(r.tran->position(), Vector3(10, 0, 0));
    r.t.Step(2);
    EXPECT_EQ(r.tran->position(), Vector3(15, 0, 0));
}

TEST(TweenTest, EveryKindDrivesItsProperty) {
    TweenRig r;
    SceneObject* ui = uitest::MakeUI(r.t.engine(), "ui", nullptr, {10, 20});
    UIRect* rect = UIRect::Of(ui);
    auto* group = ui->AddComponent<CanvasGroup>();
    auto* img = ui->AddComponent<Image>();
    r.tran->SetLocalEulerAngles({0, 0, 350});
    F::DoRotation(r.tran, {0, 0, 10}, 1, EaseType::linear);  // each angle on its own: back through 180
    // The third components, 9 here and 99 below, have no place in a size or an anchored position
    // and must not reach z.
    F::DoSize(rect, {30, 40, 9}, 1, EaseType::linear);
    F::DoAlpha(group, 0, 1, EaseType::linear);
    F::DoAlpha(img, 0.5f, 1, EaseType::linear);
    F::DoAnchorMove(rect, {8, 4, 99}, 1, EaseType::linear);
    r.t.Step(2);
    // Halfway between 350 and 10 taken as plain numbers is 180; the shortest arc would be at 0.
    EXPECT_NEAR(r.tran->localEulerAngles().z, 180, 1e-3f);
    EXPECT_EQ(rect->size(), Vector2(20, 30));
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(img->color().a, 0.75f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(4, 2));
    EXPECT_EQ(ui->transform()->localPosition().z, 0);
    r.t.Step(2);
    EXPECT_EQ(rect->size(), Vector2(30, 40));

    TamrelTween::Sequence().Append(F::ToSize(rect, {7, 8})).Append(F::ToAlpha(img, 0.25f));
    r.t.Step(2);
    EXPECT_EQ(rect->size(), Vector2(7, 8));
    EXPECT_FLOAT_EQ(img->color().a, 0.25f);
    EXPECT_EQ(r.tw->IdleTweenCount(iTweenType::Tween_ToSize), 1u);
}

TEST(TweenTest, OutOfRangeKindYieldsNothing) {
    TweenRig r;
    EXPECT_EQ(r.tw->GetTween(static_cast<iTweenType>(16)), nullptr);
    iTween* t = r.tw->GetTween(iTweenType::Tween_Interval);
    r.tw->EndTween(t);
    r.tw->EndTween(t);  // a second release does nothing
    EXPECT_EQ(r.tw->IdleTweenCount(iTweenType::Tween_Interval), 1u);
}

// A callback in the pass may end any sequence, the next one included.
TEST(TweenTest, CallbackThatEndsTheFollowingSequenceIsSafe) {
    TweenRig r;
    // The callback captures this handle by reference before it is assigned. That works because the
    // callback first runs in the step below.
    SequenceHandle second;
    SequenceHandle first = TamrelTween::Sequence(r.Note("first end"));
    first.AppendInterval(0.25f).AppendCallBack([&] {
        r.trace.push_back("first cb");
        r.tw->EndSequence(second);
        r.tw->EndSequence(first);  // and itself
        // Handed straight out again: the pass must not treat it as the old run.
        TamrelTween::Sequence(r.Note("third end")).AppendInterval(0.25f);
    });
    second = TamrelTween::Sequence(r.Note("second end"));
    second.AppendInterval(10);
    r.t.Step();
    // The new run is appended and visited by the same walk, once.
    EXPECT_EQ(r.trace, (std::vector<std::string>{"first cb", "second end", "first end", "third end"}));
    r.t.Step(3);
    EXPECT_EQ(r.trace.size(), 4u);
    EXPECT_EQ(r.tw->RunningSequenceCount(), 0u);
    // Three runs used only two objects, since the third was started on one that had just been
    // released.
    EXPECT_EQ(r.tw->IdleSequenceCount(), 2u);
}

TEST(TweenTest, StaleHandleCannotTouchTheNextOwnersRun) {
    TweenRig r;
    SequenceHandle old = TamrelTween::Sequence(r.Note("old end"));
    r.t.Step();  // empty: ends and goes back to the pool
    // This run takes over the object the old one gave back, so both handles lead to the same
    // sequence and only the run they belong to tells them apart.
    SequenceHandle next = TamrelTween::Sequence(r.Note("next end"));
    next.AppendInterval(0.5f).AppendCallBack(r.Note("next cb"));
    EXPECT_FALSE(old);
    r.tw->EndSequence(old);
    r.tw->PauseSequence(old, true);
    old.Append(F::DoMove(r.tran, {4, 0, 0}, 1, EaseType::linear));  // given back, never run
    old.AppendCallBack(r.Note("never"));
    // The four frames cover the 0.5 interval, so a pause or an end let through by the old handle
    // would change the trace.
    r.t.Step(4);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"old end", "next cb", "next end"}));
    EXPECT_EQ(r.tran->position(), Vector3::zero());
    EXPECT_EQ(r.tw->LooseTweenCount(), 0u);
}

TEST(TweenTest, TargetFreedMidTweenIsLeftAlone) {
    TweenRig r;
    SceneObject* other = r.t->CreateObject("other");
    TamrelTween::Sequence().Append(F::DoMove(other->transform(), {4, 0, 0}, 1, EaseType::linear));
    r.t.Step();
    r.t->Destroy(other);
    // Six frames outlast the remaining 0.75 seconds. The sequence must still finish without its
    // target, or it would stay in the running list.
    r.t.Step(6);
    EXPECT_EQ(r.tw->RunningSequenceCount(), 0u);
}

}  // namespace
