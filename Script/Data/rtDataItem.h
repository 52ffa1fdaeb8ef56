#pragma once
// Item rows (table group Item, one index space over every item kind).

#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Data/rtDataUnlockContents.h"

namespace qlData {

using namespace tamrelData;

class rtDataItem : public rtData {
    RTDATA_ROW(rtDataItem, rtData)
public:
    std::string m_strViewName;
    std::string m_strDescription;
    std::string m_strIconName;
    CommDefine::ItemType m_eItemType{};
    RTDATA_FIELDS(rtData, m_strViewName, m_strDescription, m_strIconName, m_eItemType)
};

class rtDataItemCurrency : public rtDataItem {
    RTDATA_ROW(rtDataItemCurrency, rtDataItem)
public:
    CommDefine::CurrencyType m_eCurrencyType{};
    RTDATA_FIELDS(rtDataItem, m_eCurrencyType)
};

// A craft: its unit row and the template shown on the equipment screen.
class rtDataItemFlight : public rtDataItem {
    RTDATA_ROW(rtDataItemFlight, rtDataItem)
public:
    std::string m_strEquipPrefab;
    RTDATA_FIELDS(rtDataItem, m_strEquipPrefab)

    rtDataLinkOne<rtDataUnitPlayer> linkUnitPlayer{this, "linkUnitPlayer"};
};

// The chip that level-ups of one equipment type use.
class rtDataItemChip : public rtDataItem {
    RTDATA_ROW(rtDataItemChip, rtDataItem)
public:
    CommDefine::EquipType m_eEquipType{};
    RTDATA_FIELDS(rtDataItem, m_eEquipType)
};

class rtDataItemEquip : public rtDataItem {
    RTDATA_ROW(rtDataItemEquip, rtDataItem)
public:
    CommDefine::EquipType m_eEquipType{};
    CommDefine::EquipClass m_eEquipClass{};
    CommDefine::EquipGrade m_eEquipGrade{};
    // Base attack (0 when the equipment gives hp) and base hp.
    int32_t m_nAtk = 0;
    int32_t m_nHp = 0;
    // The rows of one piece of equipment in all its grades share it.
    int32_t m_nGradeGroupId = 0;
    // Equipment set for the set skills (rtDataSetItemSkill).
    int32_t m_nSetId = 0;
    // The option this grade adds and its values.
    CommDefine::ActiveOption m_eActiveOptionType{};
    CommDefine::AbilityType m_eAbilityType{};
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
    std::string m_strActiveOptionDescription;
    RTDATA_FIELDS(rtDataItem, m_eEquipType, m_eEquipClass, m_eEquipGrade, m_nAtk, m_nHp, m_nGradeGroupId, m_nSetId,
                  m_eActiveOptionType, m_eAbilityType, m_nValue1, m_nValue2, m_strActiveOptionDescription)

    rtDataLinkOne<rtDataSkill> linkSkill{this, "linkSkill"};
    rtDataLinkOne<rtDataBulletPlayer> linkBullet{this, "linkBullet"};

    // The attack when it is not 0, else the hp.
    int32_t GetBaseAbilityValue() const { return m_nAtk != 0 ? m_nAtk : m_nHp; }
    CommDefine::AbilityType GetEquipAbilityType() const {
        if (m_nAtk != 0) return CommDefine::AbilityType::AT_Attack;
        if (m_nHp != 0) return CommDefine::AbilityType::AT_Hp;
        return CommDefine::AbilityType::AT_None;
    }
};

class rtDataItemMaterial : public rtDataItem {
    RTDATA_ROW(rtDataItemMaterial, rtDataItem)
public:
    CommDefine::EquipType m_eEquipType{};
    CommDefine::EquipGrade m_eEquipGrade{};
    RTDATA_FIELDS(rtDataItem, m_eEquipType, m_eEquipGrade)
};

// A profile character.
class rtDataItemCharacter : public rtDataItem {
    RTDATA_ROW(rtDataItemCharacter, rtDataItem)
public:
    int32_t m_nIsBase = 0;
    int32_t m_nIsFree = 0;
    RTDATA_FIELDS(rtDataItem, m_nIsBase, m_nIsFree)

    rtDataLinkOne<rtDataUnlockContents> linkUnlockContents{this, "linkUnlockContents"};
};

class rtDataItemRandomBox : public rtDataItem {
    RTDATA_ROW(rtDataItemRandomBox, rtDataItem)
public:
    CommDefine::RandomType m_eRandomType{};
    // Selects the chest art.
    CommDefine::RandomGrade m_eRandomGrade{};
    // Key of the box's published odds.
    int32_t m_nGroupId = 0;
    // Items received per opening.
    int32_t m_nOpenCount = 0;
    RTDATA_FIELDS(rtDataItem, m_eRandomType, m_eRandomGrade, m_nGroupId, m_nOpenCount)
};

}  // namespace qlData
