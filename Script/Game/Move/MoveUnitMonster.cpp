/*
 * Walks a monster along a path as a queue of pooled stretches: the front one is travelled, removed
 * when finished, and the next takes over its speed and overshoot. OnMovePath fills the queue and
 * places the monster at the start; UpdateMove then advances it tick by tick and raises the attack
 * and end events. The path is shared, so the offsets that spread a group apart are added to the
 * resulting position, not to the nodes. Init has to come before OnMovePath, since it drops the
 * path, empties the pool and supplies the lead-in distance.
 */
#include "Script/Game/Move/MoveUnitMonster.h"

#include <algorithm>

#include "Script/Game/Camera/RectPoint.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "Script/Info/AbilityInfo.h"
#include "platform/Engine.h"
#include "platform/Log.h"

void MoveUnitMonster::Init(Unit* owner, const SpawnInfo* spawn, const RectPoint* rect, eng::Vector2 pathOffset,
                           float rowInterval, float startMoveDistance) {
    // The plain form clears the looping fields, so the spawn's values have to be stored after it.
    Init(owner, rect, pathOffset, rowInterval, startMoveDistance);
    m_fMoveWaitTime = 0;
    m_bLooping = spawn && spawn->m_bLooping;
    m_fLoopingStartDelay = spawn ? spawn->m_fLoopingStartDelay : 0.0f;
}

void MoveUnitMonster::Init(Unit* owner, const RectPoint* rect, eng::Vector2 pathOffset, float rowInterval,
                           float startMoveDistance) {
    MoveUnit::Init(owner, rect);
    m_UnitMonster = dynamic_cast<UnitMonster*>(owner);
    m_vPathOffset = pathOffset;
    m_fRowMoveInterval = rowInterval;
    m_fStartMoveInterval = startMoveDistance;
    m_bInCameraRect = false;
    m_bAttackStart = false;
    m_bLooping = false;
    m_fLoopingStartDelay = 0;
    m_fMoveWaitTime = 0;
    m_fTakleImmuneTime = 0;
    m_fSpeed = 0;
    m_PathInfo.reset();
    m_poolMovePath.Init();
}

void MoveUnitMonster::SetEvent(AttackStartEvent evtAttackStart, PlainEvent evtAttackEnd, PlainEvent evtMoveDone,
                               PlainEvent evtMoveEnd) {
    EventAttackStart = std::move(evtAttackStart);
    EventAttackEnd = std::move(evtAttackEnd);
    EventMoveDone = std::move(evtMoveDone);
    EventMoveEnd = std::move(evtMoveEnd);
}

eng::Vector3 MoveUnitMonster::PlaceOnPath(const eng::Vector2& position, const eng::Vector2& direction) const {
    // The direction turned a quarter clockwise: flying down (0, -1) gives the side (-1, 0), so a
    // row interval of 2 shifts the monster 2 units to the left.
    const eng::Vector2 side(direction.y, -direction.x);
    const eng::Vector2 at = position + m_vPathOffset + side * m_fRowMoveInterval;
    return {at.x, at.y, 0};
}

void MoveUnitMonster::PlayNodeAnimation(const MovePath& path) {
    const std::string& name = path.GetPlayAniName();
    if (!name.empty() && m_UnitOwner) m_UnitOwner->OnAnimatorPlay(name);
}

void MoveUnitMonster::ReportAttackStart() {
    if (EventAttackStart) EventAttackStart(nullptr);
}

void MoveUnitMonster::MakeMovePathInfo(int32_t speedPer) {
    if (!m_PathInfo) return;
    const std::vector<PathLine>& lines = m_PathInfo->m_listPathLine;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Runs for the first line only, since the distance is zeroed below. The lead-in is queued
        // ahead of that line, and later laps start at the first node itself.
        if (m_fStartMoveInterval > 0) {
            const PathLine& first = lines.front();
            const PathBaseInfo* firstNode = first.GetPathInfoStart();
            const PathBaseInfo* nextNode = first.GetPathInfoEnd();
            eng::Vector2 back;
            if (firstNode && nextNode) {
                // Points from the second node back past the first: nodes at (0, 5) and (0, 2) give
                // (0, 1), so an interval of 1.5 starts the lead-in at (0, 6.5). Nodes that nearly
                // coincide give no direction, and the lead-in then has no length.
                back = firstNode->m_vPos - nextNode->m_vPos;
                back = back.magnitude() < 1e-5f ? eng::Vector2() : back.normalized();
            }
            // The lead-in node of an earlier spawn is written over when of the same kind.
            const PathBaseInfo* head =
                m_PathInfo->m_listPathInfo.empty() ? nullptr : m_PathInfo->m_listPathInfo.front().get();
            if (m_LeadInNode && head && m_LeadInNode->GetPathInfoType() == head->GetPathInfoType())
                head->CopyPathInfo(*m_LeadInNode);
            else
                m_LeadInNode = m_PathInfo->CopyFirstPathInfo();
            if (m_LeadInNode && firstNode) {
                m_LeadInNode->m_vPos = firstNode->m_vPos + back * m_fStartMoveInterval;
                m_LeadInLine.SetInfo(m_LeadInNode.get(), firstNode);
                m_poolMovePath.Pop()->SetInfo(&m_LeadInLine, speedPer);
            }
            m_fStartMoveInterval = 0;
        }
        // The stretch keeps only a pointer to the line, which stays valid because m_PathInfo holds
        // the path.
        m_poolMovePath.Pop()->SetInfo(&lines[i], speedPer);
    }
}

