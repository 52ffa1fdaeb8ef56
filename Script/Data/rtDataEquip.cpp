// The codecs of the rows declared in rtDataEquip.h, compiled once here.

#include "Script/Data/rtDataEquip.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataEquipLevelUpCost)
RTDATA_CODEC(rtDataEquipLevelUp)
RTDATA_CODEC(rtDataEquipMerge)
RTDATA_CODEC(rtDataEquipDownGrade)

}  // namespace qlData
