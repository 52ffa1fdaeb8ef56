#pragma once
// The in-memory player model: one singleton that lives for the whole process
// (kept across scene loads) and is the only place where screens, battle code
// and request senders read the player's state. It owns the server records
// (GameData), the owned-item wrappers by kind with the equipped-slot map, the
// mission wrappers, the level description of the mode being entered, the
// selected stage, the scene hand-off values and a few device values.
//
// The server is the truth: the model changes only when a reply is applied
// (SetMyInfo for the login, UpdateGameInfo and the specific operations for
// later replies) or when a screen stores a local choice.
//
// Topic files: PlayerGameInfo.cpp (life cycle, login and merge, user, stage
// and forwarding), PlayerGameInfoItems.cpp (items and equipment),
// PlayerGameInfoMission.cpp (missions), PlayerGameInfoLevel.cpp (the level
// description). What the layers below read of it is installed by the app
// (Script/GameServices.cpp).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Info/GameData.h"
#include "Script/Info/IGDPlayerModel.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/ItemInfo.h"
#include "Script/Info/MissionInfo.h"
#include "framework/core/ComponentSingleton.h"

namespace qlData {
class rtDataItem;
class rtDataMode;
class rtDataStage;
class rtDataTrialsMainStage;
class rtDataMissionAchievement;
class rtDataGrowthFundReward;
}  // namespace qlData
class Levelnfo;
class StageInfo;

enum class SceneFromSceneType : uint8_t {
    SFST_TitleToLobby = 0,
    SFST_ToStageGame = 1,
    SFST_ToTrialsMainGame = 2,
    SFST_ToChampionLeagueGame = 3,
    SFST_GameToLobby = 4,
};

enum class GameToLobbyType : uint8_t {
    GTLT_None = 0,
    GTLT_FromStageGame = 1,
    GTLT_FromTrialsMainGame = 2,
    GTLT_FromChampionLeague = 3,
};

enum class EquipSortType : int32_t { EST_Grade = 0, EST_Type = 1, EST_Level = 2, EST_Count = 3 };

class PlayerGameInfo : public ComponentSingleton<PlayerGameInfo>, public IGDPlayerModel {
public:
    using ItemType = tamrelData::CommDefine::ItemType;
    using CurrencyType = tamrelData::CommDefine::CurrencyType;
    using EquipType = tamrelData::CommDefine::EquipType;
    using DeviceType = tamrelData::CommDefine::DeviceType;
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;

    static constexpr const char* kEquipSortTypeKey = "equipSortType";

    PlayerGameInfo();
    ~PlayerGameInfo() override;

    // ---- life cycle and device ----

    // When not yet loaded, or when forced: InitInfo, LoadData, loaded.
    void Init(bool bForce);
    // Empties the seven item wrapper lists and the slot map; missions, GameData and flags stay.
    void InitInfo();
    // Creates GameData (and loads the device file) the first time only.
    void LoadData();
    // Writes the device file, once the title has loaded.
    void SaveData();
    void SetTitleLoaded(bool loaded) { m_bTitleLoaded = loaded; }
    bool IsTitleLoaded() const { return m_bTitleLoaded; }
    bool IsLoaded() const { return m_bLoaded; }
    void SetDeviceUID(std::string uid) { m_strDeviceUID = std::move(uid); }
    const std::string& GetDeviceUID() const { return m_strDeviceUID; }
    void SetDeviceType(DeviceType type) { m_eDeviceType = type; }
    DeviceType GetDeviceType() const { return m_eDeviceType; }
    void SetNotificationPermission(bool permission);
    bool GetNotificationPermission() const;
    bool IsLoginComplete() const { return m_bLoginComplete; }
    GameData* GetGameData() const { return m_GameData.get(); }

    // ---- login and merge ----

    // The login reply's "data": records, missions, items, the access token,
    // the item wrappers, the selected stage, then login complete.
    void SetMyInfo(const JsonPtr& data);
    // The merge of every later reply; returns GameData's reused change list.
    // "delItems" is not applied here (DelGameInfo is).
    const std::vector<ChangeItemInfo>& UpdateGameInfo(const JsonPtr& data) override;
    void InitItemInfo();
    // The stage row of the stage record, else the first ModeStage row of stage number 1.
    void InitSelectedStageData();

    // ---- the user record ----

