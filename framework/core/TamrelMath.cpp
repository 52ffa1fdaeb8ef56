/*
 * Computes easing curves, nearest points and distances in space, layout offsets, colour
 * conversions and curve points. EasingCurves picks a curve by EaseType and hands it a start, an
 * end and a progress value. The segment distance methods end in GetNearestPointOnSegment, which
 * falls back on GetNearestPointOnLine for end points. A Catmull-Rom spline is padded with outer
 * control points, sampled, and can be filed by section. g_listSegment, listPoint and listResult
 * are static working lists that later calls overwrite, so the methods using them must not run in
 * two threads at once.
 */
#include "framework/core/TamrelMath.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/core/Tamrel.h"
#include "framework/core/TextFormat.h"
#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/Log.h"
#include "platform/Object.h"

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
    // The clamp keeps 1 - v from going negative, for which Pow with exponent 2.2 has no real
    // result. At 0 the formula gives 0 and at 1 the power term vanishes, leaving 1; in between the
    // curve swings past end.
    float v = Clamp01(value);
    v = (Sin(v * kPi * (0.2f + 2.5f * v * v * v)) * Pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * v;
}

float TamrelMath::easeInQuad(float start, float end, float value) {
    // end becomes the range end - start, and start is added back last; many curves below do the
    // same. From 0 to 10 at 0.5: 10 * 0.25 = 2.5. value is not clamped as in linear and spring, so
    // progress beyond 0 to 1 is carried on past the ends.
    end -= start;
    return end * value * value + start;
}

float TamrelMath::easeOutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2.0f) + start;
}

float TamrelMath::easeInOutQuad(float start, float end, float value) {
    // Doubles value, so that 0 to 1 covers the first half and 1 to 2 the second. At 0.75 from 0 to
    // 10, value is 1.5, then 0.5, and -5 * (0.5 * -1.5 - 1) = 8.75. The branches meet at half the
    // range.
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value + start;
    value -= 1.0f;
    return -end * 0.5f * (value * (value - 2.0f) - 1.0f) + start;
}

float TamrelMath::easeInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}

float TamrelMath::easeOutCubic(float start, float end, float value) {
    // Shifts value to -1 to 0, so the power slows down into end: at 0.5, -0.125 + 1 gives 0.875 of
    // the range.
    value -= 1.0f;
    end -= start;
    return end * (value * value * value + 1.0f) + start;
}

float TamrelMath::easeInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value + start;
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
    // An even power loses the sign of the shifted value, so the formula is negated, unlike the
    // cubic and quintic ones. At 0.5: -(0.0625 - 1) = 0.9375 of the range.
    return -end * (value * value * value * value - 1.0f) + start;
}

float TamrelMath::easeInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return end * 0.5f * value * value * value * value + start;
    value -= 2.0f;
    return -end * 0.5f * (value * value * value * value - 2.0f) + start;
}

float TamrelMath::easeInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}

float TamrelMath::easeOutQuint(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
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
    return -end * Cos(value * kHalfPi) + end + start;
}

float TamrelMath::easeOutSine(float start, float end, float value) {
    end -= start;
    return end * Sin(value * kHalfPi) + start;
}

float TamrelMath::easeInOutSine(float start, float end, float value) {
    end -= start;
    return -end * 0.5f * (Cos(kPi * value) - 1.0f) + start;
}

// The exponential curves have no special cases at their ends: they start at
// start + c / 1024 and stop at end - c / 1024.
float TamrelMath::easeInExpo(float start, float end, float value) {
    end -= start;
    return end * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
}

float TamrelMath::easeOutExpo(float start, float end, float value) {
    end -= start;
    return end * (-Pow(2.0f, -10.0f * value) + 1.0f) + start;
}

float TamrelMath::easeInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    // The factor 0.5 also halves the gaps at the ends: this curve starts at start + c / 2048 and
    // stops at end - c / 2048, with c the range.
    if (value < 1.0f) return end * 0.5f * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
    value -= 1.0f;
    return end * 0.5f * (-Pow(2.0f, -10.0f * value) + 2.0f) + start;
}

