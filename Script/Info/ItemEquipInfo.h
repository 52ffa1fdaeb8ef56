#pragma once
// An owned equipment item: its row, its record, the option bonuses of its
// grade group up to its own grade, its attack and hit points by level, and the
// two flags behind the lobby's red dots (a better item for an empty or weaker
// slot; enough to level it up).

#include <cstdint>

#include "Script/Data/QLDataServices.h"
#include "Script/Data/Util/rtDataOrderedMap.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Info/ItemInfo.h"
#include "Script/Info/SkillItemValue.h"

namespace qlData {
class rtDataItemEquip;
class rtDataBulletPlayer;
}  // namespace qlData
class PlayerGameInfo;
class ItemEquipInfo;

using EquipSlotMap = tamrelData::rtDataOrderedMap<tamrelData::CommDefine::EquipType, std::shared_ptr<ItemEquipInfo>>;

class ItemEquipInfo : public ItemInfo, public IItemEquipInfo {
public:
    using EquipType = tamrelData::CommDefine::EquipType;
    using EquipGrade = tamrelData::CommDefine::EquipGrade;
    using EquipClass = tamrelData::CommDefine::EquipClass;

    // Stores the row and the record, then computes the option bonuses.
    void SetData(const qlData::rtDataItem* data, GDItemInfoPtr info) override;
    // Looks the row up again from the record's "idx"; the bonuses are
    // computed again only when the row changed (a merge's next grade).
    void OnUpdateItem() override;
    // The owner whose counts the can-level-up flag reads.
    void SetPlayer(const PlayerGameInfo* player) { m_player = player; }

    int32_t GetItemIndex() const override { return ItemInfo::GetItemIndex(); }
    int32_t GetItemLevel() const override { return ItemInfo::GetItemLevel(); }
    EquipType GetEquipType() const override;
    EquipGrade GetEquipGrade() const override;
    const qlData::rtDataItemEquip* GetDataItemEquip() const override { return m_dataItemEquip; }
    EquipGrade GetNextEquipGrade() const { return static_cast<EquipGrade>(static_cast<int32_t>(GetEquipGrade()) + 1); }
    EquipClass GetEquipClass() const;
    int32_t GetEquipGroupId() const;
    int32_t GetSetId() const;
    tamrelData::CommDefine::AbilityType GetEquipAbilityType() const;
    const qlData::rtDataBulletPlayer* GetDataBulletPlayer() const;
    // The row's attack (hit points) plus the level-up gain per level above 1.
    int32_t GetEquipAttackValue() const;
    int32_t GetEquipHpValue() const;
    const AbilityInfo& GetAbilityInfo() const { return m_AbilityInfo; }
    const AbilityInfo& GetSetItemAbilityInfo() const { return m_SetItemAbilityInfo; }
    const SkillItemValueMap& GetSkillItemValue() const { return m_dicSkillItem; }
    // The entry of the item's own linked skill (the argument is not used); null when absent.
    const SkillItemValue* GetSkillItemValue(int32_t skillIndex) const;
    int32_t GetChipRewardRate() const { return m_nAddChipRewardRate; }
    bool IsHigherEquipAble() const { return m_bHigherEquipAble; }
    bool IsLevelUpAble() const { return m_bLevelUpAble; }
    bool IsMaxLevel() const;
    bool IsMaxGrade() const;
    bool IsMergeAble() const { return false; }
    // True for an empty slot, or when the equipped item is another one of lower grade.
    bool OnUpdateHigherEquipAble(const EquipSlotMap& slots);
    bool OnUpdateEquipLevelUpAble();

private:
    void ApplyEquipGradeAbility();
    bool ApplyEquipAbility(const qlData::rtDataItemEquip& row);
    int32_t LevelValue(int32_t base, tamrelData::CommDefine::AbilityType type) const;

    const qlData::rtDataItemEquip* m_dataItemEquip = nullptr;
    AbilityInfo m_AbilityInfo;
    // Only zeroed here; readers add it to their totals.
    AbilityInfo m_SetItemAbilityInfo;
    SkillItemValueMap m_dicSkillItem;
    int32_t m_nAddChipRewardRate = 0;
    bool m_bHigherEquipAble = false;
    bool m_bLevelUpAble = false;
    const PlayerGameInfo* m_player = nullptr;
};
