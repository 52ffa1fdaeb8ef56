#pragma once
// Boss movement and summon scripts: components on an elite's or a boss's
// scene object, one per kind, started, ticked and ended by the act that uses
// them. Moves are timed linear fades of the position applied by warping the
// monster each frame; a chained move starts its next leg from the fade's
// completion, so ending the script (which stops the fade without its
// completion) ends the chain too.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Stage/SpawnControl.h"
#include "Script/Game/Unit/UnitRef.h"
#include "framework/ui/Fader.h"
#include "platform/Object.h"

class BulletController;
class TransformLinkItem;
class UnitMonster;

class AIBossScript : public eng::Component {
public:
    using DoneEvent = std::function<void()>;

    virtual AIBossScriptType GetAIBossScriptType() const = 0;
    void SetEvent(DoneEvent evtDone) { EventAIActDone = std::move(evtDone); }
    virtual void SetOwnerInfo(UnitMonster* owner, BulletController* bullets);
    virtual void OnUpdate() {}
    virtual void OnPhaseSpawnDone() {}
    virtual void OnStart(const AIActInfo* act);
    virtual void OnBattleStart(const TransformLinkItem* firePoints) {}
    virtual void OnEnd();
    void OnAIActDone();

    bool IsActive() const { return m_bActive; }
    bool IsMoving() const { return m_bMoving; }
    const FaderVector3& GetMoveFader() const { return m_faderMove; }

protected:
    // Advances the running move and warps the monster onto it.
    void AdvanceMove();
    // A finished leg's completion: the monster stands on the reached point before the next leg starts.
    void ArriveOwner();
    // A duration drawn between the script's bounds, once per move.
    float DrawMoveTime() const;
    // Whether the monster follows a path file and is not held at a stop node.
    bool IsOwnerOnPath() const;
    const AIBossScriptInfo* ScriptInfo() const;

    UnitMonster* m_UnitOwner = nullptr;
    Unit* m_UnitPlayer = nullptr;
    const AIActInfo* m_AIActInfo = nullptr;
    BulletController* m_BulletController = nullptr;
    FaderVector3 m_faderMove;
    bool m_bActive = false;
    bool m_bMoving = false;
    DoneEvent EventAIActDone;
};

// Brings the boss back to where it stood when its entry ended.
class AIBossScriptBattleStartMove : public AIBossScript {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_BattleStartMove; }
    void OnPhaseSpawnDone() override;
    void OnStart(const AIActInfo* act) override;
    void OnUpdate() override;
    void OnEnd() override;
    const eng::Vector3& GetCenter() const { return m_vCenter; }

private:
    void StartMove();
    eng::Vector3 m_vCenter;
};

// Hovers around the spot where it last stopped.
class AIBossScriptIdleMoving : public AIBossScript {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_IdleMoving; }
    void OnUpdate() override;
    const eng::Vector3& GetCenter() const { return m_vCenter; }

private:
    void StartIdleMove();
    eng::Vector3 m_vCenter;
};

// Wanders sideways between two absolute x positions.
class AIBossScriptLeftRightMove : public AIBossScript {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_LeftRightMove; }
    void OnStart(const AIActInfo* act) override;
    void OnUpdate() override;
    const eng::Vector3& GetTargetPos() const { return m_vTargetPos; }

private:
    void NextTarget();
    eng::Vector3 m_vTargetPos;
};

// Follows the player sideways at a fixed speed.
class AIBossScriptLeftRightMoveTarget : public AIBossScript {
public:
    static constexpr float kStartThreshold = 0.1f;

    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_LeftRightMoveTarget; }
    void OnStart(const AIActInfo* act) override;
    void OnUpdate() override;
    const eng::Vector3& GetTargetPos() const { return m_vTargetPos; }

private:
    void NextTarget();
    eng::Vector3 m_vTargetPos;
    eng::Vector3 m_vMoveDirection;
};

// Goes to the centre of the screen.
class AIBossScriptCenterMove : public AIBossScript {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_CenterMove; }
    void OnStart(const AIActInfo* act) override;
    void OnUpdate() override;
};

// Roams the top band of the screen, optionally turning toward the player.
class AIBossScriptFreeMove : public AIBossScript {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_FreeMove; }
    void OnStart(const AIActInfo* act) override;
    void OnUpdate() override;
    void OnEnd() override;
    const eng::Vector3& GetTargetPos() const { return m_vTargetPos; }
    const FaderVector3& GetRotationFader() const { return m_faderRotation; }

private:
    void NextTarget();
    const AIBossScriptInfoFreeMove* Info() const;
    eng::Vector3 m_vTargetPos;
    FaderVector3 m_faderRotation;
};

// Summons monsters at the attack's fire point and waits for them (or only
// for the last spawn, when the act is done once they are out).
class AIBossScriptSummon : public AIBossScript {
public:
    AIBossScriptType GetAIBossScriptType() const override { return AIBossScriptType::ABST_Summon; }
    void OnStart(const AIActInfo* act) override;
    void OnBattleStart(const TransformLinkItem* firePoints) override;
    void OnUpdate() override;
    void OnEnd() override;

    size_t GetActiveSpawnCount() const;
    size_t GetSummonCount() const { return m_listUnitSummon.size(); }

private:
    void OnSummon(const SpawnInfo& spawn, float rowOffset, int32_t index);
    const AIBossScriptInfoSummon* Info() const;

    // Controls are reused across acts; the active flag marks the ones in use.
    struct Slot {
        std::unique_ptr<SpawnControl> control;
        bool active = false;
    };
    std::vector<Slot> m_poolSpawnControl;
    std::vector<UnitRef> m_listUnitSummon;
    eng::Transform* m_tranSummonFire = nullptr;
    float m_fSpawnTime = 0;
    bool m_bFireDrone = false;
};
