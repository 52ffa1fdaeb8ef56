#pragma once
// One node of the path tool: the node's place in the scene (world units, the
// screen centre at the origin) with the settings of its kind. A node keeps
// its own path record; saving writes the node into it relative to the
// node's screen anchor, loading places the node from it again.

#include <memory>
#include <string>

#include "Script/Game/Level/PathInfo.h"
#include "platform/Math.h"

namespace ZM4Tool {

class ToolCameraControl;

// The colour a node is drawn in.
struct GizmoColor {
    float r = 0, g = 0, b = 0;
};

class PathObject {
public:
    virtual ~PathObject() = default;

    // The node's world position (the scene object's place).
    eng::Vector2 m_vPosition;
    PathScreenAnchor m_eAnchor = PathScreenAnchor::PSA_None;
    bool m_bStraight = false;
    bool m_bAttackStart = false;
    std::string m_strPlayAniName;

    // The node's record, made on first use; shared with the path built from it.
    const std::shared_ptr<PathBaseInfo>& GetPathInfo() const { return m_PathInfo; }

    virtual void CreatePathInfo() = 0;
    // Writes the node into its record, the position relative to the anchor for
    // a view of that half size.
    virtual void SavePathInfo(float halfWidth, float halfHeight);
    // Places the node from the record for the camera's view.
    virtual void LoadPathInfo(const PathBaseInfo& record, const ToolCameraControl& camera);
    virtual GizmoColor SetDrawGizmoColor() const = 0;
    virtual PathInfoType GetPathInfoType() const = 0;

    void OnFlipHorizontal() { m_vPosition.x = -m_vPosition.x; }
    void OnFlipVertical() { m_vPosition.y = -m_vPosition.y; }

    // A node of the kind; null for a value outside 1 to 5.
    static std::unique_ptr<PathObject> Create(PathInfoType type);

protected:
    std::shared_ptr<PathBaseInfo> m_PathInfo;
};

class PathObjectMove : public PathObject {
public:
    float m_fSpeed = 0;
    float m_fSpeedFadeTime = 0;

    void CreatePathInfo() override;
    void SavePathInfo(float halfWidth, float halfHeight) override;
    void LoadPathInfo(const PathBaseInfo& record, const ToolCameraControl& camera) override;
    GizmoColor SetDrawGizmoColor() const override { return {0, 1, 0}; }
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Move; }
};

class PathObjectStart : public PathObjectMove {
public:
    void CreatePathInfo() override;
    GizmoColor SetDrawGizmoColor() const override { return {1, 0, 0}; }
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Start; }
};

class PathObjectWait : public PathObjectMove {
public:
    float m_fWaitTime = 10;

    void CreatePathInfo() override;
    void SavePathInfo(float halfWidth, float halfHeight) override;
    void LoadPathInfo(const PathBaseInfo& record, const ToolCameraControl& camera) override;
    GizmoColor SetDrawGizmoColor() const override { return {0, 0, 0}; }
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Wait; }
};

class PathObjectStop : public PathObject {
public:
    void CreatePathInfo() override;
    GizmoColor SetDrawGizmoColor() const override { return {0.5f, 0.5f, 0.5f}; }
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Stop; }
};

class PathObjectEnd : public PathObject {
public:
    void CreatePathInfo() override;
    GizmoColor SetDrawGizmoColor() const override { return {0, 0, 1}; }
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_End; }
};

}  // namespace ZM4Tool
