/*
 * Applies server replies to the player's records and answers questions about them, with GameData
 * doing the storage and this class adding the item wrappers, the selected stage and the loaded
 * flags. Methods that take a reply call LoadData first, so GameData exists before anything is
 * written into it. Methods that read a record test m_GameData instead and fall back to an empty
 * string, zero, false, null or a default DateTime. SetMyInfo fills everything at login, and
 * UpdateGameInfo then keeps records and wrappers in step as replies arrive. Pointers handed out by
 * the getters point into GameData, which this object owns, so callers must not delete them.
 */
#include "Script/Info/PlayerGameInfo.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataProgress.h"

using namespace tamrelData;
using tamrelData::rtDataEnum::TABLE;

// ---- life cycle ----

void PlayerGameInfo::Init(bool bForce) {
    // A second plain call changes nothing. A forced one empties the wrappers, but LoadData keeps
    // the existing GameData, so the records survive without wrappers until InitItemInfo runs
    // again.
    if (m_bLoaded && !bForce) return;
    InitInfo();
    LoadData();
    m_bLoaded = true;
}

void PlayerGameInfo::InitInfo() {
    m_listItemCurrencyInfo.clear();
    m_listItemChipInfo.clear();
    m_listItemMaterial.clear();
    m_listItemFlightInfo.clear();
    m_listItemEquipInfo.clear();
    m_listItemCharacter.clear();
    m_listOtherItemInfo.clear();
    // Cleared together with the lists so that no slot still refers to equipment that the equipment
    // list no longer holds.
    m_dicEquipedItemEquipInfo.Clear();
}

void PlayerGameInfo::LoadData() {
    // Makes the call cheap to repeat, which is why so many methods below start with it. GameData
    // is created once and not replaced here, so the client info is not read again over values
    // changed in memory.
    if (m_GameData) return;
    m_GameData = std::make_unique<GameData>();
    // Set before the load, so GameData already knows its player model while it reads the client
    // info.
    m_GameData->SetPlayerModel(this);
    m_GameData->LoadClientInfo();
}

void PlayerGameInfo::SaveData() {
    // Until SetTitleLoaded(true) has been called this writes nothing and reports nothing, even
    // when GameData exists.
    if (m_bTitleLoaded && m_GameData) m_GameData->SaveClientInfo();
}

void PlayerGameInfo::SetNotificationPermission(bool permission) {
    // Changes the value in memory only; a save needs a separate SaveData call. Without GameData
    // the choice is dropped.
    if (m_GameData) m_GameData->m_infoClient.m_bNotificationPermission = permission;
}

bool PlayerGameInfo::GetNotificationPermission() const {
    return m_GameData && m_GameData->m_infoClient.m_bNotificationPermission;
}

// ---- login and merge ----

void PlayerGameInfo::SetMyInfo(const JsonPtr& data) {
    LoadData();
    // The records must come first: InitItemInfo wraps the item list that this call fills, and
    // InitSelectedStageData reads the stage record.
    m_GameData->SetInfo(data);
    InitItemInfo();
    InitSelectedStageData();
    // Set last, so IsLoginComplete does not turn true while wrappers or the selected stage are
    // still being built, or if an earlier step throws.
    m_bLoginComplete = true;
}

void PlayerGameInfo::InitItemInfo() {
    if (!m_GameData) return;
    // Adds to the wrapper lists without emptying them first; emptying is the job of InitInfo.
    for (const auto& record : m_GameData->m_ItemInfoManager.GetItemInfoList()) AddItemInfo(record);
    // Runs once after the loop, so it sees the complete set of equipment and not a half-filled
    // list.
    UpdateHigherEquipAble();
}