    std::string GetMyLoginId() const;
    std::string GetMyNickname() const;
    std::string GetMyPUID() const;
    void SetMyNickname(const std::string& nickname);
    int32_t GetMyLevel() const;
    int32_t GetOrgMyLevel() const;
    uint32_t GetMyExp() const;
    uint32_t GetOrgMyExp() const;
    void ResetMyLevel();
    void ResetMyExp();
    bool IsChangeMyLevel() const;
    bool IsChangeMyExp() const;
    eng::DateTime GetEnergyChargeNextTime() const;
    bool IsNewUser() const;
    bool IsChangeableNicknameForFree() const;
    bool IsTutorialComplete(tamrelData::CommDefine::TutorialType type) const;
    bool IsUnlockContents(tamrelData::CommDefine::UnlockContentsType type) const;
    bool IsRateUs(tamrelData::CommDefine::RateUsOpenType type) const;

    // ---- items and equipment ----

    std::shared_ptr<ItemInfo> AddItemInfo(const GDItemInfoPtr& record);
    std::shared_ptr<ItemInfo> CreateItemInfo(const qlData::rtDataItem* row, const GDItemInfoPtr& record);
    std::shared_ptr<ItemInfo> GetItemInfo(ItemType type, uint64_t id) const;
    std::shared_ptr<ItemInfo> GetItemInfo(uint64_t id) const;
    int64_t GetItemCount(ItemType type, int32_t index) const;
    int64_t GetItemChipCount(EquipType type) const;
    std::shared_ptr<ItemCurrencyInfo> GetItemCurrencyInfo(CurrencyType type) const;
    int64_t GetItemCurrencyCount(CurrencyType type) const;
    std::shared_ptr<ItemFlightInfo> GetItemEquipedFlightInfo() const;
    std::shared_ptr<ItemCharacterInfo> GetMyprofileInfo() const;
    // Drops the records and wrappers named in "delItems".
    void DelGameInfo(const JsonPtr& data);
    // After an equip, unequip or merge reply: refreshes the slot map from "items".
    void UpdateEquipedItemInfo(const JsonPtr& data);
    std::shared_ptr<ItemEquipInfo> GetItemEquipedInfo(EquipType type) const;
    void UpdateHigherEquipAble();
    bool IsEquipNoti() const { return m_bEquipNoti; }
    void UpdateEquipItemInfo();
    bool IsEquipedItemLevelUpAble() const;
    EquipSortType GetMyEquipSortType() const;
    void SetMyEquipSortType(EquipSortType type);
    void UpdateSetIttemInfo() {}
    const List<ItemEquipInfo>& GetItemEquipInfoList() const { return m_listItemEquipInfo; }
    // The lists themselves, for the Equip tab's grids, which sort them in place.
    List<ItemEquipInfo>& GetItemEquipInfoListForSort() { return m_listItemEquipInfo; }
    List<ItemChipInfo>& GetItemChipInfoListForSort() { return m_listItemChipInfo; }
    List<ItemMaterialInfo>& GetItemMaterialInfoListForSort() { return m_listItemMaterial; }
    const List<ItemChipInfo>& GetItemChipInfoList() const { return m_listItemChipInfo; }
    const List<ItemMaterialInfo>& GetItemMaterialInfoList() const { return m_listItemMaterial; }
    const List<ItemCharacterInfo>& GetItemCharacterInfoList() const { return m_listItemCharacter; }
    const List<ItemCurrencyInfo>& GetItemCurrencyInfoList() const { return m_listItemCurrencyInfo; }
    const List<ItemFlightInfo>& GetItemFlightInfoList() const { return m_listItemFlightInfo; }
    const List<ItemInfo>& GetOtherItemInfoList() const { return m_listOtherItemInfo; }
    const EquipSlotMap& GetEquipedItemEquipInfo() const { return m_dicEquipedItemEquipInfo; }
    const qlData::rtDataItemEquip* GetEquipedItemData(EquipType slot) const override;

    // ---- stage, modes and saved runs ----

    const GDUserGameStageInfo* GetUserGameStageInfo() const;
    // The new-stage mark is cleared once its card has been shown.
    void InitNewStage();
    void SetSelectedStageData(const qlData::rtDataStage* stage) { m_dataSelectedStage = stage; }
    const qlData::rtDataStage* GetSelectedStageData() const { return m_dataSelectedStage; }
    // Loads the mode row's stage file into the level description.
    void OnChangeModeInfo(const qlData::rtDataMode* mode);
    const qlData::rtDataMode* GetModeData() const;
    const StageInfo& GetStageInfo() const;
    Levelnfo& GetLevelInfo() { return *m_LevelInfo; }
    void SetTrialsMainStageData(const qlData::rtDataTrialsMainStage* row);
    const qlData::rtDataTrialsMainStage* GetTrialsMainStageData() const { return m_dataTiralsMainStage; }
    bool IsStagePrizeNoti() const;
    GDStageSaveGameInfo* SetStageSaveGameInfo(const JsonPtr& data);
    GDStageSaveTrialsInfo* SetStageSaveTrialsInfo(const JsonPtr& data);
    GDStageSaveGameInfo* GetStageSaveGameInfo() const;
    GDStageSaveTrialsInfo* GetStageSaveTrialsInfo() const;
    void SetTrialsMainStageInfo(const JsonPtr& data);
    // Raises JsonValueError when the edit's index does not convert (the reply's error path).
    void UpdateTrialsMainStageInfo(const JsonPtr& data);
    const GDTrialsMainStageInfoManager::Map* GetTrialsMainStageInfo() const;

