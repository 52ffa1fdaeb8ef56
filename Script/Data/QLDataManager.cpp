/*
 * Builds lists and maps of row pointers over the template tables and answers the game's lookups
 * from them. InitDataSetting fills one part right after the data loads; the rest are caches that a
 * lookup fills on first use by walking a table. Both parts point into rows the store owns, so they
 * must be dropped when those rows are replaced, which InitDataSetting does before it builds anew.
 */
#include "Script/Data/QLDataManager.h"

#include <algorithm>

#include "Script/Data/rtDataBullet.h"

using tamrelData::rtDataEnum::TABLE;
using namespace qlData;
namespace CommDefine = tamrelData::CommDefine;

tamrelData::rtDataMethod* QLDataManager::GetMethod() { return TamrelDataManager::GetMethod(); }

bool QLDataManager::LoadLocalData() {
    // Read before the load, so that only the call that brings the data in builds the indexes.
    // Later calls skip InitDataSetting and leave the lists already handed out intact.
    const bool wasLoaded = TamrelDataManager::IsLoaded();
    const bool result = TamrelDataManager::LoadLocalData();
    // The data may have loaded while its language did not; the indexes need only the data.
    if (!wasLoaded && TamrelDataManager::IsLoaded()) InitDataSetting();
    return result;
}

LoadLanguageErrorCode QLDataManager::LoadLanguageData(TABLE table) {
    return TamrelDataManager::LoadLanguageData(table);
}

bool QLDataManager::IsLoaded() { return TamrelDataManager::IsLoaded(); }

// Drops only what is derived from template rows; the server's configuration is left to Clear. The
// account level returns to 1, the floor for the maximum that InitDataSetting takes.
void QLDataManager::ClearIndexes() {
    m_nUserMaxAccountLevel = 1;
    m_dicUpgradeNormalList.Clear();
    m_dicUpgradeSpecial.Clear();
    m_listDailyBonusDayReward.clear();
    m_listDailyBonusAccrueReward.clear();
    m_dicEquipMaxLevel.clear();
    m_dicEquipLevelUp.clear();
    m_dicEquipMerge.clear();
    m_dicBonusZone.Clear();
    m_dicSkillPlayerDataByLevelSort.clear();
    m_dicBulletPlayerInfo.clear();
    m_dicItemEquipGradeGroup.clear();
    m_dicTrialsMainStageGroup.clear();
    m_dicStageSkillGroup.clear();
    m_dicSetItemSkill.clear();
}

void QLDataManager::InitDataSetting() {
    // Without this a second run would append every row to the lists again, next to pointers from
    // the earlier build.
    ClearIndexes();
    ForEachRow<rtDataUpgradeNormal>(TABLE::UpgradeNormal, [](const rtDataUpgradeNormal& row) {
        // Relies on Add leaving a list already under that level alone, so that rows sharing a
        // level gather in one list.
        m_dicUpgradeNormalList.Add(row.m_nLevel, {});
        m_dicUpgradeNormalList.Find(row.m_nLevel)->push_back(&row);
    });
    ForEachRow<rtDataUpgradeSpecial>(
        TABLE::UpgradeSpecial, [](const rtDataUpgradeSpecial& row) { m_dicUpgradeSpecial.Add(row.m_nLevel, &row); });
    // A row of any other reward type goes into neither list.
    ForEachRow<rtDataDailyBonus>(TABLE::DailyBonus, [](const rtDataDailyBonus& row) {
        if (row.m_eDailyBonusRewardType == CommDefine::DailyBonusRewardType::DBRT_Accrue)
            m_listDailyBonusAccrueReward.push_back(&row);
        else if (row.m_eDailyBonusRewardType == CommDefine::DailyBonusRewardType::DBRT_Common)
            m_listDailyBonusDayReward.push_back(&row);
    });
    ForEachRow<rtDataAccountLevel>(TABLE::AccountLevel, [](const rtDataAccountLevel& row) {
        m_nUserMaxAccountLevel = std::max(m_nUserMaxAccountLevel, row.m_nLevel);
    });
    // Equipment: a grade's maximum level is the highest level among its cost rows;
    // for the gains and the merges the first row of a key wins.
    ForEachRow<rtDataEquipLevelUpCost>(TABLE::EquipLevelUpCost, [](const rtDataEquipLevelUpCost& row) {
        auto& grades = m_dicEquipMaxLevel[row.m_eClass];
        // Rows of levels 10, 30 and 20 for one grade leave 30: emplace stores 10, the second row
        // raises it, the third changes nothing.
        auto [it, added] = grades.emplace(row.m_eGrade, row.m_nLevel);
        if (!added && it->second < row.m_nLevel) it->second = row.m_nLevel;
    });
    ForEachRow<rtDataEquipLevelUp>(TABLE::EquipLevelUp, [](const rtDataEquipLevelUp& row) {
        m_dicEquipLevelUp[row.m_eClass][row.m_eEquipType].emplace(row.m_eGrade, &row);
    });
    ForEachRow<rtDataEquipMerge>(TABLE::EquipMerge, [](const rtDataEquipMerge& row) {
        m_dicEquipMerge[row.m_eEquipType].emplace(row.m_eEquipGrade, &row);
    });
    ForEachRow<rtDataBonusZone>(TABLE::BonusZone, [](const rtDataBonusZone& row) {
        m_dicBonusZone.Add(row.m_eGroupType, {});
        m_dicBonusZone.Find(row.m_eGroupType)->push_back(&row);
    });
}

