// The codecs of the rows declared in rtDataMission.h, compiled once here.

#include "Script/Data/rtDataMission.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataMission)
RTDATA_CODEC(rtDataMissionAchievement)
RTDATA_CODEC(rtDataSevenDayChallenge)
RTDATA_CODEC(rtDataMissionPointReward)
RTDATA_CODEC(rtDataMissionRotatePointReward)
RTDATA_CODEC(rtDataSevenDayChallengePointReward)

}  // namespace qlData