float TamrelMath::easeInCirc(float start, float end, float value) {
    end -= start;
    // A quarter circle: at 0.6 the root is 0.8, so 0.2 of the range is covered. value must lie
    // within -1 to 1, or the root of a negative number makes the result NaN.
    return -end * (Sqrt(1.0f - value * value) - 1.0f) + start;
}

float TamrelMath::easeOutCirc(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return end * Sqrt(1.0f - value * value) + start;
}

float TamrelMath::easeInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1.0f) return -end * 0.5f * (Sqrt(1.0f - value * value) - 1.0f) + start;
    value -= 2.0f;
    return end * 0.5f * (Sqrt(1.0f - value * value) + 1.0f) + start;
}

float TamrelMath::easeOutBounce(float start, float end, float value) {
    end -= start;
    // 7.5625 is 2.75 squared, so the first parabola reaches 1 at 1 / 2.75. The later ones are
    // centred in their sections and lifted just enough to touch 1 at both edges, which avoids
    // jumps. At 0.5 the second gives 0.015625 + 0.75 = 0.765625.
    if (value < 1.0f / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2.0f / 2.75f) {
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
    // Plays easeOutBounce backwards. end already holds the range, so the call passes 0 as its
    // start and the real start is added only once.
    return end - easeOutBounce(0.0f, end, 1.0f - value) + start;
}

float TamrelMath::easeInOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) return easeInBounce(0.0f, end, value * 2.0f) * 0.5f + start;
    return easeOutBounce(0.0f, end, value * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
}

float TamrelMath::easeInBack(float start, float end, float value) {
    end -= start;
    // Dips below start first: at 0.5, 0.25 * (2.70158 * 0.5 - 1.70158) is about -0.088 of the
    // range, so what it drives must accept values outside start to end.
    return end * value * value * ((kBack + 1.0f) * value - kBack) + start;
}

float TamrelMath::easeOutBack(float start, float end, float value) {
    end -= start;
    value -= 1.0f;
    return end * (value * value * ((kBack + 1.0f) * value + kBack) + 1.0f) + start;
}

float TamrelMath::easeInOutBack(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1.0f) return end * 0.5f * (value * value * ((kBackInOut + 1.0f) * value - kBackInOut)) + start;
    value -= 2.0f;
    return end * 0.5f * (value * value * ((kBackInOut + 1.0f) * value + kBackInOut) + 2.0f) + start;
}

float TamrelMath::easeInOutBackForTitle(float start, float end, float value) {
    end -= start;
    value /= 0.5f;
    if (value < 1.0f) return end * 0.5f * (value * value * ((kBackInOut + 1.0f) * value - kBackInOut)) + start;
    // Overshoot 1.70158 * 0.925 in the second half.
    value -= 2.0f;
    // The first constant is the overshoot plus 1; that relation makes this half begin at the
    // middle of the range, where the branch above stops.
    return end * 0.5f * (value * value * (2.5739617f * value + 1.5739616f) + 2.0f) + start;
}

float TamrelMath::easeInElastic(float start, float end, float value) {
    end -= start;
    // The ends are returned directly, because at 0 the formula would miss and give about start - c
    // / 2048, with c the range.
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + end;
    value -= 1.0f;
    return -(end * Pow(2.0f, 10.0f * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod)) + start;
}

float TamrelMath::easeOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + end;
    return end * Pow(2.0f, -10.0f * value) * Sin((value - kElasticShift) * kTwoPi / kElasticPeriod) + end + start;
}

float TamrelMath::easeInOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) return start;
    value /= 0.5f;
    if (value == 2.0f) return start + end;
    value -= 1.0f;
    const float w = Sin((value - kElasticShift) * kTwoPi / kElasticPeriod);
    if (value < 0.0f) return -0.5f * (end * Pow(2.0f, 10.0f * value) * w) + start;
    return end * Pow(2.0f, -10.0f * value) * w * 0.5f + end + start;
}

