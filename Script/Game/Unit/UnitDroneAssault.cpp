/*
 * Turns a cool-down into a volley of shots at fixed points. UpdateSkill counts the cool-down and
 * plays the "Shot" clip; OnShot, the clip's event, fires one shot and plays the clip again with
 * the count that is left. Both share m_nFireCount: while it is above zero the cool-down stands
 * still.
 */
#include "Script/Game/Unit/UnitDroneAssault.h"

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletController.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/TamrelMath.h"
#include "platform/Animation.h"

UnitDroneAssault::UnitDroneAssault() {
    // The static makes the registration run once, when the first drone is built.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UnitDroneAssault>("OnShot", &UnitDroneAssault::OnShot);
        return true;
    }();
    (void)registered;
}

void UnitDroneAssault::InitInfo(Unit* owner, Skill* skill, BulletController* controller) {
    m_BulletController = controller;
    const qlData::rtDataSkill* row = skill ? skill->GetDataSkill() : nullptr;
    GameResourceManager* resources = GameResourceManager::Instance();
    m_BulletAttackInfo = row && resources ? resources->GetBulletAttackInfo(row->m_strValue2) : nullptr;
    // InitTargetPoint reads m_Skill, so the base set-up has to come first.
    UnitDrone::InitInfo(owner, skill, m_tranParent);
    InitTargetPoint();
    m_fCoolTime = row ? static_cast<float>(row->m_dValue1) : 0.0f;
    m_nFireCount = 0;
}

void UnitDroneAssault::InitTargetPoint() {
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    const int count = row ? row->m_nValue1 : 0;
    m_listTargetPos.clear();
    // With a half-height of 5 and a count of 3 the points lie at y 3 and x -0.6, 0 and 0.6.
    const float y = GetCameraHalfHeight() - 2;
    for (int i = 0; i < count; ++i) m_listTargetPos.push_back({TamrelMath::GetPosForCenterSort(count, i, 0.6f), y, 0});
}

void UnitDroneAssault::UpdateSkill() {
    if (m_nFireCount > 0) return;
    m_fCoolTime -= DeltaTime();
    if (m_fCoolTime > 0) return;
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    m_nFireCount = static_cast<int32_t>(m_listTargetPos.size());
    OnAnimatorPlay("Shot", static_cast<int>(m_nFireCount));
    // Adding keeps the overshoot: at -0.02 with a row value of 2 the next wait is 1.98.
    m_fCoolTime += row ? static_cast<float>(row->m_dValue1) : 0.0f;
}

void UnitDroneAssault::OnShot() {
    if (m_nFireCount <= 0) return;
    // Counted down first, the number is also the index: three points are shot at as 2, 1, 0. A
    // skipped shot still counts, so the volley comes to its end.
    --m_nFireCount;
    // A level-up between the volley's start and this shot may have shortened the row of points.
    if (static_cast<size_t>(m_nFireCount) < m_listTargetPos.size() && m_BulletController)
        m_BulletController->OnFireAttack(m_BulletAttackInfo.get(), nullptr,
                                         m_listTargetPos[static_cast<size_t>(m_nFireCount)], transform(), m_Skill);
    OnAnimatorPlay("Shot", static_cast<int>(m_nFireCount));
}

void UnitDroneAssault::OnGameZoneStart() {
    UnitDrone::OnGameZoneStart();
    const qlData::rtDataSkill* row = m_Skill ? m_Skill->GetDataSkill() : nullptr;
    m_fCoolTime = row ? static_cast<float>(row->m_dValue1) : 0.0f;
}
