#pragma once
// One point of a bullet's path in the bullet tool: its place relative to its
// bullet, and the settings of the stretch that starts there.

#include <memory>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "platform/Math.h"

namespace ZM4Tool {

class BulletPathObject {
public:
    eng::Vector2 m_vLocalPosition;
    float m_fSpeed = 0;
    float m_fSpeedFadeTime = 0;
    float m_fAngle = 0;
    float m_fWaitTime = 0;
    bool m_bStraight = false;

    // The point's record, made on first use.
    const std::shared_ptr<BulletPathInfo>& SavePathInfo() {
        if (!m_PathInfo) m_PathInfo = std::make_shared<BulletPathInfo>();
        m_PathInfo->m_vPos = m_vLocalPosition;
        m_PathInfo->m_fMoveSpeed = m_fSpeed;
        m_PathInfo->m_fMoveSpeedFadeTime = m_fSpeedFadeTime;
        m_PathInfo->m_bStraight = m_bStraight;
        m_PathInfo->m_fAngle = m_fAngle;
        m_PathInfo->m_fWaitTime = m_fWaitTime;
        return m_PathInfo;
    }

    void LoadPathInfo(const BulletPathInfo& record) {
        m_vLocalPosition = record.m_vPos;
        m_fSpeed = record.m_fMoveSpeed;
        m_fSpeedFadeTime = record.m_fMoveSpeedFadeTime;
        m_bStraight = record.m_bStraight;
        m_fAngle = record.m_fAngle;
        m_fWaitTime = record.m_fWaitTime;
    }

private:
    std::shared_ptr<BulletPathInfo> m_PathInfo;
};

}  // namespace ZM4Tool