void PlayerGameInfo::InitSelectedStageData() {
    if (!m_GameData) return;
    // The stage record's own row wins. The table walk below is only a fallback for when the record
    // yields no row.
    m_dataSelectedStage = m_GameData->m_infoUserGameStage.GetDataStage();
    if (m_dataSelectedStage) return;
    auto* method = QLDataManager::GetMethod();
    const rtDataRowMap* table = method ? method->GetTable(TABLE::ModeStage) : nullptr;
    // Leaves the selection null, so users of GetSelectedStageData have to allow for that.
    if (!table) return;
    for (const auto& [index, row] : *table) {
        const auto* stage = dynamic_cast<const qlData::rtDataStage*>(row);
        if (!stage) continue;
        m_dataSelectedStage = stage;
        // The row is stored before this test, so each stage row replaces the previous one until
        // number 1 turns up. Rows numbered 3, 1, 2 end on 1; rows numbered 3, 2, 4 have no 1 and
        // end on 4, the last one walked.
        if (stage->m_nStageNum == 1) break;
    }
}

const std::vector<ChangeItemInfo>& PlayerGameInfo::UpdateGameInfo(const JsonPtr& data) {
    LoadData();
    // Missions are handled from the same reply before the records are merged; their result does
    // not enter the returned change list.
    UpdateMissionInfo(data);
    auto result = m_GameData->UpdateInfo(data);
    bool equipChanged = false;
    for (const auto& record : result.edited) {
        // A record marked new has no wrapper yet and needs one; the others should already have
        // one, which is looked up by type and id.
        if (record->m_bNew) {
            if (auto wrapper = AddItemInfo(record)) {
                // Marked before OnUpdateItem, so whatever that call does already sees the wrapper
                // as new.
                wrapper->SetNew(true);
                wrapper->OnUpdateItem();
                if (wrapper->GetItemType() == ItemType::IT_Equip) equipChanged = true;
            }
            // Cleared even when AddItemInfo gave no wrapper, so a later edit of this record takes
            // the update branch and is not added a second time. The wrapper's own new mark is
            // separate and stays set.
            record->m_bNew = false;
        } else if (auto wrapper = GetItemInfo(record->m_eItemType, record->m_ulId)) {
            // The wrapper is told of the change but given no data here. An edited record without a
            // wrapper is skipped silently.
            wrapper->OnUpdateItem();
            if (wrapper->GetItemType() == ItemType::IT_Equip) equipChanged = true;
        }
    }
    // Done once per reply, and only if equipment was touched: five edited equipment items and a
    // currency cause one run, a currency alone causes none.
    if (equipChanged) UpdateHigherEquipAble();
    // This list is reused by GameData, so a caller that needs the changes after the next merge
    // must copy them.
    return result.changes;
}

// ---- the user record ----