void MoveUnitMonster::Reserve(const PathInfo& path) {
    // A path of 4 lines needs 5 cursors, one for the lead-in. The maximum keeps a shorter path
    // from asking for fewer than were already made.
    m_poolMovePath.Reserve(std::max<size_t>(m_poolMovePath.GetMadeCount(), path.m_listPathLine.size() + 1));
    if (!m_LeadInNode && !path.m_listPathInfo.empty()) m_LeadInNode = path.CopyFirstPathInfo();
    m_LeadInLine.ReservePoints(2);  // the lead-in is a straight stretch
}

namespace {
// Whether walking the path ever gets anywhere: a path without stretches, or with a stretch whose
// length but no speed above 0, would hold its monster for ever (a stop node holds on purpose).
bool CanWalk(const PathInfo& path) {
    if (path.m_listPathLine.empty()) return false;
    for (const PathLine& line : path.m_listPathLine) {
        const PathBaseInfo* start = line.GetPathInfoStart();
        if (!start || !line.GetPathInfoEnd() || start->GetPathInfoType() == PathInfoType::PIT_Stop) continue;
        const auto* move = dynamic_cast<const PathMoveInfo*>(start);
        // Written as a negation so that a NaN speed is refused too; a line of no length passes at
        // any speed.
        if (move && !(move->m_fSpeed > 0) && line.GetPathLen() > 0) return false;
    }
    return true;
}
}  // namespace

void MoveUnitMonster::OnMovePath(std::shared_ptr<const PathInfo> path) {
    m_PathInfo = std::move(path);
    m_bUnreachable = m_PathInfo && !CanWalk(*m_PathInfo);
    if (m_bUnreachable) eng::Log::Warning("[MoveUnitMonster] a path that cannot reach its end: the monster leaves");
    m_bAttackStart = false;
    m_bInCameraRect = false;
    m_fSpeed = 0;
    m_fMoveWaitTime = 0;
    // Stretches left from the previous path point at its lines, so they go back before new ones
    // are queued.
    m_poolMovePath.Init();
    const auto* actor = dynamic_cast<const UnitActor*>(m_UnitOwner);
    MakeMovePathInfo(actor ? actor->GetAbilityInfo().MoveSpeedPer() : 0);
    if (std::shared_ptr<MovePath> first = m_poolMovePath.GetActiveFirst()) {
        first->OnStart(m_vMoveDirection.xy(), 0, 0);
        const eng::Vector2 dir = first->GetDir();
        m_vMoveDirection = {dir.x, dir.y, 0};
        m_vCurPos = PlaceOnPath(first->GetPos(), dir);
        // The flag lets UpdateMove report the attack again when the monster enters the camera
        // rectangle. Attack nodes reached later report once, without setting it.
        if (first->IsAttackStart() && EventAttackStart) {
            m_bAttackStart = true;
            ReportAttackStart();
        }
        PlayNodeAnimation(*first);
        m_bMove = true;
    } else if (m_PathInfo && !m_PathInfo->m_listPathInfo.empty()) {
        // A path with nodes but no lines still places the monster, at its first node and without
        // the offsets.
        const eng::Vector2 at = m_PathInfo->m_listPathInfo.front()->m_vPos;
        m_vCurPos = {at.x, at.y, 0};
    }
    // The next movement tick ends the path that cannot be walked.
    if (m_bUnreachable) m_bMove = true;
    // Places the owner now and lets the previous position catch up, so the jump onto the path does
    // not count as travel.
    UpdateTransPosition();
}

bool MoveUnitMonster::UpdateMoveWaitTime() {
    // A wait of 0.05 s at 0.02 s a frame leaves 0.03, 0.01 and then -0.01, so the third call
    // returns true and UpdateMove goes on in that same frame.
    m_fMoveWaitTime -= eng::Time().deltaTime;
    return m_fMoveWaitTime <= 0;
}

