#pragma once
// Skill rows (table group Skill) and the rows around them: the in-run skill
// level gauge, the chance of a double level-up, equipment set skills and the
// champion league's start skills. Rates are integers in units of 1/100000.

#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/rtDataBuff.h"

namespace qlData {

using namespace tamrelData;

// The table id Skill itself has no factory: only its kinds are rows.
class rtDataSkill : public rtData {
    RTDATA_ROW(rtDataSkill, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::SkillCategory m_eSkillCategory{};
    // Selects the skill object of the battle code.
    CommDefine::SkillType m_eSkillType{};
    CommDefine::SkillUseTargetType m_eSkillUseTargetType{};
    CommDefine::SkillTargetType m_eSkillTargetType{};
    // Bit n set: monsters of MonsterType value n do not receive the skill's buffs.
    int32_t m_nImmuneMonsterType = 0;
    // Chance that a bullet hit passes the skill's buffs on.
    int32_t m_nApplyBuffRate = 0;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    double m_dValue1 = 0;
    double m_dValue2 = 0;
    double m_dValue3 = 0;
    double m_dValue4 = 0;
    std::string m_strValue1;
    std::string m_strValue2;
    std::string m_strUseEffectName;
    std::string m_strUseSoundName;
    std::string m_strIconName;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_eSkillCategory, m_eSkillType, m_eSkillUseTargetType,
                  m_eSkillTargetType, m_nImmuneMonsterType, m_nApplyBuffRate, m_nValue1, m_nValue2, m_dValue1,
                  m_dValue2, m_dValue3, m_dValue4, m_strValue1, m_strValue2, m_strUseEffectName, m_strUseSoundName,
                  m_strIconName)

    rtDataLinkList<rtDataBuff> linkBuff{this, "linkBuff"};
};

class rtDataSkillAdmin : public rtDataSkill {
    RTDATA_ROW(rtDataSkillAdmin, rtDataSkill)
};

class rtDataSkillPlayer : public rtDataSkill {
    RTDATA_ROW(rtDataSkillPlayer, rtDataSkill)
public:
    // Level within the group (the rows of one skill at all its levels).
    int32_t m_nLevel = 0;
    int32_t m_nGroupId = 0;
    // Order of the offer during the first stages, 1 to 3; 0: not offered so.
    int32_t m_nFTUEOrder = 0;
    // First stage number from which the level-1 row is offered.
    int32_t m_nOpenStage = 0;
    RTDATA_FIELDS(rtDataSkill, m_nLevel, m_nGroupId, m_nFTUEOrder, m_nOpenStage)
};

class rtDataSkillUltimate : public rtDataSkill {
    RTDATA_ROW(rtDataSkillUltimate, rtDataSkill)
};

class rtDataSkillItem : public rtDataSkill {
    RTDATA_ROW(rtDataSkillItem, rtDataSkill)
};

class rtDataSkillChampionLeague : public rtDataSkill {
    RTDATA_ROW(rtDataSkillChampionLeague, rtDataSkill)
public:
    CommDefine::AdvantageType m_eAdvantageType{};
    RTDATA_FIELDS(rtDataSkill, m_eAdvantageType)
};

class rtDataSkillTrialsMain : public rtDataSkill {
    RTDATA_ROW(rtDataSkillTrialsMain, rtDataSkill)
};

// One in-run skill level: the experience it needs and the total from level 1.
class rtDataSkillLevelGauge : public rtData {
    RTDATA_ROW(rtDataSkillLevelGauge, rtData)
public:
    int32_t m_nLevel = 0;
    int32_t m_nExp = 0;
    int32_t m_nAccrueExp = 0;
    RTDATA_FIELDS(rtData, m_nLevel, m_nExp, m_nAccrueExp)
};

// The chance of a double level-up during a stage run.
class rtDataSkillDoubleLevelUp : public rtData {
    RTDATA_ROW(rtDataSkillDoubleLevelUp, rtData)
public:
    int32_t m_nStartZoneNumber = 0;
    int32_t m_nBaseProbability = 0;
    int32_t m_nMinProbability = 0;
    int32_t m_nMaxProbability = 0;
    // Subtracted when a double level-up is used.
    int32_t m_nSubProbability1 = 0;
    // Subtracted per consecutive offer not taken, times the number of such offers.
    int32_t m_nSubProbability2 = 0;
    // Added after each zone in which the roll failed.
    int32_t m_nAddProbability = 0;
    RTDATA_FIELDS(rtData, m_nStartZoneNumber, m_nBaseProbability, m_nMinProbability, m_nMaxProbability,
                  m_nSubProbability1, m_nSubProbability2, m_nAddProbability)
};

// A skill of an equipment set, given for m_nSetCount equipped items of the set.
class rtDataSetItemSkill : public rtData {
    RTDATA_ROW(rtDataSetItemSkill, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    int32_t m_nSetId = 0;
    int32_t m_nSetCount = 0;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    double m_dValue1 = 0;
    double m_dValue2 = 0;
    std::string m_strIconName;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_nSetId, m_nSetCount, m_nValue1, m_nValue2, m_dValue1,
                  m_dValue2, m_strIconName)

    rtDataLinkOne<rtDataSkill> linkSkill{this, "linkSkill"};
};

// A skill a champion-league run can start with.
class rtDataChampionLeagueSkillPlayer : public rtData {
    RTDATA_ROW(rtDataChampionLeagueSkillPlayer, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription)

    rtDataLinkOne<rtDataSkillPlayer> linkSkillPlayer{this, "linkSkillPlayer"};
};

}  // namespace qlData
