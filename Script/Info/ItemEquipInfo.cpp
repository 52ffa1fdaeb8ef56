/*
 * Joins an equipment item's template row with its server record and derives bonuses, stats and two
 * flags from the pair. SetData and OnUpdateItem both settle m_dataItemEquip before
 * ApplyEquipGradeAbility rebuilds the bonuses through ApplyEquipAbility. Attack and hit points are
 * not stored: LevelValue works them out at each call from the row and the record's current level.
 * The two flags are stored, so each keeps its value until its own OnUpdate method runs again.
 */
#include "Script/Info/ItemEquipInfo.h"

#include <algorithm>
#include <limits>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "platform/Log.h"

using namespace tamrelData;

void ItemEquipInfo::SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) {
    ItemInfo::SetData(data, std::move(info));
    m_dataItemEquip = dynamic_cast<const qlData::rtDataItemEquip*>(data);
    ApplyEquipGradeAbility();
}

// Resetting everything first lets this run again for a new row without counting old bonuses twice,
// and leaves them empty when there is no equipment row. A group id of 0 or less means the item
// takes only its own row's option.
void ItemEquipInfo::ApplyEquipGradeAbility() {
    m_AbilityInfo.Init();
    m_SetItemAbilityInfo.Init();
    m_dicSkillItem.Clear();
    m_nAddChipRewardRate = 0;
    if (!m_dataItemEquip) return;
    if (m_dataItemEquip->m_nGradeGroupId <= 0) {
        ApplyEquipAbility(*m_dataItemEquip);
        return;
    }
    // The walk stops at the first row above the item's grade, so it relies on the group listing
    // its rows from low to high grade. With rows of grades 1, 2, 3 and 4 and an item of grade 2,
    // the first two are added and the third ends the loop. A null row ends it as well.
    for (const auto* row : QLDataManager::GetDataItmEquipGradeGroup(m_dataItemEquip->m_nGradeGroupId)) {
        if (!row || !ApplyEquipAbility(*row)) break;
    }
}

// False means the row lies above the item's grade and tells the caller to stop. An option type not
// handled here adds nothing but still returns true, so later rows are counted.
bool ItemEquipInfo::ApplyEquipAbility(const qlData::rtDataItemEquip& row) {
    if (row.m_eEquipGrade > GetEquipGrade()) return false;
    switch (row.m_eActiveOptionType) {
        case CommDefine::ActiveOption::AO_AddActive:
            m_AbilityInfo.AddAbilityInfo(row.m_eAbilityType, row.m_nValue1);
            break;
        case CommDefine::ActiveOption::AO_Skill:
            // Rows that link the same skill add up: values 10 and 5 leave 15. The sums go through
            // uint32_t because signed overflow is undefined, while unsigned addition wraps.
            if (SkillItemValue* entry = GetOrAddSkillItemValue(m_dicSkillItem, row.linkSkill.m_linkData)) {
                entry->m_nValue1 = static_cast<int32_t>(static_cast<uint32_t>(entry->m_nValue1) +
                                                        static_cast<uint32_t>(row.m_nValue1));
                entry->m_nValue2 = static_cast<int32_t>(static_cast<uint32_t>(entry->m_nValue2) +
                                                        static_cast<uint32_t>(row.m_nValue2));
            }
            break;
        case CommDefine::ActiveOption::AO_ChipReward:
            m_nAddChipRewardRate = static_cast<int32_t>(static_cast<uint32_t>(m_nAddChipRewardRate) +
                                                        static_cast<uint32_t>(row.m_nValue1));
            break;
        default: break;
    }
    return true;
}

void ItemEquipInfo::OnUpdateItem() {
    const rtData* row = nullptr;
    if (m_info) {
        if (auto* method = QLDataManager::GetMethod())
            row = method->GetData(rtDataEnum::GROUP::Item, m_info->m_nItemIndex);
    }
    const auto* before = m_dataItemEquip;
    m_dataItemEquip = dynamic_cast<const qlData::rtDataItemEquip*>(row);
    // The base row follows the cast, so an index without an equipment row clears both pointers
    // together, and the check below then empties the bonuses.
    m_dataItem = m_dataItemEquip;
    // A merge moves the record to the next grade's row: its grade options change with it.
    if (m_dataItemEquip != before) ApplyEquipGradeAbility();
}