void MoveUnitMonster::UpdateMove() {
    if (m_bUnreachable) {
        // Ends as a path end does: the monster leaves without a kill, and the zone can end.
        m_bUnreachable = false;
        m_poolMovePath.Init();
        // Settled before the events, so a handler that starts another path does not have m_bMove
        // cleared behind it.
        m_bMove = false;
        if (EventMoveDone) EventMoveDone();
        if (EventMoveEnd) EventMoveEnd();
        return;
    }
    MovePath* current = m_poolMovePath.GetActiveCount() > 0 ? m_poolMovePath.GetActiveList().front().get() : nullptr;
    if (!current) return;
    if (m_fMoveWaitTime > 0 && !UpdateMoveWaitTime()) return;

    const bool onStretch = current->OnUpdate();
    m_fSpeed = current->GetSpeed();
    if (!onStretch) {
        // What the finished stretch leaves behind, read before it goes back to the pool.
        const eng::Vector2 dir = current->GetDir();
        const float overshoot = current->GetOverMoveLen();
        const bool endAttack = current->IsEndPointAttackStart();
        const bool pathEnd = current->IsPathEnd();
        m_vMoveDirection = {dir.x, dir.y, 0};
        m_vCurPos = PlaceOnPath(current->GetPos(), dir);
        m_poolMovePath.RemoveAt(0);
        current = nullptr;

        if (m_poolMovePath.GetActiveCount() > 0) {
            PlayNodeAnimation(*m_poolMovePath.GetActiveList().front());
        } else if (m_PathInfo && m_PathInfo->m_bLoop) {
            // Only the queue is refilled: speed and overshoot carry over into the new lap, and no
            // lead-in is added because its distance is already 0.
            MakeMovePathInfo(0);
        } else {
            m_bMove = false;
            if (endAttack) ReportAttackStart();
            if (m_bLooping) {
                // OnMovePath clears the wait, so the delay is set after it; the monster is then
                // already back at the start of the path and waits there. A looping spawn raises
                // neither EventMoveDone nor EventMoveEnd here.
                const float delay = m_fLoopingStartDelay;
                OnMovePath(m_PathInfo);
                m_fMoveWaitTime = delay;
                return;
            }
            if (EventMoveDone) EventMoveDone();
            if (pathEnd && EventMoveEnd) EventMoveEnd();
            return;
        }
        current = m_poolMovePath.GetActiveFirst().get();
        if (!current) return;
        // Carrying the overshoot keeps travel even across nodes: a stretch of length 5 covered to
        // 5.3 starts the next one 0.3 along its line.
        current->OnStart(m_vMoveDirection.xy(), m_fSpeed, overshoot);
        if (current->IsAttackStart()) ReportAttackStart();
    }

    // A stretch that starts at a stop node leaves position and facing alone, so the monster holds
    // where the last stretch put it.
    if (current->GetStartPathInfoType() != PathInfoType::PIT_Stop) {
        const eng::Vector2 dir = current->GetDir();
        m_vMoveDirection = {dir.x, dir.y, 0};
        m_vCurPos = PlaceOnPath(current->GetPos(), dir);
    }

    // Acts only on a crossing of the edge: leaving ends the attack, entering may repeat its start.
    // Without a rectangle this stays false and neither happens.
    const bool inside = m_RectPoint && m_RectPoint->CheckInRect(m_vCurPos, 0);
    if (inside != m_bInCameraRect) {
        if (!inside) {
            if (EventAttackEnd) EventAttackEnd();
        } else if (m_bAttackStart) {
            ReportAttackStart();
        }
    }
    m_bInCameraRect = inside;
}

void MoveUnitMonster::UpdateTransRotate() {
    // m_vMoveDirection is kept up to date even when the owner does not turn, because the next
    // stretch starts from it.
    if (m_PathInfo && m_PathInfo->m_bUseMoveDirection) MoveUnit::UpdateTransRotate();
}

bool MoveUnitMonster::IsMove() const {
    if (!m_bMove) return false;
    const MovePath* current =
        m_poolMovePath.GetActiveCount() > 0 ? m_poolMovePath.GetActiveList().front().get() : nullptr;
    return !current || current->GetStartPathInfoType() != PathInfoType::PIT_Stop;
}

bool MoveUnitMonster::IsLastMove() const {
    const MovePath* current =
        m_poolMovePath.GetActiveCount() > 0 ? m_poolMovePath.GetActiveList().front().get() : nullptr;
    return !current || current->IsPathEnd();
}

void MoveUnitMonster::ColTestUnit(const eng::Vector3&, const eng::Vector3&) {
    // The timer is this monster's own, and counting it down uses up the tick. At 0.06 s a frame,
    // 0.2 s falls to 0.14, 0.08, 0.02 and -0.04, so four ticks are skipped and the fifth tests
    // again.
    if (m_fTakleImmuneTime > 0) {
        m_fTakleImmuneTime -= eng::Time().deltaTime;
        return;
    }
    if (!m_UnitMonster || !m_UnitMonster->IsBodyAttackable()) return;
    Unit* player = m_UnitMonster->GetUnitPlayer();
    if (!player || !player->IsActive() || player->IsDead()) return;
    eng::Vector3 hit;
    if (!player->OnColTest(m_UnitMonster->GetColliderObject(), hit)) return;
    player->OnHit(m_UnitMonster->GetUnitType(), m_UnitMonster->GetMonsterType(), m_UnitMonster->GetAttackHitBodyValue(),
                  false, false, true);
    m_fTakleImmuneTime = kTakleImmuneTime;
}