std::string PlayerGameInfo::GetMyLoginId() const { return m_GameData ? m_GameData->m_infoMy.m_LoginId : ""; }
std::string PlayerGameInfo::GetMyNickname() const { return m_GameData ? m_GameData->m_infoMy.m_strNickname : ""; }
std::string PlayerGameInfo::GetMyPUID() const { return m_GameData ? m_GameData->m_infoMy.m_PUID : ""; }
void PlayerGameInfo::SetMyNickname(const std::string& nickname) {
    if (m_GameData) m_GameData->m_infoMy.m_strNickname = nickname;
}
int32_t PlayerGameInfo::GetMyLevel() const { return m_GameData ? m_GameData->m_infoMy.m_Level.GetValue() : 0; }
// The level field keeps two values: this one and the one GetMyLevel reads. Experience works the
// same way.
int32_t PlayerGameInfo::GetOrgMyLevel() const { return m_GameData ? m_GameData->m_infoMy.m_Level.GetOrgValue() : 0; }
uint32_t PlayerGameInfo::GetMyExp() const { return m_GameData ? m_GameData->m_infoMy.m_Exp.GetValue() : 0; }
uint32_t PlayerGameInfo::GetOrgMyExp() const { return m_GameData ? m_GameData->m_infoMy.m_Exp.GetOrgValue() : 0; }
void PlayerGameInfo::ResetMyLevel() {
    if (m_GameData) m_GameData->m_infoMy.m_Level.OnChange();
}
void PlayerGameInfo::ResetMyExp() {
    if (m_GameData) m_GameData->m_infoMy.m_Exp.OnChange();
}
bool PlayerGameInfo::IsChangeMyLevel() const { return m_GameData && m_GameData->m_infoMy.m_Level.IsChange(); }
bool PlayerGameInfo::IsChangeMyExp() const { return m_GameData && m_GameData->m_infoMy.m_Exp.IsChange(); }
eng::DateTime PlayerGameInfo::GetEnergyChargeNextTime() const {
    return m_GameData ? m_GameData->m_infoMy.m_dateEnergyChargeTime : eng::DateTime{};
}
bool PlayerGameInfo::IsNewUser() const { return m_GameData && m_GameData->m_infoMy.m_bNewUser; }
bool PlayerGameInfo::IsChangeableNicknameForFree() const {
    // The comparison is strict: with a setting of 2, counts 0 and 1 are free and count 2 is not.
    // Without GameData the answer is no.
    return m_GameData &&
           m_GameData->m_infoMy.m_nNicknameChangeCount < QLDataManager::m_GameSetting.m_nProfileNicknameFreeChangeCount;
}
bool PlayerGameInfo::IsTutorialComplete(CommDefine::TutorialType type) const {
    return m_GameData && m_GameData->m_infoMy.IsTutorialComplete(type);
}
bool PlayerGameInfo::IsUnlockContents(CommDefine::UnlockContentsType type) const {
    return m_GameData && m_GameData->m_infoMy.IsUnlockContents(type);
}
bool PlayerGameInfo::IsRateUs(CommDefine::RateUsOpenType type) const {
    return m_GameData && m_GameData->m_infoMy.IsRateUs(type);
}

// ---- stage and saved runs ----

const GDUserGameStageInfo* PlayerGameInfo::GetUserGameStageInfo() const {
    // The pointer is a live view and not a snapshot: later merges into the stage record show
    // through it.
    return m_GameData ? &m_GameData->m_infoUserGameStage : nullptr;
}

void PlayerGameInfo::InitNewStage() {
    if (m_GameData) m_GameData->m_infoUserGameStage.InitNewStage();
}

bool PlayerGameInfo::IsStagePrizeNoti() const {
    if (!m_GameData) return false;
    const auto& stage = m_GameData->m_infoUserGameStage;
    const auto* prize = stage.GetDataStagePrize();
    // No prize row, or one whose index was the last rewarded, means no notification. If the last
    // rewarded index is 12, row 12 stops here, while row 13 goes on to the rewardable check.
    if (!prize || prize->Index == stage.m_nRewardedStagePrizeIndex) return false;
    return stage.IsRewardableStagePrize();
}

GDStageSaveGameInfo* PlayerGameInfo::SetStageSaveGameInfo(const JsonPtr& data) {
    LoadData();
    // Returns the record just filled, so unlike GetStageSaveGameInfo this result is not null.
    return &m_GameData->SetStageSaveGameInfo(data);
}
GDStageSaveTrialsInfo* PlayerGameInfo::SetStageSaveTrialsInfo(const JsonPtr& data) {
    LoadData();
    return &m_GameData->SetStageSaveTrialsInfo(data);
}
GDStageSaveGameInfo* PlayerGameInfo::GetStageSaveGameInfo() const {
    // The method is const, yet the pointer is writable, because constness does not pass through
    // the unique_ptr. Callers can change the saved run in place.
    return m_GameData ? &m_GameData->m_infoStageSaveGame : nullptr;
}
GDStageSaveTrialsInfo* PlayerGameInfo::GetStageSaveTrialsInfo() const {
    return m_GameData ? &m_GameData->m_infoTrialSaveGame : nullptr;
}
void PlayerGameInfo::SetTrialsMainStageInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetTrialsMainStageInfo(data);
}
void PlayerGameInfo::UpdateTrialsMainStageInfo(const JsonPtr& data) {
    LoadData();
    // Raised into the request's own handling, which then takes its error path.
    if (!m_GameData->UpdateTrialsMainStageInfo(data))
        throw JsonValueError("the trials edit's \"trialsMainStageIdx\" does not convert");
}
const GDTrialsMainStageInfoManager::Map* PlayerGameInfo::GetTrialsMainStageInfo() const {
    return m_GameData ? &m_GameData->m_TrialsMainStageInfoManager.m_dicTrialsMainStageInfo : nullptr;
}

