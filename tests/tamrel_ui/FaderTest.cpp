/*
 * Steps Fader, which fades a float, and FaderVector3, its vector counterpart, by hand: no engine
 * runs, so time passes only through the argument of Update. Start takes the two ends, a duration,
 * an optional curve and a completion callback; Update then adds to the elapsed time and sets the
 * current value. The cases pin what happens at the edges of such a run: no duration, no frame
 * time, a restart from inside the callback, a forced end, a new start value and a copy.
 */
#include <gtest/gtest.h>

#include "framework/core/TamrelMath.h"
#include "framework/ui/Fader.h"

using eng::Vector3;

namespace {

TEST(FaderTest, NonPositiveDurationArrivesOnTheFirstUpdate) {
    // Zero and negative durations both become 0.0001 s, so a single 0.016 s frame already passes
    // the end.
    for (float time : {0.0f, -1.0f}) {
        Fader f;
        int calls = 0;
        f.Start(2, 5, time, EaseType::easeInQuad, [&] { ++calls; });
        EXPECT_FLOAT_EQ(f.GetFadeTime(), 0.0001f);
        f.Update(0.016f);
        EXPECT_FLOAT_EQ(f.GetCurValue(), 5);
        EXPECT_FALSE(f.IsDoing());
        EXPECT_EQ(calls, 1);
        f.Update(0.016f);  // idle: nothing changes
        EXPECT_EQ(calls, 1);

        FaderVector3 v;
        int vcalls = 0;
        v.Start({0, 0, 0}, {1, 2, 3}, time, [&] { ++vcalls; });
        v.Update(0.016f);
        EXPECT_EQ(v.GetCurValue(), Vector3(1, 2, 3));
        EXPECT_EQ(vcalls, 1);
    }
}

TEST(FaderTest, ZeroFrameTimeKeepsElapsedAndReportsOnlyOverwrites) {
    Fader f;
    f.Start(0, 10, 1, nullptr);
    f.Update(0.5f);
    EXPECT_FLOAT_EQ(f.GetCurValue(), 5);
    EXPECT_FLOAT_EQ(f.GetDeltaValue(), 5);
    // The value follows from the elapsed time, so a zero step gives 5 again and the delta is 5 - 5
    // = 0.
    f.Update(0);
    EXPECT_FLOAT_EQ(f.GetElapsedTime(), 0.5f);
    EXPECT_FLOAT_EQ(f.GetDeltaValue(), 0);
    f.SetCurValue(3);
    f.Update(0);
    EXPECT_FLOAT_EQ(f.GetDeltaValue(), 2);  // 5 now, 3 written since
}

TEST(FaderTest, RestartFromTheCompletionCallbackMakesALoop) {
    Fader f;
    int passes = 0;
    // A std::function rather than auto, because the lambda has to name itself to pass itself on.
    std::function<void()> again = [&] {
        ++passes;
        f.Start(0, 1, 0.5f, again);
    };
    f.Start(0, 1, 0.5f, again);
    f.Update(0.5f);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(f.IsDoing());
    // The restart made inside the callback must survive the rest of Update: neither the end value
    // 1 nor an idle state may be written after the callback has run.
    EXPECT_FLOAT_EQ(f.GetElapsedTime(), 0);
    EXPECT_FLOAT_EQ(f.GetCurValue(), 0);
    f.Update(0.5f);
    EXPECT_EQ(passes, 2);

    FaderVector3 v;
    int vpasses = 0;
    std::function<void()> vagain = [&] {
        ++vpasses;
        v.Start({0, 0, 0}, {1, 1, 1}, 0.5f, vagain);
    };
    v.Start({0, 0, 0}, {1, 1, 1}, 0.5f, vagain);
    v.Update(0.5f);
    EXPECT_TRUE(v.IsDoing());
    EXPECT_EQ(v.GetCurValue(), Vector3::zero());
    EXPECT_EQ(vpasses, 1);
}

TEST(FaderTest, ForceEndResetsWithoutTheCallback) {
    Fader f;
    int calls = 0;
    f.Start(4, 8, 1, [&] { ++calls; });
    f.Update(0.5f);
    f.ForceEnd();
    EXPECT_FALSE(f.IsDoing());
    // The two types reset differently: Fader goes to 1, FaderVector3 to zero.
    EXPECT_EQ(f.GetCurValue(), 1);  // the initial value, not the end value
    EXPECT_EQ(f.GetStartValue(), 1);
    EXPECT_EQ(f.GetEndValue(), 1);
    EXPECT_EQ(f.GetFadeTime(), 0);
    f.Update(1);
    EXPECT_EQ(calls, 0);

    FaderVector3 v;
    v.Start({1, 1, 1}, {2, 2, 2}, 1, [&] { ++calls; });
    v.Update(0.5f);
    v.ForceEnd();
    EXPECT_EQ(v.GetCurValue(), Vector3::zero());
    EXPECT_EQ(v.GetEndValue(), Vector3::zero());
    EXPECT_FALSE(v.IsDoing());
    EXPECT_EQ(calls, 0);
}

TEST(FaderTest, OvershootingCurvesLeaveTheSegment) {
    for (EaseType ease : {EaseType::easeInBack, EaseType::easeOutBack, EaseType::easeOutElastic, EaseType::spring}) {
        Fader f;
        FaderVector3 v;
        f.Start(10, 20, 1, ease, nullptr);
        v.Start({10, 0, 0}, {20, 0, 0}, 1, ease, nullptr);
        bool outside = false;
        // A hundred float steps of 0.01 may not add up to exactly 1, hence the clamp on the
        // elapsed time below.
        for (int i = 0; i < 100; ++i) {
            f.Update(0.01f);
            v.Update(0.01f);
            // The vector form eases 0..1 once and applies it to the segment.
            float t = TamrelMath::EasingCurves(0, 1, std::min(f.GetElapsedTime(), 1.0f), ease);
            EXPECT_NEAR(v.GetCurValue().x, 10 + 10 * t, 1e-3f);
            EXPECT_NEAR(f.GetCurValue(), TamrelMath::EasingCurves(10, 20, std::min(f.GetElapsedTime(), 1.0f), ease),
                        1e-4f);
            outside = outside || f.GetCurValue() < 10 || f.GetCurValue() > 20 || v.GetCurValue().x < 10 ||
                      v.GetCurValue().x > 20;
        }
        EXPECT_TRUE(outside) << static_cast<int>(ease);
    }
}

TEST(FaderTest, NewStartValueRebasesTheRun) {
    Fader f;
    f.Start(0, 10, 1, nullptr);
    // The run becomes 6 to 10, so halfway gives 6 + 4 * 0.5 = 8.
    f.SetStartValue(6);
    f.Update(0.5f);
    EXPECT_FLOAT_EQ(f.GetCurValue(), 8);  // no jump back to 0

    FaderVector3 v;
    v.Start({0, 0, 0}, {10, 0, 0}, 1, nullptr);
    v.SetStartValue({6, 0, 0});
    v.Update(0.5f);
    EXPECT_FLOAT_EQ(v.GetCurValue().x, 8);
}

TEST(FaderTest, CopyTakesOnlyTheRunningState) {
    Fader a, b;
    a.Start(0, 10, 2, nullptr);
    a.Update(1);
    b.Start(100, 200, 5, nullptr);
    // Value 5, elapsed 1 and duration 2 come from a; the start value 100 stays b's own.
    b.Copy(&a);
    EXPECT_FLOAT_EQ(b.GetCurValue(), 5);
    EXPECT_FLOAT_EQ(b.GetElapsedTime(), 1);
    EXPECT_FLOAT_EQ(b.GetFadeTime(), 2);
    EXPECT_FLOAT_EQ(b.GetStartValue(), 100);
    b.Copy(nullptr);
    EXPECT_FLOAT_EQ(b.GetCurValue(), 5);
}

}  // namespace
