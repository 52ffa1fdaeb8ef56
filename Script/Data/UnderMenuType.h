#pragma once
// The lobby's lower-menu tabs. UMT_None in a shortcut means: open a popup by
// id instead of changing the tab.

#include <cstdint>

#include "Script/Data/NamedEnum.h"

TAMREL_DATA_ENUM(UnderMenuType, int32_t, UMT_None = -1, UMT_Shop = 0, UMT_Equip = 1, UMT_Lobby = 2, UMT_Trials = 3,
                 UMT_Upgrade = 4, UMT_MAX = 5)
