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

class Pool;

// A caller's note of the record a group handed it for one instance (and the group), so that
// handing the instance back skips the look-up by its address (PoolGroup::HandBack). The note
// is good while PoolGroup::Generation() is the one it was taken in: no group and no record has
// gone since.
struct PoolRecordNote {
    PoolGroup* group = nullptr;
    Pool* record = nullptr;
    uint64_t generation = 0;
};
