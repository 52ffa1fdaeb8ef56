#pragma once
// Monsters and bosses as the unit manager makes them from a spawn. Their
// path movement, AI runtime, drops and boss scripts fill these classes in
// with the following parts; the set-up, the HUD numbers and the callbacks
// stand here.

#include <functional>
#include <memory>

#include "Script/Game/Unit/UnitActor.h"

class AIInfo;
class SpawnInfo;
class UnitPlayer;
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

    void SetEvent(HitEvent evtHit, DeadEvent evtDead, MoveDoneEvent evtMoveDone, GetPlayerEvent evtGetPlayer,
                  UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit, DropEvent evtDrop);
    using Unit::SetEvent;
    // The actor's set-up, then Play; the spawn, AI, path offset, row offset and start distance are kept.
    virtual void InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode,
                          const SpawnInfo* spawn, std::shared_ptr<AIInfo> ai, const eng::Vector3& pathOffset,
                          float rowInterval, float startMoveDistance);
    using UnitActor::InitInfo;

    MonsterType GetMonsterType() const override;
    int32_t GetExp() const override;
    float GetAttackHitBodyValue() override;
    void ShowDamage(int damage, bool critical, bool armorPiercing, bool showHud) override;
    void ShowHPGauge() override;

    const SpawnInfo* GetSpawnInfo() const { return m_SpawnInfo; }
    const std::shared_ptr<AIInfo>& GetAIInfo() const { return m_AIInfo; }
    const eng::Vector3& GetPathOffset() const { return m_vPathOffset; }
    float GetRowInterval() const { return m_fRowInterval; }
    float GetStartMoveDistance() const { return m_fStartMoveDistance; }

    MoveDoneEvent EventMoveDone;
    GetPlayerEvent EventGetPlayer;
    DropEvent EventDrop;

protected:
    const SpawnInfo* m_SpawnInfo = nullptr;
    std::shared_ptr<AIInfo> m_AIInfo;
    eng::Vector3 m_vPathOffset;
    float m_fRowInterval = 0;
    float m_fStartMoveDistance = 0;
};

class UnitBoss : public UnitMonster {
public:
    using SummonEvent = std::function<Unit*(const SpawnInfo&, eng::Vector2, float, int32_t)>;

    UnitType GetUnitType() const override { return UnitType::UT_Boss; }
    void CreateInfo() override;
    float GetBossBattleTime() const;

    SummonEvent EventSummon;
};
