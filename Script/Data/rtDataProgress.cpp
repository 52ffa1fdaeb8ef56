// The codecs of the rows declared in rtDataProgress.h, compiled once here.

#include "Script/Data/rtDataProgress.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataAccountLevel)
RTDATA_CODEC(rtDataUpgrade)
RTDATA_CODEC(rtDataUpgradeNormal)
RTDATA_CODEC(rtDataUpgradeSpecial)
RTDATA_CODEC(rtDataDailyBonus)
RTDATA_CODEC(rtDataWelcomeBonus)
RTDATA_CODEC(rtDataGrowthFundReward)

}  // namespace qlData
