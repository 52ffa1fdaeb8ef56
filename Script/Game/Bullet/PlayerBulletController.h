#pragma once
// The craft's main-gun controller: the main weapon's bullet row and pattern,
// the volley number cycling 1..9, 0, the ultimate's silence of the main gun,
// weapon level changes, the ultimate gauge fed by hits and the
// armour-piercing skill every shot carries. The shadow clone keeps its own
// copy with the craft's row.

#include <cstdint>
#include <memory>

#include "Script/Game/Bullet/BulletController.h"

class BulletAttackInfo;
class Skill;
namespace qlData {
class rtDataBulletPlayer;
}

class PlayerBulletController : public BulletController {
public:
    static constexpr int32_t kVolleyCount = 10;

    // Keeps the row; the main pattern is the provider's pattern of the row's file.
    void SetInfo(const qlData::rtDataBulletPlayer* row);
    // One main-gun volley: nothing while the ultimate fires.
    void OnFireAttack();
    // Every live player laser of the controller's attackers lives a second longer.
    void UpdateLaserForPlayer();
    // The ultimate's pattern: the main gun stays silent until it stops.
    void OnFireAttackUltimate(const BulletAttackInfo* pattern, eng::Transform* attach, Skill* skill);
    void OnFireAttackUltimate() override {}
    // Every attacker stops (the main gun's too), then the main gun may fire again.
    void OnStopAttackUltimate() override;
    // The weapon of the same group at that level; a level without a row keeps the current weapon.
    void OnChangeBulletLevel(int32_t level) override;
    // The owner's ultimate gauge gains one hit's worth.
    void OnUpdateUltimateGaugeByHit() override;
    // The owner's armour-piercing skill, when it has one.
    void SetSkillArmorPiercing();
    void SetAttackUltimate(bool on) { m_bAttackUltimate = on; }

    const qlData::rtDataBulletPlayer* GetMainBulletPlayer() const { return m_dataMainBulletPlayer; }
    float GetMainAttackCoolTime() const;
    const std::shared_ptr<BulletAttackInfo>& GetMainBulletAttackInfo() const { return m_MainBulletAttackInfo; }
    Skill* GetSkillArmorPiercing() const { return m_SkillArmorPiercing; }
    int32_t GetBulletTenIndex() const { return m_nBulletTenIndex; }
    bool IsAttackUltimate() const { return m_bAttackUltimate; }
    // Volleys fired since set-up (the ultimate's silenced ones not counted).
    int32_t GetFireCount() const { return m_nFireCount; }

protected:
    // Fires the main pattern for the current volley: the row's speed, the armour-piercing skill.
    virtual void FireMainWeapon();

    const qlData::rtDataBulletPlayer* m_dataMainBulletPlayer = nullptr;
    std::shared_ptr<BulletAttackInfo> m_MainBulletAttackInfo;
    Skill* m_SkillArmorPiercing = nullptr;
    int32_t m_nBulletTenIndex = 0;
    int32_t m_nFireCount = 0;
    bool m_bAttackUltimate = false;
};
