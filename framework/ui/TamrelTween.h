#pragma once
// The tween scheduler: owns every tween and sequence, running or idle,
// advances the running sequences and then the loose tweens once per frame
// (its Update), and takes finished ones back into idle pools. Pools only grow.
//
// Callbacks run inside the pass and may end or start any sequence, the next
// one included. The pass therefore walks by position, skips entries whose run
// has ended meanwhile, and removes the ended entries only after the walk; a
// sequence or tween started during the pass is appended and visited by the
// same walk.
//
// The pools and lists belong to the scheduler instance (one per engine run),
// so nothing outlives the objects it points at from one run to the next.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "framework/ui/iSequence.h"
#include "framework/ui/iTween.h"

class TamrelTween : public ComponentSingleton<TamrelTween> {
public:
    // An idle tween of that kind, else a new one; null for a kind outside the enumeration.
    iTween* GetTween(iTweenType type);
    // Takes the tween off the loose list and gives it back to its kind's idle
    // stack; a missing or already idle tween is ignored.
    void EndTween(iTween* tween);
    void LinkTween(iTween* tween);
    // Takes the first occurrence off the loose list; absent: nothing.
    void UnlinkTween(iTween* tween);

    // A sequence for the caller to fill, active and running, with the end
    // callback set. Empty when there is no scheduler (the application quits).
    static SequenceHandle Sequence(std::function<void()> endCallback = nullptr);
    // Drops the remaining steps, runs the end callback once and pools the
    // sequence. A stale, empty or inactive handle is ignored.
    void EndSequence(const SequenceHandle& sequence);
    void PauseSequence(const SequenceHandle& sequence, bool pause);
    // Stops the per-frame pass.
    void Pause(bool pause) { m_bPause = pause; }

    void Update() override;

    // For tests and diagnostics.
    size_t RunningSequenceCount() const;
    size_t IdleSequenceCount() const { return m_stackInactiveSequence.size(); }
    size_t LooseTweenCount() const;
    size_t IdleTweenCount(iTweenType type) const;

private:
    friend class iSequence;
    struct Running {
        iSequence* sequence;
        uint32_t generation;
    };
    static bool Live(const Running& r) { return r.sequence->m_nGeneration == r.generation && !r.sequence->m_bInPool; }
    SequenceHandle MakeSequence(std::function<void()> endCallback);
    void EndSequence(iSequence* sequence);
    void Release(iSequence* sequence);
    void Compact();

    std::vector<iTween*> m_linkedTween;
    std::map<iTweenType, std::vector<iTween*>> m_dicInactiveTween;
    std::vector<Running> m_linkedSequence;
    std::vector<iSequence*> m_stackInactiveSequence;
    int m_nSequenceId = 0;
    bool m_bPause = false;

    std::vector<std::unique_ptr<iTween>> m_tweens;
    std::vector<std::unique_ptr<iSequence>> m_sequences;
    int m_walking = 0;
};