float TamrelMath::bound(float start, float end, float value) {
    end -= start;
    // Goes from start to end and back: 0.5 gives end, and 1 gives start again, apart from
    // rounding.
    return start + end * Sin(value * kPi);
}

float TamrelMath::punch(float amplitude, float value) {
    if (value == 0.0f || value == 1.0f) return 0.0f;
    // Swings around 0 with a period of 0.3 and halves in strength for every 0.1 of value; at 0.075
    // it gives about 0.59 of amplitude. The result is an offset, not a position between two ends.
    return amplitude * Pow(2.0f, -10.0f * value) * Sin(value * kTwoPi / kElasticPeriod);
}

float TamrelMath::clerp(float start, float end, float value) {
    // Turns the short way round for angles in degrees. From 350 to 10 the difference is -340, so
    // it goes up by 360 - 350 + 10 = 20 and stands at 360 halfway. The result is not wrapped back
    // into 0 to 360.
    if (end - start < -180.0f) return start + (360.0f - start + end) * value;
    if (end - start > 180.0f) return start - (360.0f - end + start) * value;
    return start + (end - start) * value;
}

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
        // punch takes an amplitude instead of a start and an end, so it has no call here and value
        // itself is returned.
        case EaseType::punch: break;
    }
    return value;
}

// ---- Geometry -----------------------------------------------------------------

using eng::Vector3;

// Filled by the parallel case of GetNearestPointOnSegment, which leaves its four candidates here,
// nearest first.
std::vector<stSegment> TamrelMath::g_listSegment;
std::vector<Vector3> TamrelMath::listPoint;
std::vector<Vector3> TamrelMath::listResult;

Vector3 TamrelMath::GetNearestPointOnLine(const Vector3& p, const Vector3& a, const Vector3& aa) {
    const Vector3 dir = (aa - a).normalized();
    const float len = Vector3::Distance(a, aa);
    // dir has length 1, so t is a distance along the line that can be compared with len. For a =
    // (0,0,0), aa = (10,0,0) and p = (3,4,0), t is 3 and the result (3,0,0).
    const float t = Vector3::Dot(p - a, dir);
    if (t < 0) return a;
    if (t > len) return aa;
    return a + dir * t;
}

Vector3 TamrelMath::GetNearestPointOnRay(const Vector3& p, const Vector3& o, const Vector3& direction) {
    const Vector3 d = direction.normalized();
    const float t = Vector3::Dot(p - o, d);
    if (t < 0) return o;
    return o + d * t;
}

float TamrelMath::GetDistancePointLine(const Vector3& p, const Vector3& a, const Vector3& aa, Vector3& n) {
    n = GetNearestPointOnLine(p, a, aa);
    return (n - p).magnitude();
}

float TamrelMath::GetDistancePointRay(const Vector3& p, const Vector3& o, const Vector3& direction) {
    return (GetNearestPointOnRay(p, o, direction) - p).magnitude();
}

bool TamrelMath::IsInLine(const Vector3& p, const Vector3& a, const Vector3& aa) {
    // Tests only whether the foot of p falls between the ends, not how far p is from the line:
    // (3,4,0) passes for (0,0,0) to (10,0,0).
    const float t = Vector3::Dot(p - a, (aa - a).normalized());
    return t >= 0 && t <= Vector3::Distance(a, aa);
}

stSegment TamrelMath::GetDistancePointLineToSegmentStruct(const Vector3& p, const Vector3& a, const Vector3& aa) {
    stSegment s;
    s.vF = GetNearestPointOnLine(p, a, aa);
    s.p = p;
    s.a = a;
    s.aa = aa;
    s.f = (s.vF - p).magnitude();
    return s;
}

