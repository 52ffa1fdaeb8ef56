// The codecs of the rows declared in rtDataBullet.h, compiled once here.

#include "Script/Data/rtDataBullet.h"

#include "Script/Data/Engine/rtDataFields.h"

namespace qlData {

RTDATA_CODEC(rtDataBullet)
RTDATA_CODEC(rtDataBulletPlayer)

}  // namespace qlData
