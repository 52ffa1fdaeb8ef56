/*
 * Checks the easing functions of TamrelMath against values worked out separately. A table of
 * CurveCase rows goes through the EasingCurves dispatcher at progress 0, 0.5 and 1. The plain
 * tests after it cover what the table can't show: progress outside [0, 1], curve numbers that have
 * no mapping, exact end values, the decaying punch and the angle interpolation of clerp. The
 * functions are called statically and the tests share only constants, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/core/TamrelMath.h"

using E = EaseType;

namespace {

// Each curve's shape over [0, 1] at its start, middle and end, from the closed
// forms of the curves (not from the code).
struct CurveCase {
    EaseType type;
    // Fractions of the span, not output values, and not confined to [0, 1]: easeInBack is about
    // -0.088 at the middle, and bound is back at 0 at the end.
    float at0, atHalf, at1;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CurveCase. Without it a failing case would be shown as raw bytes instead of the curve's number.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << "curve " << static_cast<int>(c.type); }

struct EasingCurveTest : ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurveTest, MapsStartMiddleAndEndBetweenTheGivenValues) {
    const CurveCase& c = GetParam();
    // Mapped onto [2, 12], so an error in the start offset or the span shows.
    const float b = 2.0f, span = 10.0f;
    EXPECT_NEAR(TamrelMath::EasingCurves(b, b + span, 0.0f, c.type), b + span * c.at0, 1e-5f);
    // For easeInQuad this expects 2 + 10 * 0.25 = 4.5.
    EXPECT_NEAR(TamrelMath::EasingCurves(b, b + span, 0.5f, c.type), b + span * c.atHalf, 1e-5f);
    EXPECT_NEAR(TamrelMath::EasingCurves(b, b + span, 1.0f, c.type), b + span * c.at1, 1e-5f);
}

// The sine curves at the middle, sin(pi / 4); the next constant serves the circular ones, sqrt(1 -
// 0.5^2).
const float kSqrtHalf = std::sqrt(0.5f);
const float kSqrt3Half = std::sqrt(0.75f);
// The spring formula at t = 0.5, where 0.5125 is 0.2 + 2.5 * 0.5^3 and 1.6 is 1 + 1.2 * 0.5. The
// result is about 1.051, so the curve is already past its target halfway.
const float kSpringHalf = (std::sin(0.5 * std::numbers::pi * 0.5125) * std::pow(0.5, 2.2) + 0.5) * 1.6;

// The list is written by hand, so a new curve is tested only once it gets a row. Punch has none
// because the dispatcher does not map it onto the span. In and out variants mirror each other:
// easeInBounce is 1 - 0.765625 = 0.234375 at the middle.
INSTANTIATE_TEST_SUITE_P(
    AllCurves, EasingCurveTest,
    ::testing::Values(CurveCase{E::easeInQuad, 0, 0.25f, 1}, CurveCase{E::easeOutQuad, 0, 0.75f, 1},
                      CurveCase{E::easeInOutQuad, 0, 0.5f, 1}, CurveCase{E::easeInCubic, 0, 0.125f, 1},
                      CurveCase{E::easeOutCubic, 0, 0.875f, 1}, CurveCase{E::easeInOutCubic, 0, 0.5f, 1},
                      CurveCase{E::easeInQuart, 0, 0.0625f, 1}, CurveCase{E::easeOutQuart, 0, 0.9375f, 1},
                      CurveCase{E::easeInOutQuart, 0, 0.5f, 1}, CurveCase{E::easeInQuint, 0, 0.03125f, 1},
                      CurveCase{E::easeOutQuint, 0, 0.96875f, 1}, CurveCase{E::easeInOutQuint, 0, 0.5f, 1},
                      CurveCase{E::easeInSine, 0, 1 - kSqrtHalf, 1}, CurveCase{E::easeOutSine, 0, kSqrtHalf, 1},
                      CurveCase{E::easeInOutSine, 0, 0.5f, 1},
                      // No end cases: the exponential curves miss their ends by 1/1024.
                      CurveCase{E::easeInExpo, 1.0f / 1024, 1.0f / 32, 1},
                      CurveCase{E::easeOutExpo, 0, 1 - 1.0f / 32, 1 - 1.0f / 1024},
                      CurveCase{E::easeInOutExpo, 0.5f / 1024, 0.5f, 1 - 0.5f / 1024},
                      CurveCase{E::easeInCirc, 0, 1 - kSqrt3Half, 1}, CurveCase{E::easeOutCirc, 0, kSqrt3Half, 1},
                      CurveCase{E::easeInOutCirc, 0, 0.5f, 1}, CurveCase{E::linear, 0, 0.5f, 1},
                      CurveCase{E::spring, 0, kSpringHalf, 1}, CurveCase{E::easeInBounce, 0, 0.234375f, 1},
                      CurveCase{E::easeOutBounce, 0, 0.765625f, 1}, CurveCase{E::easeInOutBounce, 0, 0.5f, 1},
                      CurveCase{E::easeInBack, 0, 0.25f * (2.70158f * 0.5f - 1.70158f), 1},
                      CurveCase{E::easeOutBack, 0, 1 + 0.25f * (1.70158f - 2.70158f * 0.5f), 1},
                      CurveCase{E::easeInOutBack, 0, 0.5f, 1},
                      // sin of the shifted phase is -1/2, +1/2 and -1 at the middle.
                      CurveCase{E::easeInElastic, 0, -1.0f / 64, 1}, CurveCase{E::easeOutElastic, 0, 1 + 1.0f / 64, 1},
                      CurveCase{E::easeInOutElastic, 0, 0.5f, 1}, CurveCase{E::bound, 0, 1, 0},
                      CurveCase{E::easeInOutBackForTitle, 0, 0.5f, 1}));

TEST(EasingCurvesTest, PunchAndUnknownCurvesGiveTheProgressUnchanged) {
    // A mapped linear result would be 3 on [0, 10]; 0.3 shows that start and end are ignored.
    EXPECT_EQ(TamrelMath::EasingCurves(0, 10, 0.3f, E::punch), 0.3f);
    EXPECT_EQ(TamrelMath::EasingCurves(0, 10, 0.3f, static_cast<EaseType>(40)), 0.3f);
    EXPECT_EQ(TamrelMath::EasingCurves(0, 10, 0.3f, static_cast<EaseType>(-1)), 0.3f);
}

TEST(EasingCurvesTest, OnlyLinearAndSpringLimitTheProgress) {
    EXPECT_EQ(TamrelMath::EasingCurves(2, 12, 1.5f, E::linear), 12.0f);
    EXPECT_EQ(TamrelMath::EasingCurves(2, 12, -0.5f, E::linear), 2.0f);
    EXPECT_EQ(TamrelMath::EasingCurves(2, 12, 1.5f, E::spring), 12.0f);
    // Unclamped, 1.5 squared is 2.25, which lands at 24.5, well past the end value of 12.
    EXPECT_FLOAT_EQ(TamrelMath::EasingCurves(2, 12, 1.5f, E::easeInQuad), 2.0f + 2.25f * 10.0f);
}

TEST(EasingCurvesTest, GivenValues) {
    EXPECT_FLOAT_EQ(TamrelMath::easeInExpo(0, 1, 0), 0.0009765625f);
    EXPECT_FLOAT_EQ(TamrelMath::easeOutExpo(0, 1, 1), 0.9990234375f);
    EXPECT_FLOAT_EQ(TamrelMath::easeOutBounce(0, 1, 0.5f), 0.765625f);
    EXPECT_FLOAT_EQ(TamrelMath::easeOutBounce(0, 1, 1), 1.0f);
    // The elastic curves test their ends exactly.
    EXPECT_EQ(TamrelMath::easeInElastic(3, 7, 0), 3.0f);
    EXPECT_EQ(TamrelMath::easeOutElastic(3, 7, 1), 7.0f);
    EXPECT_EQ(TamrelMath::easeInOutElastic(3, 7, 1), 7.0f);
}

TEST(EasingCurvesTest, TitleBackCurveOvershootsLessInItsSecondHalf) {
    EXPECT_NEAR(TamrelMath::easeInOutBackForTitle(0, 1, 0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(TamrelMath::easeInOutBackForTitle(0, 1, 1), 1.0f);
    // The first half is the plain in-out back curve.
    EXPECT_FLOAT_EQ(TamrelMath::easeInOutBackForTitle(0, 1, 0.2f), TamrelMath::easeInOutBack(0, 1, 0.2f));
    // Samples from the second half only, since the two curves are the same in the first.
    for (float t : {0.7f, 0.8f, 0.9f}) {
        const float title = TamrelMath::easeInOutBackForTitle(0, 1, t);
        const float back = TamrelMath::easeInOutBack(0, 1, t);
        EXPECT_GT(title, 1.0f) << t;
        EXPECT_LT(title, back) << t;
    }
}

TEST(EasingCurvesTest, PunchShakesAndSettles) {
    EXPECT_EQ(TamrelMath::punch(2, 0), 0.0f);
    // The end needs its own exact case: the formula alone would leave 2 * 2^-10 * sin(2pi / 0.3),
    // about 0.0017.
    EXPECT_EQ(TamrelMath::punch(2, 1), 0.0f);
    // 2 * 2^-5 * sin(0.5 * 2pi / 0.3) = -sqrt(3) / 32
    EXPECT_NEAR(TamrelMath::punch(2, 0.5f), -std::sqrt(3.0f) / 32.0f, 1e-6f);
}

TEST(EasingCurvesTest, ClerpTakesTheShorterArcWithoutWrapping) {
    // The plain difference is -340, more than half a turn, so the path goes up by 20 instead.
    // Halfway is 360, not 0, because the result is not wrapped.
    EXPECT_FLOAT_EQ(TamrelMath::clerp(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(TamrelMath::clerp(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(TamrelMath::clerp(10, 90, 0.5f), 50.0f);
}

}  // namespace
