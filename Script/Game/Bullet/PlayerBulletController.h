#pragma once
// The craft's bullet controller: the main weapon's row and pattern, the
// volley count, the ultimate's pattern (the main weapon is silent while it
// fires), weapon level changes, the ultimate gauge fed by hits and the
// armour-piercing skill attached to every main-weapon firing.

#include <memory>

#include "Script/Game/Bullet/BulletController.h"

namespace qlData {
class rtDataBulletPlayer;
}

class PlayerBulletController : public BulletController {
public:
    // Keeps the row; the main pattern is the provider's pattern of its file.
    void SetInfo(const qlData::rtDataBulletPlayer* row);
    // One main-weapon firing: the next volley, the row's speed, the armour-piercing skill.
    void OnFireAttack();
    void OnFireAttackUltimate(const BulletAttackInfo* pattern, eng::Transform* attach, Skill* skill);
    void OnFireAttackUltimate() override {}
    // Every attacker stops (the main weapon's too), then the main weapon may fire again.
    void OnStopAttackUltimate() override;
    // The row of the same group at that level; nothing changes when there is none.
    void OnChangeBulletLevel(int32_t level) override;
    void OnUpdateUltimateGaugeByHit() override;
    // The owner's armour-piercing skill, or none.
    void SetSkillArmorPiercing();

    const qlData::rtDataBulletPlayer* GetMainBulletPlayer() const { return m_dataMainBulletPlayer; }
    float GetMainAttackCoolTime() const;
    const BulletAttackInfo* GetMainBulletAttackInfo() const { return m_MainBulletAttackInfo.get(); }
    int32_t GetBulletTenIndex() const { return m_nBulletTenIndex; }
    bool IsAttackUltimate() const { return m_bAttackUltimate; }

private:
    const qlData::rtDataBulletPlayer* m_dataMainBulletPlayer = nullptr;
    std::shared_ptr<BulletAttackInfo> m_MainBulletAttackInfo;
    Skill* m_SkillArmorPiercing = nullptr;
    int32_t m_nBulletTenIndex = 0;
    bool m_bAttackUltimate = false;
};
