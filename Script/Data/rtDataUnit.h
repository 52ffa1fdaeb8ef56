#pragma once
// Unit rows (table group Unit: the player's crafts and the monsters), the
// in-battle pickups and the monsters' drops.

#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/rtDataSkill.h"

namespace qlData {

using namespace tamrelData;

class rtDataUnit : public rtData {
    RTDATA_ROW(rtDataUnit, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::UnitType m_eUnitType{};
    int32_t m_nAtk = 0;
    int32_t m_nHP = 0;
    float m_fAtkSpeed = 0;
    // Critical-hit damage factor in 1/100000.
    int32_t m_nCriticalDmgPer = 0;
    std::string m_strPrefab;
    std::string m_strShadowPrefab;
    std::string m_strExplotionEffect;
    // One is picked at random.
    std::vector<std::string> m_arrExplotionSound;
    std::string m_strIconName;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_eUnitType, m_nAtk, m_nHP, m_fAtkSpeed, m_nCriticalDmgPer,
                  m_strPrefab, m_strShadowPrefab, m_strExplotionEffect, m_arrExplotionSound, m_strIconName)
};

class rtDataUnitMonster : public rtDataUnit {
    RTDATA_ROW(rtDataUnitMonster, rtDataUnit)
public:
    CommDefine::MonsterType m_eMosnterType{};
    int32_t m_nExp = 0;
    // Value of each fuel pickup it drops, and how many it drops.
    int32_t m_nExpFuel = 0;
    int32_t m_nExpFuelCount = 0;
    // Factor on its attack when its body hits the player.
    float m_fHitBodyAtkPer = 0;
    // Seconds.
    int32_t m_nBossBattleTime = 0;
    // The drop group (rtDataMonsterDropGameItem::m_nGroupId).
    int32_t m_nDropGameItemGroupId = 0;
    std::string m_strCameraShakeDead;
    RTDATA_FIELDS(rtDataUnit, m_eMosnterType, m_nExp, m_nExpFuel, m_nExpFuelCount, m_fHitBodyAtkPer, m_nBossBattleTime,
                  m_nDropGameItemGroupId, m_strCameraShakeDead)
};

class rtDataUnitPlayer : public rtDataUnit {
    RTDATA_ROW(rtDataUnitPlayer, rtDataUnit)
public:
    int32_t m_nUltimate = 0;
    // Seconds the ultimate lasts.
    float m_fUltimateTime = 0;
    RTDATA_FIELDS(rtDataUnit, m_nUltimate, m_fUltimateTime)

    rtDataLinkOne<rtDataSkillUltimate> linkSkillUltimate{this, "linkSkillUltimate"};
};

// An in-battle pickup (gold or experience).
class rtDataGameItem : public rtData {
    RTDATA_ROW(rtDataGameItem, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::GameItemType m_eGameItemType{};
    std::string m_strPrefab;
    std::string m_strIconName;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_eGameItemType, m_strPrefab, m_strIconName)
};

// One weighted entry of a monster drop group.
class rtDataMonsterDropGameItem : public rtData {
    RTDATA_ROW(rtDataMonsterDropGameItem, rtData)
public:
    int32_t m_nGroupId = 0;
    int32_t m_nItemCount = 0;
    int32_t m_nRatio = 0;
    RTDATA_FIELDS(rtData, m_nGroupId, m_nItemCount, m_nRatio)

    rtDataLinkOne<rtDataGameItem> linkGameItem{this, "linkGameItem"};
};

}  // namespace qlData
