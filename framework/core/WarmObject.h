#pragma once
// Asks memory ahead for the lines that waking a parked scene object reads:
// the object, its transform, each component's first line (where the engine
// keeps its flags and list slots) and the handle block every Ref to it reads,
// and the same of its children. A parked object was last touched long ago, so
// each of those lines is a miss of its own when the wake reaches it; asked
// together, the misses overlap. A pool that knows which instance its next take
// gives warms it after each take: in a burst of takes (a beam crossing a
// formation) each take then finds its instance in cache. Changes nothing.

#include <array>
#include <cstdint>

namespace eng {
class SceneObject;
}
class PoolGroup;

// Down to `depth` levels of children (0: the object alone).
void WarmParkedObject(const eng::SceneObject* object, int depth = 1);
// The instance the group's next take gives (the top of its parked stack), when there is one.
void WarmNextTake(const PoolGroup* group);

// The same lines, noted while the object is still in cache (as it is parked: its hide has just
// read all of them), so that warming it later asks for every line at once. WarmParkedObject has
// to read the object to find its components, and each component to find its handle block: a
// chain of misses that the take asking ahead waits through. The addresses are only asked for,
// never read, so a note that outlived its object does no harm.
class ParkedLines {
public:
    // Adds the object's lines to the note (a new note is empty); lines past the room are left out
    // (warming is a hint).
    void Note(const eng::SceneObject* object, int depth = 1);
    // Adds `bytes` of memory from `at` (a pooled item's own fields).
    void NoteBytes(const void* at, uint32_t bytes);
    void Ask() const;
    uint32_t Count() const { return m_count; }

private:
    void Add(const void* at) {
        if (m_count < m_lines.size()) m_lines[m_count++] = at;
    }
    std::array<const void*, 32> m_lines{};
    uint32_t m_count = 0;
};
