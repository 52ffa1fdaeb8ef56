// The equipment rules: grade groups, merges, level-up costs and gains, and
// the refund previews of a level-down and a downgrade.

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"

using tamrelData::rtDataEnum::TABLE;
using namespace qlData;

namespace {

// Keeps one entry per item: 3 and then 5 of the same index make 8. A count of 0 still creates an
// entry when the index is new.
void AddCount(QLDataManager::RefundItemMap& map, int32_t index, int64_t count) {
    if (int64_t* present = map.Find(index))
        *present += count;
    else
        map.Add(index, count);
}

}  // namespace

const QLDataManager::RowList<rtDataItemEquip>& QLDataManager::GetDataItmEquipGradeGroup(int32_t gradeGroupId) {
    return CachedGroup(m_dicItemEquipGradeGroup, gradeGroupId, TABLE::ItemEquip,
                       [&](const rtDataItemEquip& row) { return row.m_nGradeGroupId == gradeGroupId; });
}

namespace {

// Null when the group has no row of that grade, which callers must expect, since a group need not
// cover every grade.
const rtDataItemEquip* FindGradeInGroup(int32_t gradeGroupId, QLDataManager::EquipGrade grade) {
    for (const rtDataItemEquip* row : QLDataManager::GetDataItmEquipGradeGroup(gradeGroupId))
        if (row->m_eEquipGrade == grade) return row;
    return nullptr;
}

}  // namespace

// The next grade is the enum value plus one, so this relies on the grades being numbered
// consecutively in ascending order. Legend is the top and has no next; a gap in the group also
// gives null.
const rtDataItemEquip* QLDataManager::GetDataNextGradeItemEquip(const rtDataItemEquip* row) {
    if (!row || row->m_eEquipGrade == EquipGrade::EG_Legend) return nullptr;
    const auto next = static_cast<EquipGrade>(static_cast<int32_t>(row->m_eEquipGrade) + 1);
    return FindGradeInGroup(row->m_nGradeGroupId, next);
}

// Looked up by type, then grade; a miss at either step gives null. The map stores row pointers,
// hence the extra dereference at the end.
const rtDataEquipMerge* QLDataManager::GetDataEquipMerge(const rtDataItemEquip* row) {
    if (!row) return nullptr;
    const auto* grades = FindIn(m_dicEquipMerge, row->m_eEquipType);
    const auto* rule = grades ? FindIn(*grades, row->m_eEquipGrade) : nullptr;
    return rule ? *rule : nullptr;
}

// Matches the item's class and its exact current level. The row of a level is the price of leaving
// it, which is why AddLevelCostRefund counts only rows below the item's level.
const rtDataEquipLevelUpCost* QLDataManager::GetDataEquipLevelUpCost(const IItemEquipInfo* item) {
    const rtDataItemEquip* equip = item ? item->GetDataItemEquip() : nullptr;
    if (!equip) return nullptr;
    const int32_t level = item->GetItemLevel();
    const rtDataEquipLevelUpCost* found = nullptr;
    ForEachRow<rtDataEquipLevelUpCost>(TABLE::EquipLevelUpCost, [&](const rtDataEquipLevelUpCost& row) {
        // The walk goes on after a match, so the test of found keeps the first one. The address is
        // used after the walk, so the rows must belong to the table and not be temporaries.
        if (!found && row.m_eClass == equip->m_eEquipClass && row.m_nLevel == level) found = &row;
    });
    return found;
}

// 0 stands for no known limit: a null row, or a class and grade without an entry.
int32_t QLDataManager::GetEquipMaxLevel(const rtDataItemEquip* row) {
    if (!row) return 0;
    const auto* grades = FindIn(m_dicEquipMaxLevel, row->m_eEquipClass);
    const int32_t* level = grades ? FindIn(*grades, row->m_eEquipGrade) : nullptr;
    return level ? *level : 0;
}

// The nesting differs from the merge rules: class first, then type, then grade.
const rtDataEquipLevelUp* QLDataManager::GetDataEquipLevelUp(const rtDataItemEquip* row) {
    if (!row) return nullptr;
    const auto* types = FindIn(m_dicEquipLevelUp, row->m_eEquipClass);
    const auto* grades = types ? FindIn(*types, row->m_eEquipType) : nullptr;
    const auto* rule = grades ? FindIn(*grades, row->m_eEquipGrade) : nullptr;
    return rule ? *rule : nullptr;
}

int32_t QLDataManager::GetEquipLevelUpInCreaseValue(const rtDataItemEquip* row) {
    const rtDataEquipLevelUp* rule = GetDataEquipLevelUp(row);
    return rule ? rule->m_nIncreaseValue : 0;
}

