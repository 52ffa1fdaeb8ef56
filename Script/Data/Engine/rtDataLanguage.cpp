// The codecs of the rows declared in rtDataLanguage.h, compiled once here.

#include "Script/Data/Engine/rtDataLanguage.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace tamrelData {

RTDATA_CODEC(rtDataLanguage)

}  // namespace tamrelData
