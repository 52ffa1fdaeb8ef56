#pragma once
// Bullet rows (table group Bullet): the bullet-pattern file a shot fires and,
// for the player's main weapon, its speed, cool time and level in its group.

#include <string>

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

using namespace tamrelData;

class rtDataBullet : public rtData {
    RTDATA_ROW(rtDataBullet, rtData)
public:
    // Seconds between the hits of a periodic bullet.
    float m_fPeriodicTime = 0;
    // The pattern file "Info/Bullet/" + this name.
    std::string m_strBulletFileName;
    RTDATA_FIELDS(rtData, m_fPeriodicTime, m_strBulletFileName)
};

class rtDataBulletPlayer : public rtDataBullet {
    RTDATA_ROW(rtDataBulletPlayer, rtDataBullet)
public:
    float m_fSpeed = 0;
    // Seconds between shots.
    float m_fCoolTime = 0;
    int32_t m_nLevel = 0;
    // One weapon's bullet at all its levels.
    int32_t m_nGroup = 0;
    RTDATA_FIELDS(rtDataBullet, m_fSpeed, m_fCoolTime, m_nLevel, m_nGroup)
};

}  // namespace qlData
