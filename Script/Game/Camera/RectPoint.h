#pragma once
// The visible area of the battle camera: a centre and four corners in world
// units. Units, bullets and path points are tested against it; it is set once
// when the battle scene starts, since the battle camera never moves.

#include <array>

#include "platform/Math.h"

class RectPoint {
public:
    enum RectPointType {
        RPT_Center = 0,
        RPT_LeftTop = 1,
        RPT_RightTop = 2,
        RPT_RightBottom = 3,
        RPT_LeftBottom = 4,
        RPT_Max = 5
    };

    // Stores the unscaled half extents and places the corners at scale 1.
    void SetInfo(const eng::Vector3& center, float halfWidth, float halfHeight);
    void UpdateCenter(const eng::Vector3& center, float scale);

    // An axis-aligned area's edges; Contains takes x and y with the edges included, z is ignored.
    struct Area {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool Contains(const eng::Vector3& p) const { return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY; }
    };
    // The rectangle grown by the margin on every side (a caller testing many points keeps it).
    Area Grown(float margin) const {
        const eng::Vector3& lb = m_arrPoint[RPT_LeftBottom];
        const eng::Vector3& rt = m_arrPoint[RPT_RightTop];
        return {lb.x - margin, rt.x + margin, lb.y - margin, rt.y + margin};
    }
    // Whether x and y lie in the rectangle grown by the margin on every side (edges included); z is ignored.
    bool CheckInRect(const eng::Vector3& position, float margin) const { return Grown(margin).Contains(position); }
    // The position with an x or y that lies beyond an edge by more than the
    // margin moved onto that edge; within the margin it stays, z is kept.
    eng::Vector3 UpdateInRect(const eng::Vector3& position, float margin) const;

    const eng::Vector3& GetPoint(RectPointType type) const { return m_arrPoint[type]; }
    float GetHalfWidth() const { return m_fOrgHalfWidth; }
    float GetHalfHeight() const { return m_fOrgHalfHeight; }
    float GetWidth() const { return m_fOrgHalfWidth * 2; }
    float GetHeight() const { return m_fOrgHalfHeight * 2; }

private:
    std::array<eng::Vector3, RPT_Max> m_arrPoint{};
    float m_fOrgHalfWidth = 0;
    float m_fOrgHalfHeight = 0;
};
