#pragma once
// Every record of the player's server state, created together once per
// process and never replaced, and the merge of replies into them: which roots
// are read in which order, when a list is replaced or edited, how gained items
// are reported, and the device record file.

#include <filesystem>
#include <memory>
#include <vector>

#include "Script/Info/GDBMInfo.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/GDClientInfo.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/GDMissionInfo.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/GDUserInfo.h"
#include "Script/Info/GDUserUpgradeInfo.h"

class IGDPlayerModel;

class GameData {
public:
    // Takes the login reply's access token (the game-server client installs it).
    using AccessTokenHandler = std::function<void(const JsonPtr& data)>;

    static constexpr const char* kClientInfoFileName = "mb.bytes";

    GameData();

    // The player model the records ask for equipped slots and per-element merges.
    void SetPlayerModel(IGDPlayerModel* player);
    static void SetAccessTokenHandler(AccessTokenHandler handler) { s_accessTokenHandler = std::move(handler); }

    // Login: base records, mission merge, the whole item list, the access token hand-off.
    void SetInfo(const JsonPtr& data);
    // The base records in order: "user", "userGameStage", "userUpgrade",
    // "userShop", "userDailyBonus", "userChampionLeague", "userBM".
    void UpdateBaseInfo(const JsonPtr& data);
    // Every later merge: base records, "userGrowthFundReward", the item edit.
    GDItemInfoManager::EditResult UpdateInfo(const JsonPtr& data);
    GDItemInfoManager::EditResult UpdateItemInfo(const JsonPtr& data) { return m_ItemInfoManager.EditItemInfo(data); }
    const std::vector<uint64_t>& DelItemInfo(const JsonPtr& data) { return m_ItemInfoManager.DelItemInfo(data); }
    const std::vector<GDMissionInfoPtr>* UpdateMissionInfo(const JsonPtr& data) {
        return m_UserMissionInfoManager.UpdateMissionInfo(data);
    }
    void SetMissionInfo(const JsonPtr& data) { m_UserMissionInfoManager.SetMissionInfo(data); }
    void SetGrowthFundInfo(const JsonPtr& data) { m_infoUserGrowthFund.Decode(data); }
    GDStageSaveGameInfo& SetStageSaveGameInfo(const JsonPtr& data);
    GDStageSaveTrialsInfo& SetStageSaveTrialsInfo(const JsonPtr& data);
    void SetPatrolInfo(const JsonPtr& data) { m_infoUserPatrol.Decode(data); }
    void SetPatrolNormalInfo(const JsonPtr& data);
    void SetPatrolQuickInfo(const JsonPtr& data);
    void SetTutorialPatrolInfo(const JsonPtr& data);
    void SetChallengeInfo(const JsonPtr& data) { m_ChallengeInfoManager.Decode(data); }
    void SetChampionLeagueInfo(const JsonPtr& data) { m_infoChampionLeague.Decode(data); }
    void SetRankChampionLeagueInfo(const JsonPtr& data) { m_RankChampionLeagueInfoManager.SetInfo(data); }
    void UpdateRankChampionLeagueInfo(const JsonPtr& data) { m_RankChampionLeagueInfoManager.EditRankInfo(data); }
    void SetTrialsMainStageInfo(const JsonPtr& data) { m_TrialsMainStageInfoManager.Decode(data); }
    bool UpdateTrialsMainStageInfo(const JsonPtr& data) {
        return m_TrialsMainStageInfoManager.EditTrialsMainStageInfo(data);
    }
    void SetBMInfo(const JsonPtr& data) { m_BMInfoManager.Decode(data); }
    void SetNoticeInfo(const JsonPtr& data) { m_NoticeInfoManager.Decode(data); }
    // The account level check: each element merged by the player model on its own.
    const std::vector<GDUserAccountLevelUpInfo>& UpdateAccountLevelUpInfo(const JsonPtr& data) {
        return m_UserAccountLevelUpInfoManager.SetInfo(data, m_player);
    }

    // The device file: a missing or unreadable file is rewritten with the
    // record's current values. Saving replaces the file through a flushed
    // temporary and a rename, so an interrupted save leaves the old file; a
    // failed save is logged and reported as false.
    void LoadClientInfo();
    bool SaveClientInfo();
    // The file's path: the persistent data folder (setting "/folders/persistentData") + "/mb.bytes".
    std::filesystem::path GetClientInfoPath() const;
    // Places the device file elsewhere (tools and tests).
    void SetClientInfoPath(std::filesystem::path path) { m_clientInfoPath = std::move(path); }

    GDClientInfo m_infoClient;
    GDMyInfo m_infoMy;
    GDItemInfoManager m_ItemInfoManager;
    GDStageSaveGameInfo m_infoStageSaveGame;
    GDStageSaveTrialsInfo m_infoTrialSaveGame;
    GDUserGameStageInfo m_infoUserGameStage;
    // Made on first use.
    std::unique_ptr<GDPatrolInfoManager> m_TutorialPatrolInfoManager;
    GDUserChampionLeagueInfo m_infoUserChampionLeagueInfo;
    GDChampionLeagueInfo m_infoChampionLeague;
    GDUserUpgradeInfo m_infoUserUpgrade;
    GDUserShopInfo m_infoUserShop;
    GDUserDailyBonusInfo m_infoUserDailyBonus;
    GDUserWelcomeBonusInfo m_infoUserWelcomeBonus;
    GDUserPatrolInfo m_infoUserPatrol;
    GDPatrolInfoManager m_PatrolNormalInfoManager;
    GDPatrolInfoManager m_PatrolQuickInfoManager;
    GDChallengeInfoManager m_ChallengeInfoManager;
    GDRankChampionLeagueInfoManager m_RankChampionLeagueInfoManager;
    GDUserAccountLevelUpInfoManager m_UserAccountLevelUpInfoManager;
    GDMissionInfoManager m_UserMissionInfoManager;
    GDTrialsMainStageInfoManager m_TrialsMainStageInfoManager;
    GDBMInfoManager m_BMInfoManager;
    GDUserBMInfo m_infoUserBM;
    GDUserGrowthFundInfo m_infoUserGrowthFund;
    GDNoticeInfoManager m_NoticeInfoManager;

private:
    IGDPlayerModel* m_player = nullptr;
    std::filesystem::path m_clientInfoPath;
    static inline AccessTokenHandler s_accessTokenHandler;
};
