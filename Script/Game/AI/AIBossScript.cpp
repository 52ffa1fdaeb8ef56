/*
 * Moves a boss or elite, or has it summon monsters, for as long as an act runs the script. The act
 * calls OnStart, then OnUpdate each frame, then OnEnd. Most movers start a timed fade whose
 * completion picks the next leg, and AdvanceMove copies the fade's value to the monster; the
 * player follower steps by speed instead. The summoner waits for OnBattleStart, runs its spawn
 * controls and reports through OnAIActDone, which leads back into the act's OnEnd and from there
 * into the script's own.
 */
#include "Script/Game/AI/AIBossScript.h"

#include <cmath>

#include "Script/Common/TransformLinkList.h"
#include "Script/Game/AI/AIUnitMonster.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "platform/Engine.h"

namespace {

float FrameTime() { return eng::Time().deltaTime; }

// The unit vector from one point to another; zero when they (nearly) meet.
eng::Vector3 DirectionTo(const eng::Vector3& from, const eng::Vector3& to) {
    const eng::Vector3 d = to - from;
    const float len = d.magnitude();
    // The cutoff avoids dividing by a length near zero. Callers see the zero vector as having no
    // direction: its dot product with anything is 0.
    return len <= 0.00001f ? eng::Vector3::zero() : d / len;
}

}  // namespace

// ---- base ---------------------------------------------------------------------------

void AIBossScript::SetOwnerInfo(UnitMonster* owner, BulletController* bullets) {
    m_UnitOwner = owner;
    m_BulletController = bullets;
}

void AIBossScript::OnStart(const AIActInfo* act) {
    m_AIActInfo = act;
    m_bActive = true;
    m_bMoving = false;
    // Drops a leg left over from an earlier act, so that it cannot go on or chain under the new
    // one.
    m_faderMove.ForceEnd();
    // Looked up at each start and then kept for the whole act; null when no event is set, which
    // the scripts that use the player check for.
    m_UnitPlayer = m_UnitOwner && m_UnitOwner->EventGetUnitPlayer ? m_UnitOwner->EventGetUnitPlayer() : nullptr;
}

// Must not report completion: the act calls this from its own OnEnd, and a report would call that
// OnEnd again without end.
void AIBossScript::OnEnd() {
    m_bActive = false;
    m_bMoving = false;
    m_faderMove.ForceEnd();
}

void AIBossScript::OnAIActDone() {
    if (EventAIActDone) EventAIActDone();
}

// Runs inside the fade's completion. The next leg takes GetPosition as its start, so without this
// warp it would begin at the previous frame's position, short of the target.
void AIBossScript::ArriveOwner() {
    if (m_UnitOwner) m_UnitOwner->SetWarp(m_faderMove.GetCurValue());
}

void AIBossScript::AdvanceMove() {
    // With no move running the monster is not warped, which leaves its position to whatever else
    // drives it.
    if (!m_faderMove.IsDoing() || !m_UnitOwner) return;
    // A chained completion starts the next leg from the reached point, which is then the value.
    m_faderMove.Update(FrameTime());
    m_UnitOwner->SetWarp(m_faderMove.GetCurValue());
}

float AIBossScript::DrawMoveTime() const {
    const AIBossScriptInfo* info = ScriptInfo();
    if (!info) return 0.5f;
    return eng::Random().Range(info->m_fMoveTimeMin, info->m_fMoveTimeMax);
}

bool AIBossScript::IsOwnerOnPath() const {
    // An owner whose AI is not an AIUnitMonster counts as being off any path.
    auto* ai = m_UnitOwner ? dynamic_cast<AIUnitMonster*>(m_UnitOwner->GetAIUnit()) : nullptr;
    return ai && ai->IsOwnerOnPath();
}

const AIBossScriptInfo* AIBossScript::ScriptInfo() const {
    return m_AIActInfo ? m_AIActInfo->m_AIBossScriptInfo.get() : nullptr;
}

// ---- battle start move ------------------------------------------------------------------

void AIBossScriptBattleStartMove::OnPhaseSpawnDone() {
    // Has to happen before the first move starts, since StartMove heads for whatever m_vCenter
    // holds.
    if (m_UnitOwner) m_vCenter = m_UnitOwner->GetPosition();
}

void AIBossScriptBattleStartMove::OnStart(const AIActInfo* act) {
    AIBossScript::OnStart(act);
    m_bMoving = false;
    m_faderMove.ForceEnd();
}

