#pragma once
// Static vector geometry, screen mapping, layout, colour and curve helpers, and
// the easing curves. Everything computes in single precision.

#include "framework/core/EaseType.h"

class TamrelMath {
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;

    // ---- Easing curves -------------------------------------------------------
    // Each curve maps progress `value` (0 at the start, 1 at the end) to a value
    // between `start` and `end`. `punch` and numbers outside the enumeration give
    // `value` back unchanged.
    static float EasingCurves(float start, float end, float value, EaseType type);

    static float linear(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
    // start up to end at 0.5 and back to start at 1.
    static float bound(float start, float end, float value);
    // The in-out back curve with a smaller overshoot in its second half.
    static float easeInOutBackForTitle(float start, float end, float value);
    // A decaying shake around 0; 0 at exactly 0 and 1.
    static float punch(float amplitude, float value);
    // Interpolation of angles in degrees along the shorter arc.
    static float clerp(float start, float end, float value);
};
