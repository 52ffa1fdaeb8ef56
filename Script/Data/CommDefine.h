/*
 * Gives the rest of the program one set of named numbers, grouped by feature, with one macro call
 * for each type. The underlying type matters when text or integers are converted: for a uint8_t
 * type such as GameModeType, dataStringToenum refuses the text "256", while its integer conversion
 * wraps 256 to 0. Zero has no common meaning: it is no member of ItemType, the None member of
 * EquipType and an ordinary member of ZoneType. Prefixes repeat between types (MT_ serves
 * MonsterType, MembershipType and MissionType), so a prefix alone does not tell which type a value
 * belongs to.
 */
#pragma once
// The game's shared enumerations. Values are a file and wire format (32-bit
// integers in the template data and in every request and reply): never
// renumber them, gaps included. A value that is no member stays the integer
// it is; lookups keyed by it simply find nothing. Every enumeration carries
// its name table (EnumNames), which the content files and the logs use.

#include <cstdint>

#include "Script/Data/Engine/rtDataStringFilterType.h"
#include "Script/Data/NamedEnum.h"

namespace tamrelData::CommDefine {

// ---- content, tutorial and device ----

using StringFilter = ::tamrelData::StringFilter;

// The macro takes the type name, the underlying integer type and then the members, each with its
// number written out, so a member added in the middle shifts no other. Zero is a real member here,
// as in LoginType below: a zero-filled field reads as DT_WIN, not as unset. MonsterType and
// MissionStateType have a member at -1 and therefore need a signed underlying type.
TAMREL_DATA_ENUM(DeviceType, int32_t, DT_WIN = 0, DT_AOS = 1, DT_IOS = 2)

TAMREL_DATA_ENUM(LoginType, int32_t, LT_Guest = 0, LT_Microsoft = 1, LT_Goolgle = 2, LT_Apple = 3, LT_Facebook = 4)

TAMREL_DATA_ENUM(DataCollectionConsentType, int32_t, DCCT_None = 0, DCCT_Agree = 1, DCCT_Diagree = 2)

TAMREL_DATA_ENUM(TutorialType, uint8_t, TT_None = 0, TT_Start = 1, TT_FirstStageClear = 2, TT_Upgrade = 3, TT_Shop = 4,
                 TT_Equip = 5, TT_Patrol = 6)

TAMREL_DATA_ENUM(UnlockContentsType, uint8_t, UCT_None = 0, UCT_FirstPurchase = 1, UCT_Upgrade = 2, UCT_Shop = 3,
                 UCT_Equip = 4, UCT_SevenChallenge = 5, UCT_WelcomBonus = 6, UCT_Membership = 7, UCT_Patrol = 8,
                 UCT_DailyBonus = 9, UCT_QuickPatrol = 10, UCT_Mission = 11, UCT_Trials = 12, UCT_ChampionLeague = 13,
                 UCT_GrowthFund = 14, UCT_SergeantFund = 15, UCT_LieutenantFund = 16, UCT_ProfileUnlock1 = 17,
                 UCT_ProfileUnlock2 = 18, UCT_ProfileUnlock3 = 19, UCT_ProfileUnlock4 = 20)

TAMREL_DATA_ENUM(UnlockConditionType, uint8_t, UCT_StagePlay = 1, UCT_TutorialComplete = 2, UCT_StageClear = 3,
                 UCT_Level = 4)

TAMREL_DATA_ENUM(RateUsOpenType, uint8_t, RUOT_StageClear = 1, RUOT_SevenDayRewarded = 2, RUOT_Done = 10)

TAMREL_DATA_ENUM(NoticeType, int32_t, NT_Update = 1, NT_Maintain = 2)

// ---- modes, zones and results ----

TAMREL_DATA_ENUM(GameModeType, uint8_t, GM_Stage = 1, GM_TrialsMain = 2, GM_ChampionLeague = 50)

TAMREL_DATA_ENUM(ZoneType, uint8_t, ZT_Normal = 0, ZT_Boss = 1)

TAMREL_DATA_ENUM(GameResultType, uint8_t, GRT_Clear = 1, GRT_Fail = 2, GRT_Surrender = 3)

TAMREL_DATA_ENUM(ChallengeGameModeType, int32_t, CGT_ChampionLeague = 1)

TAMREL_DATA_ENUM(ChallengeProcessState, int32_t, CPS_Inactive = 0, CPS_Play = 1, CPS_Done = 2, CPS_Rewarded = 3)

// TMDT_Max is a bound: no row has it.
TAMREL_DATA_ENUM(TrialsMainDifficultyType, uint8_t, TMDT_Class_1 = 1, TMDT_Class_2 = 2, TMDT_Class_3 = 3, TMDT_Max = 4)

TAMREL_DATA_ENUM(TrialsMainState, uint8_t, TMS_None = 0, TMS_Success = 1, TMS_Rewarded = 2)

TAMREL_DATA_ENUM(AdvantageType, int32_t, AT_Penalty = 1, AT_Bonus = 2)

// ---- units, abilities, skills and buffs ----

TAMREL_DATA_ENUM(UnitType, int32_t, UT_Player = 1, UT_Monster = 2)

TAMREL_DATA_ENUM(MonsterType, int32_t, MT_None = -1, MT_Normal = 0, MT_Elite = 1, MT_Boss = 2, MT_Wall = 10)

// The members from 10 up (names ending in Per) are percentage stats, in units of 1/100000.
TAMREL_DATA_ENUM(AbilityType, int32_t, AT_None = 0, AT_Attack = 1, AT_Hp = 2, AT_AtkSpeed = 3, AT_Ultimate = 4,
                 AT_UltimateUseTime = 5, AT_AbsorbGetItemDist = 6, AT_CoolTimeDown = 7, AT_BulletSpeed = 8,
                 AT_AtkPer = 10, AT_HpPer = 11, AT_AtkSpeedPer = 12, AT_CriticalPer = 13, AT_CriticalDmbPer = 14,
                 AT_BulletSpeedPer = 15, AT_EvadePer = 16, AT_ReduceDmgPer = 17, AT_EXPPer = 18,
                 AT_UltimateGainPer = 19, AT_UltimateUseTimePer = 20, AT_UltimateAtkPer = 21, AT_MoveSpeedPer = 22,
                 AT_ActSpeedPer = 23)

TAMREL_DATA_ENUM(SkillCategory, int32_t, SC_Player = 1, SC_Ultimate = 2, SC_Item = 3, ST_ChampionLeague = 4,
                 ST_TrialsMain = 5, ST_Admin = 99)

TAMREL_DATA_ENUM(SkillType, int32_t, ST_UseBuff = 1, ST_SpeedBoost = 10, ST_Concentration = 11, ST_Ricochet = 12,
                 ST_HomingMissile = 13, ST_GuardianDrone = 14, ST_DeathBombDrone = 15, ST_HunterDrone = 16,
                 ST_FirebugDrone = 17, ST_PlasmaDrone = 18, ST_AssaultDrone = 19, ST_SpinningDrone = 20,
                 ST_UltimateLaser = 50, ST_Rebirth = 100, ST_SkillShuffleFree = 101, ST_StartSkillOpen = 102,
                 ST_ArmorPiercing = 103, ST_DeathShot = 104, ST_MonsterTypeAttack = 105, ST_MonsterTypeDamage = 106,
                 ST_StageGoldGain = 107, ST_SkillExpFuelDrop = 108, ST_FirstAid = 110, ST_InvincibilityDeath = 111,
                 ST_BossKillSkillExpGain = 112, ST_ZoneAllKillSkillExpGain = 113, ST_SpecialBullet = 114,
                 ST_UseHPHealSkillPlusValue = 115, ST_Splinter = 200, ST_UltimateLock = 201,
                 ST_ChampionLeagueFirstAddSkill = 202, ST_Shadow = 203, ST_Mujuk = 991, ST_SpeedHack = 992)

TAMREL_DATA_ENUM(SkillActionType, int32_t, SAT_Normal = 1, SAT_Active = 2, SAT_Passive = 3, SAT_Ultimate = 4,
                 SAT_GameItem = 5)

TAMREL_DATA_ENUM(SkillUseTargetType, int32_t, SUTT_None = 0, SUTT_Enemy = 1, SUTT_Player = 2)

TAMREL_DATA_ENUM(SkillTargetType, int32_t, STT_None = 0, STT_Enemy = 1, STT_Ally = 2, STT_Mine = 3)

TAMREL_DATA_ENUM(BuffType, int32_t, BT_None = 0, BT_Ability = 1, BT_PeriodicDamage = 2, BT_Rage = 3, BT_Stun = 4,
                 BT_Heal = 5, BT_Explosion = 10, BT_ReduceDmgDown = 11, BT_SkillAbility = 100)

TAMREL_DATA_ENUM(BuffTargetType, int32_t, BTT_None = 0, BTT_Enemy = 1, BTT_Ally = 2, BTT_Me = 3)

TAMREL_DATA_ENUM(GameItemType, int32_t, GIT_Gold = 1, GIT_Exp = 2)

TAMREL_DATA_ENUM(ShuffleUseContent, int32_t, SUC_Normal = 0, SUC_SkillLevelUp = 1, SUC_BonusSkill = 2,
                 SUC_ChampionLeagueStartSkill = 3)

TAMREL_DATA_ENUM(IngamePayItemType, int32_t, IPIT_Free = 0, IPIT_Ads = 1, IPIT_AdsSkip = 2, IPIT_Ruby = 3)

TAMREL_DATA_ENUM(BonusZoneGroupType, int32_t, BZGT_Gold = 1, BZGT_HP = 2, BZGT_Item = 3)

// ---- items and equipment ----

// An IT_PatrolGold count is patrol time in minutes; IT_Exp is account experience.
TAMREL_DATA_ENUM(ItemType, int32_t, IT_Cash = 1, IT_AD = 2, IT_Currency = 3, IT_Flight = 4, IT_Chip = 5, IT_Equip = 6,
                 IT_Material = 7, IT_Character = 8, IT_RandomBox = 10, IT_Free = 100, IT_Exp = 101, IT_PatrolGold = 102)

// Free and paid ruby (1, 2) are one ruby balance, free and paid gold (3, 4) one gold balance.
TAMREL_DATA_ENUM(CurrencyType, int32_t, CT_None = 0, CT_RubyFree = 1, CT_Ruby = 2, CT_GoldFree = 3, CT_Gold = 4,
                 CT_Energy = 5, CT_Mithril = 6, CT_AdsSkip = 7, CT_SilverKey = 10, CT_GoldKey = 11)

TAMREL_DATA_ENUM(EquipType, int32_t, ET_None = 0, ET_Weapon = 1, ET_Shield = 2, ET_Radar = 3, ET_Dispenser = 4,
                 ET_ECU = 5, ET_Booster = 6)

TAMREL_DATA_ENUM(EquipClass, int32_t, EC_Common = 0, EC_SClass = 1, EC_Admin = 99)

// EG_Legend is the top grade; EG_Max is a bound.
TAMREL_DATA_ENUM(EquipGrade, int32_t, EG_None = 0, EG_Basic = 1, EG_Normal = 2, EG_Rare = 3, EG_Elite = 4,
                 EG_Elite1 = 5, EG_Elite2 = 6, EG_Epic = 7, EG_Epic1 = 8, EG_Epic2 = 9, EG_Epic3 = 10, EG_Legend = 11,
                 EG_Max = 12)

TAMREL_DATA_ENUM(MergeUseSetIdType, int32_t, MUST_NoUse = 0, MUST_Use = 1)

TAMREL_DATA_ENUM(ActiveOption, int32_t, AO_None = 0, AO_AddActive = 1, AO_Skill = 2, AO_ChipReward = 3)

TAMREL_DATA_ENUM(RandomType, int32_t, RT_Normal = 0, RT_ShopChip = 1)

TAMREL_DATA_ENUM(RandomGrade, int32_t, RG_None = 0, RG_Basic = 1, RG_Normal = 2, RG_Rare = 3, RG_Elite = 4, RG_Epic = 5,
                 RG_Legend = 6)

// ---- shop and paid offers ----

TAMREL_DATA_ENUM(ShopCategoryType, int32_t, SCT_None = 0, SCT_StagePackage = 1, SCT_RubyFree = 2, SCT_Daily = 3,
                 SCT_EventChest = 4, SCT_SpecialChest = 5, SCT_SupplyChest = 6, SCT_SkipAds = 7, SCT_Ruby = 8,
                 SCT_Gold = 9, SCT_Energy = 10, SCT_Membership = 20, SCT_StarterPack = 21, SCT_PremiumPack = 22)

TAMREL_DATA_ENUM(ShopMarketType, int32_t, SMT_All = 0, SMT_AOS = 1, SMT_IOS = 2, SMT_OneStore = 3)

TAMREL_DATA_ENUM(ShopSupplyType, int32_t, SST_Normal = 0, SST_High = 1)

TAMREL_DATA_ENUM(ShopEnergyType, int32_t, SET_Pay = 0, SET_Free = 1)

TAMREL_DATA_ENUM(BMType, int32_t, BMT_FirstPurchase = 1, BMT_StarterPack = 2, BMT_PremiumPack = 3)

TAMREL_DATA_ENUM(MembershipType, int32_t, MT_Silver = 1, MT_Gold = 2)

TAMREL_DATA_ENUM(MembershipAbilityType, int32_t, MAT_None = 0, MAT_PatrolGoldAndExp = 1, MAT_QuitPatrolCount = 2,
                 MAT_MaxEnergy = 3, MAT_AdFree = 4, MAT_InterstitialFree = 5)

// 1 to 3 free, 11 to 13 premium, 21 to 23 special: one of each per page.
TAMREL_DATA_ENUM(GrowthFundGradeType, int32_t, GFGT_None = 0, GFGT_Free1 = 1, GFGT_Free2 = 2, GFGT_Free3 = 3,
                 GFGT_Premium1 = 11, GFGT_Premium2 = 12, GFGT_Premium3 = 13, GFGT_Special1 = 21, GFGT_Special2 = 22,
                 GFGT_Special3 = 23)

TAMREL_DATA_ENUM(GrowthFundPageNumType, int32_t, GFPNT_None = 0, GFPNT_GrowthFund = 1, GFPNT_Sergeant = 2,
                 GFPNT_Lieutenant = 3)

TAMREL_DATA_ENUM(PatrolQuickRewardType, int32_t, PQRT_Ad = 0, PQRT_Energy = 1)

// ---- upgrades, bonuses and missions ----

TAMREL_DATA_ENUM(UpgradeType, int32_t, UT_Normal = 1, UT_Special = 2)

TAMREL_DATA_ENUM(UpgradeUseSkillCondition, int32_t, UUSC_None = 0, UUSC_EquipType = 1)

TAMREL_DATA_ENUM(DailyBonusRewardType, int32_t, DBRT_Common = 1, DBRT_Accrue = 2)

TAMREL_DATA_ENUM(MissionType, int32_t, MT_Daily = 1, MT_Weekly = 2, MT_Achievement = 3, MT_SevenDayChallenge = 4)

// MST_Complete: the reward can be claimed; MST_Reward: it was claimed.
TAMREL_DATA_ENUM(MissionStateType, int32_t, MST_Wait = -1, MST_Proceeding = 0, MST_Complete = 1, MST_Reward = 2)

TAMREL_DATA_ENUM(MissionConditionType, int32_t, MCT_Login = 1, MCT_UserLevel = 2, MCT_GameTrial = 10,
                 MCT_GameChampionLeague = 11, MCT_GameStagePlay = 20, MCT_GameStageClear = 21,
                 MCT_GameStageEnemyKill = 22, MCT_UpgradeNormal = 30, MCT_UpgradeSpecial = 31,
                 MCT_ItemLevelArrival = 40, MCT_ItemLevelUpCount = 41, MCT_ItemEarn = 42, MCT_ItemPurchase = 43,
                 MCT_ItemPurchaseIAP = 44, MCT_CurrencyItemEarn = 45, MCT_CurrencyItemSpend = 46, MCT_OpenBox = 47,
                 MCT_EquipGradeArrival = 50, MCT_EquipMerge = 51, MCT_EquipItemEarn = 52,
                 MCT_EquipLevelArrivalCount = 53, MCT_EquipGradeArrivalCount = 54, MCT_EquipLevelUpCount = 55,
                 MCT_PatrolNormalCount = 60, MCT_PatrolQuickCount = 61, MCT_PatrolRewardCurrency = 62)

}  // namespace tamrelData::CommDefine
