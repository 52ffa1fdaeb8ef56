#pragma once
// A satellite that circles its owner at row m_dValue1 units, turning at row
// m_dValue2 degrees per second, and blocks the bullets it touches. Complete,
// but nothing in the game creates one yet.

#include <vector>

#include "framework/ui/iObject.h"

class Unit;
class iColliderObject;
class iColliderSphereObject;
namespace qlData {
class rtDataSkill;
}

class BulletGuardian : public iObject {
public:
    void Awake() override;
    void Update() override;

    // Starts straight down, turned by the start angle (degrees) about the screen normal.
    void SetInfo(Unit* owner, const qlData::rtDataSkill* row, float startAngle);
    // Whether its sphere touches any of the shapes.
    bool OnColSkillTest(const std::vector<iColliderObject*>& enemy, eng::Vector3& hitPosition);
    virtual void UpdateTransform();

    float GetAngle() const { return m_fAngle; }

    // Template value.
    iColliderSphereObject* m_collider = nullptr;

private:
    Unit* m_UnitOwner = nullptr;
    const qlData::rtDataSkill* m_dataSkill = nullptr;
    eng::Quaternion m_qtAngle;
    float m_fAngle = 0;
    eng::Vector3 m_vPos;
    eng::Vector3 m_vMoveDir{0, -1, 0};
};
