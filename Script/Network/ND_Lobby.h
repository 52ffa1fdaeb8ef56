#pragma once
// Request records of the lobby's contents. Every one derives ND_LoginId and
// is pooled per type; keys beyond the base are written in the order below.
// Misspelt keys and names are the server's and stay as they are. Item ids
// are the unsigned 64-bit ids the server gave.

#include <cstdint>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Network/ND_BaseInfo.h"

// ---- Stage prize and shop ----
class ND_GameStagePrizeReward final : public ND_Packet<NPDT::NPDT_StagePrizeReward, ND_LoginId, "stage_prize/reward"> {
public:
    JsonPtr JsonEncode() override;  // "stagePrizeIndex"
    int32_t m_nStagePrizeIndex{};
};
class ND_ShopInfo final : public ND_Packet<NPDT::NPDT_ShopInfo, ND_LoginId, "shop/getInfo"> {
public:
    JsonPtr JsonEncode() override;  // "shopMarketType"
    int32_t m_nShopMarketType{};
};
class ND_ShopSimpleInfo final : public ND_Packet<NPDT::NPDT_ShopSimpleInfo, ND_LoginId, "shop/getInfo/simple"> {
public:
    JsonPtr JsonEncode() override;  // "shopMarketType"
    int32_t m_nShopMarketType{};
};

// "shopIndex", "shopMarketType" (always SMT_AOS, whatever a caller asks),
// "buyCount" (a new record holds 1), and for a money row "receipt".
class ND_ShopBuyItem final : public ND_Packet<NPDT::NPDT_ShopBuyItem, ND_LoginId, "shop/buy"> {
public:
    JsonPtr JsonEncode() override;
    int32_t m_nShopIndex = 0;
    int32_t m_nShopMarketType = 0;  // the kind asked for; the body carries SMT_AOS regardless
    int32_t m_nBuyCount = 1;
    // The store's signed receipt (JSON text) of a money row, sent as the object "receipt"; empty sends none.
    std::string m_strReceipt;
};

// ---- Equipment and upgrades ----
class ND_EquipItemEquip final : public ND_Packet<NPDT::NPDT_EquipItemEquip, ND_LoginId, "inventory/equip"> {
public:
    JsonPtr JsonEncode() override;  // "itemId"
    uint64_t m_nItemId{};
};
class ND_EquipItemUnequip final : public ND_Packet<NPDT::NPDT_EquipItemUnquip, ND_LoginId, "inventory/unequip"> {
public:
    JsonPtr JsonEncode() override;  // "itemId"
    uint64_t m_nItemId{};
};
class ND_EquipItemLevelUp final : public ND_Packet<NPDT::NPDT_EquipItemLevelUp, ND_LoginId, "equip/levelUp"> {
public:
    JsonPtr JsonEncode() override;  // "itemId"
    uint64_t m_nItemId{};
};
class ND_EquipItemLevelUpAll final : public ND_Packet<NPDT::NPDT_EquipItemLevelUpAll, ND_LoginId, "equip/levelUpAll"> {
public:
    JsonPtr JsonEncode() override;  // "itemId"
    uint64_t m_nItemId{};
};
class ND_EquipItemLevelDown final : public ND_Packet<NPDT::NPDT_EquipItemLevelDown, ND_LoginId, "equip/levelDown"> {
public:
    JsonPtr JsonEncode() override;  // "itemId"
    uint64_t m_nItemId{};
};
class ND_EquipItemDowngrade final : public ND_Packet<NPDT::NPDT_EquipItemDowngrade, ND_LoginId, "equip/downGrade"> {
public:
    JsonPtr JsonEncode() override;  // "itemId"
    uint64_t m_nItemId{};
};

// "mainItemId", "arrSubEquipId" (the sub-item ids in list order),
// "subMaterialIndex", "subMaterialCount". The ids are the record's own copy,
// taken when the request is sent, so a caller may reuse its list at once.
class ND_EquipMerge final : public ND_Packet<NPDT::NPDT_EquipMerge, ND_LoginId, "equip/merge"> {
public:
    JsonPtr JsonEncode() override;
    uint64_t m_nMainItemId = 0;
    std::vector<uint64_t> m_listSubEquipId;
    int32_t m_nSubMaterialIndex = 0;
    int32_t m_nSubMaterialCount = 0;
};
class ND_EquipMergeAll final : public ND_Packet<NPDT::NPDT_EquipMergeAll, ND_LoginId, "equip/merge_all"> {};
class ND_UpgradeNormal final : public ND_Packet<NPDT::NPDT_UpgradeNormal, ND_LoginId, "upgrade/normal"> {
public:
    JsonPtr JsonEncode() override;  // "upgradeNormalIndex"
    int32_t m_nUpgradeNormalIndex{};
};
class ND_UpgradeSpecial final : public ND_Packet<NPDT::NPDT_UpgradeSpecial, ND_LoginId, "upgrade/special"> {
public:
    JsonPtr JsonEncode() override;  // "upgradeSpecialtIndex"
    int32_t m_nUpgradeSpecialIndex{};
};

// ---- Bonuses and patrol ----
class ND_DailyBonusInfo final : public ND_Packet<NPDT::NPDT_GetDailyBonusInfo, ND_LoginId, "daily_bonus/getInfo"> {};
class ND_DailyBonusDay final
    : public ND_Packet<NPDT::NPDT_GetDailyBonusRewardDay, ND_LoginId, "daily_bonus/earn_normal"> {};
class ND_DailyBonusAccum final
    : public ND_Packet<NPDT::NPDT_GetDailyBonusRewardAccum, ND_LoginId, "daily_bonus/earn_accum"> {};
