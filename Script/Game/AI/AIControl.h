#pragma once
// Runs one AI file for one monster: builds a phase per phase record at every
// set-up, keeps the current phase, switches phases on their conditions (the
// time attack between two acts, death), routes the monster's movement and
// animation events to the current act, and pools the act objects by kind.

#include <map>
#include <memory>
#include <vector>

#include "Script/Game/AI/AIAct.h"
#include "Script/Game/AI/AIInfo.h"

class AIPhase;
class AIUnitMonster;
class FSMUnitManager;
class GameCameraControl;

class AIControl {
public:
    AIControl(UnitMonster* owner, AIUnitMonster* host, FSMUnitManager* fsm);
    ~AIControl();

    void SetEvent(AIAct::AttackEvent evtAttack) { EventAttack = std::move(evtAttack); }
    void SetInfo(std::shared_ptr<AIInfo> info, GameCameraControl* camera, Unit* player);
    // Makes and parks what a set-up for that file takes (its phase and act
    // objects, room in every list), so a parked monster's first spawn builds nothing.
    void Reserve(const AIInfo& info);
    void OnUpdate();

    // The first phase of that kind in the file, or none.
    AIPhase* GetPhase(PhaseConditionType type) const;
    bool ChangePhase(PhaseConditionType type) { return ChangePhase(GetPhase(type)); }
    bool ChangePhase(AIPhase* phase);
    bool CheckPhaseCondition();
    AIAct* CreateAIAct(const AIActInfo* info);
    // Idempotent: an act already in the pool is not pushed again.
    void ReleaseAIAct(AIAct* act);

    void OnAttackStart(const TransformLinkItem* firePoints);
    void OnAttackEnd();
    void OnAttackEvent(const TransformLinkItem* firePoints);
    void OnSubAttackEvent(const TransformLinkItem* firePoints);
    void OnUnitMoveDone();
    void OnActEnd();
    // To the file's first dead phase; whether there was one to switch to.
    bool OnUnitDead();

    PhaseConditionType GetAIPhaseConditionType() const;
    bool IsAttackable() const;
    bool IsBodyAttackable() const;
    bool IsHitable() const;
    AIPhase* GetCurPhase() const { return m_curAIPhase; }
    AIAct* GetCurAct() const;
    const std::vector<std::unique_ptr<AIPhase>>& GetPhaseList() const { return m_listAIPhase; }
    size_t GetPooledActCount() const;
    size_t GetMadeActCount() const { return m_listAllAct.size(); }

private:
    std::unique_ptr<AIAct> MakeAct(AIActType type);
    // The phase class that runs a condition: spawn, time attack and dead have their own, the rest the none phase.
    static PhaseConditionType PhaseKind(PhaseConditionType condition);
    std::unique_ptr<AIPhase> MakePhase(PhaseConditionType kind, Unit* player);
    // A phase object of the kind that runs that condition: a spare one when there is one.
    std::unique_ptr<AIPhase> TakePhase(PhaseConditionType condition, Unit* player);

    UnitMonster* m_UnitOwner;
    AIUnitMonster* m_Host;
    FSMUnitManager* m_FSMUnitManagerOwner;
    Unit* m_UnitPlayer = nullptr;
    GameCameraControl* m_CameraCtl = nullptr;
    std::shared_ptr<AIInfo> m_AIInfo;
    std::vector<std::unique_ptr<AIPhase>> m_listAIPhase;
    AIPhase* m_curAIPhase = nullptr;
    std::map<AIActType, std::vector<AIAct*>> m_dicInactiveAct;
    std::map<PhaseConditionType, std::vector<std::unique_ptr<AIPhase>>> m_dicSparePhase;
    // Every act ever made: the pool hands out raw pointers into it.
    std::vector<std::unique_ptr<AIAct>> m_listAllAct;
    AIAct::AttackEvent EventAttack;
};
