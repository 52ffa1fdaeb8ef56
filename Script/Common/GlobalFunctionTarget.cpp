/*
 * Picks units out of a caller's list by distance to a point, an owner or a line, giving back
 * either one unit or a list. Candidates first go through Skipped, which drops null, excluded, dead
 * and inactive ones as the flags ask. The near and line searches measure to the edge of a unit's
 * collider, while the random ones go by its centre. Those either draw in place or gather the units
 * in range and then draw from them. Nothing is kept between calls except the state of the shared
 * random generator.
 */
#include <algorithm>
#include <cmath>

#include "Script/Common/GlobalFunction.h"
#include "Script/Game/Unit/Unit.h"
#include "framework/core/TamrelMath.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace {

using UnitList = GlobalFunction::UnitList;

// The null test comes first because the later ones call through the pointer. The two flags are
// independent: with both set, a dead unit still has to be active to pass.
bool Skipped(const Unit* unit, const UnitList* except, bool onlyActive, bool withDead) {
    if (!unit) return true;
    // A null except list excludes nobody. The search is linear and runs for each candidate, so a
    // long list multiplies the cost of a query.
    if (except && std::find(except->begin(), except->end(), unit) != except->end()) return true;
    if (!withDead && unit->IsDead()) return true;
    return onlyActive && !unit->IsActive();
}

float Distance(const Unit* unit, const eng::Vector3& point) {
    return eng::Vector3::Distance(unit->GetPosition(), point);
}

// Orders by centre distance, without collider radii. The sort is stable, so units equally far away
// keep their order in the list.
void SortByDistance(UnitList& list, const eng::Vector3& point) {
    std::stable_sort(list.begin(), list.end(),
                     [&point](const Unit* a, const Unit* b) { return Distance(a, point) < Distance(b, point); });
}

void KeepInRange(const UnitList& units, const eng::Vector3& point, float range, const UnitList* except, const Unit* me,
                 bool onlyActive, bool withDead, UnitList& kept) {
    // Cleared before units is read, so kept must be a different list from units and from except.
    kept.clear();
    for (Unit* unit : units) {
        // A null me leaves nobody out here, since null units have already been skipped.
        if (Skipped(unit, except, onlyActive, withDead) || unit == me) continue;
        if (Distance(unit, point) <= range) kept.push_back(unit);
    }
}

// One of the units KeptInRange would keep, drawn as PickOne would draw from
// that list, without building it: drones and skills ask every frame.
Unit* PickOneInRange(const UnitList& units, const eng::Vector3& point, float range, const UnitList* except,
                     const Unit* me, bool onlyActive, bool withDead) {
    // Must accept exactly the units KeepInRange would keep. It runs in both passes below, and the
    // second pass relies on the count made by the first.
    auto kept = [&](const Unit* unit) {
        return !Skipped(unit, except, onlyActive, withDead) && unit != me && Distance(unit, point) <= range;
    };
    const int count = static_cast<int>(std::count_if(units.begin(), units.end(), kept));
    if (count == 0) return nullptr;
    // The draw is a position among the kept units, not in the whole list. An empty result returns
    // earlier and so uses up no random number.
    int left = eng::Random().Range(0, count);
    // Because of the short circuit, left goes down only on kept units. With three kept and a draw
    // of 1, the first kept unit lowers it to 0 and the second is returned.
    for (Unit* unit : units)
        if (kept(unit) && left-- == 0) return unit;
    return nullptr;
}

// min(count, kept) distinct picks into `picked`, drawn as TamrelFunction::RandomList
// draws them (an index into what is left, which then leaves), but inside the
// caller's lists: `kept` is used up.
void PickMany(UnitList& kept, int count, UnitList& picked) {
    picked.clear();
    for (int n = 0; n < count && !kept.empty(); ++n) {
        // The upper bound is read again on each round because the list shrinks. Asking for 5 out
        // of 3 kept units makes three draws and stops when the list is empty.
        const int index = eng::Random().Range(0, static_cast<int>(kept.size()));
        picked.push_back(kept[static_cast<size_t>(index)]);
        // Erasing rather than swapping with the last keeps the remaining order, so the same
        // sequence of draws leads to the same picks.
        kept.erase(kept.begin() + index);
    }
}

}  // namespace

