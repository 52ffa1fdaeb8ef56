/*
 * Rebuilds the rectangle's points from the unscaled half extents, so successive scales do not
 * compound, and pulls stray positions back to its edges.
 */
#include "Script/Game/Camera/RectPoint.h"

void RectPoint::SetInfo(const eng::Vector3& center, float halfWidth, float halfHeight) {
    m_fOrgHalfWidth = halfWidth;
    m_fOrgHalfHeight = halfHeight;
    UpdateCenter(center, 1.0f);
}

void RectPoint::UpdateCenter(const eng::Vector3& c, float scale) {
    const float ax = m_fOrgHalfWidth * scale;
    const float ay = m_fOrgHalfHeight * scale;
    m_arrPoint[RPT_Center] = c;
    m_arrPoint[RPT_LeftTop] = {c.x - ax, c.y + ay, c.z};
    m_arrPoint[RPT_RightTop] = {c.x + ax, c.y + ay, c.z};
    m_arrPoint[RPT_RightBottom] = {c.x + ax, c.y - ay, c.z};
    m_arrPoint[RPT_LeftBottom] = {c.x - ax, c.y - ay, c.z};
}

eng::Vector3 RectPoint::UpdateInRect(const eng::Vector3& position, float margin) const {
    const eng::Vector3& lb = m_arrPoint[RPT_LeftBottom];
    const eng::Vector3& rt = m_arrPoint[RPT_RightTop];
    eng::Vector3 out = position;
    // The margin decides whether to move, not where to: with a right edge of 3 and a margin of 1,
    // x = 3.5 stays and x = 4.5 becomes 3.
    if (out.x < lb.x - margin)
        out.x = lb.x;
    else if (out.x > rt.x + margin)
        out.x = rt.x;
    if (out.y < lb.y - margin)
        out.y = lb.y;
    else if (out.y > rt.y + margin)
        out.y = rt.y;
    return out;
}