// The first call for a group walks the whole table, caches the group and answers from the same
// walk; later calls read only the cached list. A group without rows is cached as an empty list, so
// asking for it again costs no new walk.
const rtDataSkillPlayer* QLDataManager::GetDataSkillPlayerLevel(int32_t skillGroupId, int32_t level) {
    if (auto it = m_dicSkillPlayerDataByLevelSort.find(skillGroupId); it != m_dicSkillPlayerDataByLevelSort.end()) {
        for (const rtDataSkillPlayer* row : it->second)
            if (row->m_nLevel == level) return row;
        return nullptr;
    }
    RowList<rtDataSkillPlayer> group;
    const rtDataSkillPlayer* found = nullptr;
    ForEachRow<rtDataSkillPlayer>(TABLE::SkillPlayer, [&](const rtDataSkillPlayer& row) {
        if (row.m_nGroupId != skillGroupId) return;
        group.push_back(&row);
        // The first row at that level in table order, as the sorted cache answers later calls.
        if (!found && row.m_nLevel == level) found = &row;
    });
    // The sort must be stable: rows A (level 2), B (level 1), C (level 2) become B, A, C, so a
    // later search for level 2 still meets A first, the row this call returns.
    std::stable_sort(group.begin(), group.end(),
                     [](const rtDataSkillPlayer* a, const rtDataSkillPlayer* b) { return a->m_nLevel < b->m_nLevel; });
    m_dicSkillPlayerDataByLevelSort.emplace(skillGroupId, std::move(group));
    return found;
}

// An unordered_map keeps references to its elements valid while it grows, so the returned list
// outlives later inserts and ends only with ClearIndexes.
const QLDataManager::RowList<rtDataSetItemSkill>& QLDataManager::GetDataSetItemSkillList(int32_t setId) {
    // One cached list per set: a caller may keep it while it asks for another set.
    return CachedGroup(m_dicSetItemSkill, setId, TABLE::SetItemSkill,
                       [&](const rtDataSetItemSkill& row) { return row.m_nSetId == setId; });
}

const rtDataBulletPlayer* QLDataManager::GetDataBulletPlayer(int32_t bulletGroup, int32_t level) {
    const auto& group = CachedGroup(m_dicBulletPlayerInfo, bulletGroup, TABLE::BulletPlayer,
                                    [&](const rtDataBulletPlayer& row) { return row.m_nGroup == bulletGroup; });
    // If two rows of the group share a level, the first in table order wins.
    for (const rtDataBulletPlayer* row : group)
        if (row->m_nLevel == level) return row;
    return nullptr;
}

// Nothing is cached here, so each call walks the full table; ForEachRow cannot stop early, and the
// test on found keeps the first match.
const rtDataItemCurrency* QLDataManager::GetDataItemCurrency(CommDefine::CurrencyType type) {
    const rtDataItemCurrency* found = nullptr;
    ForEachRow<rtDataItemCurrency>(TABLE::ItemCurrency, [&](const rtDataItemCurrency& row) {
        if (!found && row.m_eCurrencyType == type) found = &row;
    });
    return found;
}

