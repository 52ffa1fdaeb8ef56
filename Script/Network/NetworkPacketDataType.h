#pragma once
// The game's request types. The value is the key of the request queue's busy
// flags and record pools; the name appears in the queue's log lines.
// 1000 and 1100 name the two abstract record bases and are never sent; the
// access-token refresh is the transport's own type 1 (NetworkPacketType).

#include <cstdint>

#include "Script/Data/NamedEnum.h"

TAMREL_DATA_ENUM(
    NetworkPacketDataType, int32_t,
    // Account, start-up and information
    NPDT_BaseInfo = 1000, NPDT_TesterUserCheck = 1001, NPDT_GetServerTime = 1005, NPDT_GetGameInfo = 1006,
    NPDT_LoginId = 1100, NPDT_Login = 1101, NPDT_UserCheck = 1103, NPDT_UserAccountLevel = 1150,
    NPDT_ItemEnergyCharge = 1200, NPDT_TutorialComplete = 1201, NPDT_TutorialUnlockContents = 1202,
    NPDT_TutorialGamePlay = 1203, NPDT_TutorialShopBuyItem = 1204, NPDT_TutorialPatrolGet = 1205,
    NPDT_TutorialPatrolComplete = 1206, NPDT_StagePrizeReward = 1210, NPDT_RateUsOpen = 1220, NPDT_RateUsDone = 1221,
    // Shop, equipment and upgrades
    NPDT_ShopInfo = 1300, NPDT_ShopSimpleInfo = 1301, NPDT_ShopBuyItem = 1310, NPDT_EquipItemEquip = 1400,
    NPDT_EquipItemUnquip = 1401, NPDT_EquipItemLevelUp = 1402, NPDT_EquipItemLevelUpAll = 1403,
    NPDT_EquipItemLevelDown = 1404, NPDT_EquipItemDowngrade = 1405, NPDT_EquipMerge = 1406, NPDT_EquipMergeAll = 1407,
    NPDT_UpgradeNormal = 1410, NPDT_UpgradeSpecial = 1411,
    // Bonuses and patrol
    NPDT_GetDailyBonusInfo = 1501, NPDT_GetDailyBonusRewardDay = 1502, NPDT_GetDailyBonusRewardAccum = 1503,
    NPDT_GetWelcomeBonusInfo = 1510, NPDT_GetWelcomeBonusReward = 1511, NPDT_GetPatrolInfo = 1601,
    NPDT_GetPatrolQuickInfo = 1602, NPDT_GetPatrolReward = 1603, NPDT_GetPatrolQuickReward = 1604,
    // Challenge, league ranks, missions and trials
    NPDT_ChallengeInfo = 1700, NPDT_ChallengeUserInfo = 1701, NPDT_ChallengeChampionLeagueAttendReward = 1702,
    NPDT_RankChampionLeague = 1710, NPDT_RankChampionLeagueHOF = 1711, NPDT_RankChampionLeagueReward = 1712,
    NPDT_GetMissionInfo = 1800, NPDT_MissionInit = 1801, NPDT_MissionLogin = 1802, NPDT_MissionReward = 1803,
    NPDT_MissionPointReward = 1804, NPDT_MissionAchievementReward = 1805, NPDT_TrialsMainStageGetInfo = 1900,
    NPDT_TrialsMainStageReward = 1901,
    // Membership, offers, growth fund, profile and notices
    NPDT_MembershipGet = 2000, NPDT_MembershipDailyReward = 2001, NPDT_FirstPurchaseReward = 2002,
    NPDT_StarterPackOpen = 2003, NPDT_PremiumPackOpen = 2004, NPDT_GrowthFundInfo = 2005, NPDT_GrowthFundReward = 2006,
    NPDT_ChangeUserNickname = 2007, NPDT_ChangeUserProfile = 2008, NPDT_GetNoticeInfo = 2009,
    // Battle
    NPDT_GameShuffle = 8000, NPDT_GameStageEnter = 8010, NPDT_GameStageZoneClear = 8011, NPDT_GameStageBonus2X = 8012,
    NPDT_GameStageRebirth = 8013, NPDT_GameStageSurrender = 8014, NPDT_GameStageResult = 8015,
    NPDT_GameStageRewardGold2X = 8016, NPDT_GameStageGetSave = 8017, NPDT_GameStageDelSave = 8018,
    NPDT_GameChampionLeagueEnter = 8100, NPDT_GameChampionLeagueResult = 8101, NPDT_GameTrialsMainStageEnter = 8200,
    NPDT_GameTrialsMainStageZoneClear = 8201, NPDT_GameTrialsMainStageSurrender = 8202,
    NPDT_GameTrialsMainStageResult = 8203, NPDT_GameTrialsMainStageGetSave = 8204,
    NPDT_GameTrialsMainStageDelSave = 8205)

// The short name the record declarations use.
using NPDT = NetworkPacketDataType;

// Which request types take their records from the per-type pools.
class WebPacketDataCreator {
public:
    WebPacketDataCreator() = delete;
    // False for the admin check, the server time, the game information and the
    // login, which always get a new record; true for every other type.
    static bool IsUsableWebNetworkData(int type);
};