bool TamrelMath::GetNearestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                          Vector3& I0, Vector3& I1, float& distance) {
    const Vector3 u = b - a;
    const Vector3 v = d - c;
    // w is perpendicular to u and lies in the plane spanned by u and v. Measured along w the line
    // through a and b is a single point, so one division finds where the other line comes closest.
    const Vector3 n = Vector3::Cross(u, v);
    const Vector3 w = Vector3::Cross(u, n);
    const float den = Vector3::Dot(v, w);
    // den equals minus the squared length of n, so it is near 0 for parallel segments and for a
    // segment without length. The test thus also protects the division by Dot(u, u) further down.
    if (std::fabs(den) < 1e-6f) {
        // Parallel or degenerate: the nearest of the four end points against the other segment.
        g_listSegment.clear();
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(a, c, d));
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(b, c, d));
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(c, a, b));
        g_listSegment.push_back(GetDistancePointLineToSegmentStruct(d, a, b));
        std::array<int, 4> order = {0, 1, 2, 3};
        // Sorts indices instead of entries, since order[0] must still tell which end won. Being
        // stable, the sort prefers the ends of a-b on equal distances.
        std::stable_sort(order.begin(), order.end(),
                         [](int x, int y) { return g_listSegment[x].f < g_listSegment[y].f; });
        const std::vector<stSegment> unsorted = g_listSegment;
        for (int i = 0; i < 4; ++i) g_listSegment[i] = unsorted[order[i]];
        const stSegment& first = g_listSegment[0];
        // Entries 0 and 1 were built from a and b, so p lies on the first segment and vF on the
        // second; for 2 and 3 it is the other way round. This keeps I0 on a-b and I1 on c-d.
        if (order[0] < 2) {
            I0 = first.p;  // an end of segment 1 against segment 2
            I1 = first.vF;
        } else {
            I0 = first.vF;
            I1 = first.p;
        }
        distance = first.f;
        return false;
    }
    float t = Vector3::Dot(a - c, w) / den;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    I1 = c + v * t;
    float s = Vector3::Dot(I1 - a, u) / Vector3::Dot(u, u);
    s = s < 0 ? 0 : (s > 1 ? 1 : s);
    I0 = a + u * s;
    // If clamping moved one point to an end, the other was computed for a place no longer used, so
    // it is projected again from that end.
    if (I0 == a || I0 == b)
        I1 = GetNearestPointOnLine(I0, c, d);
    else if (I1 == c || I1 == d)
        I0 = GetNearestPointOnLine(I1, a, b);
    distance = (I0 - I1).magnitude();
    // true means that the segments touch, or pass each other with both nearest points between
    // their ends. Segments that cross with a gap between them therefore give true with a distance
    // above 0.
    if (distance <= 0) return true;
    return !(I0 == a || I0 == b || I1 == c || I1 == d);
}

float TamrelMath::GetDistanceSegment(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                     Vector3& I0, Vector3& I1) {
    float distance = 0;
    GetNearestPointOnSegment(a, b, c, d, I0, I1, distance);
    return distance;
}

float TamrelMath::GetDistanceSegment(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Vector3 I0, I1;
    return GetDistanceSegment(a, b, c, d, I0, I1);
}

namespace {
// The hit parameter along the direction against the triangle's plane.
bool TriangleHit(const Vector3& o, const Vector3& direction, const Vector3& a, const Vector3& b, const Vector3& c,
                 float& t) {
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 q = Vector3::Cross(direction, e2);
    float det = Vector3::Dot(e1, q);
    Vector3 T;
    // det changes sign with the side the ray comes from. Flipping T along with it keeps t correct,
    // so both sides of the triangle count.
    if (det > 0) {
        T = o - a;
    } else {
        T = a - o;
        det = -det;
    }
    // Near 0 the direction runs along the plane or the triangle has no area, and the division
    // would be meaningless.
    if (det < 1e-4f) return false;
    t = Vector3::Dot(e2, Vector3::Cross(T, e1)) / det;
    return true;
}
}  // namespace

