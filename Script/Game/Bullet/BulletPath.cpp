#include "Script/Game/Bullet/BulletPath.h"

#include "Script/Data/InfoRanges.h"

void BulletPath::Init(const BulletPathLine* line) {
    m_PathLine = line;
    m_faderSpeed.ForceEnd();
    m_vPos = {};
    m_vDir = {};
    m_fSpeed = 0;
    m_fMoveLen = 0;
    m_fWaitTime = 0;
}

void BulletPath::OnStart(float speedNow, float externalSpeed, float excessDistance) {
    if (!m_PathLine || !m_PathLine->GetBulletPathInfoStart()) return;
    // Speeds, fades and waits outside the file format's range are clamped into it.
    const float target =
        InfoRanges::Clamp(externalSpeed > 0 ? externalSpeed : m_PathLine->GetSpeed(), InfoRanges::kMaxSpeed);
    // A fade time of 0 or less becomes the fader's shortest time.
    m_faderSpeed.Start(speedNow, target, std::min(m_PathLine->GetSpeedFadeTime(), InfoRanges::kMaxTime));
    m_fSpeed = speedNow;
    m_fWaitTime = InfoRanges::Clamp(m_PathLine->GetWaitTime(), InfoRanges::kMaxTime);
    m_fMoveLen = m_fWaitTime > 0 ? 0.0f : excessDistance;
    m_PathLine->GetMovePoint(m_fMoveLen, m_vPos, m_vDir);
}