    // ---- scene hand-off ----

    void SetSceneFromScene(SceneFromSceneType type) { m_eSceneFromScene = type; }
    SceneFromSceneType GetSceneFromScene() const { return m_eSceneFromScene; }
    void SetGameToLobby(GameToLobbyType type) { m_eGameToLobbyType = type; }
    GameToLobbyType GetGameToLobby() const { return m_eGameToLobbyType; }
    // "StageGame", "TrialsMainGame", "ChampionLeagueGame", else "Lobby".
    std::string GetLoadSceneName() const;

    // ---- forwarding to the records ----

    void UpdateUserShop(const JsonPtr& data);
    const GDUserShopInfo* GetShopInfo() const;
    const GDUserDailyBonusInfo* GetUserDailyBonusInfo() const;
    // The shown day count takes the latest (the popup has played the day's opening).
    void ResetDailyBonusDayCount();
    eng::DateTime GetDailyBonusNextRewardTime() const;
    bool IsRemainDailyBonusReward() const;
    void UpdateWelcomeBonuseInfo(const JsonPtr& data);
    const GDUserWelcomeBonusInfo* GetUserWelcomeBonusInfo() const;
    void UpdatePatrolInfo(const JsonPtr& data);
    void UpdatePatrolNormalInfo(const JsonPtr& data);
    void UpdatePatrolQuickInfo(const JsonPtr& data);
    eng::DateTime GetPatrolNormalStartTime() const;
    eng::DateTime GetPatrolQuickRefreshTime() const;
    const std::vector<GDPatrolRewardItemInfo>* GetPatrolNormalRewardList() const;
    const std::vector<GDPatrolRewardItemInfo>* GetPatrolQuickRewardList() const;
    int32_t GetPatrolQuickEnergyCount() const;
    int32_t GetPatrolQuickAdsCount() const;
    bool IsUpdateTime() const;
    void SetTutorialPatrolInfo(const JsonPtr& data);
    const std::vector<GDPatrolRewardItemInfo>* GetTutorialPatrolRewardItemInfo() const;
    void UpdateUpgradeAbilityInfo();
    int32_t GetOpenedUpgradeNormalIndex() const;
    int32_t GetOpenedUpgradeSpecialIndex() const;
    const AbilityInfo* GetUpgradeAbilityInfo() const;
    const SkillItemValueMap* GetUpgradeSkillItemValue() const;
    bool IsOpenedUpgradeNormal(int32_t index) const { return index <= GetOpenedUpgradeNormalIndex(); }
    bool IsOpenedUpgradeSpecial(int32_t index) const { return index <= GetOpenedUpgradeSpecialIndex(); }
    void SetChampionLeagueInfo(const JsonPtr& data);
    const GDChampionLeagueInfo* GetChampionLeagueInfo() const;
    const GDUserChampionLeagueInfo* GetUserChampionLeagueInfo() const;
    bool IsChampionLeagueRewardNoti() const;
    void SetChallengeInfo(const JsonPtr& data);
    const GDChallengeInfoManager* GetChallengeListInfo() const;
    void SetRankChampionLeagueInfo(const JsonPtr& data);
    void UpdateRankChampionLeagueInfo(const JsonPtr& data);
    const GDRankChampionLeagueInfoManager* GetRankChampionLeagueInfo() const;
    // The level check reply: each element merged on its own; the list lives until the next check.
    const std::vector<GDUserAccountLevelUpInfo>& UpdateAccountLevelUpInfo(const JsonPtr& data);
    void SetNoticeInfo(const JsonPtr& data);
    void SetShowNotice(bool show);
    const std::vector<std::shared_ptr<GDNoticeInfo>>* GetNoticeInfoList() const;
    bool IsShowNotice() const;
    void SetBMInfo(const JsonPtr& data);
    bool IsBMOpen(tamrelData::CommDefine::BMType type) const;
    bool IsBMUse(tamrelData::CommDefine::BMType type) const;
    eng::DateTime GetStarterPackEndTime() const;
    eng::DateTime GetPremiumPackEndTime() const;
    std::shared_ptr<GDMembershipInfo> GetMembershipInfo(int32_t index) const;
    int32_t GetMembershipAbility(tamrelData::CommDefine::MembershipAbilityType type) const;
    int32_t GetMembershipEnergyCount() const;
    bool IsMembershipRewardable() const;
    bool IsMembershipAdFree() const;
    bool IsMembershipInterstitialFree() const;
    void SetGrowthFundInfo(const JsonPtr& data);
    bool IsPurchaseGrowthFund(tamrelData::CommDefine::GrowthFundGradeType type) const;
    bool IsGrowthFundRewarded(const qlData::rtDataGrowthFundReward* row) const;