bool TamrelMath::GetPointRayOnTriangle(const Vector3& o, const Vector3& direction, const Vector3& a, const Vector3& b,
                                       const Vector3& c, Vector3& r) {
    float t = 0;
    if (!TriangleHit(o, direction, a, b, c, t)) return false;
    r = o + direction * t;
    return true;
}

bool TamrelMath::GetPointLineOnTriangle(const Vector3& p, const Vector3& pp, const Vector3& a, const Vector3& b,
                                        const Vector3& c, Vector3& r) {
    const Vector3 direction = (pp - p).normalized();
    float t = 0;
    // direction has length 1, so t is a distance and can be compared with the length from p to pp.
    if (!TriangleHit(p, direction, a, b, c, t) || t > (p - pp).magnitude()) return false;
    r = p + direction * t;
    return true;
}

bool TamrelMath::GetPointRayOnPlan(const Vector3& o, const Vector3& direction, const Vector3& n, float d, Vector3& r) {
    // The plane is the set of points x with Dot(n, x) + d = 0, and only a direction against n
    // counts. From (0,5,0) along (0,-1,0), with n = (0,1,0) and d = -2: k is -1, t is 3 and r is
    // (0,2,0).
    const float k = Vector3::Dot(direction, n);
    if (k >= 0) return false;
    const float t = -(Vector3::Dot(n, o) + d) / k;
    r = o + direction * t;
    return true;
}

// ---- Layout ---------------------------------------------------------------------

float TamrelMath::GetPosForCenterSortStart(int _nFullCount, int, float _fGap) {
    const int half = _nFullCount / 2;
    // With an even count the centre lies between two items, hence the half gap: 4 items with gap
    // 10 start at -(5 + 10) = -15, 3 items at -10.
    if (_nFullCount % 2 == 0) return -(_fGap * 0.5f + static_cast<float>(half - 1) * _fGap);
    return -(static_cast<float>(half) * _fGap);
}

float TamrelMath::GetPosForCenterSort(int _nFullCount, int _nIndex, float _fGap) {
    return static_cast<float>(_nIndex) * _fGap + GetPosForCenterSortStart(_nFullCount, _nIndex, _fGap);
}

Vector3 TamrelMath::CalcFollowPosition(const eng::Camera* gameCamera, const eng::Camera* uiCamera,
                                       const eng::Transform* target) {
    if (!gameCamera || !uiCamera || !target) return Vector3::zero();
    // Viewport coordinates are relative to the view, so they can carry the point from one camera
    // to the other.
    Vector3 p = uiCamera->ViewportToWorldPoint(gameCamera->WorldToViewportPoint(target->position()));
    p.z = 0;
    return p;
}

Vector3 TamrelMath::GetLocalPositionFromWorldPosition(const eng::Camera& camera, const Vector3& world) {
    const Vector3 v = camera.WorldToViewportPoint(world);
    const float w = Tamrel::GetResolutionScreenWidth();
    const float h = Tamrel::GetResolutionScreenHeight();
    // Moves the origin to the centre of the screen: at a width of 1280, a viewport x of 0.75 gives
    // 960 - 640 = 320. z stays the viewport depth.
    return {v.x * w - w * 0.5f, v.y * h - h * 0.5f, v.z};
}

Vector3 TamrelMath::GetCenterPosition(std::span<eng::Transform* const> _trans) {
    Vector3 sum;
    for (eng::Transform* t : _trans) sum += t->position();
    // The test avoids dividing by 0 for an empty span. The entries themselves must not be null, as
    // the loop dereferences them.
    return _trans.empty() ? sum : sum / static_cast<float>(_trans.size());
}

Vector3 TamrelMath::GetCenterLocalPosition(std::span<eng::Transform* const> _trans) {
    Vector3 sum;
    for (eng::Transform* t : _trans) sum += t->localPosition();
    return _trans.empty() ? sum : sum / static_cast<float>(_trans.size());
}

