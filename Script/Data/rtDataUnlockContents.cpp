// The codecs of the rows declared in rtDataUnlockContents.h, compiled once here.

#include "Script/Data/rtDataUnlockContents.h"

#include "Script/Data/Engine/rtDataFields.h"
#include "Script/Data/Engine/rtDataMethod.h"

namespace qlData {

// Each row class the header declares needs one line here: its fields are listed in the header, its
// codec is compiled in this file.
RTDATA_CODEC(rtDataTutorial)
RTDATA_CODEC(rtDataUnlockContents)
RTDATA_CODEC(rtDataRateUs)

bool IsUnlockConditionHeld(const rtDataUnlockContents& row, const UnlockConditionFacts& facts,
                           const tamrelData::rtDataMethod* tutorials) {
    using Condition = CommDefine::UnlockConditionType;
    const int32_t value = row.m_nConditionValue;
    // An unset isTutorialComplete counts as "not complete"; calling an empty std::function would
    // throw.
    auto complete = [&](CommDefine::TutorialType type) {
        return facts.isTutorialComplete && facts.isTutorialComplete(type);
    };
    switch (row.m_eUnlockConditionType) {
        case Condition::UCT_StagePlay:
            return facts.stageNum && *facts.stageNum >= value && complete(CommDefine::TutorialType::TT_Start);
        // Playing is inclusive and clearing is strict: with value 3, the first holds from stage 3
        // and the second from stage 4. Without a stage number both fail.
        case Condition::UCT_StageClear: return facts.stageNum && value < *facts.stageNum;
        case Condition::UCT_Level: return facts.level >= value;
        case Condition::UCT_TutorialComplete: {
            const auto* tutorial = tutorials ? dynamic_cast<const rtDataTutorial*>(
                                                   tutorials->GetData(tamrelData::rtDataEnum::TABLE::Tutorial, value))
                                             : nullptr;
            // A null table set or a result of another row type fails too.
            return tutorial && complete(tutorial->m_eTutorialType);
        }
    }
    // Condition types without a case stay locked.
    return false;
}

}  // namespace qlData
