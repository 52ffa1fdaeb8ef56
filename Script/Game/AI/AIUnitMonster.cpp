/*
 * Stands between a monster and its AI control: life-cycle steps and unit events go down to the
 * control, while attacks and path moves come back out through callbacks. Control() makes the
 * control on first use, from InitInfo or Reserve, whichever runs first. Until then events are
 * dropped and the queries give fixed answers.
 */
#include "Script/Game/AI/AIUnitMonster.h"

#include "Script/Game/AI/AIBossScript.h"
#include "Script/Game/AI/AIControl.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Unit/UnitMonster.h"

AIUnitMonster::AIUnitMonster(UnitMonster* owner) : AIUnit(owner), m_UnitMonsterOwner(owner) {}

// Defined here because the header only forward-declares AIControl, and unique_ptr needs the
// complete type to delete it.
AIUnitMonster::~AIUnitMonster() = default;

void AIUnitMonster::InitInfo(Unit* player, std::shared_ptr<AIInfo> info, GameCameraControl* camera) {
    m_UnitPlayer = player;
    // The template's scripts join the monster before the control is set up, so they are already in
    // place for whatever the set-up starts.
    GatherScripts();
    Control().SetInfo(std::move(info), camera, player);
}

void AIUnitMonster::GatherScripts() {
    // Without a scene object the flag stays false and a later call tries again; once it is set, a
    // respawn does not add the same scripts twice.
    if (m_bScriptsGathered || !m_UnitMonsterOwner->sceneObject()) return;
    // Scripts placed on the template belong to the object for its whole pooled life.
    m_bScriptsGathered = true;
    for (AIBossScript* script : m_UnitMonsterOwner->sceneObject()->GetComponents<AIBossScript>())
        m_UnitMonsterOwner->AddAIBossScript(script);
}

void AIUnitMonster::Reserve(FSMUnitManager* fsm, const AIInfo& info) {
    // Init must precede Control(), which passes m_FSMUnitManager to the new control. Once a
    // control exists, the state machine is left as it is.
    if (!m_AIControl) Init(fsm);
    Control().Reserve(info);
}

AIControl& AIUnitMonster::Control() {
    if (!m_AIControl) {
        m_AIControl = std::make_unique<AIControl>(m_UnitMonsterOwner, this, m_FSMUnitManager);
        // Acts copy the callback when made: forward through this object so a later SetEvent holds.
        m_AIControl->SetEvent(
            [this](const BulletAttackInfo* pattern, Unit* target, eng::Transform* attach, const eng::Vector3& offset) {
                // EventAttack is looked up at each attack; while none is set, the attack is
                // dropped.
                if (EventAttack) EventAttack(pattern, target, attach, offset);
            });
    }
    return *m_AIControl;
}

// Spawn and play both drive the control, while the wait and dead states keep the empty base
// handlers, so no act advances there.
void AIUnitMonster::OnSpawnState() {
    if (m_AIControl) m_AIControl->OnUpdate();
}
void AIUnitMonster::OnPlayState() {
    if (m_AIControl) m_AIControl->OnUpdate();
}

void AIUnitMonster::OnAttackStart(const TransformLinkItem* firePoints) {
    if (m_AIControl) m_AIControl->OnAttackStart(firePoints);
}
void AIUnitMonster::OnAttackEnd() {
    if (m_AIControl) m_AIControl->OnAttackEnd();
}
void AIUnitMonster::OnAttackEvent(const TransformLinkItem* firePoints) {
    if (m_AIControl) m_AIControl->OnAttackEvent(firePoints);
}
void AIUnitMonster::OnSubAttackEvent(const TransformLinkItem* firePoints) {
    if (m_AIControl) m_AIControl->OnSubAttackEvent(firePoints);
}
void AIUnitMonster::OnUnitMoveDone() {
    if (m_AIControl) m_AIControl->OnUnitMoveDone();
}
void AIUnitMonster::OnActEnd() {
    if (m_AIControl) m_AIControl->OnActEnd();
}
bool AIUnitMonster::OnUnitDead() { return m_AIControl && m_AIControl->OnUnitDead(); }

PhaseConditionType AIUnitMonster::GetAIPhaseConditionType() const {
    return m_AIControl ? m_AIControl->GetAIPhaseConditionType() : PhaseConditionType::PCT_None;
}
// Without a control the monster neither attacks nor hurts by contact, yet it can still be hit.
bool AIUnitMonster::IsAttackable() const { return m_AIControl && m_AIControl->IsAttackable(); }
bool AIUnitMonster::IsBodyAttackable() const { return m_AIControl && m_AIControl->IsBodyAttackable(); }
bool AIUnitMonster::IsHitable() const { return !m_AIControl || m_AIControl->IsHitable(); }

// Each call adds a new component without looking for one of the same type, so a caller that needs
// just one has to keep the returned pointer.
AIBossScript* AIUnitMonster::AddBossScript(AIBossScriptType type) {
    eng::SceneObject* object = m_UnitMonsterOwner->sceneObject();
    if (!object) return nullptr;
    AIBossScript* script = nullptr;
    switch (type) {
        case AIBossScriptType::ABST_BattleStartMove:
            script = object->AddComponent<AIBossScriptBattleStartMove>();
            break;
        case AIBossScriptType::ABST_IdleMoving: script = object->AddComponent<AIBossScriptIdleMoving>(); break;
        case AIBossScriptType::ABST_LeftRightMove: script = object->AddComponent<AIBossScriptLeftRightMove>(); break;
        case AIBossScriptType::ABST_LeftRightMoveTarget:
            script = object->AddComponent<AIBossScriptLeftRightMoveTarget>();
            break;
        case AIBossScriptType::ABST_CenterMove: script = object->AddComponent<AIBossScriptCenterMove>(); break;
        case AIBossScriptType::ABST_FreeMove: script = object->AddComponent<AIBossScriptFreeMove>(); break;
        default: return nullptr;
    }
    m_UnitMonsterOwner->AddAIBossScript(script);
    return script;
}

void AIUnitMonster::OnMovePath(const std::shared_ptr<PathInfo>& path) {
    if (m_MoveHooks.movePath) m_MoveHooks.movePath(path);
}
// With no hooks set, the owner counts as off the path and at its end, so a wait for the end of a
// move is not held up.
bool AIUnitMonster::IsOwnerOnPath() const { return m_MoveHooks.isOnPath && m_MoveHooks.isOnPath(); }
bool AIUnitMonster::IsOwnerPathEnd() const { return !m_MoveHooks.isPathEnd || m_MoveHooks.isPathEnd(); }
