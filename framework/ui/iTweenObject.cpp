/*
 * Animates a component's transform through sequences held in handle slots, one for each kind of
 * change plus a general one that is filled step by step. An On request applies the start value if
 * given, then goes through Restart, which frees the slot, and appends the timed step and the
 * callback. An Append request goes through General and adds to what Sequence last opened, so
 * Sequence has to be called first. The UI form adds alpha and size slots and is reached through
 * the same virtual calls. A sequence clears its slot when it ends, so the slots also tell what is
 * still running.
 */
#include "framework/ui/iTweenObject.h"

#include "framework/ui/TamrelTweenFunction.h"
#include "framework/ui/UIObjectParts.h"
#include "platform/Log.h"

using F = TamrelTweenFunction;

// --- iTweenObject ---

void iTweenObject::InitInfo() {
    iObject::InitInfo();
    // StopTween is virtual, so for a UI object this ends the alpha and size sequences as well.
    StopTween();
}

void iTweenObject::OnDisable() {
    // Once the application quits the scheduler may already be gone.
    if (!m_bAppIsQuit) StopTween();
}

void iTweenObject::EndSlot(SequenceHandle& slot) {
    // An empty slot needs no scheduler, so none is made while tearing down;
    // once the application quits the scheduler and its sequences are gone.
    if (slot && !TamrelTween::IsApplicationIsQuitting())
        if (TamrelTween* tw = TamrelTween::Instance()) tw->EndSequence(slot);
    // The reset is outside the test, so the slot is emptied even when quitting or a missing
    // scheduler kept the sequence from being ended.
    slot.Reset();
}

// The general sequence goes too because it may drive the same property; left running, it would
// compete with the new request. The other kinds are left alone: a scale request during a move ends
// m_seq and m_seqScale, while m_seqMove carries on.
SequenceHandle& iTweenObject::Restart(SequenceHandle& slot) {
    EndSlot(m_seq);
    EndSlot(slot);
    // The lambda keeps the address of the slot, which is valid only as long as this object lives.
    // That is why self is tested before the address is used, and why a local handle must not be
    // passed in.
    slot = TamrelTween::Sequence([self = eng::Ref<iTweenObject>(this), at = &slot] {
        if (self) at->Reset();
    });
    // Returned by reference, so the caller's chained Append calls work on the handle stored in the
    // slot.
    return slot;
}

// May be called repeatedly: for an empty slot EndSlot only resets the handle again.
void iTweenObject::StopTween() {
    EndSlot(m_seq);
    EndSlot(m_seqMove);
    EndSlot(m_seqScale);
    EndSlot(m_seqRotation);
}

void iTweenObject::PauseTween(bool pause) {
    TamrelTween* tw = TamrelTween::Instance();
    // Without a scheduler there is nothing to pause, and the request is not remembered for later.
    if (!tw) return;
    for (SequenceHandle* s : {&m_seq, &m_seqMove, &m_seqScale, &m_seqRotation}) tw->PauseSequence(*s, pause);
}

void iTweenObject::OnJump() {
    // Copies: a callback run by a jump may replace the slots.
    for (SequenceHandle s : {m_seq, m_seqMove, m_seqScale, m_seqRotation}) s.Jump();
    // This also ends what the callbacks requested during the jump: a move started from a callback
    // sits in m_seqMove by now and is stopped here.
    StopTween();
}

// The start is applied at once, inside this call. That works because the timed step is the first
// one of a new sequence; the Append form needs a step for it, since other steps may have to run
// before.
void iTweenObject::OnMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                          Callback callback) {
    SetPosition(start);
    OnMove(end, time, ease, std::move(callback));
}

void iTweenObject::OnMove(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    // The callback is a step of its own behind the tween, so it is reached only when the tween has
    // run its time.
    Restart(m_seqMove).Append(F::DoMove(m_tran, end, time, ease)).AppendCallBack(std::move(callback));
}

void iTweenObject::OnLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                               Callback callback) {
    SetLocalPosition(start);
    OnLocalMove(end, time, ease, std::move(callback));
}

