// The codecs of the rows declared in rtDataUnlockContents.h, compiled once here.

#include "Script/Data/rtDataUnlockContents.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataTutorial)
RTDATA_CODEC(rtDataUnlockContents)
RTDATA_CODEC(rtDataRateUs)

}  // namespace qlData
