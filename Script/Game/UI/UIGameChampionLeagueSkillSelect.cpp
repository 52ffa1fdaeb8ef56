/*
 * Adapts the shared skill offer to the league record held in PlayerGameInfo. SetInfo fetches that
 * record before the base setup, and the shuffle state and button handlers read from it. After a
 * paid or free shuffle succeeds, OnShuffleSuccess draws new rows and merges them with those of the
 * selected cards before showing the result.
 */
#include "Script/Game/UI/UIGameChampionLeagueSkillSelect.h"

#include <algorithm>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/UI/SkillSelectAnalytics.h"
#include "Script/Game/UI/UIGameSkillSelectItem.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"

void UIGameChampionLeagueSkillSelect::SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player,
                                              GamePlayInfo* record, const SkillRowList* usableSkills) {
    PlayerGameInfo* model = PlayerGameInfo::Instance();
    m_UserChampionInfo = model ? model->GetUserChampionLeagueInfo() : nullptr;
    UIGameSkillSelect::SetInfo(mode, zoneIndex, player, record, usableSkills);
}

std::pair<int32_t, int32_t> UIGameChampionLeagueSkillSelect::GetShuffleState() const {
    // Without a record every bit of -1 is set, so the free and ads handlers both treat their
    // shuffle as used up.
    if (!m_UserChampionInfo) return {-1, -1};
    return {m_UserChampionInfo->m_nShuffleState, m_UserChampionInfo->m_nShufflePayCount};
}

const std::vector<int32_t>& UIGameChampionLeagueSkillSelect::GetShuffleRubyCount() const {
    return QLDataManager::m_GameSetting.m_arrShufflePayRubyCountForChampionLeague;
}

void UIGameChampionLeagueSkillSelect::OnClickShuffleFree() {
    // Bit 0 marks the free shuffle as spent.
    if (!m_UserChampionInfo || (GetShuffleState().first & (1 << 0)) != 0) return;
    StartShuffle(IngamePayItemType::IPIT_Free);
}

void UIGameChampionLeagueSkillSelect::OnClickShuffleAds() {
    // Either bit 1 or bit 2 is enough to refuse: a state of 4 shows the not-ready notice, a state
    // of 1 goes on to the ad.
    if ((GetShuffleState().first & ((1 << 1) | (1 << 2))) != 0) {
        ShowAdsNotReady();
        return;
    }
    ShowShuffleAds(IngamePayItemType::IPIT_Ads);
}

void UIGameChampionLeagueSkillSelect::OnClickShuffleRuby() {
    if (RubyShort()) return;
    StartShuffle(IngamePayItemType::IPIT_Ruby);
}

void UIGameChampionLeagueSkillSelect::OnShuffleSuccess(IngamePayItemType pay, const JsonPtr& reply) {
    m_bShuffleStateLost = !ReplyCarriesShuffleState(reply, "userChampionLeague");
    ++m_nShuffleCount;
    std::vector<int32_t> shown;
    // The old row indices are noted before the re-deal overwrites the list, because the analytics
    // call at the end reports both offers.
    for (const auto* row : m_listUsableSkillLevel) shown.push_back(row->Index);
    SkillRowList kept = m_listUsableSkillLevel;
    MakeSkillLevelUpList();
    const SkillRowList drawn = m_listUsableSkillLevel;
    size_t next = 0;
    // Each unselected card's old row is swapped for the next drawn one, in card order. With cards
    // A, B, C, B selected and X, Y drawn, the result is X, B, Y. If fewer rows were drawn than
    // there are open cards, the remaining cards keep their old rows.
    for (const UIGameSkillSelectItem* item : m_listUISkillSelectItem) {
        if (next >= drawn.size()) break;
        if (!item->GetDataPlayerSkill() || IsSkillItemSelected(item)) continue;
        auto it = std::find_if(kept.begin(), kept.end(),
                               [item](const auto* row) { return row->Index == item->GetDataPlayerSkill()->Index; });
        if (it != kept.end()) *it = drawn[next++];
    }
    InactiveUISkillItem();
    ShowSkillItems(kept);
    UpdateShuffleButton();
    skillselect::SendShuffleSkill(*this, m_UserChampionInfo ? m_UserChampionInfo->m_nChallengeId : 0, false, pay, shown,
                                  kept);
}