// Shares m_seqMove with the world move. After OnMove over 2 seconds, an OnLocalMove at 0.5 seconds
// takes over from the place reached by then, and the callback of the first is dropped.
void iTweenObject::OnLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    Restart(m_seqMove).Append(F::DoLocalMove(m_tran, end, time, ease)).AppendCallBack(std::move(callback));
}

void iTweenObject::OnScale(float start, float end, float time, EaseType ease, Callback callback) {
    SetScale(start);
    OnScale(end, time, ease, std::move(callback));
}

void iTweenObject::OnScale(float end, float time, EaseType ease, Callback callback) {
    Restart(m_seqScale).Append(F::DoScale(m_tran, end, time, ease)).AppendCallBack(std::move(callback));
}

void iTweenObject::OnScale(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                           Callback callback) {
    SetScale(start);
    OnScale(end, time, ease, std::move(callback));
}

// The uniform and the per-axis form use the same slot, so either one replaces the other.
void iTweenObject::OnScale(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    Restart(m_seqScale).Append(F::DoScale(m_tran, end, time, ease)).AppendCallBack(std::move(callback));
}

void iTweenObject::OnRotation(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                              Callback callback) {
    // The start is given as Euler angles in local space, not as a quaternion.
    SetLocalEulerAngles(start);
    OnRotation(end, time, ease, std::move(callback));
}

void iTweenObject::OnRotation(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    Restart(m_seqRotation).Append(F::DoRotation(m_tran, end, time, ease)).AppendCallBack(std::move(callback));
}

// Returns a copy of the handle, while m_seq keeps the one the Append calls use. For example,
// AppendMove over 1 second followed by AppendScale over 2 seconds moves first, then scales, and
// ends after 3 seconds.
SequenceHandle iTweenObject::Sequence() {
    StopTween();
    m_seq = TamrelTween::Sequence([self = eng::Ref<iTweenObject>(this)] {
        // Once the sequence has ended, m_seq is empty and a further Append call only logs the
        // error until Sequence is called again. The object may be gone by then, hence the null
        // test.
        if (iTweenObject* o = self.Get()) o->m_seq.Reset();
    });
    return m_seq;
}

// m_seq is empty before the first Sequence call, after its sequence has ended, and after StopTween
// or an On request that goes through Restart. Callers have to test the result for null.
SequenceHandle* iTweenObject::General() {
    if (m_seq) return &m_seq;
    eng::Log::Error("You need to create a sequence!!");
    return nullptr;
}

// A null start means the tween begins from the value the target has when its turn comes. With a
// start, the value is set only when the sequence gets there, so earlier steps still work on the
// old one.
void iTweenObject::AppendSteps(SequenceHandle& seq, iTween* start, iTween* timed, Callback callback) {
    if (start) seq.Append(start);
    seq.Append(timed).AppendCallBack(std::move(callback));
}

