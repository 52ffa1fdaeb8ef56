#pragma once
// One bullet of the bullet tool's attack: every setting of a bullet record,
// its place relative to the shooter, and its path points in order.

#include <memory>
#include <string>
#include <vector>

#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "tools/author/BulletPathObject.h"

namespace ZM4Tool {

class BulletObject {
public:
    // The fire offset from the shooter.
    eng::Vector2 m_vLocalPosition;
    BulletType m_eAttackType = BulletType::BT_BulletNormal;
    std::string m_strPrefab;
    float m_fScale = 1;
    std::string m_strFireEffect;
    std::string m_strFireSound;
    std::string m_strHitEffect;
    std::string m_strHitSound;
    float m_fStartTime = 0;
    float m_fRanStartMaxTime = 0;
    float m_fRanMinSpeed = 0;
    float m_fRanMaxSpeed = 0;
    float m_fMissileRotSpeed = 0;
    float m_fMissileTrackingTime = 0;
    float m_fRanMinAngle = 0;
    float m_fRanMaxAngle = 0;
    float m_fRanPosRadius = 0;
    float m_fRotSpeed = 0;
    bool m_bUseAttackRot = false;
    float m_fMainAtkPer = 1;
    bool m_bSubBullet = false;
    float m_fSubBulletAtkPer = 0;
    int32_t m_nTenIndex = -1;
    std::vector<BulletPathObject> m_listPathObject;

    // Writes the bullet and its points into its record (made on first use) and
    // computes the record's smoothed path.
    const std::shared_ptr<BulletInfo>& SavePathInfo();
    // Takes every setting and point back from a record.
    void LoadPathInfo(const BulletInfo& record);

private:
    std::shared_ptr<BulletInfo> m_BulletInfo;
};

}  // namespace ZM4Tool
