#pragma once
// Progression rows of the lobby: the guided tutorials, the contents that
// unlock step by step, and the rating prompt's conditions.

#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

using namespace tamrelData;

class rtDataTutorial : public rtData {
    RTDATA_ROW(rtDataTutorial, rtData)
public:
    CommDefine::TutorialType m_eTutorialType{};
    RTDATA_FIELDS(rtData, m_eTutorialType)
};

class rtDataUnlockContents : public rtData {
    RTDATA_ROW(rtDataUnlockContents, rtData)
public:
    CommDefine::UnlockContentsType m_eUnlockContentsType{};
    CommDefine::UnlockConditionType m_eUnlockConditionType{};
    // The stage number, tutorial or level to reach.
    int32_t m_nConditionValue = 0;
    std::string m_strIconName;
    std::string m_strViewName;
    RTDATA_FIELDS(rtData, m_eUnlockContentsType, m_eUnlockConditionType, m_nConditionValue, m_strIconName,
                  m_strViewName)
};

class rtDataRateUs : public rtData {
    RTDATA_ROW(rtDataRateUs, rtData)
public:
    CommDefine::RateUsOpenType m_eOpenType{};
    int32_t m_nCondition = 0;
    RTDATA_FIELDS(rtData, m_eOpenType, m_nCondition)
};

}  // namespace qlData
