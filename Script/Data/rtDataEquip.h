#pragma once
// The equipment rule tables: level-up costs and gains, merges and downgrades.

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/rtDataItem.h"

namespace qlData {

using namespace tamrelData;

// The cost of going from m_nLevel to the next level, per class. The highest
// level among a grade's rows is that grade's maximum level.
class rtDataEquipLevelUpCost : public rtData {
    RTDATA_ROW(rtDataEquipLevelUpCost, rtData)
public:
    CommDefine::EquipClass m_eClass{};
    CommDefine::EquipGrade m_eGrade{};
    int32_t m_nLevel = 0;
    int32_t m_nPayItemCount_1 = 0;
    // Chips of the equipment's type.
    int32_t m_nPayChipItemCount = 0;
    CommDefine::EquipGrade m_eMinGrade{};
    RTDATA_FIELDS(rtData, m_eClass, m_eGrade, m_nLevel, m_nPayItemCount_1, m_nPayChipItemCount, m_eMinGrade)

    rtDataLinkOne<rtDataItem> linkPayItem1{this, "linkPayItem1"};
};

// The stat m_eAbilityType grows by m_nIncreaseValue per level above 1.
class rtDataEquipLevelUp : public rtData {
    RTDATA_ROW(rtDataEquipLevelUp, rtData)
public:
    CommDefine::EquipClass m_eClass{};
    CommDefine::EquipGrade m_eGrade{};
    CommDefine::EquipType m_eEquipType{};
    CommDefine::AbilityType m_eAbilityType{};
    int32_t m_nIncreaseValue = 0;
    RTDATA_FIELDS(rtData, m_eClass, m_eGrade, m_eEquipType, m_eAbilityType, m_nIncreaseValue)
};

// A main item of the type and grade merges into the next grade with
// m_nSubEquipCount sub items of grade m_eSubEquipGrade.
class rtDataEquipMerge : public rtData {
    RTDATA_ROW(rtDataEquipMerge, rtData)
public:
    CommDefine::EquipType m_eEquipType{};
    CommDefine::EquipGrade m_eEquipGrade{};
    CommDefine::EquipGrade m_eSubEquipGrade{};
    CommDefine::MergeUseSetIdType m_eUseSetId{};
    int32_t m_nSubEquipCount = 0;
    int32_t m_IndexItemMaterial = 0;
    int32_t m_nItemMaterialCount = 0;
    RTDATA_FIELDS(rtData, m_eEquipType, m_eEquipGrade, m_eSubEquipGrade, m_eUseSetId, m_nSubEquipCount,
                  m_IndexItemMaterial, m_nItemMaterialCount)
};

// The grade an item drops to (EG_None: no downgrade) and the material it returns.
class rtDataEquipDownGrade : public rtData {
    RTDATA_ROW(rtDataEquipDownGrade, rtData)
public:
    CommDefine::EquipType m_eEquipType{};
    CommDefine::EquipGrade m_eEquipGrade{};
    CommDefine::EquipGrade m_eLimitDownGrade{};
    int32_t m_nIndexMaterial = 0;
    int32_t m_nMaterialCount = 0;
    RTDATA_FIELDS(rtData, m_eEquipType, m_eEquipGrade, m_eLimitDownGrade, m_nIndexMaterial, m_nMaterialCount)
};

}  // namespace qlData
