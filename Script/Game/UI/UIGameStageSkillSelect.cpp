/*
 * Ties the shared skill offer to the player's stage record. SetInfo collects the record, the run's
 * play info and the free-shuffle skill, which the later checks read. Each shuffle button applies
 * its own checks and then starts the shuffle with its way of paying; after a success the cards are
 * taken down and a newly made list is shown. The double level-up check and the analytics calls
 * serve the pick that follows.
 */
#include "Script/Game/UI/UIGameStageSkillSelect.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Skill/SkillMarkers.h"
#include "Script/Game/UI/SkillSelectAnalytics.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

void UIGameStageSkillSelect::SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                                     const SkillRowList* usableSkills) {
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    m_UserGameStageInfo = model ? model->GetUserGameStageInfo() : nullptr;
    // A record of another type gives null here, and CheckSkillDoubleLevelUpable then refuses.
    m_StageGamePlayInfo = dynamic_cast<StageGamePlayInfo*>(record);
    // Looked up only while null: a skill once found is kept, and one gained later in the run is
    // found at the next offer.
    if (!m_SkillShuffleFree && player)
        m_SkillShuffleFree = dynamic_cast<SkillShuffleFree*>(player->GetSkill(Skill::SkillType::ST_SkillShuffleFree));
    // Called last, so the overrides above already have their data should the base setup ask for
    // it.
    UIGameSkillSelect::SetInfo(mode, zoneIndex, player, record, usableSkills);
}

std::pair<int32_t, int32_t> UIGameStageSkillSelect::GetShuffleState() const {
    // -1 has every bit set, so without a stage record the bit tests of both the free and the ad
    // shuffle refuse.
    if (!m_UserGameStageInfo) return {-1, -1};
    return {m_UserGameStageInfo->m_nShuffleState, m_UserGameStageInfo->m_nShufflePayCount};
}

const std::string& UIGameStageSkillSelect::GetShuffleAdsUnitId() const {
    return QLDataManager::m_GameSetting.m_strShuffleAdsPlacement;
}

bool UIGameStageSkillSelect::IsUsableShuffleFree() const {
    return m_SkillShuffleFree && m_SkillShuffleFree->IsUsableShuffleFree();
}

void UIGameStageSkillSelect::OnClickShuffleFree() {
    // Bit 0 bars the free shuffle: state 1 or 3 stops here, while state 2 passes this test.
    if (!CanShuffle() || !m_UserGameStageInfo || !IsUsableShuffleFree() || (GetShuffleState().first & (1 << 0)) != 0)
        return;
    // Spent before the request, as the stored counts expect; a refusal does not give it back.
    m_SkillShuffleFree->OnUseShuffleFree();
    StartShuffle(IngamePayItemType::IPIT_Free);
}

void UIGameStageSkillSelect::OnClickShuffleAds() {
    // The two bits form the mask 6, so state 1 goes on to the ad, while 2, 4 or 6 brings the
    // notice.
    if ((GetShuffleState().first & ((1 << 1) | (1 << 2))) != 0) {
        ShowAdsNotReady();
        return;
    }
    ShowShuffleAds(IngamePayItemType::IPIT_Ads);
}

void UIGameStageSkillSelect::OnClickShuffleAdsSkip() { StartShuffle(IngamePayItemType::IPIT_AdsSkip); }

void UIGameStageSkillSelect::OnClickShuffleRuby() {
    if (RubyShort()) return;
    StartShuffle(IngamePayItemType::IPIT_Ruby);
}

void UIGameStageSkillSelect::OnShuffleSuccess(IngamePayItemType pay, const JsonPtr& reply) {
    m_bShuffleStateLost = !ReplyCarriesShuffleState(reply, "userGameStage");
    ++m_nShuffleCount;
    std::vector<int32_t> shown;
    // The row indexes are copied before the list is made anew, because the analytics call below
    // needs the old offer beside the new one.
    for (const auto* row : m_listUsableSkillLevel) shown.push_back(row->Index);
    InactiveUISkillItem();
    MakeSkillLevelUpList();
    OnSkillSelectOpen();
    UpdateShuffleButton();
    skillselect::SendShuffleSkill(*this, 0, true, pay, shown, m_listUsableSkillLevel);
}

bool UIGameStageSkillSelect::CheckSkillDoubleLevelUpable(const qlData::rtDataSkillPlayer* row) {
    if (!row || !m_StageGamePlayInfo) return false;
    if (!QLDataManager::GetDataSkillPlayerLevel(row->m_nGroupId, row->m_nLevel + 1)) return false;
    return m_StageGamePlayInfo->IsSkillDoubleLevelUpable(m_nZoneIndex);
}

void UIGameStageSkillSelect::SendAnalyticClientUpgradeSkill(bool doubleUp) {
    skillselect::SendUpgradeSkill(*this, m_dataSkillPlayerSelect, m_nShuffleCount, false, doubleUp,
                                  m_listUsableSkillLevel);
}

void UIGameStageSkillSelect::SendAnalyticClientUpgradeDoubleSkill(const qlData::rtDataSkillPlayer* row) {
    skillselect::SendUpgradeSkill(*this, row, 0, true, false, {});
}
