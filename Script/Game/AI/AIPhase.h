#pragma once
// One phase of an AI file at run time: its acts run one after another, each
// started once the one before has stopped acting. The none phase loops its
// acts for ever; a spawn, time-attack or dead phase runs them once from the
// first. A phase reaches its control through four callbacks: the condition
// check between two acts, the phase change at its end, and the act pool.

#include <functional>
#include <vector>

#include "Script/Game/AI/AIInfo.h"

class AIAct;
class Unit;
class UnitMonster;

class AIPhase {
public:
    using CheckEvent = std::function<bool()>;
    using ChangeEvent = std::function<bool(PhaseConditionType)>;
    using CreateActEvent = std::function<AIAct*(const AIActInfo*)>;
    using ReleaseActEvent = std::function<void(AIAct*)>;

    AIPhase(UnitMonster* owner, Unit* player) : m_UnitOwner(owner), m_UnitPlayer(player) {}
    virtual ~AIPhase() = default;

    // A phase object taken again for another set-up of the same monster.
    void SetPlayer(Unit* player) { m_UnitPlayer = player; }
    void SetEvent(CheckEvent evtCheck, ChangeEvent evtChange, CreateActEvent evtCreate, ReleaseActEvent evtRelease);

    virtual PhaseConditionType GetAIPhaseType() const = 0;
    virtual bool CheckPhaseCondition() const = 0;
    virtual void SetInfo(const AIPhaseInfo* info);
    virtual void OnStart();
    virtual void OnActStart() {}
    virtual void OnUpdate();
    virtual void OnUpdatePhaseCondition(float deltaTime) {}
    virtual void OnCurActEnd();
    virtual void OnEnd();
    virtual void ChangeNextPhase() {}
    virtual void NextActIndex() { ++m_nAIActIndex; }
    virtual bool IsBodyAttackable() const { return true; }

    // The end of a phase without its hand-over (the control's set-up uses it).
    void Release();
    // Starts the first act at once (the phases that run their acts once).
    void StartFirstAct();

    AIAct* GetCurAIAct() const { return m_curAIAct; }
    const AIPhaseInfo* GetAIPhaseInfo() const { return m_AIPhaseInfo; }
    const std::vector<AIAct*>& GetAIActList() const { return m_listAIAct; }
    void ReserveActs(size_t count) { m_listAIAct.reserve(count); }
    int GetAIActIndex() const { return m_nAIActIndex; }
    bool IsActive() const { return m_bActive; }
    bool IsHitable() const { return !m_AIPhaseInfo || m_AIPhaseInfo->m_bHitable; }
    bool IsAttackable() const;

protected:
    UnitMonster* m_UnitOwner;
    Unit* m_UnitPlayer;
    std::vector<AIAct*> m_listAIAct;
    const AIPhaseInfo* m_AIPhaseInfo = nullptr;
    AIAct* m_curAIAct = nullptr;
    int m_nAIActIndex = 0;
    bool m_bActive = false;
    CheckEvent EventCheckPhaseCondition;
    ChangeEvent EventChangePhase;
    CreateActEvent EventCreateAIAct;
    ReleaseActEvent EventReleaseAIAct;
};

class AIPhaseNone : public AIPhase {
public:
    using AIPhase::AIPhase;
    PhaseConditionType GetAIPhaseType() const override { return PhaseConditionType::PCT_None; }
    bool CheckPhaseCondition() const override { return false; }
    // Wraps to the first act after the last.
    void NextActIndex() override;
};

class AIPhaseSpawn : public AIPhase {
public:
    using AIPhase::AIPhase;
    PhaseConditionType GetAIPhaseType() const override { return PhaseConditionType::PCT_Spawn; }
    bool CheckPhaseCondition() const override { return false; }
    void OnActStart() override { StartFirstAct(); }
    // To the none phase, then every boss script hears that the entry is over.
    void ChangeNextPhase() override;
    bool IsBodyAttackable() const override { return m_AIPhaseInfo && m_AIPhaseInfo->m_bBodyAttackable; }
};

class AIPhaseTimeAttack : public AIPhase {
public:
    using AIPhase::AIPhase;
    PhaseConditionType GetAIPhaseType() const override { return PhaseConditionType::PCT_TimeAttack; }
    bool CheckPhaseCondition() const override { return !m_bActive && m_fRandomTime <= 0; }
    void SetInfo(const AIPhaseInfo* info) override;
    void OnActStart() override { StartFirstAct(); }
    void OnUpdatePhaseCondition(float deltaTime) override;
    void ChangeNextPhase() override;
    float GetRandomTime() const { return m_fRandomTime; }

private:
    void DrawRandomTime();
    float m_fRandomTime = 0;
};

class AIPhaseDead : public AIPhase {
public:
    using AIPhase::AIPhase;
    PhaseConditionType GetAIPhaseType() const override { return PhaseConditionType::PCT_Dead; }
    bool CheckPhaseCondition() const override { return false; }
    void OnActStart() override { StartFirstAct(); }
    bool IsBodyAttackable() const override { return false; }
};