// The first leg leads to the centre. The legs chained after it start and end there, so the monster
// is held in place until the script ends or a path takes over. The owner must not be null;
// OnUpdate checks that.
void AIBossScriptBattleStartMove::StartMove() {
    m_faderMove.Start(m_UnitOwner->GetPosition(), m_vCenter, DrawMoveTime(), [this] {
        ArriveOwner();
        StartMove();
    });
}

void AIBossScriptBattleStartMove::OnUpdate() {
    if (!m_UnitOwner) return;
    if (IsOwnerOnPath()) {
        // Clearing the flag makes a new leg start from the spot where the path releases the
        // monster.
        m_bMoving = false;
    } else if (!m_bMoving) {
        StartMove();
        m_bMoving = true;
    }
    AdvanceMove();
}

void AIBossScriptBattleStartMove::OnEnd() {
    AIBossScript::OnEnd();
    m_faderMove.ForceEnd();
    m_bMoving = false;
}

// ---- idle moving ----------------------------------------------------------------------------

void AIBossScriptIdleMoving::StartIdleMove() {
    // The cast relies on the act choosing the script by the info's own type; a null info stays
    // null and the defaults apply.
    const auto* info = static_cast<const AIBossScriptInfoIdleMoving*>(ScriptInfo());
    const float radius = eng::Random().Range(0.05f, info ? info->m_fRadius : 0.1f);
    const float angle = static_cast<float>(eng::Random().Range(0, 360)) * 3.14159265f / 180.0f;
    // Measured from the centre and not from the current position, so successive legs do not drift
    // away. A radius of 0.1 at 90 degrees gives a point 0.1 above the centre.
    const eng::Vector3 target = m_vCenter + eng::Vector3(std::cos(angle), std::sin(angle), 0) * radius;
    m_faderMove.Start(m_UnitOwner->GetPosition(), target, DrawMoveTime(), [this] {
        ArriveOwner();
        StartIdleMove();
    });
}

void AIBossScriptIdleMoving::OnUpdate() {
    if (!m_UnitOwner) return;
    if (IsOwnerOnPath()) {
        m_bMoving = false;
    } else if (!m_bMoving) {
        // Taken only when hovering begins or resumes after a path; chained legs keep the same
        // centre.
        m_vCenter = m_UnitOwner->GetPosition();
        StartIdleMove();
        m_bMoving = true;
    }
    AdvanceMove();
}

// ---- left-right move ----------------------------------------------------------------------

void AIBossScriptLeftRightMove::OnStart(const AIActInfo* act) {
    AIBossScript::OnStart(act);
    NextTarget();
}

void AIBossScriptLeftRightMove::NextTarget() {
    if (!m_UnitOwner) return;
    const auto* info = static_cast<const AIBossScriptInfoLeftRightMove*>(ScriptInfo());
    const float left = info ? info->m_fLeftDistance : -2.0f;
    const float right = info ? info->m_fRightDistance : 2.0f;
    eng::Vector3 target = m_UnitOwner->GetPosition();
    // The bounds are x positions and not offsets from the monster, while y and z stay as they are.
    target.x = eng::Random().Range(left, right);
    m_vTargetPos = m_UnitOwner->ColCameraWidth(target);
    // The time is drawn without regard to distance, so longer legs are faster: in 0.5 seconds, 4
    // units mean a speed of 8 and 1 unit a speed of 2.
    m_faderMove.Start(m_UnitOwner->GetPosition(), m_vTargetPos, DrawMoveTime(), [this] {
        ArriveOwner();
        NextTarget();
    });
}

void AIBossScriptLeftRightMove::OnUpdate() {
    if (m_bActive) AdvanceMove();
}

// ---- left-right move to target -----------------------------------------------------------

void AIBossScriptLeftRightMoveTarget::OnStart(const AIActInfo* act) {
    AIBossScript::OnStart(act);
    NextTarget();
}

void AIBossScriptLeftRightMoveTarget::NextTarget() {
    // A leg keeps the target it was given: the player's later movement counts only when the next
    // leg is aimed.
    if (m_bMoving || !m_UnitOwner || !m_UnitPlayer) return;
    const eng::Vector3 position = m_UnitOwner->GetPosition();
    eng::Vector3 target = m_UnitPlayer->GetPosition();
    target.y = position.y;
    target.z = position.z;
    m_vTargetPos = m_UnitOwner->ColCameraWidth(target);
    m_vMoveDirection = DirectionTo(position, m_vTargetPos);
    // The direction has unit length, so for a purely sideways move x is -1, 0 or 1. The threshold
    // thus tells whether there is a direction at all, not how far away the player is.
    m_bMoving = m_vMoveDirection.x < -kStartThreshold || m_vMoveDirection.x > kStartThreshold;
}

