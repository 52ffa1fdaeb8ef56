/*
 * Decodes the shop, daily bonus, welcome bonus and patrol parts of a reply into fields that later
 * replies update in place. Most of it is plain member reading; the welcome bonus also derives two
 * flags from its template table after each completed decode. The time checks take the current time
 * from the caller, so they do not depend on a clock.
 */
#include "Script/Info/GDShopInfo.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"

void GDUserShopInfo::DailyShopItem::JsonDecode() {
    GetJsonValue("dailyItemIdx", m_nDailyItemIndex);
    GetJsonValue("dailyItemCount", m_nDailyItemCount);
    GetJsonValue("dailyOff", m_nDailyOff);
    GetJsonValue("dailyBuy", m_bDailyBuy);
}

void GDUserShopInfo::JsonDecode() {
    GetJsonValue("purchaseCount", m_nPurchaseCount);
    // The list is replaced as a whole when present and kept when missing.
    GetJsonIntList("stagePackage", m_listStagePackage);
    GetJsonValue("rubyFreeIdx", m_nRubyFreeIndex);
    GetJsonDate("rubyFreeNextAt", m_dateRubyFreeNext);
    GetJsonDate("rubyFreeRefreshAt", m_dateRubyFreeRefresh);
    if (JsonPtr daily = GetJsonArrayValue("dailyShop")) {
        // Elements beyond the fifth slot have no entry and are ignored.
        const size_t count = std::min(daily->size(), kDailyShopSlots);
        // Slots are decoded in place by position: a reply with three elements updates the first
        // three and leaves the other two as they were.
        for (size_t i = 0; i < count; ++i) m_listDailyShopItem[i].Decode(ShareJsonPart(daily, (*daily)[i]));
    }
    GetJsonDate("dailyNext_at", m_dateDailyNext);
    GetJsonValue("eventChestGainRemainCount_1", m_nEventChestGainRemainCount_1);
    GetJsonValue("eventChestGainCount_2", m_nEventChestGainCount_2);
    GetJsonValue("specialChestGainRemainCount", m_nSpecialChestGainRemainCount);
    GetJsonValue("specialChestGainClassRemainCount", m_nSpecialChestGainClassRemainCount);
    GetJsonValue("supplyHighChestGainRemainCount", m_nSupplyHighChestGainRemainCount);
    GetJsonDate("supplyHighChestFreeNextAt", m_dateSupplyHighChestFreeNext);
    GetJsonDate("supplyNormalChestFreeNextAt", m_dateSupplyNormalChestFreeNext);
    GetJsonValue("rubyDouble", m_nRubyDoubleBit);
    GetJsonValue("goldFreeIdx", m_nGoldFreeIndex);
    GetJsonDate("goldFreeRefreshAt", m_dateGoldFreeRefresh);
    GetJsonValue("energyPayIdx", m_nEnergyPayIndex);
    GetJsonValue("energyFreeIdx", m_nEnergyFreeIndex);
}

void GDUserDailyBonusInfo::JsonDecode() {
    int32_t days = 0;
    // Set only when the member was read, so a missing day count keeps the old one instead of
    // becoming 0.
    if (GetJsonValue("dailyBonusDayCount", days)) DailyBonusDayCount.SetOrgValue(days);
    GetJsonValue("dailyBonusAccumCount", m_nDailyBonusAccumCount);
    GetJsonValue("boolDayReward", m_bDailyBonusDayReward);
    GetJsonValue("boolAccumReward", m_bDailyBonusAccumReward);
    GetJsonDate("rewardNextAt", m_dateRewardNextAt);
}

void GDUserWelcomeBonusInfo::JsonDecode() {
    GetJsonValue("state", m_nRewardState);
    GetJsonValue("rewardDay", m_nRewardDay);
    GetJsonDate("nextRewardAt", m_dateNextRewardAt);
    GetJsonDate("startAt", m_dateStartAt);
    GetJsonDate("endAt", m_dateEndAt);
    // Has to follow the reads of "state" and "rewardDay", since both flags are worked out from
    // them.
    UpdateRewardFlags();
}

// Compares the table's reward days with the day reached. With days 1 to 3, day 1 rewarded and day
// 2 reached, day 2 clears m_bAllRewarded and sets m_bRemainReward, while day 3 is unrewarded but
// not yet due.
void GDUserWelcomeBonusInfo::UpdateRewardFlags() {
    m_bRemainReward = false;
    m_bAllRewarded = true;
    auto* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* table =
        method ? method->GetTable(tamrelData::rtDataEnum::TABLE::WelcomeBonus) : nullptr;
    // Without the table the starting values stand, so m_bAllRewarded stays true and
    // IsEndWelcomeBonuse reports the end.
    if (!table) return;
    for (const auto& [index, row] : *table) {
        const auto* day = dynamic_cast<const qlData::rtDataWelcomeBonus*>(row);
        // Rows of another type and days already rewarded affect neither flag.
        if (!day || IsRewarded(day->m_nRewardDay)) continue;
        m_bAllRewarded = false;
        if (m_nRewardDay >= day->m_nRewardDay) m_bRemainReward = true;
    }
}

// The end time itself already counts as ended, and taking the last reward ends the bonus early.
bool GDUserWelcomeBonusInfo::IsEndWelcomeBonuse(const eng::DateTime& nowUtc) const {
    return m_bAllRewarded || nowUtc >= m_dateEndAt;
}

void GDUserPatrolInfo::JsonDecode() {
    GetJsonDate("normalStartAt", m_dateNormalStart);
    GetJsonDate("normalBaseRewardStartAt", m_dateNormalBaseRewardStart);
    GetJsonDate("normalRandomRewardStartAt", m_dateNormalRandomRewardStart);
    GetJsonDate("normalEndAt", m_dateNormalEnd);
    GetJsonValue("quickEnergyCount", m_nEnergyCount);
    GetJsonValue("quickAdsCount", m_nAdsCount);
    GetJsonDate("quickNextRefreshAt", m_dateQuickNextRefresh);
}

// With a base reward start of 08:00 and an end of 20:00, this is false at 08:09 and true from
// 08:10 on. It stays true after 20:00, because the end is compared only with the start.
bool GDUserPatrolInfo::IsUpdateTime(const eng::DateTime& nowUtc) const {
    // Equal dates fail this test too, so a patrol of no length never asks for an update.
    if (!(m_dateNormalBaseRewardStart < m_dateNormalEnd)) return false;
    return (nowUtc - m_dateNormalBaseRewardStart).TotalMinutes() >= 10.0;
}

void GDPatrolRewardItemInfo::JsonDecode() {
    GetJsonValue("idx", m_nIndex);
    GetJsonValue("count", m_nCount);
}

void GDPatrolInfoManager::JsonDecode() {
    JsonPtr array = GetJsonArrayValue("arrRewardItem");
    if (!array) return;
    // Cleared only once the array is known to be there: a reply without it keeps the rewards, an
    // empty array removes them.
    m_listPatrolItemInfo.clear();
    for (const auto& part : *array) {
        // A new item per element, so a missing "count" cannot take over the previous reward's
        // value.
        GDPatrolRewardItemInfo item;
        item.Decode(ShareJsonPart(array, part));
        m_listPatrolItemInfo.push_back(std::move(item));
    }
}
