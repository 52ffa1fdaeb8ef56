#pragma once
// The one seam through which bullets, buffs and skills act on units. They hold
// the base unit (Unit, which this header brings) and use only its hit-facing part:
// take a hit (the damage record below), heal, apply and remove a buff, its
// position, its team (its ally and enemy lists), whether it is alive, its kind
// (UnitType) and its monster rank (MonsterType, which the rank skills test).
// The few things they need of the fighting unit or of the unit register are
// the functions below, defined with those units, so nothing that hits needs a
// unit kind's header and the unit kinds stay free to include what hits.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Game/Unit/Unit.h"
#include "Script/Game/Unit/UnitType.h"

class AbilityInfo;
class BuffManager;
class UnitManager;

// One hit that is not a bullet's (a buff's tick, an explosion, a skill's
// strike): who dealt it and what it does.
struct UnitDamage {
    UnitType attackerType = UnitType::UT_None;
    // The attacker's monster rank; the rank skills read it, not its class.
    tamrelData::CommDefine::MonsterType attackerRank = tamrelData::CommDefine::MonsterType::MT_None;
    float value = 0;
    bool critical = false;
    bool armorPiercing = false;
    bool showHud = true;
};

namespace UnitHitTarget {

using EnemyList = std::vector<Unit*>;
// The enemies of a unit kind, as the unit register keeps them; none without a register.
using EnemyLookup = std::function<const EnemyList*(UnitType)>;

// The own stats of a fighting unit (craft, monster, boss): what its row, items and upgrades give.
const AbilityInfo* Ability(const Unit* unit);
// The stats with buffs of a fighting unit (craft, monster, boss); none for a drone, a shadow or an item.
const AbilityInfo* TotalAbility(const Unit* unit);
// Its stats before buffs and skills.
const AbilityInfo* BaseAbility(const Unit* unit);
// Whether a fighting unit's life cycle is in play (not entering, dying or resting).
bool IsPlaying(const Unit* unit);
// The buffs a fighting unit carries, through which a skill applies and removes its own.
BuffManager* Buffs(Unit* unit);
// The craft's ultimate look ends with its ultimate; nothing for any other unit.
void StopUltimateEffect(Unit* unit);
// The enemy query of a unit register: its two lists, by the side that fights them. A holder of the
// query that recognises it (EnemyLookup::target) reads the list without the call.
struct EnemyListsOf {
    // What monsters and bosses fight, and what the craft and its shadows fight.
    const EnemyList* allies = nullptr;
    const EnemyList* monsters = nullptr;
    const EnemyList* operator()(UnitType type) const {
        switch (type) {
            case UnitType::UT_Monster:
            case UnitType::UT_Boss: return allies;
            case UnitType::UT_Player:
            case UnitType::UT_Shadow: return monsters;
            default: return nullptr;
        }
    }
};
EnemyLookup EnemiesOf(const UnitManager* units);

}  // namespace UnitHitTarget
