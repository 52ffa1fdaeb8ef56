/*
 * Runs sequences and loose tweens from one Update and recycles them through idle stacks. GetTween
 * and MakeSequence take from a stack or build new; EndTween, EndSequence and Release put back.
 * While Update walks the lists, m_walking makes removals leave their slots in place, and Compact
 * closes the gaps afterwards. The owning vectors hold unique pointers, so the raw pointers in the
 * other lists stay valid as they grow.
 */
#include "framework/ui/TamrelTween.h"

#include <algorithm>

namespace {
// A new tween kind needs a case here; without one GetTween returns null for it.
std::unique_ptr<iTween> MakeTween(iTweenType type) {
    switch (type) {
        case iTweenType::Tween_Interval: return std::make_unique<iTweenInterval>();
        case iTweenType::Tween_Callback: return std::make_unique<iTweenCallback>();
        case iTweenType::Tween_Move: return std::make_unique<iTweenMove>();
        case iTweenType::Tween_LocalMove: return std::make_unique<iTweenLocalMove>();
        case iTweenType::Tween_AnchorMove: return std::make_unique<iTweenAnchorMove>();
        case iTweenType::Tween_Scale: return std::make_unique<iTweenScale>();
        case iTweenType::Tween_Rotation: return std::make_unique<iTweenRotation>();
        case iTweenType::Tween_Alpha: return std::make_unique<iTweenAlpha>();
        case iTweenType::Tween_Size: return std::make_unique<iTweenSize>();
        case iTweenType::Tween_ToPosition: return std::make_unique<iTweenToPosition>();
        case iTweenType::Tween_ToLocalPosition: return std::make_unique<iTweenToLocalPosition>();
        case iTweenType::Tween_ToAnchorPosition: return std::make_unique<iTweenToAnchorPosition>();
        case iTweenType::Tween_ToScale: return std::make_unique<iTweenToScale>();
        case iTweenType::Tween_ToRotation: return std::make_unique<iTweenToRotation>();
        case iTweenType::Tween_ToAlpha: return std::make_unique<iTweenToAlpha>();
        case iTweenType::Tween_ToSize: return std::make_unique<iTweenToSize>();
    }
    return nullptr;
}
}  // namespace

// --- TamrelTween ---

iTween* TamrelTween::GetTween(iTweenType type) {
    auto& stack = m_dicInactiveTween[type];
    if (!stack.empty()) {
        iTween* t = stack.back();
        stack.pop_back();
        t->m_bInPool = false;
        return t;
    }
    std::unique_ptr<iTween> made = MakeTween(type);
    if (!made) return nullptr;
    m_tweens.push_back(std::move(made));
    return m_tweens.back().get();
}

void TamrelTween::EndTween(iTween* tween) {
    // The pool flag stops a second return, which would put the tween on the idle stack twice and
    // hand it to two users.
    if (!tween || tween->m_bInPool) return;
    // A free-running tween ended from outside leaves the loose list too: left
    // there, the pooled tween would be advanced twice once it is handed out again.
    UnlinkTween(tween);
    tween->m_bInPool = true;
    m_dicInactiveTween[tween->GetTweenType()].push_back(tween);
}

void TamrelTween::LinkTween(iTween* tween) {
    if (tween) m_linkedTween.push_back(tween);
}

void TamrelTween::UnlinkTween(iTween* tween) {
    auto it = std::find(m_linkedTween.begin(), m_linkedTween.end(), tween);
    // During a walk the list can hold emptied slots, so searching for null may find one; the null
    // test ignores it.
    if (it == m_linkedTween.end() || !tween) return;
    if (m_walking)
        *it = nullptr;
    else
        m_linkedTween.erase(it);
}

SequenceHandle TamrelTween::Sequence(std::function<void()> endCallback) {
    TamrelTween* self = Instance();
    return self ? self->MakeSequence(std::move(endCallback)) : SequenceHandle();
}

SequenceHandle TamrelTween::MakeSequence(std::function<void()> endCallback) {
    iSequence* s = nullptr;
    if (!m_stackInactiveSequence.empty()) {
        s = m_stackInactiveSequence.back();
        m_stackInactiveSequence.pop_back();
        s->m_bInPool = false;
        s->Init();
    } else {
        m_sequences.push_back(std::make_unique<iSequence>(++m_nSequenceId, this));
        s = m_sequences.back().get();
    }
    // A reused sequence may still have an entry from its earlier run in the running list. The new
    // generation keeps them apart: an entry made at 3 is dead once the sequence counts 4.
    ++s->m_nGeneration;
    s->SetEventEndSequence(std::move(endCallback));
    s->SetActive(true);
    m_linkedSequence.push_back({s, s->m_nGeneration});
    return SequenceHandle(this, s);
}

void TamrelTween::EndSequence(const SequenceHandle& sequence) {
    if (sequence.m_owner.Get() != this) return;
    EndSequence(sequence.Get());
}

void TamrelTween::EndSequence(iSequence* s) {
    if (!s || !s->IsActive() || s->m_bInPool) return;
    // Init clears the steps before End runs, and the sequence joins the idle stack only after End,
    // so a sequence started in the end callback is not this one still ending.
    s->Init();
    s->End();
    s->m_bInPool = true;
    m_stackInactiveSequence.push_back(s);
    // Within a pass the entry stays until Update compacts, since erasing would shift positions
    // under the walk.
    if (!m_walking) Compact();
}

void TamrelTween::PauseSequence(const SequenceHandle& sequence, bool pause) {
    if (sequence.m_owner.Get() != this) return;
    if (iSequence* s = sequence.Get(); s && s->IsActive()) s->SetPause(pause);
}

void TamrelTween::Release(iSequence* s) {
    // A sequence still active has not run its end callback, so it goes through EndSequence.
    if (s->IsActive()) {
        EndSequence(s);
        return;
    }
    // Ended by Jump: its end callback already ran.
    s->m_bInPool = true;
    m_stackInactiveSequence.push_back(s);
}

void TamrelTween::Update() {
    if (m_bPause) return;
    ++m_walking;
    for (size_t i = 0; i < m_linkedSequence.size(); ++i) {
        // Copied, because a callback may start a sequence and reallocate the list.
        const Running entry = m_linkedSequence[i];
        if (!Live(entry)) continue;
        bool more = entry.sequence->Update();
        // A callback inside may have ended this run (and even handed the sequence out again).
        if (!more && Live(entry)) Release(entry.sequence);
    }
    for (size_t i = 0; i < m_linkedTween.size(); ++i) {
        iTween* t = m_linkedTween[i];
        if (!t || t->Update()) continue;
        // The slot is emptied here; EndTween then does nothing if the tween was already returned
        // during its own update.
        m_linkedTween[i] = nullptr;
        EndTween(t);
    }
    --m_walking;
    Compact();
}

void TamrelTween::Compact() {
    std::erase_if(m_linkedSequence, [](const Running& r) { return !Live(r); });
    std::erase(m_linkedTween, nullptr);
}

size_t TamrelTween::RunningSequenceCount() const {
    // Ended runs may still be listed during a pass, so only live ones count.
    return static_cast<size_t>(std::count_if(m_linkedSequence.begin(), m_linkedSequence.end(), Live));
}

size_t TamrelTween::LooseTweenCount() const {
    return static_cast<size_t>(
        std::count_if(m_linkedTween.begin(), m_linkedTween.end(), [](const iTween* t) { return t != nullptr; }));
}

size_t TamrelTween::IdleTweenCount(iTweenType type) const {
    auto it = m_dicInactiveTween.find(type);
    return it == m_dicInactiveTween.end() ? 0 : it->second.size();
}
