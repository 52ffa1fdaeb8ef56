/*
 * Implements how each tween kind reads and writes its target. A timed kind stores its target in
 * SetInfo and starts a fader from the value found there; Start re-reads that value when a sequence
 * reaches the step, and Update writes the fader's value frame by frame until it stops. Set-once
 * kinds merely store a value in SetInfo and write it on Update or Jump. Tweens are reused, so each
 * SetInfo has to replace what the previous use left behind.
 */
#include "framework/ui/iTween.h"

#include "framework/ui/UIObjectParts.h"
#include "platform/Engine.h"

namespace {
float FrameTime() { return eng::Time().deltaTime; }
}  // namespace

// With 0.05 s left and frames of 0.02 s the rest goes 0.03, 0.01, -0.01, so the third update ends
// the wait. The overshoot is not passed on to the next step.
bool iTweenInterval::Update() {
    m_fInterval -= FrameTime();
    return m_fInterval > 0;
}

void iTweenCallback::Run() {
    if (m_bCalled || !EventCallback) return;
    // Start and the Update after it both come here, so the flag stops a second run. It is set
    // before the call, so a SetInfo made from inside the callback can re-arm the tween.
    m_bCalled = true;
    // The callback may end its sequence and so hand this tween out again.
    auto callback = EventCallback;
    callback();
}

// --- timed vector kinds ---

void iTweenVector3Base::Begin(const eng::Vector3& end, float time, EaseType ease) {
    // Read goes to the subclass, so the target has to be stored before Begin. Without a target the
    // fader still runs its time, from zero, and a sequence keeps its timing.
    m_fader.Start(HasTarget() ? Read() : eng::Vector3::zero(), end, time, ease, nullptr);
}

void iTweenVector3Base::Start() {
    // Two moves set up at x = 0, to 5 and then to 10, both recorded 0 as their start; re-reading
    // here makes the second go from 5 to 10 instead of snapping back.
    if (HasTarget()) m_fader.SetStartValue(Read());
}

bool iTweenVector3Base::Update() {
    m_fader.Update(FrameTime());
    if (HasTarget()) Write(m_fader.GetCurValue());
    return m_fader.IsDoing();
}

void iTweenVector3Base::Jump() {
    if (HasTarget()) Write(m_fader.GetEndValue());
    m_fader.ForceEnd();
}

void iTweenMove::SetInfo(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease) {
    m_tran = tran;
    Begin(end, time, ease);
}
void iTweenMove::SetPosition(const eng::Vector3& v) { m_tran->SetPosition(v); }
eng::Vector3 iTweenMove::GetPosition() const { return m_tran->position(); }

void iTweenLocalMove::SetPosition(const eng::Vector3& v) { m_tran->SetLocalPosition(v); }
eng::Vector3 iTweenLocalMove::GetPosition() const { return m_tran->localPosition(); }

void iTweenAnchorMove::SetInfo(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease) {
    // Has to come before the base call, whose Begin reads the start value through this rectangle.
    m_rectTran = rect;
    iTweenMove::SetInfo(rect ? rect->transform() : nullptr, end, time, ease);
}
void iTweenAnchorMove::SetPosition(const eng::Vector3& v) { m_rectTran->SetAnchoredPosition({v.x, v.y}); }
eng::Vector3 iTweenAnchorMove::GetPosition() const { return m_rectTran->anchoredPosition(); }

void iTweenScale::SetInfo(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease) {
    m_tran = tran;
    Begin(end, time, ease);
}
void iTweenScale::SetInfo(eng::Transform* tran, float end, float time, EaseType ease) {
    SetInfo(tran, eng::Vector3(end, end, end), time, ease);
}
eng::Vector3 iTweenScale::Read() const { return m_tran->localScale(); }
void iTweenScale::Write(const eng::Vector3& v) { m_tran->SetLocalScale(v); }

// From 350 to 10 degrees a linear run passes 180 halfway, turning back by 340 degrees rather than
// on by 20.
void iTweenRotation::SetInfo(eng::Transform* tran, const eng::Vector3& end, float time, EaseType ease) {
    m_tran = tran;
    Begin(end, time, ease);
}
// The transform already gives each angle in [0, 360).
eng::Vector3 iTweenRotation::Read() const { return m_tran->localEulerAngles(); }
void iTweenRotation::Write(const eng::Vector3& v) { m_tran->SetLocalEulerAngles(v); }

