#pragma once
// What every enemy bullet of one pass of the bullet batch asks of the craft's
// side, a list of one unit with one shape: the unit, its shape and bound as
// the enemy table took them, and where the craft's skills can stop a bullet
// that misses it. Taken by the first bullet that asks and read by the rest
// while what it was taken from stands: the same counted list at the same
// count of its changes, no counted shape changed and no shield or skill
// change. The ultimate's running flag is read at every bullet (it may start
// between two bullets of a frame).

#include <cstdint>
#include <vector>

#include "Script/Game/Bullet/EnemyShapes.h"
#include "Script/Game/Skill/SkillBlockReach.h"
#include "framework/core/iCollider.h"

class Unit;

struct PassCraftSide {
    // Before the first bullet asks, and where it found no counted list of one: no bullet's list,
    // its count never the one kept (so HoldsFor needs no test of its own for that).
    static inline const std::vector<Unit*> kNoList;
    static constexpr uint64_t kNoCount = 0;
    // The list it was taken for.
    const std::vector<Unit*>* list = &kNoList;
    // The owner's count of the list's changes and its value, and the shape and shield change counts.
    const uint64_t* listChanges = &kNoCount;
    uint64_t listCount = kNoCount + 1;
    uint64_t shapeChanges = 0;
    uint64_t blockChanges = 0;
    // False where the list is no such side (the bullets test it the whole way).
    bool lone = false;
    Unit* unit = nullptr;
    EnemyShapes::Lone shape;
    // The craft's skills' reach, asked of the craft by the first bullet that missed it (none where
    // its skills are to be asked for every bullet).
    bool reachAsked = false;
    const SkillBlockReach* reach = nullptr;

    // Whether it was taken for this list (none never is) and still stands: the list is then a list
    // of one, as it was when taken.
    bool HoldsFor(const std::vector<Unit*>* enemies) const {
        return list == enemies && *listChanges == listCount && shapeChanges == iCollider::TrackedChanges() &&
               blockChanges == SkillBlockReach::Changes();
    }
};
