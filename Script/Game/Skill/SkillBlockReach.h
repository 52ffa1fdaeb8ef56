#pragma once
// Where a unit's skills can stop an enemy bullet, as last taken: a bullet whose
// bounds do not reach the shown shield cannot be stopped by it, and the
// shield's last result is cleared as its own test would clear it. Light, so
// that the bullets' pair tests read it without the skills' headers.

#include <cstdint>
#include <span>

#include "framework/core/iCollider.h"

class Skill;

struct SkillBlockReach {
    // Taken at these counts of shape changes and of shield changes.
    bool taken = false;
    uint64_t shapeChanges = 0;
    uint64_t blockChanges = 0;
    // Some skill may stop a bullet anywhere: its test is asked in full.
    bool open = false;
    // The shown shield's shape and its bounds, when there is one that can stop a bullet.
    iCollider* shape = nullptr;
    stColBound bound;
    // The running flag of the owner's ultimate (kNoUltimate without one): while it is set its beam
    // may stop a bullet anywhere. It may start between two bullets of a frame, so it is read as it
    // stands.
    static constexpr bool kNoUltimate = false;
    const bool* ultimateRunning = &kNoUltimate;
    // The ultimate whose running beam a bullet of one bound may be told apart from (none without one).
    Skill* ultimate = nullptr;

    // Every launch, hit or removal of a shield, and every change of a unit's skills, counts here:
    // a reach taken before it is stale.
    static void NoteChange() { ++s_nChanges; }
    static uint64_t Changes() { return s_nChanges; }

    // Whether what the reach was taken from still stands (the ultimate aside).
    bool Holds() const { return taken && shapeChanges == iCollider::TrackedChanges() && blockChanges == s_nChanges; }
    bool UltimateRunning() const { return *ultimateRunning; }
    // Whether the running ultimate's test surely stops no bullet of these bounds (told for one
    // bound only).
    bool UltimateSurelyMisses(std::span<const stColBound> bullet) const;
    // For a reach that holds: false only where the skills' test of a bullet of these bounds (one
    // per shape) would stop nothing; then the shapes it tests are left as it leaves them.
    bool MayBlock(std::span<const stColBound> bullet) const {
        if (open || (UltimateRunning() && !UltimateSurelyMisses(bullet))) return true;
        if (!shape || bullet.empty()) return false;
        for (const stColBound& own : bullet)
            if (bound.MayTouch(own)) return true;
        shape->m_bCol = false;
        return false;
    }

private:
    static inline uint64_t s_nChanges = 0;
};
