#pragma once
// Buff rows (table Buff): what a buff does, to whom, for how long. The battle
// code creates its buff object by m_eBuffType.

#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

using namespace tamrelData;

class rtDataBuff : public rtData {
    RTDATA_ROW(rtDataBuff, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::BuffType m_eBuffType{};
    CommDefine::BuffTargetType m_eBuffTargetType{};
    CommDefine::AbilityType m_eAbilityType{};
    // Seconds.
    float m_fBuffTime = 0;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    double m_dValue1 = 0;
    double m_dValue2 = 0;
    std::string m_strValue1;
    std::string m_strAnimation;
    std::string m_strEffect;
    std::string m_strHitEffect;
    std::string m_strIconName;
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_eBuffType, m_eBuffTargetType, m_eAbilityType, m_fBuffTime,
                  m_nValue1, m_nValue2, m_dValue1, m_dValue2, m_strValue1, m_strAnimation, m_strEffect, m_strHitEffect,
                  m_strIconName)
};

}  // namespace qlData
