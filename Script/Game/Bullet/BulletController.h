#pragma once
// Fires a unit's bullet patterns. The unit actor wires it and stops it at
// death; the bullet runtime fills in the firing.

class SkillManager;
class Unit;

class BulletController {
public:
    virtual ~BulletController() = default;
    virtual void Init(Unit* owner, SkillManager* skillManager) {
        m_UnitOwner = owner;
        m_SkillManager = skillManager;
    }
    // The unit's running patterns stop.
    virtual void OnUnitDead() {}
    Unit* GetUnitOwner() const { return m_UnitOwner; }

protected:
    Unit* m_UnitOwner = nullptr;
    SkillManager* m_SkillManager = nullptr;
};