// ---- scene hand-off ----

std::string PlayerGameInfo::GetLoadSceneName() const {
    // Both lobby-bound values, SFST_TitleToLobby and SFST_GameToLobby, have no case of their own
    // and take the default.
    switch (m_eSceneFromScene) {
        case SceneFromSceneType::SFST_ToStageGame: return "StageGame";
        case SceneFromSceneType::SFST_ToTrialsMainGame: return "TrialsMainGame";
        case SceneFromSceneType::SFST_ToChampionLeagueGame: return "ChampionLeagueGame";
        default: return "Lobby";
    }
}

// ---- forwarding ----

void PlayerGameInfo::UpdateUserShop(const JsonPtr& data) {
    LoadData();
    // Decodes into the shop record alone. It does not pass through UpdateGameInfo, so no item
    // wrapper is refreshed and no change list results.
    m_GameData->m_infoUserShop.Decode(data);
}
const GDUserShopInfo* PlayerGameInfo::GetShopInfo() const { return m_GameData ? &m_GameData->m_infoUserShop : nullptr; }
const GDUserDailyBonusInfo* PlayerGameInfo::GetUserDailyBonusInfo() const {
    return m_GameData ? &m_GameData->m_infoUserDailyBonus : nullptr;
}
void PlayerGameInfo::ResetDailyBonusDayCount() {
    if (m_GameData) m_GameData->m_infoUserDailyBonus.ResetDailyBonusDayCount();
}
eng::DateTime PlayerGameInfo::GetDailyBonusNextRewardTime() const {
    return m_GameData ? m_GameData->m_infoUserDailyBonus.m_dateRewardNextAt : eng::DateTime{};
}
bool PlayerGameInfo::IsRemainDailyBonusReward() const {
    return m_GameData && m_GameData->m_infoUserDailyBonus.IsRemainReward();
}
void PlayerGameInfo::UpdateWelcomeBonuseInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->m_infoUserWelcomeBonus.Decode(data);
}
const GDUserWelcomeBonusInfo* PlayerGameInfo::GetUserWelcomeBonusInfo() const {
    return m_GameData ? &m_GameData->m_infoUserWelcomeBonus : nullptr;
}
void PlayerGameInfo::UpdatePatrolInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetPatrolInfo(data);
}
void PlayerGameInfo::UpdatePatrolNormalInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetPatrolNormalInfo(data);
}
void PlayerGameInfo::UpdatePatrolQuickInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetPatrolQuickInfo(data);
}
eng::DateTime PlayerGameInfo::GetPatrolNormalStartTime() const {
    return m_GameData ? m_GameData->m_infoUserPatrol.m_dateNormalStart : eng::DateTime{};
}
eng::DateTime PlayerGameInfo::GetPatrolQuickRefreshTime() const {
    return m_GameData ? m_GameData->m_infoUserPatrol.m_dateQuickNextRefresh : eng::DateTime{};
}
const std::vector<GDPatrolRewardItemInfo>* PlayerGameInfo::GetPatrolNormalRewardList() const {
    return m_GameData ? &m_GameData->m_PatrolNormalInfoManager.m_listPatrolItemInfo : nullptr;
}
const std::vector<GDPatrolRewardItemInfo>* PlayerGameInfo::GetPatrolQuickRewardList() const {
    return m_GameData ? &m_GameData->m_PatrolQuickInfoManager.m_listPatrolItemInfo : nullptr;
}
int32_t PlayerGameInfo::GetPatrolQuickEnergyCount() const {
    return m_GameData ? m_GameData->m_infoUserPatrol.m_nEnergyCount : 0;
}
int32_t PlayerGameInfo::GetPatrolQuickAdsCount() const {
    return m_GameData ? m_GameData->m_infoUserPatrol.m_nAdsCount : 0;
}
bool PlayerGameInfo::IsUpdateTime() const { return m_GameData && m_GameData->m_infoUserPatrol.IsUpdateTime(); }
void PlayerGameInfo::SetTutorialPatrolInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetTutorialPatrolInfo(data);
}
const std::vector<GDPatrolRewardItemInfo>* PlayerGameInfo::GetTutorialPatrolRewardItemInfo() const {
    // Null has two causes here: no GameData, or GameData without a tutorial patrol manager. The
    // second needs its own test because the manager is itself held through a pointer.
    return m_GameData && m_GameData->m_TutorialPatrolInfoManager
               ? &m_GameData->m_TutorialPatrolInfoManager->m_listPatrolItemInfo
               : nullptr;
}
void PlayerGameInfo::UpdateUpgradeAbilityInfo() {
    if (m_GameData) m_GameData->m_infoUserUpgrade.UpdateUpgradeAbilityInfo();
}
int32_t PlayerGameInfo::GetOpenedUpgradeNormalIndex() const {
    // IsOpenedUpgradeNormal compares against this with <=, so an opened index of 7 makes 7 open
    // and 8 closed. The fallback of 0 still counts index 0 as open before GameData exists.
    return m_GameData ? m_GameData->m_infoUserUpgrade.m_nUpgradeNormalIndex : 0;
}
int32_t PlayerGameInfo::GetOpenedUpgradeSpecialIndex() const {
    return m_GameData ? m_GameData->m_infoUserUpgrade.m_nUpgradeSpecialIndex : 0;
}
const AbilityInfo* PlayerGameInfo::GetUpgradeAbilityInfo() const {
    return m_GameData ? &m_GameData->m_infoUserUpgrade.m_AbilityInfo : nullptr;
}
const SkillItemValueMap* PlayerGameInfo::GetUpgradeSkillItemValue() const {
    return m_GameData ? &m_GameData->m_infoUserUpgrade.m_dicSkillItem : nullptr;
}
void PlayerGameInfo::SetChampionLeagueInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetChampionLeagueInfo(data);
}
const GDChampionLeagueInfo* PlayerGameInfo::GetChampionLeagueInfo() const {
    return m_GameData ? &m_GameData->m_infoChampionLeague : nullptr;
}
const GDUserChampionLeagueInfo* PlayerGameInfo::GetUserChampionLeagueInfo() const {
    return m_GameData ? &m_GameData->m_infoUserChampionLeagueInfo : nullptr;
}
bool PlayerGameInfo::IsChampionLeagueRewardNoti() const {
    return m_GameData && m_GameData->m_infoUserChampionLeagueInfo.IsRewardable();
}
void PlayerGameInfo::SetChallengeInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetChallengeInfo(data);
}
const GDChallengeInfoManager* PlayerGameInfo::GetChallengeListInfo() const {
    return m_GameData ? &m_GameData->m_ChallengeInfoManager : nullptr;
}
void PlayerGameInfo::SetRankChampionLeagueInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetRankChampionLeagueInfo(data);
}
void PlayerGameInfo::UpdateRankChampionLeagueInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->UpdateRankChampionLeagueInfo(data);
}
const GDRankChampionLeagueInfoManager* PlayerGameInfo::GetRankChampionLeagueInfo() const {
    return m_GameData ? &m_GameData->m_RankChampionLeagueInfoManager : nullptr;
}
const std::vector<GDUserAccountLevelUpInfo>& PlayerGameInfo::UpdateAccountLevelUpInfo(const JsonPtr& data) {
    LoadData();
    return m_GameData->UpdateAccountLevelUpInfo(data);
}
void PlayerGameInfo::SetNoticeInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetNoticeInfo(data);
}
void PlayerGameInfo::SetShowNotice(bool show) {
    if (m_GameData) m_GameData->m_NoticeInfoManager.SetShowNotice(show);
}
const std::vector<std::shared_ptr<GDNoticeInfo>>* PlayerGameInfo::GetNoticeInfoList() const {
    // Null means there is no GameData yet; an empty list means there are no notices. Callers have
    // to test for both.
    return m_GameData ? &m_GameData->m_NoticeInfoManager.GetNoticeInfoList() : nullptr;
}
bool PlayerGameInfo::IsShowNotice() const { return m_GameData && m_GameData->m_NoticeInfoManager.IsShowNotice(); }
void PlayerGameInfo::SetBMInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetBMInfo(data);
}
bool PlayerGameInfo::IsBMOpen(CommDefine::BMType type) const {
    return m_GameData && m_GameData->m_infoUserBM.IsBMOpen(type);
}
bool PlayerGameInfo::IsBMUse(CommDefine::BMType type) const {
    return m_GameData && m_GameData->m_infoUserBM.IsBMUse(type);
}
eng::DateTime PlayerGameInfo::GetStarterPackEndTime() const {
    return m_GameData ? m_GameData->m_infoUserBM.m_dateStarterPackBuyLimited : eng::DateTime{};
}
eng::DateTime PlayerGameInfo::GetPremiumPackEndTime() const {
    return m_GameData ? m_GameData->m_infoUserBM.m_datePremiumPackBuyLimited : eng::DateTime{};
}
std::shared_ptr<GDMembershipInfo> PlayerGameInfo::GetMembershipInfo(int32_t index) const {
    // The caller shares ownership, so an entry it holds stays alive even if the manager drops it.
    return m_GameData ? m_GameData->m_BMInfoManager.GetMembershipInfo(index) : nullptr;
}
int32_t PlayerGameInfo::GetMembershipAbility(CommDefine::MembershipAbilityType type) const {
    // Zero stands both for no GameData and for an ability without value, which lets the two ad
    // checks below treat anything above zero as granted.
    return m_GameData ? m_GameData->m_BMInfoManager.GetMembershipAbility(type) : 0;
}
int32_t PlayerGameInfo::GetMembershipEnergyCount() const {
    return GetMembershipAbility(CommDefine::MembershipAbilityType::MAT_MaxEnergy);
}
bool PlayerGameInfo::IsMembershipRewardable() const {
    return m_GameData && m_GameData->m_BMInfoManager.IsMembershipRewardable();
}
bool PlayerGameInfo::IsMembershipAdFree() const {
    return GetMembershipAbility(CommDefine::MembershipAbilityType::MAT_AdFree) > 0;
}
bool PlayerGameInfo::IsMembershipInterstitialFree() const {
    return GetMembershipAbility(CommDefine::MembershipAbilityType::MAT_InterstitialFree) > 0;
}
void PlayerGameInfo::SetGrowthFundInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetGrowthFundInfo(data);
}
bool PlayerGameInfo::IsPurchaseGrowthFund(CommDefine::GrowthFundGradeType type) const {
    return m_GameData && m_GameData->m_infoUserGrowthFund.IsPurchase(type);
}
bool PlayerGameInfo::IsGrowthFundRewarded(const qlData::rtDataGrowthFundReward* row) const {
    // The row is tested first because its fields are read at the end of the expression. Grade type
    // and index are passed together, so the lookup is told which grade the reward belongs to.
    return row && m_GameData && m_GameData->m_infoUserGrowthFund.IsRewarded(row->m_eGrowthFundGradeType, row->Index);
}