    // ---- missions ----

    void UpdateMissionInfo(const JsonPtr& data);
    void SetMissionInfo(const JsonPtr& data);
    std::shared_ptr<MissionInfo> AddMission(const GDMissionInfoPtr& record);
    std::shared_ptr<MissionInfo> GetMissionInfo(int32_t index) const;
    std::shared_ptr<MissionInfo> CreateMissionInfo(int32_t index);
    std::shared_ptr<MissionInfo> CreateMissionInfo(const qlData::rtDataMission* row);
    const UserDailyMissionInfo* GetUserDailyMissionInfo() const;
    const UserWeeklyMissionInfo* GetUserWeeklyMissionInfo() const;
    const UserSevenDayChallengeInfo* GetUserSevenDayChallengeInfo() const;
    const List<MissionInfo>& GetDailyMissionList() const { return m_listDailyMissionInfo; }
    const List<MissionInfo>& GetWeeklyMissionList() const { return m_listWeeklyMissionInfo; }
    using SevenDayMap = tamrelData::rtDataOrderedMap<int32_t, List<MissionInfo>>;
    const SevenDayMap& GetDicSevenDayChallengeInfo() const { return m_dicSevenDayChallengeInfo; }
    // One wrapper per achievement group: its current step, or its last one. A new list.
    List<MissionInfo> GetAchievementMissionList() const;
    static int32_t GetMissionCompleteCount(const List<MissionInfo>* list);
    static int32_t GetMissionRewaredCount(const List<MissionInfo>* list);
    int32_t GetDailyMissionCompleteCount() const;
    int32_t GetWeeklyMissionCompleteCount() const;
    int32_t GetAchievementCompleteCount() const;
    std::shared_ptr<MissionInfo> GetNextAchievementInfo(const qlData::rtDataMissionAchievement* current) const;
    eng::DateTime GetSevenChallengeEndTime() const;
    int32_t GetSevenDayChallengeCompleteCountEachDay(int32_t day) const;
    int32_t GetSevenDayChallengeCompleteCount() const;
    void OnChangeMissionAccruPoint();

private:
    void AddToKindList(const std::shared_ptr<ItemInfo>& wrapper);
    void SetEquipedSlot(const std::shared_ptr<ItemEquipInfo>& item);

    std::unique_ptr<GameData> m_GameData;
    std::unique_ptr<Levelnfo> m_LevelInfo;
    List<ItemCurrencyInfo> m_listItemCurrencyInfo;
    List<ItemChipInfo> m_listItemChipInfo;
    List<ItemMaterialInfo> m_listItemMaterial;
    List<ItemFlightInfo> m_listItemFlightInfo;
    List<ItemEquipInfo> m_listItemEquipInfo;
    List<ItemCharacterInfo> m_listItemCharacter;
    List<ItemInfo> m_listOtherItemInfo;
    EquipSlotMap m_dicEquipedItemEquipInfo;
    bool m_bEquipNoti = false;
    std::string m_strDeviceUID;
    DeviceType m_eDeviceType = DeviceType::DT_WIN;
    List<MissionInfo> m_listMissionInfo;
    List<MissionInfo> m_listDailyMissionInfo;
    List<MissionInfo> m_listWeeklyMissionInfo;
    // Group id -> wrappers by mission index; groups in the order first added.
    tamrelData::rtDataOrderedMap<int32_t, std::map<int32_t, std::shared_ptr<MissionInfo>>> m_dicAchievementMissionInfo;
    SevenDayMap m_dicSevenDayChallengeInfo;
    const qlData::rtDataTrialsMainStage* m_dataTiralsMainStage = nullptr;
    const qlData::rtDataStage* m_dataSelectedStage = nullptr;
    SceneFromSceneType m_eSceneFromScene = SceneFromSceneType::SFST_TitleToLobby;
    GameToLobbyType m_eGameToLobbyType = GameToLobbyType::GTLT_None;
    bool m_bLoaded = false;
    bool m_bTitleLoaded = false;
    bool m_bLoginComplete = false;
    std::vector<ChangeItemInfo> m_emptyChanges;
};