int32_t QLDataManager::GetEquipTotalAbilityValue(const IItemEquipInfo* item) {
    const tamrelData::rtDataMethod* method = GetMethod();
    if (!item || !method) return 0;
    const auto* row = dynamic_cast<const rtDataItemEquip*>(method->GetData(TABLE::ItemEquip, item->GetItemIndex()));
    if (!row) return 0;
    // Level 1 has the bare base value, and each further level adds one increase: base 100,
    // increase 5, level 4 gives 100 + 5 * 3 = 115. The product is formed in 64 bits and narrowed
    // only at the end.
    const int64_t total = static_cast<int64_t>(row->GetBaseAbilityValue()) +
                          static_cast<int64_t>(GetEquipLevelUpInCreaseValue(row)) * (item->GetItemLevel() - 1);
    return static_cast<int32_t>(total);
}

// The cost rows of the item's class in table order, up to the first that is
// not below the item's level: what the item paid on its way up, when each
// class lists its levels in ascending order.
void QLDataManager::AddLevelCostRefund(const IItemEquipInfo& item, RefundItemMap& refund, int64_t& chipTotal) {
    const rtDataItemEquip* equip = item.GetDataItemEquip();
    if (!equip) return;
    const int32_t level = item.GetItemLevel();
    bool stopped = false;
    ForEachRow<rtDataEquipLevelUpCost>(TABLE::EquipLevelUpCost, [&](const rtDataEquipLevelUpCost& row) {
        // Rows of other classes are passed over without ending the walk, so classes may be
        // interleaved in the table.
        if (stopped || row.m_eClass != equip->m_eEquipClass) return;
        // At level 4 the rows of levels 1, 2 and 3 are refunded and row 4 stops the sum; at level
        // 1 nothing is. The flag is needed because returning from the callback ends only the
        // current row.
        if (row.m_nLevel >= level) {
            stopped = true;
            return;
        }
        AddCount(refund, row.linkPayItem1.GetDataIndex(), row.m_nPayItemCount_1);
        chipTotal += row.m_nPayChipItemCount;
    });
}

// The preview holds the item itself once, the materials of its past levels and the chips for its
// type. When that type has a chip, its entry appears even with a total of 0, as for a level 1
// item.
QLDataManager::RefundItemMap QLDataManager::GetEquipLevelDownRefundItem(const IItemEquipInfo* item) {
    RefundItemMap refund;
    if (!item) return refund;
    AddCount(refund, item->GetItemIndex(), 1);
    int64_t chipTotal = 0;
    AddLevelCostRefund(*item, refund, chipTotal);
    if (const rtDataItemChip* chip = GlobalFunction::GetDataItemChipByEquipType(item->GetEquipType()))
        AddCount(refund, chip->Index, chipTotal);
    return refund;
}

const rtDataEquipDownGrade* QLDataManager::GetDataEquipDownGrade(const IItemEquipInfo* item) {
    if (!item) return nullptr;
    const rtDataEquipDownGrade* found = nullptr;
    ForEachRow<rtDataEquipDownGrade>(TABLE::EquipDownGrade, [&](const rtDataEquipDownGrade& row) {
        if (!found && row.m_eEquipType == item->GetEquipType() && row.m_eEquipGrade == item->GetEquipGrade())
            found = &row;
    });
    return found;
}

// No value means the item cannot be downgraded: it is null, has no rule, or its rule's limit is
// EG_None. Past that test item is known to be non-null, because GetDataEquipDownGrade finds no
// rule for a null one.
std::optional<QLDataManager::RefundItemMap> QLDataManager::GetEquipDowngradeRefundItem(const IItemEquipInfo* item) {
    const rtDataEquipDownGrade* rule = GetDataEquipDownGrade(item);
    if (!rule || rule->m_eLimitDownGrade == EquipGrade::EG_None) return std::nullopt;
    RefundItemMap refund;
    if (const rtDataItemEquip* equip = item->GetDataItemEquip()) {
        if (const rtDataItemEquip* lower = FindGradeInGroup(equip->m_nGradeGroupId, rule->m_eLimitDownGrade))
            AddCount(refund, lower->Index, 1);
    }
    // Goes through AddCount like the level costs below, so if both return the same item the counts
    // are summed in one entry.
    AddCount(refund, rule->m_nIndexMaterial, rule->m_nMaterialCount);
    int64_t chipTotal = 0;
    AddLevelCostRefund(*item, refund, chipTotal);
    // Here, unlike in the level-down preview, a chip total of 0 leaves no entry.
    if (chipTotal > 0) {
        if (const rtDataItemChip* chip = GlobalFunction::GetDataItemChipByEquipType(item->GetEquipType()))
            AddCount(refund, chip->Index, chipTotal);
    }
    return refund;
}
