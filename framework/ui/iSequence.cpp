/*
 * Runs a queue of tweens front to back and hands each one back to the scheduler through EndTween
 * once it is finished, jumped or dropped. Update advances the front step and reports whether steps
 * remain; End is a separate call that fires the end callback. Callbacks can end the sequence
 * midway, so Jump and End first move their list or callback out of the members. SequenceHandle
 * guards outside access by comparing generations.
 */
#include "framework/ui/iSequence.h"

#include "framework/ui/TamrelTween.h"

// --- iSequence ---

iSequence* iSequence::Append(iTween* tween) {
    if (!tween) return this;
    // A tween must not be on the loose list and in a sequence together, or both would update it.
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
    // Moved out and cleared first, so a second End runs nothing and a new end callback set from
    // inside this one is not wiped.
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
    // Skipped when a step's callback already ended the run: End clears m_bActive, so the end
    // callback does not run twice.
    if (m_nGeneration == run && !m_bInPool && m_bActive) End();
}

// --- SequenceHandle ---

SequenceHandle::SequenceHandle(TamrelTween* owner, iSequence* sequence)
    : m_owner(owner), m_sequence(sequence), m_generation(sequence ? sequence->m_nGeneration : 0) {}

iSequence* SequenceHandle::Get() const {
    if (!m_owner || !m_sequence) return nullptr;
    // The generation rises at hand-out, so the pool flag covers the time before that. For a handle
    // of generation 3, Get gives null while the sequence is idle and still does once it is handed
    // out as 4.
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
