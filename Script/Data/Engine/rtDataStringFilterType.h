#pragma once
// The kinds of the string-filter table's words. The data engine keeps the
// filter table itself, so the kind lives here; the game's enumerations
// (CommDefine) name it as CommDefine::StringFilter.

#include <cstdint>

#include "Script/Data/NamedEnum.h"

namespace tamrelData {

TAMREL_DATA_ENUM(StringFilter, uint8_t, None = 0, SlangWord = 1, BanWord = 2, SpecialWord = 3)

}  // namespace tamrelData
