#pragma once
// The death-bomb drone's marker on an enemy: it puts the drone skill's
// linked buffs on that enemy, follows it, and once the enemy is gone,
// inactive or dead takes the buffs off again and tells the drone.

#include <functional>

#include "Script/Game/Unit/UnitRef.h"
#include "framework/ui/iObject.h"

class SkillDeathBombDrone;
struct SkillItemValue;

class BulletDeathBombTarget : public iObject {
public:
    void Update() override;

    // The drone is the buffs' attacker; onTargetDone tells it the marker is free again.
    void SetInfo(Unit* drone, std::function<void()> onTargetDone, SkillDeathBombDrone* skill, Unit* target,
                 const SkillItemValue* itemValue);
    void TargetDone();

    Unit* GetUnitTarget() const { return m_UnitTarget.Get(); }

private:
    std::function<void()> m_OnTargetDone;
    SkillDeathBombDrone* m_SkillDeathBombDrone = nullptr;
    UnitRef m_UnitTarget;
    eng::Vector3 m_vPos;
};