void AIBossScriptLeftRightMoveTarget::OnUpdate() {
    if (!m_bActive || !m_UnitOwner) return;
    if (!m_bMoving) {
        // Only aims in this frame; the first step is taken in the next one.
        NextTarget();
        return;
    }
    const auto* info = static_cast<const AIBossScriptInfoLeftRightMoveTarget*>(ScriptInfo());
    const float speed = info ? info->m_fMoveSpeed : 0.0f;
    const eng::Vector3 newPos = m_UnitOwner->GetPosition() + m_vMoveDirection * (speed * FrameTime());
    // The direction to the target flips once the step goes beyond it. From 0 to 1 at speed 3 and
    // 0.1 seconds a frame, the steps reach 0.3, 0.6 and 0.9; 1.2 gives a negative dot product and
    // the monster is put on 1. Landing exactly gives 0 and counts as passed only a frame later.
    if (eng::Vector3::Dot(DirectionTo(newPos, m_vTargetPos), m_vMoveDirection) < 0) {
        // Passed the target: settle on it and aim again from this frame's start.
        const eng::Vector3 reached = m_vTargetPos;
        // NextTarget returns at once while this is set, so it must be cleared first. The reached
        // point is copied beforehand because NextTarget overwrites m_vTargetPos.
        m_bMoving = false;
        NextTarget();
        m_UnitOwner->SetWarp(reached);
    } else {
        m_UnitOwner->SetWarp(newPos);
    }
}

// ---- centre move ----------------------------------------------------------------------------

void AIBossScriptCenterMove::OnStart(const AIActInfo* act) {
    AIBossScript::OnStart(act);
    if (!m_UnitOwner) return;
    // A single leg to the origin without a completion, so nothing is chained and AdvanceMove goes
    // quiet on arrival. m_bMoving stays true until OnEnd.
    m_faderMove.Start(m_UnitOwner->GetPosition(), eng::Vector3::zero(), DrawMoveTime(), nullptr);
    m_bMoving = true;
}

void AIBossScriptCenterMove::OnUpdate() { AdvanceMove(); }

// ---- free move ------------------------------------------------------------------------------

const AIBossScriptInfoFreeMove* AIBossScriptFreeMove::Info() const {
    return static_cast<const AIBossScriptInfoFreeMove*>(ScriptInfo());
}

void AIBossScriptFreeMove::OnStart(const AIActInfo* act) {
    AIBossScript::OnStart(act);
    NextTarget();
}

void AIBossScriptFreeMove::NextTarget() {
    if (!m_UnitOwner) return;
    const float halfWidth = m_UnitOwner->GetCameraHalfWidth();
    const float halfHeight = m_UnitOwner->GetCameraHalfHeight();
    const float band = Info() ? Info()->m_fMoveHeight : 0.1f;
    // With a half height of 5 and a band of 1, y is drawn between 4 and 5.
    eng::Vector3 target(eng::Random().Range(-halfWidth, halfWidth), eng::Random().Range(halfHeight - band, halfHeight),
                        0);
    target = m_UnitOwner->ColCameraHeight(m_UnitOwner->ColCameraWidth(target));
    m_vTargetPos = target;
    m_faderMove.Start(m_UnitOwner->GetPosition(), m_vTargetPos, DrawMoveTime(), [this] {
        ArriveOwner();
        NextTarget();
    });
}

void AIBossScriptFreeMove::OnUpdate() {
    if (!m_UnitOwner) return;
    // Comes before the active test so that the turn started by OnEnd can still advance on updates
    // after the script has ended.
    if (m_faderRotation.IsDoing()) {
        m_faderRotation.Update(FrameTime());
        m_UnitOwner->SetDirection(m_faderRotation.GetCurValue());
    }
    if (!m_bActive) return;
    AdvanceMove();
    if (Info() && Info()->m_bTargetTracking && m_UnitPlayer) {
        const eng::Vector3 toward = DirectionTo(m_UnitOwner->GetPosition(), m_UnitPlayer->GetPosition());
        // Restarted each active frame from the current direction, so the one-second fade never
        // completes while tracking. A frame of 0.02 seconds closes about 2% of the remaining gap,
        // which makes the turn ease in behind the player.
        m_faderRotation.Start(m_UnitOwner->GetDirection(), toward, 1.0f, nullptr);
    }
}

