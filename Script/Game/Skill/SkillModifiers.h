#pragma once
// Skills that change the owner's bullet hits or the damage it takes: the
// counted special shots (armour piercing on main attacks, death shot on
// hits), bullets that bounce on to the next enemy, missiles and special
// patterns on a cool-down, the monster-rank bonus and reduction, and the
// splinter burst of a dying normal monster.

#include <memory>

#include "Script/Game/Bullet/BulletAttacker.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Info/AbilityInfo.h"

class BulletAttackInfo;
class BulletController;

// Row value 1 over the divisor in integer division; 0 for a divisor of 0, so
// such a skill's special shot comes with every attack.
int32_t SkillCountWithDivisor(int32_t value, int32_t divisor);

// Every so many main attacks one armour-piercing bullet also flies; its hits
// deal a factor of the owner's base attack, critical when the row says so.
class SkillArmorPiercing : public Skill, public IBulletCountSkill {
public:
    using Skill::Skill;
    void OnStart() override;
    void OnApplySkillPrivateToBullet(BulletHitInfo& hit) override;
    // One main attack: true when the special bullet is due (the attacker then reloads).
    bool OnUpdateBulletCount() override { return --m_nBulletCount <= 0; }
    void ReloadBullet() override;
    const BulletAttackInfo* GetSkillBulletAttackInfo() const override { return m_BulletAttackInfo.get(); }
    int32_t GetBulletCount() const { return m_nBulletCount; }

private:
    int32_t m_nBulletCount = 0;
    int32_t m_nCountPer = 1;
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
};

// Every so many hits, counted over all the owner's bullets, one hit is multiplied.
class SkillDeathShot : public Skill {
public:
    using Skill::Skill;
    void OnStart() override;
    bool OnApplySkillToBullet(BulletHitInfo& hit) override;
    int32_t GetBulletCount() const { return m_nBulletCount; }

private:
    int32_t m_nBulletCount = 0;
    int32_t m_nCountPer = 1;
};

// A bullet that hits jumps on to the nearest other enemy in range, up to the
// row's number of bounces; every bounced hit deals the row's factor of the
// bullet's own value.
class SkillRicochet : public Skill {
public:
    using Skill::Skill;
    bool OnApplySkillToBullet(BulletHitInfo& hit) override;
};

// On a cool-down, missiles at up to the row's number of random enemies.
class SkillHomingMissile : public Skill {
public:
    // The most targets one volley takes.
    static constexpr int32_t kMostShots = 64;

    SkillHomingMissile(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller);
    // The volleys of missiles (one per target) a few seconds of homing keep in the air at that row's level.
    static size_t MissilesInFlight(const qlData::rtDataSkill& data);
    void OnStart() override;
    bool OnUpdate() override;
    void OnApplySkillPrivateToBullet(BulletHitInfo& hit) override;
    double GetCoolTime() const { return m_dCoolTime; }

private:
    BulletController* m_BulletController;
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
    AbilityInfo m_AbilityInfo;
    double m_dCoolTime = 0;
    // Kept between volleys, so a volley's choice of targets allocates nothing.
    Unit::UnitList m_listKept, m_listTarget;
};

// The pattern on the equipment's cool-down, its hits a percentage of their
// value. Without an item value it gives no bonus and fires nothing.
class SkillSpecialBullet : public Skill {
public:
    SkillSpecialBullet(Unit* owner, const qlData::rtDataSkill* data, BulletController* controller);
    void OnStart() override;
    bool OnUpdate() override;
    void OnApplySkillPrivateToBullet(BulletHitInfo& hit) override;
    double GetCoolTime() const { return m_dCoolTime; }

private:
    BulletController* m_BulletController;
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
    double m_dCoolTime = 0;
};

// More damage to monsters of one rank. Without an item value it gives no bonus.
class SkillMonsterTypeAttack : public Skill {
public:
    using Skill::Skill;
    bool OnApplySkillToBullet(BulletHitInfo& hit) override;
};

// Less damage from monsters of one rank. Without an item value it takes nothing off.
class SkillMonsterTypeDamage : public Skill {
public:
    using Skill::Skill;
    float OnApplySkillToDamage(MonsterType attacker, float value) override;
};

// A dying normal monster bursts into a random number of its pattern's bullets.
class SkillSplinter : public Skill {
public:
    using Skill::Skill;
    void OnStart() override;
    void OnUnitDead() override;
    // A chance in percent fires when the draw in 0..99 is below it; 0 or less always fires.
    static bool IsSplinter(double chance, int32_t draw) { return chance <= 0 || draw < chance; }
    const BulletAttackInfo* GetBulletAttackInfo() const { return m_BulletAttackInfo.get(); }
    // Bursts started by the last death.
    int32_t GetLastBurstCount() const { return m_nLastBurstCount; }

private:
    std::shared_ptr<BulletAttackInfo> m_BulletAttackInfo;
    int32_t m_nLastBurstCount = 0;
};
