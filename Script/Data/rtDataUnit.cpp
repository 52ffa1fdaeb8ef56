// The codecs of the rows declared in rtDataUnit.h, compiled once here.

#include "Script/Data/rtDataUnit.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataUnit)
RTDATA_CODEC(rtDataUnitMonster)
RTDATA_CODEC(rtDataUnitPlayer)
RTDATA_CODEC(rtDataGameItem)
RTDATA_CODEC(rtDataMonsterDropGameItem)

}  // namespace qlData
