#include "framework/ui/TamrelTween.h"

#include <algorithm>

namespace {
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

// --- iSequence ---

iSequence* iSequence::Append(iTween* tween) {
    if (!tween) return this;
    m_owner->UnlinkTween(tween);
    m_listTask.push_back(tween);
    return this;
}

iSequence* iSequence::AppendInterval(float seconds) {
    if (seconds <= 0) return this;
    auto* t = static_cast<iTweenInterval*>(m_owner->GetTween(iTweenType::Tween_Interval));
    t->SetInfo(seconds);
    return Append(t);
}

iSequence* iSequence::AppendCallBack(std::function<void()> callback) {
    if (!callback) return this;
    auto* t = static_cast<iTweenCallback*>(m_owner->GetTween(iTweenType::Tween_Callback));
    t->SetInfo(std::move(callback));
    return Append(t);
}

bool iSequence::Update() {
    if (m_listTask.empty()) return false;
    if (!m_bPause) {
        iTween* head = m_listTask.front();
        if (!head->Update()) {
            m_listTask.pop_front();
            m_owner->EndTween(head);
            // A callback step runs its callback here; it may end this sequence.
            if (!m_listTask.empty()) m_listTask.front()->Start();
        }
    }
    return !m_listTask.empty();
}

void iSequence::Init() {
    std::deque<iTween*> steps;
    steps.swap(m_listTask);
    for (iTween* t : steps) m_owner->EndTween(t);
    m_bPause = false;
}

void iSequence::End() {
    m_bActive = false;
    auto callback = std::move(EventEndSequence);
    EventEndSequence = nullptr;
    if (callback) callback();
}

void iSequence::Jump() {
    const uint32_t run = m_nGeneration;
    std::deque<iTween*> steps;
    steps.swap(m_listTask);
    while (!steps.empty()) {
        iTween* t = steps.front();
        steps.pop_front();
        bool sameRun = m_nGeneration == run && !m_bInPool;
        // Once a callback ended this run, the steps left are given back unrun.
        if (sameRun) t->Jump();
        m_owner->EndTween(t);
    }
    if (m_nGeneration == run && !m_bInPool && m_bActive) End();
}

// --- SequenceHandle ---

SequenceHandle::SequenceHandle(TamrelTween* owner, iSequence* sequence)
    : m_owner(owner), m_sequence(sequence), m_generation(sequence ? sequence->m_nGeneration : 0) {}

iSequence* SequenceHandle::Get() const {
    if (!m_owner || !m_sequence) return nullptr;
    if (m_sequence->m_nGeneration != m_generation || m_sequence->m_bInPool) return nullptr;
    return m_sequence;
}

int SequenceHandle::GetId() const {
    iSequence* s = Get();
    return s ? s->GetId() : 0;
}

bool SequenceHandle::IsActive() const {
    iSequence* s = Get();
    return s && s->IsActive();
}

bool SequenceHandle::IsDoing() const {
    iSequence* s = Get();
    return s && s->IsDoing();
}

SequenceHandle& SequenceHandle::Append(iTween* tween) {
    if (iSequence* s = Get()) {
        s->Append(tween);
    } else if (TamrelTween* owner = m_owner.Get(); owner && tween) {
        owner->UnlinkTween(tween);
        owner->EndTween(tween);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (iSequence* s = Get()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallBack(std::function<void()> callback) {
    if (iSequence* s = Get()) s->AppendCallBack(std::move(callback));
    return *this;
}

void SequenceHandle::Jump() {
    if (iSequence* s = Get()) s->Jump();
}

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
    s->Init();
    s->End();
    s->m_bInPool = true;
    m_stackInactiveSequence.push_back(s);
    if (!m_walking) Compact();
}

void TamrelTween::PauseSequence(const SequenceHandle& sequence, bool pause) {
    if (sequence.m_owner.Get() != this) return;
    if (iSequence* s = sequence.Get(); s && s->IsActive()) s->SetPause(pause);
}

void TamrelTween::Release(iSequence* s) {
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
        const Running entry = m_linkedSequence[i];
        if (!Live(entry)) continue;
        bool more = entry.sequence->Update();
        // A callback inside may have ended this run (and even handed the sequence out again).
        if (!more && Live(entry)) Release(entry.sequence);
    }
    for (size_t i = 0; i < m_linkedTween.size(); ++i) {
        iTween* t = m_linkedTween[i];
        if (!t || t->Update()) continue;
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