void AIBossScriptFreeMove::OnEnd() {
    const bool tracking = Info() && Info()->m_bTargetTracking;
    AIBossScript::OnEnd();
    // The base OnEnd stops only the move fader, so this turn back to facing down outlives the
    // script's end.
    if (tracking && m_UnitOwner) m_faderRotation.Start(m_UnitOwner->GetDirection(), {0, -1, 0}, 1.0f, nullptr);
}

// ---- summon ---------------------------------------------------------------------------------

const AIBossScriptInfoSummon* AIBossScriptSummon::Info() const {
    return dynamic_cast<const AIBossScriptInfoSummon*>(ScriptInfo());
}

size_t AIBossScriptSummon::GetActiveSpawnCount() const {
    size_t count = 0;
    for (const Slot& slot : m_poolSpawnControl) count += slot.active ? 1 : 0;
    return count;
}

void AIBossScriptSummon::OnStart(const AIActInfo* act) {
    AIBossScript::OnStart(act);
    // Slots from earlier acts are released first and then reused in order; the pool grows only
    // when an act has more spawn entries than any before it.
    for (Slot& slot : m_poolSpawnControl) slot.active = false;
    if (const AIBossScriptInfoSummon* info = Info()) {
        size_t used = 0;
        for (const SpawnInfo& spawn : info->m_listSpawnInfo) {
            if (used == m_poolSpawnControl.size()) m_poolSpawnControl.push_back({std::make_unique<SpawnControl>()});
            // Take the reference after the push_back, which may reallocate the pool. The controls
            // themselves are on the heap and do not move.
            Slot& slot = m_poolSpawnControl[used++];
            slot.active = true;
            slot.control->SetEvent(
                [this](const SpawnInfo& entry, float rowOffset, int32_t index) { OnSummon(entry, rowOffset, index); });
            // The control is given the address of the entry in the act info, so that list must
            // stay unchanged while the script runs.
            slot.control->SetInfo(&spawn);
        }
    }
    m_tranSummonFire = nullptr;
    m_fSpawnTime = 0;
}

void AIBossScriptSummon::OnBattleStart(const TransformLinkItem* firePoints) {
    m_bFireDrone = true;
    // Without fire points the earlier transform is kept, which after OnStart is null.
    if (firePoints) m_tranSummonFire = firePoints->GetTransformByIndex(0);
}

void AIBossScriptSummon::OnUpdate() {
    // The spawn clock stands still until the battle start, so spawn times count from there and not
    // from the act's start.
    if (!m_bFireDrone) return;
    m_fSpawnTime += FrameTime();
    // Spawning comes before the pruning and the end test, so a monster summoned in this frame
    // already counts and the act does not end too early.
    for (size_t i = m_poolSpawnControl.size(); i-- > 0;) {
        Slot& slot = m_poolSpawnControl[i];
        if (slot.active && slot.control->OnUpdate(m_fSpawnTime)) slot.active = false;
    }
    for (size_t i = m_listUnitSummon.size(); i-- > 0;) {
        Unit* unit = m_listUnitSummon[i].Get();
        if (!unit || unit->IsDestroy()) m_listUnitSummon.erase(m_listUnitSummon.begin() + static_cast<long>(i));
    }
    const bool endDone = Info() && Info()->m_bSummonEndDone;
    // When the info asks to end with the last spawn, living monsters are ignored. The act answers
    // the report by calling OnEnd, which clears m_bFireDrone and so prevents a second report.
    if (GetActiveSpawnCount() == 0 && (endDone || m_listUnitSummon.empty())) OnAIActDone();
}

void AIBossScriptSummon::OnSummon(const SpawnInfo& spawn, float rowOffset, int32_t index) {
    auto* boss = dynamic_cast<UnitBoss*>(m_UnitOwner);
    // An owner that is not a UnitBoss, or has no summon event, spawns nothing, yet the spawn
    // controls still run to their end.
    if (!boss || !boss->EventSummon) return;
    // Without a fire point the monsters appear where the summoner is.
    const eng::Vector3 at = m_tranSummonFire ? m_tranSummonFire->position() : m_UnitOwner->GetPosition();
    Unit* summoned = boss->EventSummon(spawn, eng::Vector2(at.x, at.y), rowOffset, index);
    // Tracked only when the act has to wait for the monsters to be gone.
    if (summoned && !(Info() && Info()->m_bSummonEndDone)) m_listUnitSummon.emplace_back(summoned);
}

void AIBossScriptSummon::OnEnd() {
    AIBossScript::OnEnd();
    // Stops spawning at once, even with slots still active; the next OnStart clears those.
    m_bFireDrone = false;
}
