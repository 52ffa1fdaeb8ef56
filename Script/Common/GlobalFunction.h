#pragma once
// Shared game functions.

#include "Script/Data/CommDefine.h"

namespace qlData {
class rtDataItemChip;
}

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // The design resolution every screen is laid out for (portrait).
    static constexpr int RESOLUTION_SCREEN_WIDTH = 720;
    static constexpr int RESOLUTION_SCREEN_HEIGHT = 1280;

    // The first chip row (table order) of the equipment type; null when none.
    static const qlData::rtDataItemChip* GetDataItemChipByEquipType(tamrelData::CommDefine::EquipType type);
};
