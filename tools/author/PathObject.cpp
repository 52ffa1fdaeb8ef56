/*
 * Copies settings between path nodes and their path records, in both directions. A class with
 * fields of its own handles them after calling its base class's save or load, so one call on a
 * node runs through the whole chain, shared part first. The virtual CreatePathInfo chooses the
 * record's type, and the casts in the save methods rely on that choice.
 */
#include "tools/author/PathObject.h"

#include "tools/author/ToolCameraControl.h"

namespace ZM4Tool {

void PathObject::SavePathInfo(float halfWidth, float halfHeight) {
    if (!m_PathInfo) CreatePathInfo();
    m_PathInfo->m_eAnchor = m_eAnchor;
    m_PathInfo->m_bStraight = m_bStraight;
    m_PathInfo->m_bAttackStart = m_bAttackStart;
    m_PathInfo->m_strPlayAniName = m_strPlayAniName;
    m_PathInfo->m_vPos = m_vPosition;
    // The call converts the record's position in place, so the anchor and the world position have
    // to be stored before it.
    m_PathInfo->OnTransformToPathAnchor(halfWidth, halfHeight);
}

// Reads the given record without keeping it: the node's own record, if it has one, stays as it was
// until the next save.
void PathObject::LoadPathInfo(const PathBaseInfo& record, const ToolCameraControl& camera) {
    m_vPosition = record.GetPositionTransformFromPathAnchor(camera.GetCameraHalfWidth(), camera.GetCameraHalfHeight());
    m_eAnchor = record.m_eAnchor;
    m_bStraight = record.m_bStraight;
    m_bAttackStart = record.m_bAttackStart;
    m_strPlayAniName = record.m_strPlayAniName;
}

std::unique_ptr<PathObject> PathObject::Create(PathInfoType type) {
    switch (type) {
        case PathInfoType::PIT_Start: return std::make_unique<PathObjectStart>();
        case PathInfoType::PIT_Move: return std::make_unique<PathObjectMove>();
        case PathInfoType::PIT_Wait: return std::make_unique<PathObjectWait>();
        case PathInfoType::PIT_Stop: return std::make_unique<PathObjectStop>();
        case PathInfoType::PIT_End: return std::make_unique<PathObjectEnd>();
        default: return nullptr;
    }
}

void PathObjectMove::CreatePathInfo() { m_PathInfo = std::make_shared<PathMoveInfo>(); }

void PathObjectMove::SavePathInfo(float halfWidth, float halfHeight) {
    PathObject::SavePathInfo(halfWidth, halfHeight);
    // Start and wait nodes also save through here, with records their own CreatePathInfo made, so
    // those types must derive from PathMoveInfo.
    auto& move = static_cast<PathMoveInfo&>(*m_PathInfo);
    move.m_fSpeed = m_fSpeed;
    move.m_fSpeedFadeTime = m_fSpeedFadeTime;
}

void PathObjectMove::LoadPathInfo(const PathBaseInfo& record, const ToolCameraControl& camera) {
    PathObject::LoadPathInfo(record, camera);
    // A record of another kind leaves the speeds unchanged; the shared part is loaded already.
    if (const auto* move = dynamic_cast<const PathMoveInfo*>(&record)) {
        m_fSpeed = move->m_fSpeed;
        m_fSpeedFadeTime = move->m_fSpeedFadeTime;
    }
}

void PathObjectStart::CreatePathInfo() { m_PathInfo = std::make_shared<PathStartInfo>(); }

void PathObjectWait::CreatePathInfo() { m_PathInfo = std::make_shared<PathWaitInfo>(); }

void PathObjectWait::SavePathInfo(float halfWidth, float halfHeight) {
    PathObjectMove::SavePathInfo(halfWidth, halfHeight);
    static_cast<PathWaitInfo&>(*m_PathInfo).m_fWaitTime = m_fWaitTime;
}

void PathObjectWait::LoadPathInfo(const PathBaseInfo& record, const ToolCameraControl& camera) {
    PathObjectMove::LoadPathInfo(record, camera);
    if (const auto* wait = dynamic_cast<const PathWaitInfo*>(&record)) m_fWaitTime = wait->m_fWaitTime;
}

void PathObjectStop::CreatePathInfo() { m_PathInfo = std::make_shared<PathStopInfo>(); }

void PathObjectEnd::CreatePathInfo() { m_PathInfo = std::make_shared<PathEndInfo>(); }

}  // namespace ZM4Tool
