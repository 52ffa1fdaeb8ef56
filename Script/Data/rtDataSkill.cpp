// The codecs of the rows declared in rtDataSkill.h, compiled once here.

#include "Script/Data/rtDataSkill.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataSkill)
RTDATA_CODEC(rtDataSkillPlayer)
RTDATA_CODEC(rtDataSkillChampionLeague)
RTDATA_CODEC(rtDataSkillLevelGauge)
RTDATA_CODEC(rtDataSkillDoubleLevelUp)
RTDATA_CODEC(rtDataSetItemSkill)
RTDATA_CODEC(rtDataChampionLeagueSkillPlayer)

}  // namespace qlData
