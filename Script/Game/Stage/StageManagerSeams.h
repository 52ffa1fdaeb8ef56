#pragma once
// What the stage manager asks of its neighbours, each as a small interface:
// the unit register makes the spawned monsters, the battle root names the
// mode and the skills every spawned monster gets, the battle UI binds the
// boss gauge, and the game flow starts the boss battle. The battle's real
// pieces implement them; tests give recording stand-ins.

#include <cstdint>
#include <vector>

#include "Script/Data/CommDefine.h"

class SpawnInfo;
class Unit;
class UnitMonster;
namespace qlData {
class rtDataSkill;
}

// The unit register (`UnitManager`).
class IStageUnitManager {
public:
    virtual ~IStageUnitManager() = default;
    // One monster of the spawn at that offset across its path and in that row;
    // none (already logged) when the spawn names no monster row.
    virtual UnitMonster* OnCreateMonster(const SpawnInfo& spawn, float rowInterval, int32_t index) = 0;
};

// The battle scene root.
class IStageGameManager {
public:
    using SkillRowList = std::vector<const qlData::rtDataSkill*>;
    virtual ~IStageGameManager() = default;
    virtual tamrelData::CommDefine::GameModeType GetGameModeType() const = 0;
    // The skill rows each spawned monster receives, in order (trials enemy
    // skills, the league's penalty skill); none in the stage mode.
    virtual const SkillRowList* GetDataSkillForMonster() const = 0;
};

// The battle UI root.
class IStageUIGameManager {
public:
    virtual ~IStageUIGameManager() = default;
    // A boss appeared: its gauge binds to it.
    virtual void OnBossHit(Unit* boss) = 0;
};

// The game-flow state machine.
class IStageGameFlow {
public:
    virtual ~IStageGameFlow() = default;
    virtual void OnBossBattleStart(UnitMonster* boss) = 0;
};
