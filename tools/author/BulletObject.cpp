/*
 * Copies a bullet's settings and points between the tool's editable object and the game's record.
 * The two methods mirror each other field by field, so a new setting has to go into both or it is
 * lost on a save and reload.
 */
#include "tools/author/BulletObject.h"

namespace ZM4Tool {

// Repeated saves refill the same record, so anyone holding the returned pointer sees the later
// values too.
const std::shared_ptr<BulletInfo>& BulletObject::SavePathInfo() {
    if (!m_BulletInfo) m_BulletInfo = std::make_shared<BulletInfo>();
    BulletInfo& info = *m_BulletInfo;
    info.m_vOffsetPos = m_vLocalPosition;
    info.m_eBulletType = m_eAttackType;
    info.m_strPrefab = m_strPrefab;
    info.m_fScale = m_fScale;
    info.m_strFireEffect = m_strFireEffect;
    info.m_strFireSound = m_strFireSound;
    info.m_strHitEffect = m_strHitEffect;
    info.m_strHitSound = m_strHitSound;
    info.m_fStartTime = m_fStartTime;
    info.m_fRanStartMaxTime = m_fRanStartMaxTime;
    info.m_fRanMinSpeed = m_fRanMinSpeed;
    info.m_fRanMaxSpeed = m_fRanMaxSpeed;
    info.m_fMissileRotSpeed = m_fMissileRotSpeed;
    info.m_fMissileTrackingTime = m_fMissileTrackingTime;
    info.m_fRanMinAngle = m_fRanMinAngle;
    info.m_fRanMaxAngle = m_fRanMaxAngle;
    info.m_fRanPosRadius = m_fRanPosRadius;
    info.m_fRotSpeed = m_fRotSpeed;
    info.m_bUseAttackRot = m_bUseAttackRot;
    info.m_fMainAtkPer = m_fMainAtkPer;
    info.m_bSubBullet = m_bSubBullet;
    info.m_fSubAtkPer = m_fSubBulletAtkPer;
    info.m_nTenIndex = m_nTenIndex;
    // The record is reused, so without this clear a second save of three points would leave six.
    info.m_listBulletPathInfo.clear();
    for (BulletPathObject& point : m_listPathObject) info.m_listBulletPathInfo.push_back(point.SavePathInfo());
    // Runs last because the path is computed from the points just stored.
    info.OnCalSplinePath();
    return m_BulletInfo;
}

// Leaves m_BulletInfo alone, so a later save writes to this object's own record and not to the one
// passed in. Old points are dropped, and each entry in the record's list must be non-null because
// it is dereferenced.
void BulletObject::LoadPathInfo(const BulletInfo& record) {
    m_vLocalPosition = record.m_vOffsetPos;
    m_eAttackType = record.m_eBulletType;
    m_strPrefab = record.m_strPrefab;
    m_fScale = record.m_fScale;
    m_strFireEffect = record.m_strFireEffect;
    m_strFireSound = record.m_strFireSound;
    m_strHitEffect = record.m_strHitEffect;
    m_strHitSound = record.m_strHitSound;
    m_fStartTime = record.m_fStartTime;
    m_fRanStartMaxTime = record.m_fRanStartMaxTime;
    m_fRanMinSpeed = record.m_fRanMinSpeed;
    m_fRanMaxSpeed = record.m_fRanMaxSpeed;
    m_fMissileRotSpeed = record.m_fMissileRotSpeed;
    m_fMissileTrackingTime = record.m_fMissileTrackingTime;
    m_fRanMinAngle = record.m_fRanMinAngle;
    m_fRanMaxAngle = record.m_fRanMaxAngle;
    m_fRanPosRadius = record.m_fRanPosRadius;
    m_fRotSpeed = record.m_fRotSpeed;
    m_bUseAttackRot = record.m_bUseAttackRot;
    m_fMainAtkPer = record.m_fMainAtkPer;
    m_bSubBullet = record.m_bSubBullet;
    m_fSubBulletAtkPer = record.m_fSubAtkPer;
    m_nTenIndex = record.m_nTenIndex;
    m_listPathObject.clear();
    for (const auto& node : record.m_listBulletPathInfo) m_listPathObject.emplace_back().LoadPathInfo(*node);
}

}  // namespace ZM4Tool
