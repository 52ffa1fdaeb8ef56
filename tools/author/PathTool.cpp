/*
 * Builds path records from the nodes and keeps a set of test monsters walking. Both record makers
 * save every node first, so the nodes' own records are rewritten by each call. The monsters expect
 * world positions, so the path for StartMonsterSet and OnUpdate comes from MakePreparedPathInfo.
 */
#include "tools/author/PathTool.h"

#include <algorithm>

#include "framework/core/TamrelMath.h"

namespace ZM4Tool {

std::shared_ptr<PathInfo> PathTool::MakePathInfo(float halfWidth, float halfHeight) {
    auto path = std::make_shared<PathInfo>();
    path->m_bUseMoveDirection = m_bUseMoveDirection;
    path->m_bLoop = m_bLoop;
    for (const auto& node : m_listPathObject) {
        node->SavePathInfo(halfWidth, halfHeight);
        // The path shares this record with the node, so a later save of the node also changes
        // paths made earlier.
        path->m_listPathInfo.push_back(node->GetPathInfo());
    }
    return path;
}

std::shared_ptr<PathInfo> PathTool::MakePreparedPathInfo(const ToolCameraControl& camera) {
    const float w = camera.GetCameraHalfWidth();
    const float h = camera.GetCameraHalfHeight();
    std::shared_ptr<PathInfo> saved = MakePathInfo(w, h);
    // The prepared record turns its nodes into world positions in place; it
    // gets copies so the nodes' own records stay anchor-relative.
    auto path = std::make_shared<PathInfo>();
    path->m_bUseMoveDirection = saved->m_bUseMoveDirection;
    path->m_bLoop = saved->m_bLoop;
    for (const auto& node : saved->m_listPathInfo) {
        std::shared_ptr<PathBaseInfo> copy = PathBaseInfo::Create(node->GetPathInfoType());
        node->CopyPathInfo(*copy);
        copy->m_strPlayAniName = node->m_strPlayAniName;
        copy->m_bAttackStart = node->m_bAttackStart;
        path->m_listPathInfo.push_back(std::move(copy));
    }
    path->OnStartPathInfoTransform(w, h);
    return path;
}

void PathTool::ChangeResolution(float oldHalfWidth, float oldHalfHeight, const ToolCameraControl& camera) {
    for (const auto& node : m_listPathObject) {
        // The record carries the position across the change, so the old half sizes must be those
        // the nodes were placed for.
        node->SavePathInfo(oldHalfWidth, oldHalfHeight);
        node->LoadPathInfo(*node->GetPathInfo(), camera);
    }
}

void PathTool::StartMonsterSet(ToolUnitManager& manager, const std::shared_ptr<const PathInfo>& path) {
    if (m_strMonsterResName.empty() || m_nMonsterCount <= 0) return;
    // A row count below 1 counts as one row. With 3 monsters, 2 rows and an interval of 0.5, six
    // start: two each with delays of 0, 0.5 and 1.
    const int rows = std::max(1, m_nRowCount);
    ++m_nSetStarts;
    for (int i = 0; i < m_nMonsterCount; ++i)
        for (int j = 0; j < rows; ++j)
            manager.OnCreateMonster(m_strMonsterResName, path, TamrelMath::GetPosForCenterSort(rows, j, m_fRowInterval),
                                    m_fMonsterInterval * static_cast<float>(i));
}

void PathTool::OnUpdate(ToolUnitManager& manager, const std::shared_ptr<const PathInfo>& path) {
    // Noted before the update, so that a list that was already empty starts nothing.
    const bool wasMoving = !manager.GetMovingList().empty();
    manager.OnUpdate();
    // Started again after the walk, never from inside a monster's own update.
    if (wasMoving && manager.GetMovingList().empty()) StartMonsterSet(manager, path);
}

}  // namespace ZM4Tool
