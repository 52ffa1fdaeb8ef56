/*
 * Fires the craft's main gun through the base controller's FireAttack, holding its row, pattern,
 * volley index and piercing skill between fire ticks. A tick passes from OnFireAttack to
 * FireMainWeapon, which launches the pattern or prolongs a running laser. The ultimate goes
 * through the same FireAttack and holds the ticks off with m_bAttackUltimate until it is stopped.
 */
#include "Script/Game/Bullet/PlayerBulletController.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Bullet/BulletAttacker.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/UnitHitTarget.h"
#include "Script/Resource/GameResourceManager.h"

using tamrelData::CommDefine::SkillType;

void PlayerBulletController::SetInfo(const qlData::rtDataBulletPlayer* row) {
    m_dataMainBulletPlayer = row;
    m_nFireCount = 0;
    GameResourceManager* resources = GameResourceManager::Instance();
    // Without a row or a resource manager the pattern becomes null, and FireMainWeapon then fires
    // nothing.
    m_MainBulletAttackInfo = row && resources ? resources->GetBulletAttackInfo(row->m_strBulletFileName) : nullptr;
}

void PlayerBulletController::OnFireAttack() {
    if (m_bAttackUltimate) return;
    // Stepped before the shot: from 0 the first volley carries 1, the ninth 9 and the tenth (9 +
    // 1) % 10 = 0.
    m_nBulletTenIndex = (m_nBulletTenIndex + 1) % kVolleyCount;
    ++m_nFireCount;
    FireMainWeapon();
}

void PlayerBulletController::FireMainWeapon() {
    if (!m_MainBulletAttackInfo) return;
    const bool laser = m_MainBulletAttackInfo->IsLaserForPlayer();
    // A laser main gun is one long-lived beam: while it runs, each fire tick gives it another second.
    if (laser && !m_listBulletAttacker.empty()) {
        UpdateLaserForPlayer();
        return;
    }
    // Only a laser follows the owner's transform; other shots get no attachment.
    eng::Transform* attach = laser && m_UnitOwner ? m_UnitOwner->GetTransform() : nullptr;
    FireAttack(m_MainBulletAttackInfo.get(), nullptr, eng::Vector3::zero(), attach, eng::Vector3::zero(),
               m_nBulletTenIndex, m_dataMainBulletPlayer ? m_dataMainBulletPlayer->m_fSpeed : 0.0f,
               m_SkillArmorPiercing);
}

void PlayerBulletController::UpdateLaserForPlayer() {
    for (BulletAttacker* attacker : m_listBulletAttacker) attacker->OnUpdateLaserForPlayer();
}

void PlayerBulletController::OnFireAttackUltimate(const BulletAttackInfo* pattern, eng::Transform* attach,
                                                  Skill* skill) {
    m_bAttackUltimate = true;
    FireAttack(pattern, nullptr, eng::Vector3::zero(), attach, eng::Vector3::zero(), 0, 0, skill);
}

void PlayerBulletController::OnStopAttackUltimate() {
    OnStopAttack();
    m_bAttackUltimate = false;
}

void PlayerBulletController::OnChangeBulletLevel(int32_t level) {
    if (!m_dataMainBulletPlayer) return;
    const qlData::rtDataBulletPlayer* row = QLDataManager::GetDataBulletPlayer(m_dataMainBulletPlayer->m_nGroup, level);
    if (!row) return;
    // SetInfo zeroes the fire count, so it is kept aside and put back: a new level continues the
    // count.
    const int32_t fired = m_nFireCount;
    SetInfo(row);
    m_nFireCount = fired;
}

void PlayerBulletController::OnUpdateUltimateGaugeByHit() {
    if (m_UnitOwner) m_UnitOwner->OnAddUltimate();
}

void PlayerBulletController::SetSkillArmorPiercing() {
    Skill* skill = m_UnitOwner ? m_UnitOwner->GetSkill(SkillType::ST_ArmorPiercing) : nullptr;
    // A returned skill of another type is stored as null.
    m_SkillArmorPiercing = skill && skill->GetSkillType() == SkillType::ST_ArmorPiercing ? skill : nullptr;
}

float PlayerBulletController::GetMainAttackCoolTime() const {
    return m_dataMainBulletPlayer ? m_dataMainBulletPlayer->m_fCoolTime : 0.0f;
}
