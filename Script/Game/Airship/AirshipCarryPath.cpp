/*
 * Places the carrying point by the animator's progress rather than a timer of its own, so the path
 * keeps step with the clip.
 */
#include "Script/Game/Airship/AirshipCarryPath.h"

#include <algorithm>

#include "platform/Animation.h"

namespace {
eng::Vector3 Lerp(const eng::Vector3& a, const eng::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
}  // namespace

void AirshipCarryPath::Update() {
    eng::Animator* animator = m_animator.Get();
    if (!animator || !m_tranMove) return;
    // The clamp keeps the point on its path if the time runs past 1.
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    if (animator->IsInState(kArriveState))
        m_tranMove->SetPosition(Lerp(m_vFrom, m_vDrop, t));
    else if (animator->IsInState(kTakeOffState))
        m_tranMove->SetPosition(Lerp(m_vDrop, m_vAway, t));
    else
        m_tranMove->SetPosition(m_vDrop);
}
