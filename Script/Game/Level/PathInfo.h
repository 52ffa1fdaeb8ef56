#pragma once
// A monster path: nodes placed relative to screen anchors, turned into world
// positions once for the screen it is first used on, cut into lines (curved
// where nodes are not straight) and given the point where it first enters
// the screen, for spawn alerts. Shared read-only by every monster on it once
// prepared.

#include <memory>
#include <string>
#include <vector>

#include "Script/Game/Common/PathPolyline.h"
#include "framework/core/SerializerJson.h"
#include "platform/Math.h"

enum class PathInfoType : int32_t {
    PIT_None = 0,
    PIT_Start = 1,
    PIT_Move = 2,
    PIT_Wait = 3,
    PIT_Stop = 4,
    PIT_End = 5
};

// W and H are the camera's half width and half height; the screen centre is the origin.
enum class PathScreenAnchor : int32_t {
    PSA_None = 0,
    PSA_TopLeft = 1,
    PSA_Top = 2,
    PSA_TopRight = 3,
    PSA_Left = 4,
    PSA_Center = 5,
    PSA_Right = 6,
    PSA_BottomLeft = 7,
    PSA_Bottom = 8,
    PSA_BottomRight = 9,
};

class PathBaseInfo : public SerializerJson {
public:
    PathScreenAnchor m_eAnchor = PathScreenAnchor::PSA_None;
    // Relative to the anchor point until the path is prepared, world afterwards.
    eng::Vector2 m_vPos;
    std::string m_strPlayAniName;
    // A corner; false makes the node part of a curve.
    bool m_bStraight = false;
    bool m_bAttackStart = false;

    virtual PathInfoType GetPathInfoType() const = 0;
    // Copies what a lead-in node needs (anchor, position, straight flag and the kind's own timing) into the target.
    virtual void CopyPathInfo(PathBaseInfo& target) const;

    JsonPtr JsonEncode() override;
    void JsonDecode() override;

    // The anchor point of the screen; values outside the table give none.
    static eng::Vector2 GetAnchorPoint(PathScreenAnchor anchor, float halfWidth, float halfHeight);
    static eng::Vector2 GetPositionTransformFromPathAnchor(PathScreenAnchor anchor, eng::Vector2 position,
                                                           float halfWidth, float halfHeight) {
        return position + GetAnchorPoint(anchor, halfWidth, halfHeight);
    }
    eng::Vector2 GetPositionTransformFromPathAnchor(float halfWidth, float halfHeight) const {
        return GetPositionTransformFromPathAnchor(m_eAnchor, m_vPos, halfWidth, halfHeight);
    }
    void OnTransformFromPathAnchor(float halfWidth, float halfHeight) {
        m_vPos = GetPositionTransformFromPathAnchor(halfWidth, halfHeight);
    }
    void OnTransformToPathAnchor(float halfWidth, float halfHeight) {
        m_vPos -= GetAnchorPoint(m_eAnchor, halfWidth, halfHeight);
    }

    // A node of the kind; null for a value outside 1 to 5.
    static std::shared_ptr<PathBaseInfo> Create(PathInfoType type);

protected:
    // The node's members; a kind with members of its own adds them after its base's.
    virtual void JsonFields(Fields& f);
};

class PathMoveInfo : public PathBaseInfo {
public:
    // Speed to reach on the stretch from this node, and the seconds to reach it.
    float m_fSpeed = 0;
    float m_fSpeedFadeTime = 0;

    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Move; }
    void CopyPathInfo(PathBaseInfo& target) const override;

protected:
    void JsonFields(Fields& f) override;
};

class PathStartInfo : public PathMoveInfo {
public:
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Start; }
};

class PathWaitInfo : public PathMoveInfo {
public:
    float m_fWaitTime = 0;

    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Wait; }
    void CopyPathInfo(PathBaseInfo& target) const override;

protected:
    void JsonFields(Fields& f) override;
};

class PathStopInfo : public PathBaseInfo {
public:
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_Stop; }
};

class PathEndInfo : public PathBaseInfo {
public:
    PathInfoType GetPathInfoType() const override { return PathInfoType::PIT_End; }
};

// One stretch of a path, from a node to the next (none after a final stop).
class PathLine : public PathPolyline {
public:
    void SetInfo(const PathBaseInfo* start, const PathBaseInfo* end);

    const PathBaseInfo* GetPathInfoStart() const { return m_infoStart; }
    const PathBaseInfo* GetPathInfoEnd() const { return m_infoEnd; }

    // The point `distance` along the line: true on the line, with the
    // piece's direction. False past its end (position continued along the
    // given direction, direction unchanged) and for fewer than two points.
    bool OnPathMove(eng::Vector2& position, eng::Vector2& direction, float distance) const;

    // Where the straight stretch first crosses a screen edge (top, right,
    // bottom, left), as its points meet that edge, with the direction into
    // the screen. Lines without an end node never cross.
    bool FindNearCrossPathBaseLineInScreenPosition(float halfWidth, float halfHeight, eng::Vector3& point,
                                                   eng::Vector3& direction) const;
    bool FindNearPathLineInScreenPosition(const eng::Vector3& edgeStart, const eng::Vector3& edgeEnd,
                                          eng::Vector3& point, eng::Vector3& direction) const;

private:
    const PathBaseInfo* m_infoStart = nullptr;
    const PathBaseInfo* m_infoEnd = nullptr;
};

class PathInfo : public SerializerJson {
public:
    // A looping path lists its first node again at the end (the same node).
    std::vector<std::shared_ptr<PathBaseInfo>> m_listPathInfo;
    std::vector<PathLine> m_listPathLine;
    eng::Vector3 m_vAlertPoint;
    eng::Vector3 m_vAlertDir;
    bool m_bUseMoveDirection = false;
    bool m_bLoop = false;
    // Converted for a screen.
    bool m_bReady = false;

    bool IsReady() const { return m_bReady; }

    // Prepares the path once for a screen of that half size: world
    // positions, the repeated first node of a loop, the lines, the alert point.
    void OnStartPathInfoTransform(float halfWidth, float halfHeight);
    void OnTransformFromPathAnchor(float halfWidth, float halfHeight);
    // A new node of the first node's kind for a lead-in stretch; null for an empty path.
    std::shared_ptr<PathBaseInfo> CopyFirstPathInfo() const;

    JsonPtr JsonEncode() override;
    // A node whose "type" is not 1 to 5 stops the read; the nodes before it stay.
    void JsonDecode() override;

private:
    void JsonFields(Fields& f);
    void MakeMovePathLine();
    void CalAlertPoint(float halfWidth, float halfHeight);
};
