/*
 * Maps a progress value, normally 0 to 1, to a number between start and end along a chosen curve.
 * EasingCurves picks the curve by type and the other methods hold the formulas, without shared
 * state. Most of them first turn end into the change, end - start, so that the formula scales the
 * change and adds start last. Only linear and spring clamp the value; the others carry on past the
 * ends of the range. The in-out forms double the value and join two half-size curves at the
 * middle.
 */
#include "framework/core/TamrelMath.h"

#include <cmath>

namespace {

constexpr float kPi = TamrelMath::PI;
constexpr float kHalfPi = TamrelMath::HALF_PI;
constexpr float kTwoPi = 6.2831855f;
// Elastic curves: period 0.3, shifted by a quarter period.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f;
// Back curves: overshoot 1.70158; the in-out form scales it by 1.525.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949094f;

// The wrappers fix the precision in one place: arguments widen to double, and the result is
// narrowed before it enters the float arithmetic.
float Pow(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

// ---- Easing curves ----------------------------------------------------------
// Single-precision arithmetic; the transcendental functions are evaluated in
// double and narrowed to float.

float TamrelMath::linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

float TamrelMath::spring(float start, float end, float value) {
    // The clamp also protects the power below, since a negative 1 - v raised to 2.2 is not a
    // number.
    float v = Clamp01(value);
    // The sine term fades out as v nears 1, where the result is exactly 1. On the way it
    // overshoots: v = 0.5 already gives about 1.05.
    v = (Sin(v * kPi * (0.2f + 2.5f * v * v * v)) * Pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * v;
}

float TamrelMath::easeInQuad(float start, float end, float value) {
    end -= start;
    return end * value * value + start;
}

float TamrelMath::easeOutQuad(float start, float end, float value) {
    end -= start;
    // The parabola peaks at value 1, so the speed falls to zero at the end; half way gives 0.75 of
    // the change.
    return -end * value * (value - 2.0f) + start;
}

float TamrelMath::easeInOutQuad(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    // The doubled value runs from 0 to 1 in the first half: 0.25 becomes 0.5 and gives 0.125 of
    // the change.
    if (value < 1.0f) return end * 0.5f * value * value + start;
    value -= 1.0f;
    // The second half mirrors the first: 0.75 becomes 1.5, then 0.5, and gives 0.875 of the
    // change.
    return -end * 0.5f * (value * (value - 2.0f) - 1.0f) + start;
}

float TamrelMath::easeInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}

float TamrelMath::easeOutCubic(float start, float end, float value) {
    // Shifting the value to -1..0 runs the cubic backwards from the end: 0.5 becomes -0.5 and
    // gives 1 - 0.125 = 0.875 of the change.
    value -= 1.0f;
    end -= start;
    return end * (value * value * value + 1.0f) + start;
}

float TamrelMath::easeInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value + start;
    // The doubled value is 1 to 2 here, so subtracting 2 gives the same -1..0 range as the
    // ease-out form.
    value -= 2.0f;
    return end * 0.5f * (value * value * value + 2.0f) + start;
}

float TamrelMath::easeInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}

float TamrelMath::easeOutQuart(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // An even power loses the sign of the shifted value, hence the leading minus, which the cubic
    // and quintic forms do not need. Half way gives 1 - 0.0625 = 0.9375 of the change.
    return -end * (value * value * value * value - 1.0f) + start;
}

float TamrelMath::easeInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value * value + start;
    value -= 2.0f;
    // The same sign flip applies here; at the middle the bracket is 1 - 2 = -1, which gives half
    // the change and meets the first half.
    return -end * 0.5f * (value * value * value * value - 2.0f) + start;
}

float TamrelMath::easeInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}

float TamrelMath::easeOutQuint(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // The odd power keeps the minus sign, so the bracket climbs from 0 to 1; half way gives 1 -
    // 0.03125 = 0.96875.
    return end * (value * value * value * value * value + 1.0f) + start;
}

float TamrelMath::easeInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value * value * value + start;
    value -= 2.0f;
    return end * 0.5f * (value * value * value * value * value + 2.0f) + start;
}

float TamrelMath::easeInSine(float start, float end, float value) {
    end -= start;
    // The cosine falls from 1 to 0 over a quarter turn, so the change is cancelled at value 0 and
    // fully present at value 1.
    return -end * Cos(value * kHalfPi) + end + start;
}

float TamrelMath::easeOutSine(float start, float end, float value) {
    end -= start;
    return end * Sin(value * kHalfPi) + start;
}

float TamrelMath::easeInOutSine(float start, float end, float value) {
    end -= start;
    // A half turn takes the cosine from 1 to -1, and the factor -0.5 turns that into 0 to 1 with a
    // slow start and a slow end.
    return -end * 0.5f * (Cos(kPi * value) - 1.0f) + start;
}

