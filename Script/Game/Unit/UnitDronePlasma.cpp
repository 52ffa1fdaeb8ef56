/*
 * Moves the drone along four way points and hurts the enemies it touches on the way. m_ePhaseType
 * goes from Fire to Attack to End to None, one step each time the fader reaches its goal in
 * UpdateMove; the end of a zone can cut Fire or Attack short. UpdateSkill finds the touched
 * enemies and passes them to the periodic hitter, whose event is OnHit. InitInfo sets the way
 * points and InitState starts the path from them, so they are needed in that order.
 */
#include "Script/Game/Unit/UnitDronePlasma.h"

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Skill/SkillDrone.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/iColliderObject.h"

void UnitDronePlasma::InitInfo(Unit* owner, Skill* skill, eng::Transform*) {
    m_SkillPlasmaDrone = dynamic_cast<SkillPlasmaDrone*>(skill);
    m_HitPeriodic.SetEvent([this](Unit* unit) { OnHit(unit); });
    m_HitPeriodic.SetInfo(kHitPeriod);
    // Set-up runs again for every use of the pooled drone: the points start from the template each time.
    const float h = owner ? owner->GetCameraHalfHeight() : 0.0f;
    // With a half-height of 5 and template heights of 0, the four points lie at y -6, -4, 4 and 6.
    m_vFirePos = m_vTemplateFirePos;
    m_vFirePos.y -= h + 1;
    m_vAttackPos = m_vTemplateAttackPos;
    m_vAttackPos.y -= h - 1;
    m_vEndPos = m_vTemplateEndPos;
    m_vEndPos.y += h - 1;
    m_vDisappearPos = m_vTemplateDisappearPos;
    m_vDisappearPos.y += h + 1;
    UnitDrone::InitInfo(owner, skill, nullptr);
}

void UnitDronePlasma::InitState() {
    UnitDrone::InitState();
    m_faderMove.Start(m_vFirePos, m_vAttackPos, kFireTime, EaseType::linear, nullptr);
    // The fader's position is applied only in UpdateMove, so the drone is put at the start here.
    SetWarp(m_vFirePos, m_UnitOwner ? m_UnitOwner->GetAttackDir() : eng::Vector3{0, 1, 0});
    m_HitPeriodic.End();
    m_ePhaseType = PlasmaPhaseType::PPT_Fire;
}

// While the skill is active it moves the drone, so the test on it keeps one frame from counting
// twice.
void UnitDronePlasma::Update() {
    // After the zone the skill no longer ticks the drone: it finishes leaving by itself.
    if (m_ePhaseType == PlasmaPhaseType::PPT_End && (!m_Skill || !m_Skill->IsActive())) UpdateMove();
}

void UnitDronePlasma::UpdateMove() {
    if (!m_faderMove.IsDoing()) return;
    m_faderMove.Update(DeltaTime());
    SetPosition(m_faderMove.GetCurValue());
    // Only the frame in which the fader ends gets past this, so each phase changes once.
    if (m_faderMove.IsDoing()) return;
    switch (m_ePhaseType) {
        case PlasmaPhaseType::PPT_Fire: {
            const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
            m_faderMove.Start(GetPosition(), m_vEndPos, row ? static_cast<float>(row->m_dValue3) : 0.0f,
                              EaseType::linear, nullptr);
            // The level is read from player rows only; level 3 plays "Shot_03".
            if (const auto* player = dynamic_cast<const qlData::rtDataSkillPlayer*>(row))
                OnAnimatorPlay("Shot_0" + std::to_string(player->m_nLevel));
            m_ePhaseType = PlasmaPhaseType::PPT_Attack;
            break;
        }
        case PlasmaPhaseType::PPT_Attack: StartLeaving(1.0f); break;
        case PlasmaPhaseType::PPT_End:
            m_ePhaseType = PlasmaPhaseType::PPT_None;
            OnDead();
            break;
        case PlasmaPhaseType::PPT_None: break;
    }
}

void UnitDronePlasma::StartLeaving(float time) {
    // Starting from the present position lets the drone leave from anywhere on its path without a
    // jump.
    m_faderMove.Start(GetPosition(), m_vDisappearPos, time, EaseType::easeInQuad, nullptr);
    OnAnimatorPlay("Dead");
    m_ePhaseType = PlasmaPhaseType::PPT_End;
}

void UnitDronePlasma::UpdateSkill() {
    // Coming in and leaving hurt nobody.
    if (m_ePhaseType != PlasmaPhaseType::PPT_None && m_ePhaseType != PlasmaPhaseType::PPT_Attack) return;
    m_listColUnit.clear();
    if (const UnitList* enemies = m_UnitOwner ? m_UnitOwner->GetEnemyUnit() : nullptr) {
        eng::Vector3 hitPosition;
        for (Unit* enemy : *enemies)
            if (enemy && enemy->IsHitable() && OnColTest(enemy->GetColliderObject(), hitPosition))
                m_listColUnit.push_back(enemy);
    }
    m_HitPeriodic.OnUpdatePeriodicHitUser(m_listColUnit);
    m_HitPeriodic.OnUpdate(DeltaTime());
}

bool UnitDronePlasma::OnColTest(const std::vector<iColliderObject*>& enemy, eng::Vector3& hitPosition) {
    if (m_arrColObj.empty()) return false;
    iColliderObject* own = m_arrColObj.front();
    for (iColliderObject* other : enemy) {
        eng::Vector3 direction;
        float length = 0;
        if (own->ColTestActorCollider(other->GetCollider(), direction, hitPosition, length)) return true;
    }
    return false;
}

void UnitDronePlasma::OnHit(Unit* unit) {
    if (!unit || !m_UnitOwner) return;
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    const auto [attack, critical] = m_UnitOwner->GetAttackHitValue();
    // An attack of 100 with a row value of 0.5 gives 50 before the skill's own adjustment; without
    // a row it is 0.
    double value = attack * (row ? row->m_dValue2 : 0.0);
    if (m_SkillPlasmaDrone) value = m_SkillPlasmaDrone->CalSkillAbilityInfo(value);
    unit->OnHit(UnitType::UT_DroneElectric, MonsterType::MT_None, static_cast<float>(value), critical, false, false);
    if (row && !row->m_strValue2.empty())
        EffectPoolManager::AddEffectParticle(row->m_strValue2, unit->GetPosition(), eng::Vector3{0, 0, 1}, "");
}

void UnitDronePlasma::OnGameZoneDone() {
    UnitDrone::OnGameZoneDone();
    if (m_ePhaseType == PlasmaPhaseType::PPT_None || m_ePhaseType == PlasmaPhaseType::PPT_End) return;
    const float ownerY = m_UnitOwner ? m_UnitOwner->GetPosition().y : 0.0f;
    // The time grows with the owner's distance from the top: a half-height of 5 and an owner at y
    // -3 give 8 * 2 / 5 = 3.2 seconds.
    StartLeaving((GetCameraHalfHeight() - ownerY) * 2 / 5);
}

void UnitDronePlasma::SetUnitOwnerWarp(const eng::Vector3& direction) {
    // The path is fixed by the way points, so an owner's warp moves nothing here.
    if (m_ePhaseType == PlasmaPhaseType::PPT_Fire) SetDirection(direction);
}