class ND_UserWelcomeBonus final
    : public ND_Packet<NPDT::NPDT_GetWelcomeBonusInfo, ND_LoginId, "welcome_bonus/getInfo"> {};
class ND_WelcomeBonusReward final
    : public ND_Packet<NPDT::NPDT_GetWelcomeBonusReward, ND_LoginId, "welcome_bonus/reward"> {
public:
    JsonPtr JsonEncode() override;  // "pickRewardDay"
    int32_t m_nPickRewardDay{};
};
class ND_PatrolInfo final : public ND_Packet<NPDT::NPDT_GetPatrolInfo, ND_LoginId, "patrol/get_normal_info"> {};
class ND_PatrolQuickInfo final : public ND_Packet<NPDT::NPDT_GetPatrolQuickInfo, ND_LoginId, "patrol/get_quick_info"> {
};
class ND_PatrolReward final : public ND_Packet<NPDT::NPDT_GetPatrolReward, ND_LoginId, "patrol/reward_normal"> {};
class ND_PatrolQuickReward final
    : public ND_Packet<NPDT::NPDT_GetPatrolQuickReward, ND_LoginId, "patrol/reward_quick"> {
public:
    JsonPtr JsonEncode() override;  // "rewardType"
    tamrelData::CommDefine::PatrolQuickRewardType m_eRewardType{};
};

// ---- Challenge, league ranks and trials ----
class ND_ChallengeInfo final : public ND_Packet<NPDT::NPDT_ChallengeInfo, ND_LoginId, "challenge/info/get"> {};
class ND_ChallengeUserInfo final
    : public ND_Packet<NPDT::NPDT_ChallengeUserInfo, ND_LoginId, "challenge/user_info/get"> {};
class ND_ChallengeChampionLeagueAttendRewardInfo final
    : public ND_Packet<NPDT::NPDT_ChallengeChampionLeagueAttendReward, ND_LoginId,
                       "challenge/champion_league/attend_reward"> {};
class ND_RankChampionLeagueInfo final
    : public ND_Packet<NPDT::NPDT_RankChampionLeague, ND_LoginId, "rank/champion_league/get"> {};
class ND_RankChampionLeagueHOFInfo final
    : public ND_Packet<NPDT::NPDT_RankChampionLeagueHOF, ND_LoginId, "rank/champion_league_hof/get"> {};
class ND_RankChampionLeagueRewardInfo final
    : public ND_Packet<NPDT::NPDT_RankChampionLeagueReward, ND_LoginId, "rank/champion_league/reward"> {};
class ND_TrialsMainStageInfo final
    : public ND_Packet<NPDT::NPDT_TrialsMainStageGetInfo, ND_LoginId, "game/trials_main_stage/getInfo"> {};
class ND_TrialsMainStageReward final
    : public ND_Packet<NPDT::NPDT_TrialsMainStageReward, ND_LoginId, "game/trials_main_stage/reward"> {
public:
    JsonPtr JsonEncode() override;  // "trialsMainStageIdx"
    int32_t m_nTrialsMainStageIdx{};
};

// ---- Missions ----
class ND_MissionInfo final : public ND_Packet<NPDT::NPDT_GetMissionInfo, ND_LoginId, "mission/get_info"> {};
class ND_MissionInit final : public ND_Packet<NPDT::NPDT_MissionInit, ND_LoginId, "mission/init"> {};
class ND_MissionLogin final : public ND_Packet<NPDT::NPDT_MissionLogin, ND_LoginId, "mission/login"> {};
class ND_MissionReward final : public ND_Packet<NPDT::NPDT_MissionReward, ND_LoginId, "mission/reward/point"> {
public:
    JsonPtr JsonEncode() override;  // "missionType", "rewardDay"
    tamrelData::CommDefine::MissionType m_eMissionType{};
    int32_t m_nRewardDay{};
};
class ND_MissionPointReward final
    : public ND_Packet<NPDT::NPDT_MissionPointReward, ND_LoginId, "mission/reward/accume"> {
public:
    JsonPtr JsonEncode() override;  // "missionType", "missionPointRewardIndex"
    tamrelData::CommDefine::MissionType m_eMissionType{};
    int32_t m_nMissionPointRewardIndex{};
};
class ND_MissionAchievementReward final
    : public ND_Packet<NPDT::NPDT_MissionAchievementReward, ND_LoginId, "mission/reward/achievement"> {};

// ---- Membership, offers and growth fund ----
class ND_MembershipGet final : public ND_Packet<NPDT::NPDT_MembershipGet, ND_LoginId, "bm/membership/get"> {};
class ND_MembershipDailyReawrd final
    : public ND_Packet<NPDT::NPDT_MembershipDailyReward, ND_LoginId, "bm/membership/reward"> {
public:
    JsonPtr JsonEncode() override;  // "membershipIdx"
    int32_t m_nMembershipIdx{};
};
class ND_FirstPurchaseReward final
    : public ND_Packet<NPDT::NPDT_FirstPurchaseReward, ND_LoginId, "bm/first_purchase/reward"> {};
class ND_StarterPackOpen final : public ND_Packet<NPDT::NPDT_StarterPackOpen, ND_LoginId, "bm/starter_pack/open"> {};
class ND_PremiumrPackOpen final : public ND_Packet<NPDT::NPDT_PremiumPackOpen, ND_LoginId, "bm/premium_pack/open"> {};
class ND_GrowthFundInfo final : public ND_Packet<NPDT::NPDT_GrowthFundInfo, ND_LoginId, "growthFund/get_info"> {};
class ND_GrowthFundReward final : public ND_Packet<NPDT::NPDT_GrowthFundReward, ND_LoginId, "growthFund/reward"> {
public:
    JsonPtr JsonEncode() override;  // "indexReward"
    int32_t m_nIndexReward{};
};
