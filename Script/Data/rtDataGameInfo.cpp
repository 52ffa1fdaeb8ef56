/*
 * Copies the game server's JSON rules into typed records, one JsonDecode per record type, by
 * pairing each key with a member. Scalars, strings and enums go through GetJsonValue, price and
 * experience tables through GetJsonIntArray, and item references through GetJsonItemLink, which
 * fills a pointer to an item row. Memberships need a second step: JsonDecode stores the index of
 * the selling shop row, and SetDataShop later attaches the row that carries it. The key strings
 * are the contract with the server, so renaming a member is free but changing a key is not.
 */
#include "Script/Data/rtDataGameInfo.h"

#include "Script/Data/rtDataShop.h"

namespace qlData {

// There is no idx key here, unlike the reward and membership records. m_nDefaultBulletIdx is left
// out on purpose and keeps its initial 10000.
void rtDataGameSetting::JsonDecode() {
    GetJsonValue("energyChargeTime", m_nEnergyChargeTime);
    GetJsonValue("energyChargeCount", m_nEnergyChargeCount);
    GetJsonValue("energyChargeMaxCount", m_nEnergyChargeMaxCount);
    GetJsonValue("gameStageEnergyPayCount", m_nGameStageEnergyPayCount);
    GetJsonValue("gameChampionLeagueStartSkillCount", m_nGameChampionLeagueStartSkillCount);
    GetJsonValue("gameChampionLeagueStartShufflePlacement", m_strGameChampionLeagueStarShufflePlacement);
    GetJsonValue("gameChampionLeagueShufflePlacement", m_strGameChampionLeagueShufflePlacement);
    GetJsonValue("rebirthAdsPlacement", m_strRebirthAdsPlacement);
    GetJsonValue("rebirthPayRubyCount", m_nRebirthPayRubyCount);
    GetJsonValue("shuffleAdsPlacement", m_strShuffleAdsPlacement);
    GetJsonValue("doubleSkillLevelUpPlacement", m_strDoubleSkillLevelUpPlacement);
    GetJsonValue("gameStageBonus2xPlacement", m_strGameStageBonus2xPlacement);
    GetJsonValue("gameStageResultReward2xPlacement", m_strGameStageResultReward2xPlacement);
    GetJsonValue("customServiceTermsOfService", m_strCustomServiceTermsOfService);
    GetJsonValue("customServicePrivacyPolicy", m_strCustomServicePrivacyPolicy);
    GetJsonValue("customServiceContactUsEmail", m_strCustomServiceContactUsEmail);
    GetJsonValue("profilePayItemIndex", m_nProfilePayIndex);
    GetJsonValue("profilePayItemCount", m_nProfilePayCount);
    // The key has to match the sent name letter for letter, so its spelling cannot be changed on
    // this side alone.
    GetJsonValue("profileNicknameChageFreeCount", m_nProfileNicknameFreeChangeCount);
    GetJsonIntArray("gameAddUserExpMonsterTypeValue", m_arrGameAddUserExpMonsterTypeValue);
    GetJsonIntArray("shufflePayRubyCount", m_arrShufflePayRubyCount);
    GetJsonIntArray("shufflePayRubyCountForChampionLeague", m_arrShufflePayRubyCountForChampionLeague);
}

// The _1 and _2 suffixes tie a quick patrol's count, item index and item count together. Only the
// first set has an advertisement placement. The pay items stay plain indices here and are not
// resolved to item rows.
void rtDataPatrolSetting::JsonDecode() {
    GetJsonValue("rewardStageAddCount", m_nRewardStageAddCount);
    GetJsonValue("rewardItemConst_1", m_nRewardItemConst_1);
    GetJsonValue("rewardItemConst_2", m_nRewardItemConst_2);
    GetJsonValue("quickPlacement_1", m_strQuickPlacement_1);
    GetJsonValue("quickPayCount_1", m_nQuickPayCount_1);
    GetJsonValue("quickPayItemIndex_1", m_nQuickPayItemIndex_1);
    GetJsonValue("quickPayItemCount_1", m_nQuickPayItemCount_1);
    GetJsonValue("quickPayCount_2", m_nQuickPayCount_2);
    GetJsonValue("quickPayItemIndex_2", m_nQuickPayItemIndex_2);
    GetJsonValue("quickPayItemCount_2", m_nQuickPayItemCount_2);
}

void rtDataMembership::JsonDecode() {
    GetJsonValue("idx", Index);
    GetJsonValue("viewName", m_strViewName);
    GetJsonValue("useDay", m_nUseDay);
    GetJsonValue("dailyItemCount", m_nDailyItemCount);
    GetJsonValue("abilityValue_1", m_nAbilityValue_1);
    GetJsonValue("abilityValue_2", m_nAbilityValue_2);
    GetJsonValue("abilityValue_3", m_nAbilityValue_3);
    GetJsonValue("abilityValue_4", m_nAbilityValue_4);
    // SetDataShop compares against this value, so decoding has to come first; until then it is 0.
    GetJsonValue("indexShopMembership", m_nShopMembershipIndex);
    GetJsonValue("membershipType", m_eMembershipType);
    GetJsonValue("abilityType_1", m_eAbilityType_1);
    GetJsonValue("abilityType_2", m_eAbilityType_2);
    GetJsonValue("abilityType_3", m_eAbilityType_3);
    GetJsonValue("abilityType_4", m_eAbilityType_4);
    // The member is a raw pointer that owns nothing, so the item row must outlive this record.
    GetJsonItemLink("indexDailyItem", linkDailyItem);
}

// The null test comes first because the index test dereferences the shop. With a stored index of
// 7, a row with Index 7 is linked, while one with Index 8 returns false and leaves any earlier
// link in place.
bool rtDataMembership::SetDataShop(const std::shared_ptr<const rtDataShopMembership>& shop) {
    if (!shop || shop->Index != m_nShopMembershipIndex) return false;
    // Sharing ownership keeps the shop row alive as long as this membership holds it.
    linkShopMembership = shop;
    return true;
}

// Each itemCount_n belongs to the indexItem_n of the same number; the two are decoded separately,
// so keep the suffixes aligned.
void rtDataFirstPurchase::JsonDecode() {
    GetJsonValue("idx", Index);
    GetJsonValue("viewName", m_strViewName);
    GetJsonValue("viewDescription", m_strDescription);
    GetJsonValue("bmType", m_eBMType);
    GetJsonValue("itemCount_1", m_nRewardItemCount_1);
    GetJsonValue("itemCount_2", m_nRewardItemCount_2);
    GetJsonValue("itemCount_3", m_nRewardItemCount_3);
    GetJsonItemLink("indexItem_1", linkRewardItem_1);
    GetJsonItemLink("indexItem_2", linkRewardItem_2);
    GetJsonItemLink("indexItem_3", linkRewardItem_3);
}

void rtDataChampionLeagueReward::JsonDecode() {
    GetJsonValue("idx", Index);
    GetJsonValue("startRanking", m_nStartRanking);
    // Stored as sent: an open-ended row with start 11 and end 0 keeps the 0, so a plain start <=
    // rank <= end test would match no rank.
    GetJsonValue("endRanking", m_nEndRanking);
    GetJsonValue("rewardItemCount_1", m_nRewardItemCount_1);
    GetJsonValue("rewardItemCount_2", m_nRewardItemCount_2);
    GetJsonValue("rewardItemCount_3", m_nRewardItemCount_3);
    GetJsonValue("rewardItemCount_4", m_nRewardItemCount_4);
    GetJsonValue("rewardItemCount_5", m_nRewardItemCount_5);
    GetJsonItemLink("indexRewardItem_1", linkRewardItem_1);
    GetJsonItemLink("indexRewardItem_2", linkRewardItem_2);
    GetJsonItemLink("indexRewardItem_3", linkRewardItem_3);
    GetJsonItemLink("indexRewardItem_4", linkRewardItem_4);
    GetJsonItemLink("indexRewardItem_5", linkRewardItem_5);
}

// Like the ranking reward but with three item slots, and selected by a play count instead of a
// rank range.
void rtDataChampionLeagueAttendReward::JsonDecode() {
    GetJsonValue("idx", Index);
    GetJsonValue("playCount", m_nPlayCount);
    GetJsonValue("rewardItemCount_1", m_nRewardItemCount_1);
    GetJsonValue("rewardItemCount_2", m_nRewardItemCount_2);
    GetJsonValue("rewardItemCount_3", m_nRewardItemCount_3);
    GetJsonItemLink("indexRewardItem_1", linkRewardItem_1);
    GetJsonItemLink("indexRewardItem_2", linkRewardItem_2);
    GetJsonItemLink("indexRewardItem_3", linkRewardItem_3);
}

}  // namespace qlData
