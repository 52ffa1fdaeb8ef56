/*
 * Starts UI tweens on transforms, rects, canvas groups and graphics with one call each. The
 * returning functions go through Make, giving it a tween class, the matching iTweenType and a
 * lambda that fills the tween from the arguments. The callback functions other than DoInterval
 * first call the returning function of the same name, then hand its result to Chain, which builds
 * the sequence. This layer keeps no state of its own between calls.
 */
#include "framework/ui/TamrelTweenFunction.h"

#include "framework/ui/TamrelTween.h"

namespace {
// A tween of the kind from the scheduler, set up by fn and linked loose.
template <class Kind, class Fn>
iTween* Make(iTweenType type, Fn&& fn) {
    // Without a scheduler fn never runs and the caller gets null, so a returned tween must be
    // checked before it is used.
    TamrelTween* tw = TamrelTween::Instance();
    if (!tw) return nullptr;
    // The cast is unchecked: Kind must be the class the scheduler hands out for this type. A new
    // function must therefore name a matching pair, as iTweenMove goes with Tween_Move.
    auto* t = static_cast<Kind*>(tw->GetTween(type));
    // Set up before LinkTween, so that the tween already has its target and values when it is
    // linked.
    fn(*t);
    tw->LinkTween(t);
    return t;
}

// The tween, then the callback, in a sequence of their own.
void Chain(iTween* tween, std::function<void()> callback) {
    // Make has already linked the tween as loose when Append gets it. The order of the calls is
    // the order of the steps; swapped, the callback would come before the tween.
    TamrelTween::Sequence().Append(tween).AppendCallBack(std::move(callback));
}
}  // namespace

iTween* TamrelTweenFunction::DoMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease) {
    // Capturing by reference works because Make runs the lambda before it returns; a lambda kept
    // for later would refer to parameters that are gone.
    return Make<iTweenMove>(iTweenType::Tween_Move, [&](iTweenMove& t) { t.SetInfo(tran, end, time, ease); });
}
iTween* TamrelTweenFunction::DoLocalMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease) {
    return Make<iTweenLocalMove>(iTweenType::Tween_LocalMove,
                                 [&](iTweenLocalMove& t) { t.SetInfo(tran, end, time, ease); });
}
iTween* TamrelTweenFunction::DoAnchorMove(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease) {
    return Make<iTweenAnchorMove>(iTweenType::Tween_AnchorMove,
                                  [&](iTweenAnchorMove& t) { t.SetInfo(rect, end, time, ease); });
}
iTween* TamrelTweenFunction::DoScale(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease) {
    return Make<iTweenScale>(iTweenType::Tween_Scale, [&](iTweenScale& t) { t.SetInfo(tran, end, time, ease); });
}
// Uses the same tween class and type as the vector form; the float only picks another SetInfo
// overload of iTweenScale.
iTween* TamrelTweenFunction::DoScale(eng::Transform* tran, float end, float time, EaseType ease) {
    return Make<iTweenScale>(iTweenType::Tween_Scale, [&](iTweenScale& t) { t.SetInfo(tran, end, time, ease); });
}
iTween* TamrelTweenFunction::DoRotation(eng::Transform* tran, const eng::Vector3& endEuler, float time, EaseType ease) {
    return Make<iTweenRotation>(iTweenType::Tween_Rotation,
                                [&](iTweenRotation& t) { t.SetInfo(tran, endEuler, time, ease); });
}
iTween* TamrelTweenFunction::DoAlpha(eng::CanvasGroup* group, float end, float time, EaseType ease) {
    return Make<iTweenAlpha>(iTweenType::Tween_Alpha, [&](iTweenAlpha& t) { t.SetInfo(group, end, time, ease); });
}
// Shares Tween_Alpha with the canvas group form. The pointer's type alone picks the overload, so a
// bare nullptr as first argument is ambiguous and does not compile.
iTween* TamrelTweenFunction::DoAlpha(eng::Graphic* graphic, float end, float time, EaseType ease) {
    return Make<iTweenAlpha>(iTweenType::Tween_Alpha, [&](iTweenAlpha& t) { t.SetInfo(graphic, end, time, ease); });
}
iTween* TamrelTweenFunction::DoSize(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease) {
    return Make<iTweenSize>(iTweenType::Tween_Size, [&](iTweenSize& t) { t.SetInfo(rect, end, time, ease); });
}