// The exponential curves have no special cases at their ends: they start at
// start + c / 1024 and stop at end - c / 1024.
float TamrelMath::easeInExpo(float start, float end, float value) {
    end -= start;
    // Each tenth of progress doubles the offset from start, and at value 1 the power is 1, so this
    // form ends on end itself.
    return end * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
}

float TamrelMath::easeOutExpo(float start, float end, float value) {
    end -= start;
    return end * (-Pow(2.0f, -10.0f * value) + 1.0f) + start;
}

float TamrelMath::easeInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    // This half carries only half the change, so the gap at value 0 is c / 2048, and the second
    // half leaves the same gap at value 1.
    if (value < 1.0f) return end * 0.5f * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
    value -= 1.0f;
    return end * 0.5f * (-Pow(2.0f, -10.0f * value) + 2.0f) + start;
}

float TamrelMath::easeInCirc(float start, float end, float value) {
    end -= start;
    // The value must stay within -1..1 or the root is of a negative number. A value of 0.6 gives 1
    // - 0.8 = 0.2 of the change.
    return -end * (Sqrt(1.0f - value * value) - 1.0f) + start;
}

float TamrelMath::easeOutCirc(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // The shifted value is -1..0 for progress 0 to 1; 0.4 becomes -0.6 and gives 0.8 of the
    // change.
    return end * Sqrt(1.0f - value * value) + start;
}

float TamrelMath::easeInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return -end * 0.5f * (Sqrt(1.0f - value * value) - 1.0f) + start;
    // The shift keeps the root's argument between 0 and 1: 0.7 becomes 1.4, then -0.6, and gives
    // 0.5 * 1.8 = 0.9 of the change.
    value -= 2.0f;
    return end * 0.5f * (Sqrt(1.0f - value * value) + 1.0f) + start;
}

float TamrelMath::easeOutBounce(float start, float end, float value) {
    end -= start;
    // The factor 7.5625 is 2.75 squared, so this first arc reaches the full change exactly at 1 /
    // 2.75. The tests must stay in rising order, as each later arc relies on the earlier ones
    // having failed.
    if (value < 1.0f / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2.0f / 2.75f) {
        // Each later arc is centred on its own lowest point, here 0.75 of the change. A value of
        // 0.5 gives 0.015625 + 0.75 = 0.765625.
        value -= 1.5f / 2.75f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    // This threshold is compared in double precision, as the game's curve does.
    if (static_cast<double>(value) < 2.5 / 2.75) {
        value -= 2.25f / 2.75f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}

float TamrelMath::easeInBounce(float start, float end, float value) {
    end -= start;
    // The ease-out curve is run backwards and subtracted from the change. Its start is 0 because
    // start is added here; half way gives 1 - 0.765625 = 0.234375.
    return end - easeOutBounce(0.0f, end, 1.0f - value) + start;
}

float TamrelMath::easeInOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) return easeInBounce(0.0f, end, value * 2.0f) * 0.5f + start;
    // The second half squeezes a whole ease-out bounce into the upper half of the change: 0.75
    // becomes 0.5 and gives 0.3828125 + 0.5 = 0.8828125.
    return easeOutBounce(0.0f, end, value * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
}

float TamrelMath::easeInBack(float start, float end, float value) {
    end -= start;
    // The bracket is negative for small values, so the curve first backs away from start: from 0
    // to 100, a value of 0.2 gives about -4.6.
    return end * value * value * ((kBack + 1.0f) * value - kBack) + start;
}

float TamrelMath::easeOutBack(float start, float end, float value) {
    end -= start;
    value -= 1.0f;
    // This mirrors easeInBack and passes end before settling: from 0 to 100, a value of 0.8 gives
    // about 104.6.
    return end * (value * value * ((kBack + 1.0f) * value + kBack) + 1.0f) + start;
}

float TamrelMath::easeInOutBack(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1.0f) return end * 0.5f * (value * value * ((kBackInOut + 1.0f) * value - kBackInOut)) + start;
    value -= 2.0f;
    // At the middle the shifted value is -1 and the bracket is 1 whatever the overshoot, so both
    // halves meet at half the change.
    return end * 0.5f * (value * value * ((kBackInOut + 1.0f) * value + kBackInOut) + 2.0f) + start;
}

float TamrelMath::easeInOutBackForTitle(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1.0f) return end * 0.5f * (value * value * ((kBackInOut + 1.0f) * value - kBackInOut)) + start;
    // Overshoot 1.70158 * 0.925 in the second half.
    value -= 2.0f;
    // The two factors must differ by 1: that is what makes this half meet the first one at the
    // middle, although their overshoots differ.
    return end * 0.5f * (value * value * (2.5739617f * value + 1.5739616f) + 2.0f) + start;
}

float TamrelMath::easeInElastic(float start, float end, float value) {
    end -= start;
    // The exact ends are returned directly because the formula would miss start by c / 2048 at
    // value 0.
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + end;
    value -= 1.0f;
    return -(end * Pow(2.0f, 10.0f * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod)) + start;
}

