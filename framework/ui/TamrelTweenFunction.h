#pragma once
// One-call tweens. The forms without a callback take a tween of the kind from
// the scheduler, set it up, link it as a loose tween and return it (to be run
// loose or appended to a sequence). The forms with a completion callback run
// the tween and then the callback in a new sequence of their own and return
// nothing. Every function returns null or does nothing when there is no
// scheduler (the application quits).

#include <functional>

#include "framework/core/EaseType.h"
#include "framework/ui/iTween.h"

class TamrelTweenFunction {
public:
    using Callback = std::function<void()>;

    static iTween* DoMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease);
    static iTween* DoLocalMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease);
    static iTween* DoAnchorMove(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease);
    static iTween* DoScale(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease);
    static iTween* DoScale(eng::Transform* tran, float end, float time, EaseType ease);
    static iTween* DoRotation(eng::Transform* tran, const eng::Vector3& endEuler, float time, EaseType ease);
    static iTween* DoAlpha(eng::CanvasGroup* group, float end, float time, EaseType ease);
    static iTween* DoAlpha(eng::Graphic* graphic, float end, float time, EaseType ease);
    static iTween* DoSize(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease);

    static iTween* ToPosition(eng::Transform* tran, const eng::Vector3& position);
    static iTween* ToLocalPosition(eng::Transform* tran, const eng::Vector3& position);
    static iTween* ToAnchorPosition(eng::UIRect* rect, const eng::Vector3& position);
    static iTween* ToScale(eng::Transform* tran, const eng::Vector3& scale);
    static iTween* ToScale(eng::Transform* tran, float factor);
    static iTween* ToRotation(eng::Transform* tran, const eng::Vector3& euler);
    static iTween* ToAlpha(eng::CanvasGroup* group, float alpha);
    static iTween* ToAlpha(eng::Graphic* graphic, float alpha);
    static iTween* ToSize(eng::UIRect* rect, const eng::Vector2& size);

    static void DoMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease, Callback callback);
    static void DoLocalMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease,
                            Callback callback);
    static void DoAnchorMove(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease, Callback callback);
    static void DoScale(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease, Callback callback);
    static void DoScale(eng::Transform* tran, float end, float time, EaseType ease, Callback callback);
    static void DoRotation(eng::Transform* tran, const eng::Vector3& endEuler, float time, EaseType ease,
                           Callback callback);
    static void DoAlpha(eng::CanvasGroup* group, float end, float time, EaseType ease, Callback callback);
    static void DoAlpha(eng::Image* image, float end, float time, EaseType ease, Callback callback);
    static void DoSize(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease, Callback callback);
    // A wait and then the callback.
    static void DoInterval(float time, Callback callback);
};
