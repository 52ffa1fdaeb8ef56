// The codecs of the rows declared in rtDataMode.h, compiled once here.

#include "Script/Data/rtDataMode.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataMode)
RTDATA_CODEC(rtDataStage)
RTDATA_CODEC(rtDataStagePrize)
RTDATA_CODEC(rtDataStageSkillGroup)
RTDATA_CODEC(rtDataTrialsMainStage)
RTDATA_CODEC(rtDataBonusZone)

}  // namespace qlData
