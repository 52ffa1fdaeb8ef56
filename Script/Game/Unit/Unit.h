#pragma once
// The base of everything that takes part in a battle: the craft, monsters and
// bosses, drones, the shadow clone and dropped items. It owns the unit's id,
// its stored position and direction, its hit shapes, its animator hooks, the
// life flags and the callbacks through which it reports to the battle.
//
// Units are pooled: a scene object wakes once and is set up again for every
// use. The use count grows each time the unit goes back to its pool, so a
// stored reference (UnitRef) can tell a reused unit from the one it meant.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Game/Unit/UnitFacing.h"
#include "Script/Game/Unit/UnitType.h"
#include "framework/core/PoolGroupNote.h"
#include "framework/core/iCollider.h"
#include "framework/ui/iObject.h"

class AbilityInfo;
class AnimationEvent;
class BulletHitInfo;
class GameCameraControl;
class iColliderObject;
class Skill;
struct SkillBlockReach;
class UIHUDEnemyHpGauge;
class UnitActor;
struct UnitDamage;
class ShadowUnit;
struct SkillItemValue;
namespace eng {
class Animator;
}
namespace qlData {
class rtDataBuff;
}

class Unit : public iObject {
public:
    using MonsterType = tamrelData::CommDefine::MonsterType;
    using GameModeType = tamrelData::CommDefine::GameModeType;
    using SkillType = tamrelData::CommDefine::SkillType;
    using UnitList = std::vector<Unit*>;
    using HitEvent = std::function<void(Unit*, float)>;
    using DeadEvent = std::function<void(Unit*)>;
    using UnitListEvent = std::function<const UnitList*()>;

    // ---- the wake hook and the kind's interface --------------------------------------
    void Awake() override;
    virtual UnitType GetUnitType() const = 0;
    // This unit as a fighting unit, or null: what a cast down the class tree gives, for one call
    // (every bullet fired reads its owner's abilities through it).
    virtual UnitActor* AsActor() { return nullptr; }
    const UnitActor* AsActor() const { return const_cast<Unit*>(this)->AsActor(); }
    // The kind's companion objects, made once when the component wakes.
    virtual void CreateInfo() = 0;

