// The codecs of the rows declared in rtDataBuff.h, compiled once here.

#include "Script/Data/rtDataBuff.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataBuff)

}  // namespace qlData