const QLDataManager::RowList<rtDataTrialsMainStage>* QLDataManager::GetDataTrialsMainStages(int32_t stageIndex) {
    // The first lookup groups the whole table by stage, not just the stage asked for. An empty map
    // means "not built yet", so ClearIndexes is enough to force a rebuild.
    if (m_dicTrialsMainStageGroup.empty()) {
        ForEachRow<rtDataTrialsMainStage>(TABLE::TrialsMainStage, [](const rtDataTrialsMainStage& row) {
            m_dicTrialsMainStageGroup[row.linkStage.GetDataIndex()].push_back(&row);
        });
    }
    return FindIn(m_dicTrialsMainStageGroup, stageIndex);
}

const QLDataManager::RowList<rtDataStageSkillGroup>* QLDataManager::GetDataStageSkillGroup(int32_t groupId) {
    // Built whole on first use, as for the trials stages.
    if (m_dicStageSkillGroup.empty()) {
        ForEachRow<rtDataStageSkillGroup>(TABLE::StageSkillGroup, [](const rtDataStageSkillGroup& row) {
            m_dicStageSkillGroup[row.m_nGroupId].push_back(&row);
        });
    }
    return FindIn(m_dicStageSkillGroup, groupId);
}

const QLDataManager::RowList<rtDataBonusZone>* QLDataManager::GetGameBonusZone(CommDefine::BonusZoneGroupType type) {
    return m_dicBonusZone.Find(type);
}

namespace {

// The row after the one with that index in a walk over rows (0: the first row).
template <class T, class Walk>
const T* NextInWalk(int32_t index, Walk&& walk) {
    const T* result = nullptr;
    // With rows 11, 12, 13 and index 12, row 12 sets takeNext and row 13 becomes the result. Index
    // 0 starts with it set, so the first row is taken; the last row's index or an unknown one
    // gives null.
    bool takeNext = index == 0;
    walk([&](const T* row) {
        if (takeNext) {
            result = row;
            return false;
        }
        // Tested after the take above, so that the matching row itself is not returned.
        if (row->Index == index) takeNext = true;
        return true;
    });
    return result;
}

}  // namespace

const rtDataUpgradeNormal* QLDataManager::GetDataUpgradeNoramlNext(int32_t upgradeIndex) {
    return NextInWalk<rtDataUpgradeNormal>(upgradeIndex, [](auto&& visit) {
        // The last row of one level is followed by the first row of the next. The return has to
        // leave both loops: takeNext stays true, so a visit to a further level would overwrite the
        // result.
        for (const auto& [level, rows] : m_dicUpgradeNormalList)
            for (const rtDataUpgradeNormal* row : rows)
                if (!visit(row)) return;
    });
}

const rtDataUpgradeSpecial* QLDataManager::GetDataUpgradeSpecialNext(int32_t upgradeIndex) {
    return NextInWalk<rtDataUpgradeSpecial>(upgradeIndex, [](auto&& visit) {
        for (const auto& [level, row] : m_dicUpgradeSpecial)
            if (!visit(row)) return;
    });
}

// Also lets go of the services, so SetServices must run again before they can be used. The
// template store itself is not unloaded, and InitDataSetting can rebuild the indexes from it.
void QLDataManager::Clear() {
    ClearIndexes();
    m_GameSetting = rtDataGameSetting();
    m_PatrolSetting = rtDataPatrolSetting();
    m_dataFirstPurchase = rtDataFirstPurchase();
    m_listMembership.clear();
    m_listChampionLeagueReward.clear();
    m_listChampionLeagueAttendReward.clear();
    m_strNoticeUrl.clear();

    m_listShopPlacement.clear();
    m_listShopStagePackage.clear();
    m_listShopStagePackageOpen.clear();
    m_listShopRubyFree.clear();
    m_listShopDaily.clear();
    m_listShopEventChest.clear();
    m_listShopSpecialChest.clear();
    m_dicShopSupplyChest.Clear();
    m_listShopRuby.clear();
    m_listShopGold.clear();
    m_dicShopEnergy.Clear();
    m_listShopMembership.clear();
    // New objects rather than null, as at program start, so the pack pointers stay valid to read;
    // whoever still shares an old pack keeps it unchanged.
    m_dataShopStarterPack = std::make_shared<rtDataShopStarterPack>();
    m_dataShopPremiumPack = std::make_shared<rtDataShopPremiumPack>();
    m_dicGrowthFund.Clear();
    m_dicRandomBoxProbabilityInfo.Clear();
    m_dicShop.Clear();
    m_bLoadingShopInfo = false;
    s_bShopInfoSucceeded = false;
    s_services.reset();
}