void TamrelMath::GetRowColumnIndex(int _nFullCount, int _nCurCount, int _nRowCount, int& _nRow, int& _nCurRow,
                                   int& _nColumn, int& _nCurColumn) {
    // _nCurCount counts from 1, and a column takes _nRowCount items, which must not be 0. Item 6
    // of 10 with 4 rows: 5 / 4 gives column 1 and 5 - 4 gives row 1, both counted from 0, while
    // _nColumn is the total, 9 / 4 + 1 = 3.
    _nCurColumn = (_nCurCount - 1) / _nRowCount;
    _nCurRow = (_nCurCount - 1) - _nCurColumn * _nRowCount;
    _nColumn = (_nFullCount - 1) / _nRowCount + 1;
    // Gives the rows in the current column. For 10 items in fours, item 9 lies in column 2, where
    // 10 - 12 is negative, so the remainder 10 % 4 = 2 is used.
    _nRow = _nFullCount - (_nCurColumn + 1) * _nRowCount >= 0 ? _nRowCount : _nFullCount % _nRowCount;
}

float TamrelMath::LengthScale(float _fCur, float _fFullLength, float _fMax) {
    if (_fCur == 0) return 0;
    return _fCur * _fFullLength / _fMax;
}

uint32_t TamrelMath::RoundUpToNextPowerOfTwo(uint32_t x) {
    // Subtracting 1 first keeps a power of two as it is. The shifts then copy the highest bit into
    // the lower ones: 100 becomes 99, then 127, and 128 is returned. 0 gives 0, as does anything
    // above 2^31.
    x -= 1;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

// ---- Colours --------------------------------------------------------------------

int32_t TamrelMath::ToInt(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Packs a, r, g, b from the top byte down; the unsigned casts keep the shift by 24 from
    // running into the sign bit of int. r 0x12, g 0x34, b 0x56 and a 0xFF give the bits
    // 0xFF123456.
    return static_cast<int32_t>((uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b);
}
int32_t TamrelMath::ToInt(uint8_t r, uint8_t g, uint8_t b) { return ToInt(r, g, b, 0); }
int32_t TamrelMath::ToInt(const eng::Color32& c) { return ToInt(c.r, c.g, c.b, c.a); }
int32_t TamrelMath::ToInt(const eng::Color& c) { return ToInt(ToColor32(c)); }

namespace {
uint8_t ChannelByte(float channel) {
    // Rounds to the nearest step, so 0.5 gives 128. The limits must be applied before the cast,
    // which is undefined for values that do not fit.
    const double v = std::nearbyint(static_cast<double>(channel) * 255.0);
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
}  // namespace

eng::Color32 TamrelMath::ToColor32(const eng::Color& c) {
    return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}
eng::Color32 TamrelMath::ToColor32(uint32_t rgba) {
    // Reads r, g, b, a from the top byte down: 0x11223344 gives r 0x11 and a 0x44.
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
            static_cast<uint8_t>(rgba)};
}
eng::Color32 TamrelMath::ToColor32(int32_t rgba) { return ToColor32(static_cast<uint32_t>(rgba)); }
// A signed value thus has red in the top byte, whereas the unsigned overload below takes alpha
// there, so the argument's type decides the byte order.
eng::Color TamrelMath::ToColor(int32_t rgba) { return ToColor(ToColor32(rgba)); }
eng::Color TamrelMath::ToColor(uint32_t argb) {
    return ToColor(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                   static_cast<uint8_t>(argb >> 24));
}
eng::Color TamrelMath::ToColor(const eng::Color32& c) { return ToColor(c.r, c.g, c.b, c.a); }
eng::Color TamrelMath::ToColor(float r, float g, float b, float a) { return {r, g, b, a}; }
eng::Color TamrelMath::ToColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// Integer arguments mean 0 to 255, while float arguments are taken as they are: ToColor(1, 1, 1,
// 1) is almost black, ToColor(1.0f, 1.0f, 1.0f, 1.0f) white.
eng::Color TamrelMath::ToColor(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}
eng::Color TamrelMath::ToColor(const Vector3& v) { return {v.x, v.y, v.z, 1.0f}; }
eng::Color TamrelMath::ToColor(const eng::Vector4& v) { return {v.x, v.y, v.z, v.w}; }

eng::Color TamrelMath::ToColor(std::string_view _strHex) {
    std::string_view s = _strHex;
    while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r'))) s.remove_suffix(1);
    uint32_t value = 0;
    bool ok = !s.empty() && s.size() <= 8;
    for (char ch : s) {
        int d = -1;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        if (d < 0) ok = false;
        value = (value << 4) | static_cast<uint32_t>(d < 0 ? 0 : d);
    }
    if (!ok) {
        eng::Log::Error("ToColor: \"" + std::string(_strHex) + "\" is not a hexadecimal colour");
        return {0, 0, 0, 1};
    }
    // The lowest six digits are r, g, b and alpha is 1: "FF8000" gives 1, 0.502, 0. In an
    // eight-digit text the first two digits have no effect. Shorter text fills from the blue side,
    // so "FF" is pure blue.
    return {((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f, 1.0f};
}

Vector3 TamrelMath::ToVector3(const eng::Color& c) { return {c.r, c.g, c.b}; }
eng::Vector4 TamrelMath::ToVector4(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }
Vector3 TamrelMath::ToVector3(const eng::Color32& c) { return {float(c.r), float(c.g), float(c.b)}; }
eng::Vector4 TamrelMath::ToVector4(const eng::Color32& c) { return {float(c.r), float(c.g), float(c.b), float(c.a)}; }

std::string TamrelMath::ToHexString(const eng::Color32& c) {
    return textformat::Format("{0:X2}{1:X2}{2:X2}", c.r, c.g, c.b);
}
std::string TamrelMath::ToHexString(const eng::Color& c) { return ToHexString(ToColor32(c)); }

// ---- Curves ---------------------------------------------------------------------

Vector3 TamrelMath::BezierCurve(const std::vector<Vector3>& _listPoint, float t) {
    if (_listPoint.empty()) return Vector3::zero();
    if (_listPoint.size() == 1) return _listPoint[0];
    t = Clamp01(t);
    listResult = _listPoint;
    // Each pass replaces neighbours by the point at t between them, leaving one point fewer. For
    // (0,0), (10,0), (10,10) at 0.5: (5,0), (10,5), then (7.5,2.5). The copy is needed because
    // listResult is rebuilt while pass is read.
    while (listResult.size() > 1) {
        const std::vector<Vector3> pass = listResult;
        listResult.clear();
        for (size_t i = 0; i + 1 < pass.size(); ++i) listResult.push_back(pass[i] + (pass[i + 1] - pass[i]) * t);
    }
    return listResult[0];
}

Vector3 TamrelMath::BezierCurve(std::span<const Vector3> _arrPoint, float t) {
    listPoint.assign(_arrPoint.begin(), _arrPoint.end());
    return BezierCurve(listPoint, t);
}

Vector3 TamrelMath::BezierCurve(std::span<eng::Transform* const> _arrTran, float t) {
    listPoint.clear();
    for (eng::Transform* tran : _arrTran) listPoint.push_back(tran->position());
    return BezierCurve(listPoint, t);
}

std::vector<Vector3> TamrelMath::PathControlPointGenerator_CatmullRom(const std::vector<Vector3>& path) {
    const size_t n = path.size();
    // A path of one point stays at it; none gives no control points.
    if (n < 2) return std::vector<Vector3>(n == 0 ? 0 : 3, n == 0 ? Vector3() : path[0]);
    std::vector<Vector3> pts(n + 2);
    std::copy(path.begin(), path.end(), pts.begin() + 1);
    // A section needs a neighbour on both sides, so a point is mirrored outward at each end: x of
    // 0, 10, 30 becomes -10, 0, 10, 30, 50.
    pts[0] = path[0] + (path[0] - path[1]);
    pts[n + 1] = path[n - 1] + (path[n - 1] - path[n - 2]);
    // When first and last coincide, the real neighbours across the join serve as outer points, so
    // the curve passes through it without a kink.
    if (pts[1] == pts[n]) {  // a closed path
        pts[0] = pts[n - 1];
        pts[n + 1] = pts[2];
    }
    return pts;
}

Vector3 TamrelMath::Interp_CatmullRom(const std::vector<Vector3>& pts, float t, int& _nSection) {
    const int sections = static_cast<int>(pts.size()) - 3;
    if (sections < 1) {
        _nSection = 0;
        return pts.size() > 1 ? pts[1] : (pts.empty() ? Vector3() : pts[0]);
    }
    int section = static_cast<int>(std::floor(t * static_cast<float>(sections)));
    // Without the clamp t = 1 would name a section past the last. With 5 control points there are
    // 2 sections: t = 0.75 gives section 1 and u = 0.5, t = 1 gives section 1 and u = 1.
    section = std::clamp(section, 0, sections - 1);
    _nSection = section;
    const float u = t * static_cast<float>(sections) - static_cast<float>(section);
    const Vector3& a = pts[section];
    const Vector3& b = pts[section + 1];
    const Vector3& c = pts[section + 2];
    const Vector3& d = pts[section + 3];
    // At u = 0 this gives b and at u = 1 c, so the curve runs through the points; a and d only
    // shape its direction.
    return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) + (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) +
            (-a + c) * u + b * 2.0f) *
           0.5f;
}

Vector3 TamrelMath::Interp_CatmullRom(const std::vector<Vector3>& pts, float t) {
    int section = 0;
    return Interp_CatmullRom(pts, t, section);
}

std::vector<Vector3> TamrelMath::GetSpline_CatmullRom(const std::vector<Vector3>& path, const eng::Color& color,
                                                      int smoothness, bool bDebugDraw, float fDebugDuration,
                                                      PartLines* dicPart) {
    const std::vector<Vector3> pts = PathControlPointGenerator_CatmullRom(path);
    // Three points with smoothness 10 give 30 steps and 31 points. Smoothness 0 returns the first
    // point alone, without reaching the division by steps, and a negative one an empty list.
    const int steps = smoothness * static_cast<int>(path.size());
    std::vector<Vector3> out;
    if (steps < 0 || path.empty()) return out;
    out.reserve(static_cast<size_t>(steps) + 1);
    out.push_back(Interp_CatmullRom(pts, 0));
    for (int i = 1; i <= steps; ++i) {
        int section = 0;
        out.push_back(Interp_CatmullRom(pts, static_cast<float>(i) / static_cast<float>(steps), section));
        SetDictionaryPartLine(dicPart, section, out[i], out[i - 1]);
        if (bDebugDraw) eng::DebugDraw::DrawLine(out[i], out[i - 1], color, fDebugDuration);
    }
    return out;
}

std::vector<Vector3> TamrelMath::GetSpline_CatmullRom(std::span<eng::Transform* const> path, const eng::Color& color,
                                                      int smoothness, bool bDebugDraw, float fDebugDuration,
                                                      PartLines* dicPart) {
    std::vector<Vector3> points;
    for (eng::Transform* t : path) points.push_back(t->position());
    return GetSpline_CatmullRom(points, color, smoothness, bDebugDraw, fDebugDuration, dicPart);
}

void TamrelMath::SetDictionaryPartLine(PartLines* dicPart, int nSection, const Vector3& v, const Vector3& vPrev) {
    if (!dicPart) return;
    auto [it, added] = dicPart->try_emplace(nSection);
    // A new section starts with the sample before it, so that its line joins the previous one.
    // With three points and smoothness 1, section 0 gets samples 0 and 1, and section 1 gets 1, 2
    // and 3.
    if (added) it->second.push_back(vPrev);
    it->second.push_back(v);
}
