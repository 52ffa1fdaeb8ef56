#pragma once
// The game's tunable rules as the game server sends them in its game
// information: energy charging, re-roll and continue costs, advertisement
// placements, service links, nickname changes, patrol rewards, memberships,
// the first-purchase reward and the champion-league rewards. Each key is read
// only when present, so a record that lives across replies keeps what an
// earlier reply gave for a key a later one leaves out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/rtDataServerJson.h"

namespace qlData {

using namespace tamrelData;

class rtDataShopMembership;

class rtDataGameSetting : public rtDataServerJson {
public:
    // The player-bullet row the craft fires when its weapon gives none; never sent.
    int32_t m_nDefaultBulletIdx = 10000;
    // Seconds between two energy charges, and the level up to which energy recharges.
    int32_t m_nEnergyChargeTime = 0;
    int32_t m_nEnergyChargeCount = 0;
    int32_t m_nEnergyChargeMaxCount = 0;
    int32_t m_nGameStageEnergyPayCount = 0;
    int32_t m_nGameChampionLeagueStartSkillCount = 0;
    // Advertisement placements.
    std::string m_strGameChampionLeagueStarShufflePlacement;
    std::string m_strGameChampionLeagueShufflePlacement;
    std::string m_strRebirthAdsPlacement;
    int32_t m_nRebirthPayRubyCount = 0;
    std::string m_strShuffleAdsPlacement;
    std::string m_strDoubleSkillLevelUpPlacement;
    std::string m_strGameStageBonus2xPlacement;
    std::string m_strGameStageResultReward2xPlacement;
    // Addresses the settings, feedback and rating screens open.
    std::string m_strCustomServiceTermsOfService;
    std::string m_strCustomServicePrivacyPolicy;
    std::string m_strCustomServiceContactUsEmail;
    // Nickname changes: the item paid once the free changes are used.
    int32_t m_nProfilePayIndex = 0;
    int32_t m_nProfilePayCount = 0;
    int32_t m_nProfileNicknameFreeChangeCount = 0;
    // Account experience per monster killed, by MonsterType value.
    std::vector<int32_t> m_arrGameAddUserExpMonsterTypeValue;
    // Ruby price of a run's n-th paid skill re-roll (from 0).
    std::vector<int32_t> m_arrShufflePayRubyCount;
    std::vector<int32_t> m_arrShufflePayRubyCountForChampionLeague;

    void JsonDecode() override;
};

// Patrol earnings: time x (stage number + m_nRewardStageAddCount) x the item's factor.
class rtDataPatrolSetting : public rtDataServerJson {
public:
    int32_t m_nRewardStageAddCount = 0;
    int32_t m_nRewardItemConst_1 = 0;  // gold
    int32_t m_nRewardItemConst_2 = 0;  // experience
    // A quick patrol paid by an advertisement, or with an item (energy).
    std::string m_strQuickPlacement_1;
    int32_t m_nQuickPayCount_1 = 0;
    int32_t m_nQuickPayItemIndex_1 = 0;
    int32_t m_nQuickPayItemCount_1 = 0;
    int32_t m_nQuickPayCount_2 = 0;
    int32_t m_nQuickPayItemIndex_2 = 0;
    int32_t m_nQuickPayItemCount_2 = 0;

    void JsonDecode() override;
};

// A silver or gold membership with up to four benefits and a daily item.
class rtDataMembership : public rtDataServerJson {
public:
    int32_t Index = 0;
    std::string m_strViewName;
    CommDefine::MembershipType m_eMembershipType{};
    int32_t m_nUseDay = 0;
    int32_t m_nDailyItemCount = 0;
    CommDefine::MembershipAbilityType m_eAbilityType_1{};
    CommDefine::MembershipAbilityType m_eAbilityType_2{};
    CommDefine::MembershipAbilityType m_eAbilityType_3{};
    CommDefine::MembershipAbilityType m_eAbilityType_4{};
    int32_t m_nAbilityValue_1 = 0;
    int32_t m_nAbilityValue_2 = 0;
    int32_t m_nAbilityValue_3 = 0;
    int32_t m_nAbilityValue_4 = 0;
    // The idx of the shop row that sells this membership.
    int32_t m_nShopMembershipIndex = 0;
    const rtDataItem* linkDailyItem = nullptr;
    // Set by the shop configuration.
    std::shared_ptr<const rtDataShopMembership> linkShopMembership;

    void JsonDecode() override;
    // Links the shop row when its idx is this membership's; false, changing nothing, otherwise.
    bool SetDataShop(const std::shared_ptr<const rtDataShopMembership>& shop);
};

class rtDataFirstPurchase : public rtDataServerJson {
public:
    int32_t Index = 0;
    std::string m_strViewName;
    std::string m_strDescription;
    CommDefine::BMType m_eBMType{};
    int32_t m_nRewardItemCount_1 = 0;
    int32_t m_nRewardItemCount_2 = 0;
    int32_t m_nRewardItemCount_3 = 0;
    const rtDataItem* linkRewardItem_1 = nullptr;
    const rtDataItem* linkRewardItem_2 = nullptr;
    const rtDataItem* linkRewardItem_3 = nullptr;

    void JsonDecode() override;
};

// The reward of the ranks m_nStartRanking to m_nEndRanking; an end of 0 means every rank from the start on.
class rtDataChampionLeagueReward : public rtDataServerJson {
public:
    int32_t Index = 0;
    int32_t m_nStartRanking = 0;
    int32_t m_nEndRanking = 0;
    int32_t m_nRewardItemCount_1 = 0;
    int32_t m_nRewardItemCount_2 = 0;
    int32_t m_nRewardItemCount_3 = 0;
    int32_t m_nRewardItemCount_4 = 0;
    int32_t m_nRewardItemCount_5 = 0;
    const rtDataItem* linkRewardItem_1 = nullptr;
    const rtDataItem* linkRewardItem_2 = nullptr;
    const rtDataItem* linkRewardItem_3 = nullptr;
    const rtDataItem* linkRewardItem_4 = nullptr;
    const rtDataItem* linkRewardItem_5 = nullptr;

    void JsonDecode() override;
};

// The reward for having played m_nPlayCount champion-league runs.
class rtDataChampionLeagueAttendReward : public rtDataServerJson {
public:
    int32_t Index = 0;
    int32_t m_nPlayCount = 0;
    int32_t m_nRewardItemCount_1 = 0;
    int32_t m_nRewardItemCount_2 = 0;
    int32_t m_nRewardItemCount_3 = 0;
    const rtDataItem* linkRewardItem_1 = nullptr;
    const rtDataItem* linkRewardItem_2 = nullptr;
    const rtDataItem* linkRewardItem_3 = nullptr;

    void JsonDecode() override;
};

}  // namespace qlData
