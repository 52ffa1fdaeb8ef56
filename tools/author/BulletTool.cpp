/*
 * Packs the tool's bullets into one attack record and runs the countdown of the test shooter.
 * OnUpdate only answers whether to fire; it counts once OnStartTest has run.
 */
#include "tools/author/BulletTool.h"

namespace ZM4Tool {

std::shared_ptr<BulletAttackInfo> BulletTool::MakeBulletAttackInfo(int* refusedIndex) {
    auto attack = std::make_shared<BulletAttackInfo>();
    if (refusedIndex) *refusedIndex = -1;
    for (size_t i = 0; i < m_listBulletObject.size(); ++i) {
        BulletObject& bullet = m_listBulletObject[i];
        if (bullet.m_listPathObject.empty()) {
            if (refusedIndex) *refusedIndex = static_cast<int>(i);
            attack->m_listBulletInfo.clear();
            attack->m_nTenMaxIndex = 0;
            return attack;
        }
        const std::shared_ptr<BulletInfo>& info = bullet.SavePathInfo();
        if (info->m_nTenIndex > attack->m_nTenMaxIndex) attack->m_nTenMaxIndex = info->m_nTenIndex;
        attack->m_listBulletInfo.push_back(info);
    }
    return attack;
}

void BulletTool::OnStartTest() {
    m_bBulletTestStart = true;
    m_fBulletFireTime = kFireStartDelay;
}

bool BulletTool::OnUpdate(float scaledDelta) {
    if (!m_bBulletTestStart) return false;
    m_fBulletFireTime -= scaledDelta;
    if (m_fBulletFireTime > 0) return false;
    // Adding the cool time to the remainder, instead of setting it, keeps the overshoot: from
    // -0.01 with a cool time of 0.5 the next wait is 0.49.
    m_fBulletFireTime += m_fBulletCoolTime;
    return true;
}

}  // namespace ZM4Tool
