#pragma once
// Asks memory ahead for the lines that waking a parked scene object reads:
// the object, its transform, each component's first line (where the engine
// keeps its flags and list slots) and the handle block every Ref to it reads,
// and the same of its children. A parked object was last touched long ago, so
// each of those lines is a miss of its own when the wake reaches it; asked
// together, the misses overlap. A pool that knows which instance its next take
// gives warms it after each take: in a burst of takes (a beam crossing a
// formation) each take then finds its instance in cache. Changes nothing.

namespace eng {
class SceneObject;
}
class PoolGroup;

// Down to `depth` levels of children (0: the object alone).
void WarmParkedObject(const eng::SceneObject* object, int depth = 1);
// The instance the group's next take gives (the top of its parked stack), when there is one.
void WarmNextTake(const PoolGroup* group);