float TamrelMath::easeOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) return start;
    // Without this exit the decaying wave would still be c / 2048 past end.
    if (value == 1.0f) return start + end;
    return end * Pow(2.0f, -10.0f * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod) + end + start;
}

float TamrelMath::easeInOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) return start;
    value /= 0.5f;
    if (value == 2.0f) return start + end;
    // The doubled value becomes -1..1, so its sign selects the half, and the wave w is shared by
    // both.
    value -= 1.0f;
    const float w = Sin((value - kElasticShift) * kTwoPi / kElasticPeriod);
    if (value < 0.0f) return -0.5f * (end * Pow(2.0f, 10.0f * value) * w) + start;
    // At the middle w is -1 and the result is half the change, which is also where the growing
    // half arrives.
    return end * Pow(2.0f, -10.0f * value) * w * 0.5f + end + start;
}

float TamrelMath::bound(float start, float end, float value) {
    end -= start;
    // Goes out and back: the sine reaches 1 at value 0.5, giving end, and returns to start at
    // value 1.
    return start + end * Sin(value * kPi);
}

float TamrelMath::punch(float amplitude, float value) {
    // At value 1 the wave is not at a zero crossing, so this exit is what brings the punch back to
    // rest.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    // Swings about zero and fades: at 0.075, a quarter period, the sine is 1 and the result is
    // about 0.59 of the amplitude.
    return amplitude * Pow(2.0f, -10.0f * value) * Sin(value * kTwoPi / kElasticPeriod);
}

// Blends angles in degrees the short way round. From 350 to 10 the difference is -340, so the
// angle moves by +20 and ends at 370; the result is not wrapped back into one turn.
float TamrelMath::clerp(float start, float end, float value) {
    if (end - start < -180.0f) return start + (360.0f - start + end) * value;
    if (end - start > 180.0f) return start - (360.0f - end + start) * value;
    return start + (end - start) * value;
}

// A new EaseType needs its own case, because a type without one falls through to the final return.
float TamrelMath::EasingCurves(float start, float end, float value, EaseType type) {
    switch (type) {
        case EaseType::easeInQuad: return easeInQuad(start, end, value);
        case EaseType::easeOutQuad: return easeOutQuad(start, end, value);
        case EaseType::easeInOutQuad: return easeInOutQuad(start, end, value);
        case EaseType::easeInCubic: return easeInCubic(start, end, value);
        case EaseType::easeOutCubic: return easeOutCubic(start, end, value);
        case EaseType::easeInOutCubic: return easeInOutCubic(start, end, value);
        case EaseType::easeInQuart: return easeInQuart(start, end, value);
        case EaseType::easeOutQuart: return easeOutQuart(start, end, value);
        case EaseType::easeInOutQuart: return easeInOutQuart(start, end, value);
        case EaseType::easeInQuint: return easeInQuint(start, end, value);
        case EaseType::easeOutQuint: return easeOutQuint(start, end, value);
        case EaseType::easeInOutQuint: return easeInOutQuint(start, end, value);
        case EaseType::easeInSine: return easeInSine(start, end, value);
        case EaseType::easeOutSine: return easeOutSine(start, end, value);
        case EaseType::easeInOutSine: return easeInOutSine(start, end, value);
        case EaseType::easeInExpo: return easeInExpo(start, end, value);
        case EaseType::easeOutExpo: return easeOutExpo(start, end, value);
        case EaseType::easeInOutExpo: return easeInOutExpo(start, end, value);
        case EaseType::easeInCirc: return easeInCirc(start, end, value);
        case EaseType::easeOutCirc: return easeOutCirc(start, end, value);
        case EaseType::easeInOutCirc: return easeInOutCirc(start, end, value);
        case EaseType::linear: return linear(start, end, value);
        case EaseType::spring: return spring(start, end, value);
        case EaseType::easeInBounce: return easeInBounce(start, end, value);
        case EaseType::easeOutBounce: return easeOutBounce(start, end, value);
        case EaseType::easeInOutBounce: return easeInOutBounce(start, end, value);
        case EaseType::easeInBack: return easeInBack(start, end, value);
        case EaseType::easeOutBack: return easeOutBack(start, end, value);
        case EaseType::easeInOutBack: return easeInOutBack(start, end, value);
        case EaseType::easeInElastic: return easeInElastic(start, end, value);
        case EaseType::easeOutElastic: return easeOutElastic(start, end, value);
        case EaseType::easeInOutElastic: return easeInOutElastic(start, end, value);
        case EaseType::bound: return bound(start, end, value);
        case EaseType::easeInOutBackForTitle: return easeInOutBackForTitle(start, end, value);
        // punch takes an amplitude instead of a start and an end, so it is not evaluated here and
        // the raw value is returned.
        case EaseType::punch: break;
    }
    return value;
}