// The To functions take no time and no ease: their tween gets just a target and a value. They
// still pass through Make, so the result can be appended to a sequence like that of a Do function.
iTween* TamrelTweenFunction::ToPosition(eng::Transform* tran, const eng::Vector3& position) {
    return Make<iTweenToPosition>(iTweenType::Tween_ToPosition,
                                  [&](iTweenToPosition& t) { t.SetInfo(tran, position); });
}
iTween* TamrelTweenFunction::ToLocalPosition(eng::Transform* tran, const eng::Vector3& position) {
    return Make<iTweenToLocalPosition>(iTweenType::Tween_ToLocalPosition,
                                       [&](iTweenToLocalPosition& t) { t.SetInfo(tran, position); });
}
iTween* TamrelTweenFunction::ToAnchorPosition(eng::UIRect* rect, const eng::Vector3& position) {
    return Make<iTweenToAnchorPosition>(iTweenType::Tween_ToAnchorPosition,
                                        [&](iTweenToAnchorPosition& t) { t.SetInfo(rect, position); });
}
iTween* TamrelTweenFunction::ToScale(eng::Transform* tran, const eng::Vector3& scale) {
    return Make<iTweenToScale>(iTweenType::Tween_ToScale, [&](iTweenToScale& t) { t.SetInfo(tran, scale); });
}
iTween* TamrelTweenFunction::ToScale(eng::Transform* tran, float factor) {
    return Make<iTweenToScale>(iTweenType::Tween_ToScale, [&](iTweenToScale& t) { t.SetInfo(tran, factor); });
}
iTween* TamrelTweenFunction::ToRotation(eng::Transform* tran, const eng::Vector3& euler) {
    return Make<iTweenToRotation>(iTweenType::Tween_ToRotation, [&](iTweenToRotation& t) { t.SetInfo(tran, euler); });
}
iTween* TamrelTweenFunction::ToAlpha(eng::CanvasGroup* group, float alpha) {
    return Make<iTweenToAlpha>(iTweenType::Tween_ToAlpha, [&](iTweenToAlpha& t) { t.SetInfo(group, alpha); });
}
iTween* TamrelTweenFunction::ToAlpha(eng::Graphic* graphic, float alpha) {
    return Make<iTweenToAlpha>(iTweenType::Tween_ToAlpha, [&](iTweenToAlpha& t) { t.SetInfo(graphic, alpha); });
}
// The size is a Vector2 here, while DoSize takes its end as a Vector3.
iTween* TamrelTweenFunction::ToSize(eng::UIRect* rect, const eng::Vector2& size) {
    return Make<iTweenToSize>(iTweenType::Tween_ToSize, [&](iTweenToSize& t) { t.SetInfo(rect, size); });
}

// The fifth argument separates this overload from the returning one, so the inner call with four
// arguments cannot recurse. The callback is moved on because this by-value parameter is not used
// again.
void TamrelTweenFunction::DoMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease,
                                 Callback callback) {
    Chain(DoMove(tran, end, time, ease), std::move(callback));
}
void TamrelTweenFunction::DoLocalMove(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease,
                                      Callback callback) {
    Chain(DoLocalMove(tran, end, time, ease), std::move(callback));
}
void TamrelTweenFunction::DoAnchorMove(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease,
                                       Callback callback) {
    Chain(DoAnchorMove(rect, end, time, ease), std::move(callback));
}
void TamrelTweenFunction::DoScale(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease,
                                  Callback callback) {
    Chain(DoScale(tran, end, time, ease), std::move(callback));
}
void TamrelTweenFunction::DoScale(eng::Transform* tran, float end, float time, EaseType ease, Callback callback) {
    Chain(DoScale(tran, end, time, ease), std::move(callback));
}
void TamrelTweenFunction::DoRotation(eng::Transform* tran, const eng::Vector3& endEuler, float time, EaseType ease,
                                     Callback callback) {
    Chain(DoRotation(tran, endEuler, time, ease), std::move(callback));
}
void TamrelTweenFunction::DoAlpha(eng::CanvasGroup* group, float end, float time, EaseType ease, Callback callback) {
    Chain(DoAlpha(group, end, time, ease), std::move(callback));
}
// The upcast names the Graphic overload for the inner call. The parameter is an Image, so a plain
// Graphic pointer has only the form without a callback.
void TamrelTweenFunction::DoAlpha(eng::Image* image, float end, float time, EaseType ease, Callback callback) {
    Chain(DoAlpha(static_cast<eng::Graphic*>(image), end, time, ease), std::move(callback));
}
void TamrelTweenFunction::DoSize(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease,
                                 Callback callback) {
    Chain(DoSize(rect, end, time, ease), std::move(callback));
}

// Does not go through Make, as the wait is a step of the sequence itself. With a time of 0.5 the
// callback step follows a wait of 0.5. Nothing is returned, so the caller gets no handle to the
// pending callback.
void TamrelTweenFunction::DoInterval(float time, Callback callback) {
    TamrelTween::Sequence().AppendInterval(time).AppendCallBack(std::move(callback));
}
