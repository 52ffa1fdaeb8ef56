#pragma once
// The shadow skill: gives the craft its shadow clone, taken from the object
// pool (template named by the row's m_strValue1), and ticks it while active.

#include "Script/Game/Skill/Skill.h"
#include "platform/Object.h"

class UnitShadow;

class SkillShadow : public Skill {
public:
    using Skill::Skill;
    void OnStart() override;
    bool OnUpdate() override;
    UnitShadow* GetUnitShadow() const { return m_UnitShadow.Get(); }

private:
    eng::Ref<UnitShadow> m_UnitShadow;
};