ItemEquipInfo::EquipType ItemEquipInfo::GetEquipType() const {
    return m_dataItemEquip ? m_dataItemEquip->m_eEquipType : EquipType::ET_None;
}
ItemEquipInfo::EquipGrade ItemEquipInfo::GetEquipGrade() const {
    return m_dataItemEquip ? m_dataItemEquip->m_eEquipGrade : EquipGrade::EG_None;
}
ItemEquipInfo::EquipClass ItemEquipInfo::GetEquipClass() const {
    return m_dataItemEquip ? m_dataItemEquip->m_eEquipClass : EquipClass::EC_Common;
}
int32_t ItemEquipInfo::GetEquipGroupId() const { return m_dataItemEquip ? m_dataItemEquip->m_nGradeGroupId : 0; }
int32_t ItemEquipInfo::GetSetId() const { return m_dataItemEquip ? m_dataItemEquip->m_nSetId : 0; }
CommDefine::AbilityType ItemEquipInfo::GetEquipAbilityType() const {
    return m_dataItemEquip ? m_dataItemEquip->GetEquipAbilityType() : CommDefine::AbilityType::AT_None;
}
const qlData::rtDataBulletPlayer* ItemEquipInfo::GetDataBulletPlayer() const {
    return m_dataItemEquip ? m_dataItemEquip->linkBullet.m_linkData : nullptr;
}

// The rule names one ability type, so an item can gain attack per level while its hit points stay
// at the base. A base of 0 stays 0 at any level.
int32_t ItemEquipInfo::LevelValue(int32_t base, CommDefine::AbilityType type) const {
    if (base == 0) return 0;
    const qlData::rtDataEquipLevelUp* rule = QLDataManager::GetDataEquipLevelUp(m_dataItemEquip);
    if (!rule || rule->m_eAbilityType != type) return base;
    int32_t level = GetItemLevel();
    // GetItemLevel also gives 0 when there is no record, so an item with only a row returns its
    // base value here.
    if (level == 0) {
        eng::Log::Info("Hey you!!! You are level 0. The data is messed up, fix it~");
        return base;
    }
    // The level comes from a reply: held to 1..the content's highest level,
    // and the gain computed wide, so no record can wrap the stat.
    const int32_t maxLevel = QLDataManager::GetEquipMaxLevel(m_dataItemEquip);
    level = std::max(level, 1);
    if (maxLevel >= 1) level = std::min(level, maxLevel);
    // Level 1 is the base itself, hence level minus 1: base 100 with an increase of 5 gives 100 +
    // 5 * 3 = 115 at level 4.
    const int64_t value =
        static_cast<int64_t>(base) + static_cast<int64_t>(rule->m_nIncreaseValue) * (static_cast<int64_t>(level) - 1);
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t ItemEquipInfo::GetEquipAttackValue() const {
    return m_dataItemEquip ? LevelValue(m_dataItemEquip->m_nAtk, CommDefine::AbilityType::AT_Attack) : 0;
}

int32_t ItemEquipInfo::GetEquipHpValue() const {
    return m_dataItemEquip ? LevelValue(m_dataItemEquip->m_nHp, CommDefine::AbilityType::AT_Hp) : 0;
}

const SkillItemValue* ItemEquipInfo::GetSkillItemValue(int32_t) const {
    if (!m_dataItemEquip || !m_dataItemEquip->linkSkill.m_linkData) return nullptr;
    return m_dicSkillItem.Find(m_dataItemEquip->linkSkill.m_linkData->Index);
}

bool ItemEquipInfo::IsMaxLevel() const { return GetItemLevel() == QLDataManager::GetEquipMaxLevel(m_dataItemEquip); }
bool ItemEquipInfo::IsMaxGrade() const { return QLDataManager::GetDataNextGradeItemEquip(m_dataItemEquip) == nullptr; }

bool ItemEquipInfo::OnUpdateHigherEquipAble(const EquipSlotMap& slots) {
    const std::shared_ptr<ItemEquipInfo>* equipped = slots.Find(GetEquipType());
    if (!equipped || !*equipped) {
        m_bHigherEquipAble = true;
    } else {
        const ItemEquipInfo& other = **equipped;
        m_bHigherEquipAble = other.GetItemUID() != GetItemUID() && other.GetEquipGrade() < GetEquipGrade();
    }
    return m_bHigherEquipAble;
}

bool ItemEquipInfo::OnUpdateEquipLevelUpAble() {
    // Cleared before the checks, so each early return leaves the flag false.
    m_bLevelUpAble = false;
    if (!m_info || IsMaxLevel()) return false;
    const qlData::rtDataEquipLevelUpCost* cost = QLDataManager::GetDataEquipLevelUpCost(this);
    if (!cost || !m_player) return false;
    const qlData::rtDataItem* pay = cost->linkPayItem1.m_linkData;
    // Without a linked pay item the held count is 0, which covers the price only when that price
    // is 0 or less.
    const int64_t held = pay ? m_player->GetItemCount(pay->m_eItemType, pay->Index) : 0;
    if (held < cost->m_nPayItemCount_1) return false;
    if (m_player->GetItemChipCount(GetEquipType()) < cost->m_nPayChipItemCount) return false;
    m_bLevelUpAble = true;
    return true;
}
