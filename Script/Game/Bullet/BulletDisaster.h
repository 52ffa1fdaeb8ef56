#pragma once
// A spinning area that flies from its owner to a point in 0.5 s and hits
// every enemy near it once per row m_dValue3 seconds for row m_dValue2
// seconds, then hides. Complete, but nothing in the game creates one yet.

#include <functional>
#include <vector>

#include "Script/Game/Hit/HitPeriodic.h"
#include "framework/ui/iTweenObject.h"

class Unit;
class iColliderSphereObject;
namespace qlData {
class rtDataSkill;
}

class BulletDisaster : public iTweenObject {
public:
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kSpinDegreesPerSecond = -2000.0f;

    void Awake() override;
    void Update() override;

    // The repeat hits go to this callback.
    void SetEvent(HitPeriodic::HitEvent hit);
    void OnFire(Unit* owner, const qlData::rtDataSkill* row, const eng::Vector3& targetPos);
    bool IsActive() const { return m_bActive; }
    float GetAttackTime() const { return m_fAttackTime; }

    // Template value.
    iColliderSphereObject* m_collider = nullptr;

private:
    Unit* m_UnitOwner = nullptr;
    const qlData::rtDataSkill* m_dataSkill = nullptr;
    HitPeriodic m_HitPeriodic;
    std::vector<Unit*> m_listHitUnit;
    float m_fAttackTime = 0;
    bool m_bActive = false;
};
