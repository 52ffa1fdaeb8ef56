#pragma once
// Shared game functions.

#include "Script/Data/CommDefine.h"

namespace qlData {
class rtDataItemChip;
}

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // The first chip row (table order) of the equipment type; null when none.
    static const qlData::rtDataItemChip* GetDataItemChipByEquipType(tamrelData::CommDefine::EquipType type);
};
