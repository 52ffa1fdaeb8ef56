#include "Script/Game/Bullet/PlayerBulletController.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Unit/Unit.h"
#include "Script/Resource/GameResourceManager.h"

void PlayerBulletController::SetInfo(const qlData::rtDataBulletPlayer* row) {
    m_dataMainBulletPlayer = row;
    m_nFireCount = 0;
    GameResourceManager* resources = GameResourceManager::Instance();
    m_MainBulletAttackInfo = row && resources ? resources->GetBulletAttackInfo(row->m_strBulletFileName) : nullptr;
}

void PlayerBulletController::OnFireAttack() {
    if (m_bAttackUltimate) return;
    m_nBulletTenIndex = (m_nBulletTenIndex + 1) % kVolleyCount;
    ++m_nFireCount;
    FireMainWeapon();
}

void PlayerBulletController::FireMainWeapon() {
    // The bullet runtime starts the pattern's attackers from here.
}

void PlayerBulletController::OnChangeBulletLevel(int32_t level) {
    if (!m_dataMainBulletPlayer) return;
    const qlData::rtDataBulletPlayer* row = QLDataManager::GetDataBulletPlayer(m_dataMainBulletPlayer->m_nGroup, level);
    if (!row) return;
    const int32_t fired = m_nFireCount;
    SetInfo(row);
    m_nFireCount = fired;
}

void PlayerBulletController::OnUpdateUltimateGaugeByHit() {
    if (m_UnitOwner) m_UnitOwner->OnAddUltimate();
}

void PlayerBulletController::SetSkillArmorPiercing() {
    m_SkillArmorPiercing =
        m_UnitOwner ? m_UnitOwner->GetSkill(tamrelData::CommDefine::SkillType::ST_ArmorPiercing) : nullptr;
}

float PlayerBulletController::GetMainAttackCoolTime() const {
    return m_dataMainBulletPlayer ? m_dataMainBulletPlayer->m_fCoolTime : 0.0f;
}
