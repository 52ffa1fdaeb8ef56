#pragma once
// A caller's note of the pool group one template name led to, so a take or a
// hand-back that repeats the name (every bullet of a pattern entry) skips the
// by-name look-up. The note is good while no pool group has gone since it
// was taken: groups go only with their manager or at the end of a preload
// pass, so a scene change or a preload simply makes the next use look again.

#include <cstdint>

class PoolGroup;

struct PoolGroupNote {
    PoolGroup* group = nullptr;
    // PoolGroup::Generation() when the note was taken.
    uint64_t generation = 0;
};
