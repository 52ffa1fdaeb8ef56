// The codecs of the rows declared in rtDataKeyValue.h, compiled once here.

#include "Script/Data/Engine/rtDataKeyValue.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace tamrelData {

RTDATA_CODEC(rtDataKeyValue)

}  // namespace tamrelData