    virtual void SetEvent(HitEvent evtHit, DeadEvent evtDead, UnitListEvent evtGetAllyUnit,
                          UnitListEvent evtGetEnemyUnit);
    // Base set-up: no shadow, camera and mode stored, placed at (0, 10, 0) facing down, scale 1, InitState.
    virtual void InitInfo(GameCameraControl* camera, GameModeType mode);
    using iObject::InitInfo;
    // Ready, alive, not destroyed, unpaused.
    virtual void InitState();
    virtual void OnUpdate() {}
    virtual void OnUpdateAbilityInfo() {}
    virtual void OnUpdateBuffAbilityInfo(AbilityInfo& info) {}
    // Whether what OnUpdateBuffAbilityInfo adds may differ from one frame to the next (a kind with
    // buffs holding one): while not, the stats are not worked out again every frame. An override
    // that changes a fixed addition asks OnUpdateAbilityInfo itself.
    virtual bool AddsBuffAbility() const { return false; }
    virtual void OnHeal(float value) {}
    virtual void OnRebirth(float heal) { m_bDead = false; }
    virtual void OnRebirthEffect() {}
    virtual void OnAddUltimate() {}
    virtual void OnAddUltimate(MonsterType killed) {}
    virtual void OnAddUltimate(double points) {}
    // Applies a hit; whether it was applied.
    virtual bool OnHit(UnitType attackerType, MonsterType attackerRank, float value, bool critical, bool armorPiercing,
                       bool showHud) {
        return false;
    }
    // A bullet's hit: its value and its critical, armour-piercing and show flags.
    bool OnHit(UnitType attackerType, MonsterType attackerRank, const BulletHitInfo& hit);
    // Any other hit.
    bool OnHit(const UnitDamage& damage);
    // Sets the dead flag, then reports EventDead.
    virtual void OnDead();
    // Pause rule: the flag changes only while the unit is both active and ready.
    virtual void OnPause(bool pause);
    // Back to the pool with the drop shadow; inactive; the use count grows.
    virtual void OnRelease();
    virtual void OnAddBuff(int32_t buffIndex, Unit* attacker, const SkillItemValue* itemValue) {}
    virtual void OnUpgradeBuff(int32_t buffIndex, int32_t upgradeIndex) {}
    virtual void OnDelBuff(int32_t buffIndex) {}
    virtual void UpdateBuffSkillAbilityInfo(Skill* skill, AbilityInfo& info) {}
    // Own shapes (outer) against the given shapes (inner); the first touching pair wins.
    virtual bool OnColTest(const std::vector<iColliderObject*>& enemy, eng::Vector3& hitPosition);
    virtual bool OnColSkillTest(const std::vector<iColliderObject*>& enemy, float value, eng::Vector3& hitPosition) {
        return false;
    }
    // False only where OnColSkillTest for a bullet of these bounds (one per shape) would stop
    // nothing and change nothing but what this call changes: then it need not be asked.
    bool MaySkillBlock(std::span<const stColBound> bullet);
    // Where this unit's skills can stop a bullet, taken again if it no longer holds; none where
    // OnColSkillTest is to be asked for every bullet.
    virtual const SkillBlockReach* SkillReach() { return nullptr; }
    // Whether the unit plays a death animation (then the animation's end destroys it).
    virtual bool OnAnimationDead() { return false; }
    virtual void OnGameZoneStart() {}
    virtual void OnGameZoneDone() {}
    virtual void SetDirection(const eng::Vector3& direction);
    virtual void SetWarp(const eng::Vector3& position, const eng::Vector3& direction);
    virtual void SetWarp(const eng::Vector3& position) { SetPosition(position); }
    virtual void SetUltimate(float value) {}
    virtual void SetUIHUDEnemyHpGauge(UIHUDEnemyHpGauge* gauge) {}

    // The placement the battle reads: the stored position, not the object's.
    void SetPosition(const eng::Vector3& position) override;
    void SetScale(float factor) override;
    using iObject::SetScale;
    eng::Vector3 GetPosition() const override { return m_vPos; }
    eng::Vector3 GetDirection() const final { return m_vDir; }

    virtual MonsterType GetMonsterType() const { return MonsterType::MT_None; }
    virtual eng::Vector3 GetAttackDir() const { return m_vDir; }
    virtual double GetHp() const { return 0; }
    virtual double GetMaxHp() const { return 0; }
    virtual double GetHpRate() const { return 0; }
    virtual double GetUltimate() const { return 0; }
    virtual double GetMaxUltimate() const { return 0; }
    virtual double GetUltimateRate() const { return 0; }
    virtual float GetUltimateTime() const { return 0; }
    virtual float GetAtkSpeed() const { return 0; }
    virtual float GetBaseAttackHitValue() { return 0; }
    virtual std::pair<float, bool> GetAttackHitValue() { return {0.0f, false}; }
    virtual float GetAttackHitBodyValue() { return 0; }
    virtual int32_t GetExp() const { return 0; }
    virtual eng::Vector3 GetHpGaugePosition() const { return eng::Vector3::zero(); }
    virtual Skill* GetSkill(SkillType type) const { return nullptr; }
    virtual bool IsAttackable() const { return false; }
    virtual bool IsHitable() const { return false; }
    virtual bool IsHoldConditionBuff() const { return false; }

