#pragma once
// The path tool: an ordered list of nodes becomes a path record, and rows of
// test monsters follow it again and again. The nodes hold world positions for
// the view they were laid out in; saving turns them into the record's
// anchor-relative positions, and a change of view size re-places them so each
// keeps its place relative to its anchor.

#include <memory>
#include <string>
#include <vector>

#include "Script/Game/Level/PathInfo.h"
#include "tools/author/PathObject.h"
#include "tools/author/ToolCameraControl.h"
#include "tools/author/ToolUnitManager.h"

namespace ZM4Tool {

class PathTool {
public:
    std::vector<std::unique_ptr<PathObject>> m_listPathObject;
    std::string m_strMonsterResName;
    int m_nRowCount = 1;
    float m_fRowInterval = 0;
    int m_nMonsterCount = 0;
    float m_fMonsterInterval = 0;
    bool m_bUseMoveDirection = false;
    bool m_bLoop = false;

    // A path record of the nodes in order, anchor-relative for a view of that
    // half size; not yet prepared for a screen. The nodes' records are shared.
    std::shared_ptr<PathInfo> MakePathInfo(float halfWidth, float halfHeight);
    // The record, prepared for the camera (world positions, lines, alert point).
    std::shared_ptr<PathInfo> MakePreparedPathInfo(const ToolCameraControl& camera);

    // Every node saves itself with the old half sizes and loads itself back
    // for the camera's new view.
    void ChangeResolution(float oldHalfWidth, float oldHalfHeight, const ToolCameraControl& camera);

    // Starts count x rows monsters on the path: row slot j at the centred
    // offset of j, monster i after a start delay of interval x i.
    void StartMonsterSet(ToolUnitManager& manager, const std::shared_ptr<const PathInfo>& path);
    // One frame: the monsters move, and the whole set starts again once the last one has finished.
    void OnUpdate(ToolUnitManager& manager, const std::shared_ptr<const PathInfo>& path);
    // How many times the set was started.
    int GetSetStartCount() const { return m_nSetStarts; }

private:
    int m_nSetStarts = 0;
};

}  // namespace ZM4Tool