void iTweenSize::SetInfo(eng::UIRect* rect, const eng::Vector3& end, float time, EaseType ease) {
    m_rectTran = rect;
    Begin({end.x, end.y, 0}, time, ease);
}
eng::Vector3 iTweenSize::Read() const { return m_rectTran->size(); }
void iTweenSize::Write(const eng::Vector3& v) { m_rectTran->SetSize({v.x, v.y}); }

// --- alpha ---

void iTweenAlpha::SetInfo(eng::CanvasGroup* group, float end, float time, EaseType ease) {
    // A reused tween may still hold the other kind of target; clearing it leaves a single one to
    // read and write.
    m_graphic.Reset();
    m_canvasGroup = group;
    m_fader.Start(group ? group->alpha() : 1.0f, end, time, ease, nullptr);
}

void iTweenAlpha::SetInfo(eng::Graphic* graphic, float end, float time, EaseType ease) {
    m_canvasGroup.Reset();
    m_graphic = graphic;
    m_fader.Start(uiparts::GetAlpha(nullptr, graphic), end, time, ease, nullptr);
}

void iTweenAlpha::Start() {
    if (m_canvasGroup || m_graphic) m_fader.SetStartValue(uiparts::GetAlpha(m_canvasGroup.Get(), m_graphic.Get()));
}

bool iTweenAlpha::Update() {
    m_fader.Update(FrameTime());
    uiparts::SetAlpha(m_canvasGroup.Get(), m_graphic.Get(), m_fader.GetCurValue());
    return m_fader.IsDoing();
}

void iTweenAlpha::Jump() {
    uiparts::SetAlpha(m_canvasGroup.Get(), m_graphic.Get(), m_fader.GetEndValue());
    m_fader.ForceEnd();
}

// --- set-once kinds ---

void iTweenToPosition::SetInfo(eng::Transform* tran, const eng::Vector3& position) {
    m_tran = tran;
    m_vPosition = position;
}
void iTweenToPosition::SetPosition(const eng::Vector3& v) {
    if (m_tran) m_tran->SetPosition(v);
}

void iTweenToLocalPosition::SetPosition(const eng::Vector3& v) {
    if (m_tran) m_tran->SetLocalPosition(v);
}

void iTweenToAnchorPosition::SetInfo(eng::UIRect* rect, const eng::Vector3& position) {
    m_rectTran = rect;
    iTweenToPosition::SetInfo(rect ? rect->transform() : nullptr, position);
}
void iTweenToAnchorPosition::SetPosition(const eng::Vector3& v) {
    if (m_rectTran) m_rectTran->SetAnchoredPosition({v.x, v.y});
}

void iTweenToScale::SetInfo(eng::Transform* tran, const eng::Vector3& scale) {
    m_tran = tran;
    m_vScale = scale;
}
void iTweenToScale::SetInfo(eng::Transform* tran, float factor) { SetInfo(tran, {factor, factor, factor}); }
void iTweenToScale::Write() {
    if (m_tran) m_tran->SetLocalScale(m_vScale);
}

void iTweenToRotation::SetInfo(eng::Transform* tran, const eng::Vector3& eulerDegrees) {
    m_tran = tran;
    m_vRotation = eulerDegrees;
}
void iTweenToRotation::Write() {
    if (m_tran) m_tran->SetLocalEulerAngles(m_vRotation);
}

void iTweenToAlpha::SetInfo(eng::CanvasGroup* group, float alpha) {
    m_graphic.Reset();
    m_canvasGroup = group;
    m_fAlpha = alpha;
}
void iTweenToAlpha::SetInfo(eng::Graphic* graphic, float alpha) {
    // A canvas group left from an earlier use would otherwise take precedence over this graphic.
    m_canvasGroup.Reset();
    m_graphic = graphic;
    m_fAlpha = alpha;
}
void iTweenToAlpha::Write() { uiparts::SetAlpha(m_canvasGroup.Get(), m_graphic.Get(), m_fAlpha); }

void iTweenToSize::SetInfo(eng::UIRect* rect, const eng::Vector2& size) {
    m_tran = rect;
    m_vSize = size;
}
// The factor is a width and height, not a scale: 40 makes the rectangle 40 by 40.
void iTweenToSize::SetInfo(eng::UIRect* rect, float factor) { SetInfo(rect, eng::Vector2(factor, factor)); }
void iTweenToSize::Write() {
    if (m_tran) m_tran->SetSize(m_vSize);
}
