#pragma once
// Monsters and bosses as the unit manager makes them from a spawn: path
// movement, body hits on the craft, HUD numbers, and at death the phone's
// vibration, the camera shake and the drops (gold and experience items by
// the monster's weighted drop group, experience fuel by the craft's skill).
// A monster that reaches the end node of its path leaves without dying.
// The AI runtime and the boss scripts fill in the AI's side.

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "Script/Common/TransformLinkList.h"
#include "Script/Game/Hit/EffectUnitHit.h"
#include "Script/Game/Unit/UnitActor.h"

class AIBossScript;
class AIInfo;
enum class AIBossScriptType : int32_t;
enum class PhaseConditionType : int32_t;
class AIUnitMonster;
class MoveUnitMonster;
class PathInfo;
class SpawnInfo;
class UnitPlayer;
namespace eng {
class Transform;
}
namespace qlData {
class rtDataGameItem;
}

class UnitMonster : public UnitActor {
public:
    using GetPlayerEvent = std::function<Unit*()>;
    using DropEvent =
        std::function<void(const qlData::rtDataGameItem*, int32_t, eng::Vector2, eng::Vector2, eng::Vector2)>;
    using MoveDoneEvent = std::function<void(Unit*)>;

    UnitType GetUnitType() const override { return UnitType::UT_Monster; }
    void CreateInfo() override;

    void SetEvent(HitEvent evtHit, DeadEvent evtDead, MoveDoneEvent evtMoveDone, GetPlayerEvent evtGetPlayerUnit,
                  UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit, DropEvent evtCreateDropGameItem);
    using Unit::SetEvent;
    // The actor's set-up, then Play; the spawn, AI, path offset, row offset and start distance are kept.
    virtual void InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode,
                          const SpawnInfo* spawn, std::shared_ptr<AIInfo> ai, const eng::Vector3& pathOffset,
                          float rowInterval, float startMoveDistance);
    using UnitActor::InitInfo;

    void OnUpdate() override;
    // A wall takes no hit at all; every other rank the actor's damage rule.
    bool OnHit(UnitType attackerType, MonsterType attackerRank, float value, bool critical, bool armorPiercing,
               bool showHud) override;
    using Unit::OnHit;
    void OnDead() override;
    // Back to the pool: the shown HP gauge goes back to the HUD.
    void OnRelease() override;
    void SetUIHUDEnemyHpGauge(UIHUDEnemyHpGauge* gauge) override { m_UIHUDHpGauge = gauge; }
    eng::Vector3 GetAttackDir() const override { return {0, -1, 0}; }

    // Movement, for the AI and the boss scripts.
    void OnMove(std::shared_ptr<const PathInfo> path);
    bool IsMove() const;
    bool IsLastMove() const;
    Unit* GetUnitPlayer() const { return EventGetUnitPlayer ? EventGetUnitPlayer() : nullptr; }
    // Boss movement scripts, one per kind: a script of a kind already kept is ignored.
    void AddAIBossScript(AIBossScript* script);
    AIBossScript* GetAIBossScript(AIBossScriptType type) const;
    const std::vector<AIBossScript*>& GetAIBossScripts() const { return m_listAIBossScript; }
    // A drone of this monster leaves (monsters keep none).
    virtual void DelBossDrone(Unit* drone) {}
    // Whether the AI's current phase lets the body hurt the craft.
    virtual bool IsBodyAttackable() const;
    // The kind of the AI's current phase (none without an AI).
    PhaseConditionType GetAIPhaseConditionType() const;
    // The path's attack marks and screen edges start and end the current act's attack.
    virtual void OnPathAttackStart(eng::Transform* firePoint);
    virtual void OnPathAttackEnd();
    // Also ends a spawn or normal act waiting for its path.
    void OnMoveDone();
    // The end node of the path: every buff goes and the monster leaves without a kill.
    void OnMoveEnd();
    // The AI's answers: hit only while alive and the phase allows it; attacking while the act attacks.
    bool IsHitable() const override;
    bool IsAttackable() const override;
    // The death waits for the death animation when the file has a dead phase.
    bool OnAnimationDead() override;
    // The AI as the monster kind (none for another kind). Asked at every hit and body test, so the
    // cast is kept for the AI object it was made for.
    AIUnitMonster* GetAIUnitMonster() const;

    // Animation events of the monster's clips, routed to the current act (fire
    // points by the name of a group of the object's fire-point list).
    void OnFireAttack();
    void OnFireAttackFrom(const std::string& group);
    void OnFireAttackEvent();
    void OnFireAttackEventFrom(const std::string& group);
    void OnSubAttackEventFrom(const std::string& group);
    void OnStopAttack();
    void OnActEnd();
    // The death animation's end ends the unit.
    void OnDieAniEnd() { m_FSMUnitManager.OnDestroy(); }
    void OnCameraShake(const std::string& name);

    // The gold and experience items a drop row of that count makes (each worth kDropItemWorth), at least one.
    static int32_t GetDropItemCount(int32_t rowCount);
    // The scatter radius of drops around a monster of that radius.
    static float GetDropScatterRadius(float unitRadius);
    static constexpr int32_t kDropItemWorth = 5;
    static constexpr int64_t kVibrateMilliseconds = 50;

    MoveUnitMonster& GetMoveUnitMonster() const;
    MonsterType GetMonsterType() const override;
    int32_t GetExp() const override;
    float GetAttackHitBodyValue() override;
    void ShowDamage(int damage, bool critical, bool armorPiercing, bool showHud) override;
    void ShowHPGauge() override;
    void ShowHitEffect() override { m_EffectHit.OnStartHitEffect(); }
    // The template's gauge anchor, or the monster itself without one.
    eng::Vector3 GetHpGaugePosition() const override;
    UIHUDEnemyHpGauge* GetUIHUDEnemyHpGauge() const { return m_UIHUDHpGauge; }
    const EffectUnitHit& GetEffectHit() const { return m_EffectHit; }

    const SpawnInfo* GetSpawnInfo() const { return m_SpawnInfo; }
    const std::shared_ptr<AIInfo>& GetAIInfo() const { return m_AIInfo; }
    const eng::Vector3& GetPathOffset() const { return m_vPathOffset; }
    float GetRowInterval() const { return m_fRowInterval; }
    float GetStartMoveDistance() const { return m_fStartMoveDistance; }

    MoveDoneEvent EventMoveDone;
    GetPlayerEvent EventGetUnitPlayer;
    DropEvent EventCreateDropGameItem;

    // Template value: added to the computed radius of elite and boss monsters.
    float m_fUnitRadiusOffset = 0;
    // Template value: where the small HP gauge is pinned.
    eng::Transform* m_tranHpGauge = nullptr;