// The bound starts as the range and then becomes the centre distance of the unit taken, while each
// candidate is tested by its collider edge. At range 10, a unit 11 away with radius 2 enters at 9
// and sets the bound to 11. The outcome can therefore depend on list order. Returns null when
// nobody passes.
Unit* GlobalFunction::GetFindNearPointUnit(const UnitList& units, const eng::Vector3& point, float range,
                                           const UnitList* except, bool onlyActive, bool withDead) {
    Unit* taken = nullptr;
    float bound = range;
    for (Unit* unit : units) {
        if (Skipped(unit, except, onlyActive, withDead)) continue;
        const float distance = Distance(unit, point);
        if (distance - unit->GetColliderRadius() < bound) {
            taken = unit;
            bound = distance;
        }
    }
    return taken;
}

UnitList GlobalFunction::GetFindNearPointUnits(const UnitList& units, const eng::Vector3& point, float range,
                                               const UnitList* except, bool onlyActive, bool withDead) {
    UnitList result;
    return GetFindNearPointUnits(units, result, point, range, except, onlyActive, withDead);
}

// Appends to result without clearing it, so several searches can gather into one list. The caller
// empties it when a fresh list is wanted, and must not pass units itself as result, since growing
// it would upset the loop.
UnitList& GlobalFunction::GetFindNearPointUnits(const UnitList& units, UnitList& result, const eng::Vector3& point,
                                                float range, const UnitList* except, bool onlyActive, bool withDead) {
    for (Unit* unit : units) {
        if (Skipped(unit, except, onlyActive, withDead)) continue;
        if (Distance(unit, point) - unit->GetColliderRadius() <= range) result.push_back(unit);
    }
    return result;
}

UnitList GlobalFunction::GetSortFindNearPointUnits(const UnitList& units, const eng::Vector3& point, float range,
                                                   const UnitList* except, bool onlyActive, bool withDead) {
    UnitList result = GetFindNearPointUnits(units, point, range, except, onlyActive, withDead);
    SortByDistance(result, point);
    return result;
}

UnitList GlobalFunction::GetSortFindNearPointUnitsInAngle(const UnitList& units, const eng::Vector3& point,
                                                          const eng::Vector3& direction, float range, float angle,
                                                          const UnitList* except, bool onlyActive, bool withDead) {
    UnitList result = GetFindNearPointUnits(units, point, range, except, onlyActive, withDead);
    // An angle of 0, or of 360 and more, means no cone: the range search's list goes back as it
    // is, in the order of units.
    if (angle == 0 || angle >= 360) return result;
    // Walks from the back so that an erase moves only entries already checked. The decrement
    // inside the test also lets the unsigned index stop at 0, and skips the loop for an empty
    // list.
    for (size_t at = result.size(); at-- > 0;) {
        eng::Vector3 toUnit = result[at]->GetPosition() - point;
        // A unit standing on the point has no direction. It gets the zero vector, which leaves
        // degrees at 0 below, so it stays in the list whatever the cone.
        toUnit = toUnit.magnitude() > 0.00001f ? toUnit.normalized() : eng::Vector3::zero();
        const float lengths = toUnit.magnitude() * direction.magnitude();
        float degrees = 0;
        // Guards the division against a zero length, from either vector. The clamp keeps rounding
        // from pushing the cosine past 1, where acos gives NaN.
        if (lengths >= 1e-15f)
            degrees = std::acos(std::clamp(eng::Vector3::Dot(toUnit, direction) / lengths, -1.0f, 1.0f)) *
                      (180.0f / 3.14159265358979f);
        // The angle is the full width of the cone: 90 keeps units up to 45 degrees to either side
        // of direction.
        if (degrees > angle * 0.5f) result.erase(result.begin() + static_cast<std::ptrdiff_t>(at));
    }
    SortByDistance(result, point);
    return result;
}

// Here the range is tested against the centre, unlike in the near searches: at range 10, a unit 11
// away with radius 2 is out. The bound starts at 0, so a unit whose collider reaches the point is
// not taken.
Unit* GlobalFunction::GetFindFarPointUnit(const UnitList& units, const eng::Vector3& point, float range,
                                          const UnitList* except, bool onlyActive, bool withDead) {
    Unit* taken = nullptr;
    float bound = 0;
    for (Unit* unit : units) {
        if (Skipped(unit, except, onlyActive, withDead)) continue;
        const float distance = Distance(unit, point);
        if (distance <= range && distance - unit->GetColliderRadius() > bound) {
            taken = unit;
            bound = distance;
        }
    }
    return taken;
}

