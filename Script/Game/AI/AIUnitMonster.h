#pragma once
// A monster's AI: the AI control that runs its file, the boss scripts of the
// monster's object (those on its template, found at the first set-up, and
// the move scripts added by the first act that needs one), and the hooks
// through which acts move the monster along path files.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Game/AI/AIAct.h"
#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/AI/AIUnit.h"

class AIBossScript;
class AIControl;
class GameCameraControl;
class PathInfo;
class TransformLinkItem;
class UnitMonster;

class AIUnitMonster : public AIUnit {
public:
    // The monster's path movement, as the acts need it.
    struct MoveHooks {
        std::function<void(std::shared_ptr<const PathInfo>)> movePath;
        // The monster follows a path and is not held at a stop node.
        std::function<bool()> isOnPath;
        // The current stretch ends the path (or there is none).
        std::function<bool()> isPathEnd;
    };

    explicit AIUnitMonster(UnitMonster* owner);
    ~AIUnitMonster() override;

    void SetEvent(AIAct::AttackEvent evtAttack) { EventAttack = std::move(evtAttack); }
    void SetMoveHooks(MoveHooks hooks) { m_MoveHooks = std::move(hooks); }
    // Every spawn: keeps the player, makes the control once, sets it up for the file.
    void InitInfo(Unit* player, std::shared_ptr<AIInfo> info, GameCameraControl* camera);
    // Ahead of the monster's first spawn (parked at a stage's load): the
    // control made and stocked for that file. The life cycle is the one the
    // set-up will hand over, given here since a parked monster has had none.
    void Reserve(FSMUnitManager* fsm, const AIInfo& info);
    // Once per object: the boss scripts its template placed on it join the
    // monster's scripts (the first set-up does it otherwise).
    void GatherScripts();

    void OnSpawnState() override;
    void OnPlayState() override;

    void OnAttackStart(const TransformLinkItem* firePoints);
    void OnAttackEnd();
    void OnAttackEvent(const TransformLinkItem* firePoints);
    void OnSubAttackEvent(const TransformLinkItem* firePoints);
    void OnUnitMoveDone();
    void OnActEnd();
    bool OnUnitDead();

    PhaseConditionType GetAIPhaseConditionType() const;
    bool IsAttackable() const;
    bool IsBodyAttackable() const;
    bool IsHitable() const;

    // A new move script (kinds 1 to 6) on the monster's object, kept by the monster; none for other kinds.
    AIBossScript* AddBossScript(AIBossScriptType type);

    void OnMovePath(const std::shared_ptr<PathInfo>& path);
    bool IsOwnerOnPath() const;
    bool IsOwnerPathEnd() const;

    AIControl* GetAIControl() const { return m_AIControl.get(); }
    Unit* GetUnitPlayer() const { return m_UnitPlayer; }

private:
    AIControl& Control();

    UnitMonster* m_UnitMonsterOwner;
    Unit* m_UnitPlayer = nullptr;
    std::unique_ptr<AIControl> m_AIControl;
    bool m_bScriptsGathered = false;
    MoveHooks m_MoveHooks;
    AIAct::AttackEvent EventAttack;
};