protected:
    void CreateDropGameItems();
    const TransformLinkItem* FindFirePoints(const std::string& group) const;

    UIHUDEnemyHpGauge* m_UIHUDHpGauge = nullptr;
    std::vector<AIBossScript*> m_listAIBossScript;
    EffectUnitHit m_EffectHit;
    // The one fire point a path's attack mark gives, as the list an act reads.
    TransformLinkItem m_PathFirePoints;
    const SpawnInfo* m_SpawnInfo = nullptr;
    std::shared_ptr<AIInfo> m_AIInfo;
    eng::Vector3 m_vPathOffset;
    float m_fRowInterval = 0;
    float m_fStartMoveDistance = 0;

private:
    // The AI object (and its kind) the kept cast was made for.
    mutable const AIUnit* m_pCastFrom = nullptr;
    mutable const std::type_info* m_pCastKind = nullptr;
    mutable AIUnitMonster* m_pCastAI = nullptr;
};

class UnitBoss : public UnitMonster {
public:
    using SummonEvent = std::function<Unit*(const SpawnInfo&, eng::Vector2, float, int32_t)>;

    UnitType GetUnitType() const override { return UnitType::UT_Boss; }
    void CreateInfo() override;
    // The monster's events with the summon after the move-done one.
    void SetEvent(HitEvent evtHit, DeadEvent evtDead, MoveDoneEvent evtMoveDone, SummonEvent evtSummon,
                  GetPlayerEvent evtGetPlayerUnit, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit,
                  DropEvent evtCreateDropGameItem);
    using UnitMonster::SetEvent;
    float GetBossBattleTime() const;

    SummonEvent EventSummon;
};