// The unnamed int takes no part in the search. The owner gives the centre, and is itself a
// candidate unless exceptMe is set.
Unit* GlobalFunction::GetFindRandomUnit(const UnitList& units, const Unit* owner, int, float range,
                                        const UnitList* except, bool exceptMe, bool onlyActive, bool withDead) {
    if (!owner) return nullptr;
    return PickOneInRange(units, owner->GetPosition(), range, except, exceptMe ? owner : nullptr, onlyActive, withDead);
}

Unit* GlobalFunction::GetFindRandomUnit(const UnitList& units, const eng::Vector3& point, int, float range,
                                        const UnitList* except, bool onlyActive, bool withDead) {
    return PickOneInRange(units, point, range, except, nullptr, onlyActive, withDead);
}

UnitList GlobalFunction::GetFindRandomUnitList(const UnitList& units, const Unit* owner, int count, float range,
                                               const UnitList* except, bool exceptMe, bool onlyActive, bool withDead) {
    UnitList kept, picked;
    GetFindRandomUnitList(units, owner, count, range, kept, picked, except, exceptMe, onlyActive, withDead);
    return picked;
}

// The caller supplies both working lists, so their memory can be reused between calls. They must
// be two different lists, and neither may be units or except, because both are cleared. Afterwards
// kept holds the units in range that were not drawn; on the early return it is left untouched.
GlobalFunction::UnitList& GlobalFunction::GetFindRandomUnitList(const UnitList& units, const Unit* owner, int count,
                                                                float range, UnitList& kept, UnitList& picked,
                                                                const UnitList* except, bool exceptMe, bool onlyActive,
                                                                bool withDead) {
    picked.clear();
    if (!owner || count <= 0) return picked;
    KeepInRange(units, owner->GetPosition(), range, except, exceptMe ? owner : nullptr, onlyActive, withDead, kept);
    PickMany(kept, count, picked);
    return picked;
}

UnitList GlobalFunction::GetFindRandomUnitList(const UnitList& units, const eng::Vector3& point, int count, float range,
                                               const UnitList* except, bool onlyActive, bool withDead) {
    UnitList kept, picked;
    // Returns before the range pass, so a count of zero or less costs no distance checks and no
    // draws.
    if (count <= 0) return picked;
    KeepInRange(units, point, range, except, nullptr, onlyActive, withDead, kept);
    PickMany(kept, count, picked);
    return picked;
}

// Works like GetFindNearPointUnit, with the distance measured to each unit's own nearest point on
// the line through GetNearestPointOnLine.
Unit* GlobalFunction::GetFindNearLineUnit(const UnitList& units, const eng::Vector3& point1, const eng::Vector3& point2,
                                          float range, const UnitList* except, bool onlyActive, bool withDead) {
    Unit* taken = nullptr;
    float bound = range;
    for (Unit* unit : units) {
        if (Skipped(unit, except, onlyActive, withDead)) continue;
        const eng::Vector3 nearest = TamrelMath::GetNearestPointOnLine(unit->GetPosition(), point1, point2);
        const float distance = eng::Vector3::Distance(unit->GetPosition(), nearest);
        if (distance - unit->GetColliderRadius() < bound) {
            taken = unit;
            bound = distance;
        }
    }
    return taken;
}

// Appends like the point version: result is not cleared, and a collider edge exactly at the range
// still counts.
GlobalFunction::UnitList& GlobalFunction::GetFindNearLineUnits(const UnitList& units, UnitList& result,
                                                               const eng::Vector3& point1, const eng::Vector3& point2,
                                                               float range, const UnitList* except, bool onlyActive,
                                                               bool withDead) {
    for (Unit* unit : units) {
        if (Skipped(unit, except, onlyActive, withDead)) continue;
        const eng::Vector3 nearest = TamrelMath::GetNearestPointOnLine(unit->GetPosition(), point1, point2);
        if (eng::Vector3::Distance(unit->GetPosition(), nearest) - unit->GetColliderRadius() <= range)
            result.push_back(unit);
    }
    return result;
}
