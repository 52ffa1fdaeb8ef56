// The codecs of the rows declared in rtDataItem.h, compiled once here.

#include "Script/Data/rtDataItem.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataItem)
RTDATA_CODEC(rtDataItemCurrency)
RTDATA_CODEC(rtDataItemFlight)
RTDATA_CODEC(rtDataItemChip)
RTDATA_CODEC(rtDataItemEquip)
RTDATA_CODEC(rtDataItemMaterial)
RTDATA_CODEC(rtDataItemCharacter)
RTDATA_CODEC(rtDataItemRandomBox)

}  // namespace qlData
