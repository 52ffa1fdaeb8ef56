#pragma once
// The unit that fights: the craft, monsters and bosses. It owns its stats,
// movement, skills, buffs, life-cycle state machine, bullet controller and
// AI, wires them at every set-up, ticks them each frame and applies the
// damage rule (evasion, reduction, invincibility, HP loss, death).

#include <memory>
#include <utility>
#include <vector>

#include "Script/Game/Buff/BuffManager.h"
#include "Script/Game/FSM/Unit/FSMUnitManager.h"
#include "Script/Game/Unit/Unit.h"

class AIUnit;
class BulletController;
class MoveUnit;
class Skill;
class SkillManager;
class UnitInfo;
namespace qlData {
class rtDataUnit;
class rtDataSkill;
}  // namespace qlData

class UnitActor : public Unit {
public:
    UnitActor();
    ~UnitActor() override;
    UnitActor* AsActor() final { return this; }
    using Unit::AsActor;

    // The kind's parts; the actor's own default for any the kind leaves unmade.
    void CreateInfo() override;

    // Set-up in wiring order: movement, bullets, AI, life cycle, buffs, stats, skills, then the base set-up.
    virtual void InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode);
    using Unit::InitInfo;
    // Whether the craft's protecting skill swallows the hit.
    virtual bool CheckSkillInvincibility(float damage) { return false; }
    virtual void ShowDamage(int damage, bool critical, bool armorPiercing, bool showHud) {}
    virtual void ShowHPGauge() {}
    virtual void ShowHitEffect() {}

    void InitState() override;
    void OnUpdate() override;
    void OnUpdateAbilityInfo() override;
    void OnUpdateBuffAbilityInfo(AbilityInfo& info) override;
    bool AddsBuffAbility() const override;
    void OnHeal(float value) override;
    void OnRebirth(float heal) override;
    void OnRebirthEffect() override;
    bool OnHit(UnitType attackerType, MonsterType attackerRank, float value, bool critical, bool armorPiercing,
               bool showHud) override;
    void OnDead() override;
    void OnPause(bool pause) override;
    void OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue) override;
    void OnUpgradeBuff(int32_t buffIndex, int32_t upgradeIndex) override;
    void OnDelBuff(int32_t buffIndex) override;
    void UpdateBuffSkillAbilityInfo(Skill* skill, AbilityInfo& info) override;
    void OnGameZoneStart() override;
    void OnGameZoneDone() override;
    void SetWarp(const eng::Vector3& position, const eng::Vector3& direction) override;
    void SetWarp(const eng::Vector3& position) override;
    void SetUltimate(float value) override;

    double GetHp() const override;
    double GetMaxHp() const override;
    double GetHpRate() const override;
    float GetAtkSpeed() const override;
    float GetUltimateTime() const override;
    float GetBaseAttackHitValue() override;
    std::pair<float, bool> GetAttackHitValue() override;
    Skill* GetSkill(SkillType type) const override;
    bool IsHitable() const override { return !m_bDead; }
    bool IsHoldConditionBuff() const override { return m_BuffManager.IsHoldConditionBuff(); }

    const AbilityInfo& GetAbilityInfo() const;
    const AbilityInfo& GetTotalAbilityInfo() const;
    const AbilityInfo& GetBaseAbilityInfo() const;

    // By row index in the skill group; none for an index without a row.
    Skill* OnAddSkill(int32_t skillIndex);
    Skill* OnAddSkill(const qlData::rtDataSkill* row);
    Skill* OnAddSkill(const SkillItemValue& itemValue);
    bool IsSkillFlag(SkillType type) const;
    const std::vector<std::shared_ptr<Skill>>& GetSkillList() const;

    UnitInfo* GetUnitInfo() const { return m_UnitInfo.get(); }
    MoveUnit* GetMoveUnit() const { return m_MoveUnit.get(); }
    SkillManager& GetSkillManager() { return *m_SkillManager; }
    BuffManager& GetBuffManager() { return m_BuffManager; }
    FSMUnitManager& GetFSMUnitManager() { return m_FSMUnitManager; }
    const FSMUnitManager& GetFSMUnitManager() const { return m_FSMUnitManager; }
    BulletController* GetBulletController() const { return m_BulletController.get(); }
    AIUnit* GetAIUnit() const { return m_AIUnit.get(); }

protected:
    std::unique_ptr<UnitInfo> m_UnitInfo;
    std::unique_ptr<MoveUnit> m_MoveUnit;
    // Held apart so this header needs no skill header.
    std::unique_ptr<SkillManager> m_SkillManager;
    BuffManager m_BuffManager;
    FSMUnitManager m_FSMUnitManager;
    std::unique_ptr<BulletController> m_BulletController;
    std::unique_ptr<AIUnit> m_AIUnit;
};
