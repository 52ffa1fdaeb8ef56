#pragma once
// A timed effect on one unit, made from one row of the buff table: a stat
// change, damage or healing over time, a stun, a bonus below a hit-point
// threshold, an explosion when the unit dies, or a bonus for one of the
// unit's skills. Buff objects are kept by their manager for reuse, so a
// steady battle makes none.

#include <optional>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Game/Unit/UnitRef.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Info/SkillItemValue.h"

class BuffManager;
class ManagedParticleRes;
class Skill;
namespace qlData {
class rtDataBuff;
}

class Buff {
public:
    using BuffType = tamrelData::CommDefine::BuffType;
    using MonsterType = tamrelData::CommDefine::MonsterType;

    explicit Buff(BuffManager* manager) : m_BuffManagerOwner(manager) {}
    virtual ~Buff() = default;
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;

    virtual BuffType GetBuffType() const = 0;
    // A spare made ahead joins the unit's manager that takes it.
    void SetManager(BuffManager* manager) { m_BuffManagerOwner = manager; }
    virtual void Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue);
    virtual void OnUpdate(float deltaTime);
    virtual void UpdateBuffAbilityInfo(AbilityInfo& info) {}
    virtual void UpdateBuffSkillAbilityInfo(const Skill* skill, AbilityInfo& info) {}
    virtual void CreateBuffEffect();
    virtual void OnUpgrade(const qlData::rtDataBuff* row) { m_data = row; }
    virtual void AddAbilityValueOwn() {}
    virtual void OnUnitDead() { OnUnitVanish(); }
    // Taken away at once: inactive, the running effect returned to its pool.
    virtual void OnUnitVanish();
    // Ran out: inactive, the effect stops and its particles fade.
    virtual void OnEnd();
    virtual void DeleteBuffEffect();
    virtual bool IsHoldCondition() const { return false; }

    void ResetBuffTime();
    int32_t GetBuffIndex() const;
    float GetBuffMaxTime() const;
    float GetBuffTime() const { return m_fBuffTime; }
    const std::string& GetBuffIconName() const;
    bool IsActive() const { return m_bActive; }
    bool IsZoneStart() const { return m_bZoneStart; }
    void OnGameZoneStart() { m_bZoneStart = true; }
    void OnGameZoneDone() { m_bZoneStart = false; }
    const qlData::rtDataBuff* GetData() const { return m_data; }

protected:
    const SkillItemValue* ItemValue() const { return m_ItemValue ? &*m_ItemValue : nullptr; }

    BuffManager* m_BuffManagerOwner;
    Unit* m_UnitOwner = nullptr;
    UnitRef m_UnitAttacker;
    // Taken when the buff is put on, so its damage keeps its source after the attacker is gone.
    UnitType m_eAttackerType = UnitType::UT_None;
    MonsterType m_eAttackerMonType = MonsterType::MT_None;
    const qlData::rtDataBuff* m_data = nullptr;
    std::optional<SkillItemValue> m_ItemValue;
    eng::Ref<ManagedParticleRes> m_effect;
    float m_fBuffTime = 0;
    bool m_bActive = false;
    bool m_bZoneStart = false;
};

class BuffAbility : public Buff {
public:
    using Buff::Buff;
    BuffType GetBuffType() const override { return BuffType::BT_Ability; }
    void Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) override;
    void UpdateBuffAbilityInfo(AbilityInfo& info) override;
    void OnUpgrade(const qlData::rtDataBuff* row) override;
    void AddAbilityValueOwn() override;
    void OnEnd() override;
    const stAbilityInfo& GetAbilityInfo() const { return m_AbilityInfo; }

protected:
    void FillRecord();
    stAbilityInfo m_AbilityInfo;
};

class BuffRage : public BuffAbility {
public:
    using BuffAbility::BuffAbility;
    BuffType GetBuffType() const override { return BuffType::BT_Rage; }
    // No effect at the start: it shows only while the threshold is reached.
    void CreateBuffEffect() override {}
    void UpdateBuffAbilityInfo(AbilityInfo& info) override;
};

class BuffPeriodicDamage : public Buff {
public:
    using Buff::Buff;
    BuffType GetBuffType() const override { return BuffType::BT_PeriodicDamage; }
    void Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) override;
    void OnUpdate(float deltaTime) override;

private:
    float m_fPeriodicDmg = 0;
};

class BuffStun : public Buff {
public:
    using Buff::Buff;
    BuffType GetBuffType() const override { return BuffType::BT_Stun; }
    void Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) override;
    void OnUpdate(float deltaTime) override;
    bool IsHoldCondition() const override { return m_fStunTime > 0; }

private:
    float m_fStunTime = 0;
    float m_fImmuneTime = 0;
};

class BuffHeal : public Buff {
public:
    using Buff::Buff;
    BuffType GetBuffType() const override { return BuffType::BT_Heal; }
    void Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) override;
    void OnUpdate(float deltaTime) override;

private:
    int32_t m_nHealValue = 0;
    float m_fHealTime = 0;
};

class BuffExplosion : public Buff {
public:
    using Buff::Buff;
    BuffType GetBuffType() const override { return BuffType::BT_Explosion; }
    void OnUnitDead() override;

private:
    std::vector<Unit*> m_listNear;
    std::vector<Unit*> m_listExcept;
};

class BuffReduceDmgDown : public Buff {
public:
    using Buff::Buff;
    BuffType GetBuffType() const override { return BuffType::BT_ReduceDmgDown; }
    void Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) override;
    void UpdateBuffAbilityInfo(AbilityInfo& info) override;

private:
    stAbilityInfo m_AbilityInfo;
    int32_t m_nHpPerDown = 0;
};

class BuffSkillAbility : public Buff {
public:
    using Buff::Buff;
    BuffType GetBuffType() const override { return BuffType::BT_SkillAbility; }
    void Init(Unit* carrier, const qlData::rtDataBuff* row, Unit* attacker, const SkillItemValue* itemValue) override;
    void UpdateBuffSkillAbilityInfo(const Skill* skill, AbilityInfo& info) override;

private:
    stAbilityInfo m_AbilityInfo;
};
