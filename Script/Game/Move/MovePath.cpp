/*
 * Carries a position along one PathLine at a time. SetInfo binds the line and clears the state,
 * OnStart takes over the current speed and carried distance, and OnUpdate advances once per call
 * until it returns false at the line's end. The line is only pointed to, so it must stay alive
 * meanwhile.
 */
#include "Script/Game/Move/MovePath.h"

#include "Script/Data/InfoRanges.h"
#include "Script/Info/AbilityInfo.h"
#include "platform/Engine.h"

namespace {
// GetPlayAniName returns a reference, so the case without a node needs a string that outlives the
// call.
const std::string kNoName;

const PathMoveInfo* AsMoveNode(const PathBaseInfo* node) {
    if (!node) return nullptr;
    switch (node->GetPathInfoType()) {
        case PathInfoType::PIT_Start:
        case PathInfoType::PIT_Move:
        case PathInfoType::PIT_Wait: return static_cast<const PathMoveInfo*>(node);
        default: return nullptr;
    }
}
}  // namespace

// Needed before each OnStart, which sets the wait time only for wait nodes and would otherwise
// keep an old one.
void MovePath::SetInfo(const PathLine* line, int32_t speedPer) {
    m_PathLine = line;
    m_nSpeedPer = speedPer;
    m_faderSpeed.ForceEnd();
    m_fWaitTime = 0;
    m_fSpeed = 0;
    m_fMoveLen = 0;
    m_vPos = eng::Vector2();
    m_vDir = eng::Vector2();
}

void MovePath::OnStart(const eng::Vector2& direction, float currentSpeed, float carriedDistance) {
    const PathBaseInfo* start = m_PathLine ? m_PathLine->GetPathInfoStart() : nullptr;
    if (const PathMoveInfo* node = AsMoveNode(start)) {
        const float target =
            node->m_fSpeed + static_cast<float>(AbilityInfo::CalAbilityPer(node->m_fSpeed, m_nSpeedPer));
        // Outside the file format's range the speed, fade and wait are clamped into it.
        m_faderSpeed.Start(currentSpeed, InfoRanges::Clamp(target, InfoRanges::kMaxSpeed),
                           std::min(node->m_fSpeedFadeTime, InfoRanges::kMaxTime), nullptr);
        if (node->GetPathInfoType() == PathInfoType::PIT_Wait)
            m_fWaitTime = InfoRanges::Clamp(static_cast<const PathWaitInfo*>(node)->m_fWaitTime, InfoRanges::kMaxTime);
    }
    m_fSpeed = currentSpeed;
    // Zero marks a direction not yet found: a one-point stop line writes none, and the caller's
    // direction is then kept.
    m_vDir = eng::Vector2();
    m_fMoveLen = carriedDistance;
    if (m_PathLine) m_PathLine->OnPathMove(m_vPos, m_vDir, m_fMoveLen);
    if (m_vDir.sqrMagnitude() < 1e-10f) m_vDir = direction;
}

bool MovePath::OnUpdate() {
    if (GetStartPathInfoType() == PathInfoType::PIT_Stop) return true;
    const float dt = eng::Time().deltaTime;
    if (m_fWaitTime > 0) {
        m_fWaitTime -= dt;
        // With 0.05 left and frames of 0.02, the third frame ends the wait and then moves for its
        // full 0.02. The speed fade stands still until then.
        if (m_fWaitTime > 0) return true;
    }
    m_faderSpeed.Update(dt);
    m_fSpeed = m_faderSpeed.GetCurValue();
    m_fMoveLen += m_fSpeed * dt;
    return m_PathLine && m_PathLine->OnPathMove(m_vPos, m_vDir, m_fMoveLen);
}

PathInfoType MovePath::GetStartPathInfoType() const {
    const PathBaseInfo* start = m_PathLine ? m_PathLine->GetPathInfoStart() : nullptr;
    return start ? start->GetPathInfoType() : PathInfoType::PIT_None;
}

const std::string& MovePath::GetPlayAniName() const {
    const PathBaseInfo* start = m_PathLine ? m_PathLine->GetPathInfoStart() : nullptr;
    return start ? start->m_strPlayAniName : kNoName;
}

bool MovePath::IsAttackStart() const {
    const PathBaseInfo* start = m_PathLine ? m_PathLine->GetPathInfoStart() : nullptr;
    return start && start->m_bAttackStart;
}

bool MovePath::IsEndPointAttackStart() const {
    const PathBaseInfo* end = m_PathLine ? m_PathLine->GetPathInfoEnd() : nullptr;
    return end && end->m_bAttackStart;
}

// For nodes Start, Move, End the second line is the last. For Start, Move, Stop it is the extra
// stop line, which has no end node.
bool MovePath::IsPathEnd() const {
    const PathBaseInfo* end = m_PathLine ? m_PathLine->GetPathInfoEnd() : nullptr;
    return !end || end->GetPathInfoType() == PathInfoType::PIT_End;
}