    // ---- plain operations ---------------------------------------------------------------
    int64_t GetCUID() const { return m_CUID; }
    // How many times this unit went back to its pool.
    uint32_t GetUseCount() const { return m_nUseCount; }
    eng::Vector3 GetMoveDirection() const { return m_vDir; }
    void SetActive(bool active) { m_bActive = active; }
    void SetDestroy(bool destroy) { m_bDestroy = destroy; }
    bool IsReady() const { return m_bReady; }
    bool IsActive() const { return m_bActive; }
    bool IsDead() const { return m_bDead; }
    bool IsDestroy() const { return m_bDestroy; }
    bool IsPause() const { return m_bPause; }
    // Active, ready and not paused: the unit manager ticks it.
    bool IsRunning() const { return m_bActive && m_bReady && !m_bPause; }
    void SetShadow(ShadowUnit* shadow) { m_ShadowUnit = shadow; }
    ShadowUnit* GetShadow() const { return m_ShadowUnit; }
    const std::vector<iColliderObject*>& GetColliderObject() const { return m_arrColObj; }
    float GetColliderRadius() const { return m_fUnitRadius; }
    void SetColliderRadius(float radius) { m_fUnitRadius = radius; }
    GameModeType GetGameMode() const { return m_eGameModeType; }
    GameCameraControl* GetCameraControl() const { return m_CameraCtl; }
    float GetCameraHalfWidth() const;
    float GetCameraHalfHeight() const;
    // Inside the camera rectangle grown by 1 world unit on every side.
    bool CheckInCamera(const eng::Vector3& position) const;
    // x (or y) pulled back so the unit's circle stays inside the camera.
    eng::Vector3 ColCameraWidth(eng::Vector3 v) const;
    eng::Vector3 ColCameraHeight(eng::Vector3 v) const;
    const UnitList* GetAllyUnit() const { return EventGetAllyUnit ? EventGetAllyUnit() : nullptr; }
    const UnitList* GetEnemyUnit() const { return EventGetEnemyUnit ? EventGetEnemyUnit() : nullptr; }

    // Animator hooks: each answers whether there is an animator; without one nothing happens.
    bool OnAnimatorPlay(const std::string& trigger);
    bool OnAnimatorPlay(const std::string& name, int value);
    bool OnAnimatorPlay(const std::string& name, bool value);
    void SetAnimatorSpeed(float speed);
    bool IsAnimatorIdle() const { return IsAnimatorPlay("Idle"); }
    bool IsAnimatorPlay(const std::string& clip) const;
    bool IsAni() const { return m_ani != nullptr; }
    eng::Animator* GetAnimator() const { return m_ani; }
    // A one-shot callback for the named animation event; nothing without an event relay.
    void AddEventOnce(const std::string& eventName, std::function<void()> callback);

    // The pool group the unit was taken from ("" for a unit that is not pooled).
    // Assigned into the kept text: a pooled unit taken again copies no name onto the heap.
    void SetPoolName(const std::string& name) {
        if (name == m_strPoolName) return;
        m_strPoolName = name;
        m_poolNote = {};
    }

    HitEvent EventHit;
    DeadEvent EventDead;

protected:
    // Gathers the hit shapes of the object and its children, the animator and the event relay.
    void GatherParts();

    int64_t m_CUID = 0;
    std::vector<iColliderObject*> m_arrColObj;
    GameCameraControl* m_CameraCtl = nullptr;
    eng::Animator* m_ani = nullptr;
    AnimationEvent* m_aniEvent = nullptr;
    ShadowUnit* m_ShadowUnit = nullptr;
    eng::Vector3 m_vPos;
    eng::Vector3 m_vDir{0, -1, 0};
    float m_fUnitRadius = 0.5f;
    bool m_bReady = false;
    bool m_bActive = false;
    bool m_bDead = false;
    bool m_bPause = false;
    bool m_bDestroy = false;
    GameModeType m_eGameModeType = GameModeType::GM_Stage;
    uint32_t m_nUseCount = 0;
    std::string m_strPoolName;
    // The group m_strPoolName led to at the last hand-back, so the next one skips the look-up by name.
    PoolGroupNote m_poolNote;
    UnitListEvent EventGetAllyUnit;
    UnitListEvent EventGetEnemyUnit;

private:
    // The plain spheres on the unit's own transform, which SetPosition places from the position
    // it has just set instead of through their components; null where a shape refreshes itself.
    static constexpr size_t kShapesKept = 4;
    void KeepShapes();
    std::array<iColliderSphere*, kShapesKept> m_arrSelfSphere{};
    bool m_bShapesKept = false;
    UnitFacing m_facing;
};
