#pragma once
// Progression rows of the lobby: the guided tutorials, the contents that
// unlock step by step, and the rating prompt's conditions.

#include <functional>
#include <optional>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataFields.h"

namespace tamrelData {
class rtDataMethod;
}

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

// What an unlock row's condition is tested against: the current stage's
// number (none when the player's stage record names no stage row), the
// latest account level and which tutorials are complete.
struct UnlockConditionFacts {
    std::optional<int32_t> stageNum;
    int32_t level = 0;
    std::function<bool(CommDefine::TutorialType)> isTutorialComplete;
};

// Whether the row's condition holds: a played stage needs the start tutorial
// too, a cleared stage is one strictly before the current one, a tutorial
// condition names the Tutorial row (tutorials) whose kind must be complete.
// The client asks for an unlock only then, and the server grants it only then.
bool IsUnlockConditionHeld(const rtDataUnlockContents& row, const UnlockConditionFacts& facts,
                           const tamrelData::rtDataMethod* tutorials);

}  // namespace qlData
