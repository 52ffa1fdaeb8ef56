/*
 * Flies the drone across the screen in a straight line and fires from animation events. InitState
 * places it and sets the direction, UpdateMove carries it along until it is past the top, and
 * OnFire shoots independently of the movement. InitInfo has to come first, as the speed and the
 * shots both depend on the skill.
 */
#include "Script/Game/Unit/UnitDroneSpinning.h"

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/Animation.h"
#include "platform/Random.h"

UnitDroneSpinning::UnitDroneSpinning() {
    static const bool registered = [] {
        eng::AnimationMethods::Register<UnitDroneSpinning>("OnFire", &UnitDroneSpinning::OnFire);
        return true;
    }();
    (void)registered;
}

void UnitDroneSpinning::InitInfo(Unit* owner, Skill* skill, BulletController* controller) {
    m_BulletController = controller;
    const qlData::rtDataSkill* row = skill ? skill->GetDataSkill() : nullptr;
    GameResourceManager* resources = GameResourceManager::Instance();
    m_BulletAttackInfo = row && resources ? resources->GetBulletAttackInfo(row->m_strValue2) : nullptr;
    UnitDrone::InitInfo(owner, skill, nullptr);
}

void UnitDroneSpinning::InitState() {
    UnitDrone::InitState();
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    m_fAttackTime = row ? static_cast<float>(row->m_dValue4) : 0.0f;
    // A half-width of 3 and a half-height of 5 give an x between -2.5 and 2.5 and a y of -6.
    const float w = GetCameraHalfWidth() - kEdgeMargin;
    const float h = GetCameraHalfHeight();
    SetWarp({eng::Random().Range(-w, w), -1 - h, 0}, m_UnitOwner ? m_UnitOwner->GetAttackDir() : eng::Vector3{0, 1, 0});
}

// While the skill is active it moves the drone, so this stays out to avoid two steps in a frame.
void UnitDroneSpinning::Update() {
    // After the zone the skill no longer ticks the drone: it finishes leaving by itself.
    if (m_bActive && (!m_Skill || !m_Skill->IsActive())) UpdateMove();
}

void UnitDroneSpinning::UpdateMove() {
    if (!m_bActive) return;
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    const float speed = row ? static_cast<float>(row->m_dValue3) : 0.0f;
    SetPosition(GetPosition() + GetDirection() * speed * DeltaTime());
    // Only the top edge ends the flight: at a half-height of 5, once past y 6.
    if (GetPosition().y > GetCameraHalfHeight() + 1) OnDead();
}

void UnitDroneSpinning::OnFire() {
    if (!m_bActive || !m_Skill || !m_BulletController) return;
    if (m_arrTranFire.empty()) {
        m_BulletController->OnFireAttack(m_BulletAttackInfo.get(), nullptr, eng::Vector3::zero(), transform(), m_Skill);
        return;
    }
    for (eng::Transform* point : m_arrTranFire)
        m_BulletController->OnFireAttack(m_BulletAttackInfo.get(), nullptr, eng::Vector3::zero(), point, m_Skill);
}
