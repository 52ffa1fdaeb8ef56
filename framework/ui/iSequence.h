#pragma once
// A sequence of tween steps run strictly one after another: each step takes at
// least one frame; when one finishes the next is started in the same frame and
// first updated in the next. Sequences are pooled by the scheduler
// (TamrelTween) and reused after they end.
//
// Users hold a SequenceHandle, never the sequence itself: the handle carries
// the generation of the run it was handed out for, and reads as empty once
// that run is over and the sequence serves someone else. So a holder that
// keeps its handle past the end cannot end, pause or extend another owner's
// run.

#include <cstdint>
#include <deque>
#include <functional>

#include "framework/ui/iTween.h"
#include "platform/Object.h"

class TamrelTween;

class iSequence {
public:
    iSequence(int id, TamrelTween* owner) : m_nId(id), m_owner(owner) {}

    void SetEventEndSequence(std::function<void()> callback) { EventEndSequence = std::move(callback); }
    void SetActive(bool active) { m_bActive = active; }
    void SetPause(bool pause) { m_bPause = pause; }
    int GetId() const { return m_nId; }
    bool IsActive() const { return m_bActive; }
    // Steps remain.
    bool IsDoing() const { return !m_listTask.empty(); }

    // Takes the tween off the loose list and adds it as the last step.
    iSequence* Append(iTween* tween);
    // Nothing for a time of 0 or less.
    iSequence* AppendInterval(float seconds);
    // Nothing without a callback.
    iSequence* AppendCallBack(std::function<void()> callback);

    // Advances the head step; false when no steps are left.
    bool Update();
    // Gives every remaining step back without running it; clears the pause.
    void Init();
    // Marks the sequence inactive and runs its end callback once.
    void End();
    // Every remaining step jumps to its end (callbacks run), then End.
    void Jump();

private:
    friend class TamrelTween;
    friend class SequenceHandle;

    int m_nId;
    std::deque<iTween*> m_listTask;
    bool m_bActive = false;
    bool m_bPause = false;
    std::function<void()> EventEndSequence;

    TamrelTween* m_owner;
    uint32_t m_nGeneration = 0;  // raised each time the sequence is handed out
    bool m_bInPool = false;      // in the scheduler's idle stack
};

class SequenceHandle {
public:
    SequenceHandle() = default;

    // The sequence while the run this handle was given for lasts; null after.
    iSequence* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const SequenceHandle& o) const { return Get() == o.Get() && m_generation == o.m_generation; }
    void Reset() { *this = SequenceHandle(); }

    int GetId() const;
    bool IsActive() const;
    bool IsDoing() const;
    // Through a stale handle these do nothing; an appended tween is given back
    // to its pool rather than left to run loose.
    SequenceHandle& Append(iTween* tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallBack(std::function<void()> callback);
    void Jump();

private:
    friend class TamrelTween;
    SequenceHandle(TamrelTween* owner, iSequence* sequence);

    eng::Ref<TamrelTween> m_owner;
    iSequence* m_sequence = nullptr;
    uint32_t m_generation = 0;
};