void iTweenObject::AppendMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                              Callback callback) {
    // The steps are created inside the test, so none is made when there is no sequence to take it.
    // The other Append methods keep to the same order.
    if (SequenceHandle* s = General())
        AppendSteps(*s, F::ToPosition(m_tran, start), F::DoMove(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendMove(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, nullptr, F::DoMove(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                                   Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, F::ToLocalPosition(m_tran, start), F::DoLocalMove(m_tran, end, time, ease),
                    std::move(callback));
}

void iTweenObject::AppendLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, nullptr, F::DoLocalMove(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendScale(float start, float end, float time, EaseType ease, Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, F::ToScale(m_tran, start), F::DoScale(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendScale(float end, float time, EaseType ease, Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, nullptr, F::DoScale(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendScale(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                               Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, F::ToScale(m_tran, start), F::DoScale(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendScale(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, nullptr, F::DoScale(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendRotation(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                                  Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, F::ToRotation(m_tran, start), F::DoRotation(m_tran, end, time, ease), std::move(callback));
}

void iTweenObject::AppendRotation(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    if (SequenceHandle* s = General())
        AppendSteps(*s, nullptr, F::DoRotation(m_tran, end, time, ease), std::move(callback));
}

// The callback is a sink of the virtual interface (the UI form keeps it); a plain
// object has no alpha or size and drops it.
// NOLINTBEGIN(performance-unnecessary-value-param)
void iTweenObject::AppendAlpha(float, float, float, EaseType, Callback) { General(); }
void iTweenObject::AppendAlpha(float, float, EaseType, Callback) { General(); }
void iTweenObject::AppendSize(const eng::Vector2&, const eng::Vector2&, float, EaseType, Callback) { General(); }
void iTweenObject::AppendSize(const eng::Vector2&, float, EaseType, Callback) { General(); }
// NOLINTEND(performance-unnecessary-value-param)

void iTweenObject::AppendInterval(float time, Callback callback) {
    if (SequenceHandle* s = General()) s->AppendInterval(time).AppendCallBack(std::move(callback));
}

// IsDoingAlpha is virtual, so this expression also covers the alpha slot of a UI object.
bool iTweenObject::IsDoing() const { return IsDoingMove() || IsDoingRotation() || IsDoingScale() || IsDoingAlpha(); }

// --- iTweenUIObject ---

void iTweenUIObject::Init() {
    iTweenObject::Init();
    m_rectTran = GetComponent<eng::UIRect>();
}

// InitInfo, OnEnable, OnDisable, OnJump and Sequence in the base class reach the alpha and size
// sequences only through this override. A new slot in this class has to be ended here too.
void iTweenUIObject::StopTween() {
    iTweenObject::StopTween();
    EndSlot(m_seqAlpha);
    EndSlot(m_seqSize);
}

void iTweenUIObject::SetLocalPosition(const eng::Vector3& position) {
    uiparts::SetLocalPosition(m_rectTran.Get(), m_tran, position);
}

eng::Vector3 iTweenUIObject::GetLocalPosition() const { return uiparts::GetLocalPosition(m_rectTran.Get(), m_tran); }

void iTweenUIObject::SetAlpha(float alpha) { uiparts::SetAlpha(m_canvasGroup.Get(), m_graphic.Get(), alpha); }

float iTweenUIObject::GetAlpha() const { return uiparts::GetAlpha(m_canvasGroup.Get(), m_graphic.Get()); }

void iTweenUIObject::InitAlpha() { uiparts::InitAlpha(m_canvasGroup.Get(), m_graphic.Get()); }

void iTweenUIObject::SetSize(const eng::Vector2& size) {
    if (eng::UIRect* r = m_rectTran.Get()) r->SetSize(size);
}

eng::Vector2 iTweenUIObject::GetSize() const {
    eng::UIRect* r = m_rectTran.Get();
    // Zero is also the answer when there is no rectangle, so it does not prove that the object has
    // no extent.
    return r ? r->size() : eng::Vector2::zero();
}

// With a UI rectangle, SetLocalPosition works on the anchored position, the same space the tween
// runs in, so start and end fit together.
void iTweenUIObject::OnLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                                 Callback callback) {
    SetLocalPosition(start);
    OnLocalMove(end, time, ease, std::move(callback));
}

void iTweenUIObject::OnLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    Restart(m_seqMove).Append(F::DoAnchorMove(m_rectTran.Get(), end, time, ease)).AppendCallBack(std::move(callback));
}

void iTweenUIObject::OnAlpha(float start, float end, float time, EaseType ease, Callback callback) {
    SetAlpha(start);
    OnAlpha(end, time, ease, std::move(callback));
}

void iTweenUIObject::OnAlpha(float end, float time, EaseType ease, Callback callback) {
    // Restart comes before the search for a target, so a running fade and the general sequence are
    // ended even if nothing can be faded.
    SequenceHandle& seq = Restart(m_seqAlpha);
    if (eng::CanvasGroup* g = m_canvasGroup.Get())
        seq.Append(F::DoAlpha(g, end, time, ease)).AppendCallBack(std::move(callback));
    else if (eng::Graphic* gr = m_graphic.Get())
        seq.Append(F::DoAlpha(gr, end, time, ease)).AppendCallBack(std::move(callback));
}

void iTweenUIObject::OnSize(const eng::Vector2& start, const eng::Vector2& end, float time, EaseType ease,
                            Callback callback) {
    SetSize(start);
    OnSize(end, time, ease, std::move(callback));
}

void iTweenUIObject::OnSize(const eng::Vector2& end, float time, EaseType ease, Callback callback) {
    // DoSize takes three components, so a size of 120 by 40 goes in as {120, 40, 0}.
    Restart(m_seqSize)
        .Append(F::DoSize(m_rectTran.Get(), {end.x, end.y, 0}, time, ease))
        .AppendCallBack(std::move(callback));
}

// Serves both public overloads: an empty start becomes a null step, which AppendSteps leaves out.
void iTweenUIObject::AppendLocalMoveSteps(std::optional<eng::Vector3> start, const eng::Vector3& end, float time,
                                          EaseType ease, Callback callback) {
    SequenceHandle* s = General();
    if (!s) return;
    eng::UIRect* r = m_rectTran.Get();
    AppendSteps(*s, start ? F::ToAnchorPosition(r, *start) : nullptr, F::DoAnchorMove(r, end, time, ease),
                std::move(callback));
}

// Start 0, end 1 and 0.5 seconds give three steps: set alpha to 0, fade to 1 in half a second, run
// the callback.
void iTweenUIObject::AppendAlphaSteps(std::optional<float> start, float end, float time, EaseType ease,
                                      Callback callback) {
    SequenceHandle* s = General();
    if (!s) return;
    if (eng::CanvasGroup* g = m_canvasGroup.Get()) {
        // Tests whether a start was given, not its value, so a start of 0 counts.
        if (start) s->Append(F::ToAlpha(g, *start));
        s->Append(F::DoAlpha(g, end, time, ease));
    } else if (eng::Graphic* gr = m_graphic.Get()) {
        if (start) s->Append(F::ToAlpha(gr, *start));
        s->Append(F::DoAlpha(gr, end, time, ease));
    }
    // Stands behind both branches, so without any target the callback still gets its turn in the
    // sequence, unlike in OnAlpha.
    s->AppendCallBack(std::move(callback));
}

void iTweenUIObject::AppendSizeSteps(std::optional<eng::Vector2> start, const eng::Vector2& end, float time,
                                     EaseType ease, Callback callback) {
    SequenceHandle* s = General();
    if (!s) return;
    eng::UIRect* r = m_rectTran.Get();
    AppendSteps(*s, start ? F::ToSize(r, *start) : nullptr, F::DoSize(r, {end.x, end.y, 0}, time, ease),
                std::move(callback));
}

void iTweenUIObject::AppendLocalMove(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                                     Callback callback) {
    AppendLocalMoveSteps(start, end, time, ease, std::move(callback));
}
void iTweenUIObject::AppendLocalMove(const eng::Vector3& end, float time, EaseType ease, Callback callback) {
    AppendLocalMoveSteps(std::nullopt, end, time, ease, std::move(callback));
}
void iTweenUIObject::AppendAlpha(float start, float end, float time, EaseType ease, Callback callback) {
    AppendAlphaSteps(start, end, time, ease, std::move(callback));
}
void iTweenUIObject::AppendAlpha(float end, float time, EaseType ease, Callback callback) {
    AppendAlphaSteps(std::nullopt, end, time, ease, std::move(callback));
}
void iTweenUIObject::AppendSize(const eng::Vector2& start, const eng::Vector2& end, float time, EaseType ease,
                                Callback callback) {
    AppendSizeSteps(start, end, time, ease, std::move(callback));
}
void iTweenUIObject::AppendSize(const eng::Vector2& end, float time, EaseType ease, Callback callback) {
    AppendSizeSteps(std::nullopt, end, time, ease, std::move(callback));
}

// Alpha is already counted by the base through IsDoingAlpha; only size has to be added.
bool iTweenUIObject::IsDoing() const { return iTweenObject::IsDoing() || IsDoingSize(); }
