#include "Script/Common/GlobalFunction.h"

#include "Script/Data/QLDataManager.h"

const qlData::rtDataItemChip* GlobalFunction::GetDataItemChipByEquipType(tamrelData::CommDefine::EquipType type) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::ItemChip) : nullptr;
    if (!rows) return nullptr;
    for (const auto& entry : *rows) {
        const auto* chip = dynamic_cast<const qlData::rtDataItemChip*>(entry.second);
        if (chip && chip->m_eEquipType == type) return chip;
    }
    return nullptr;
}
