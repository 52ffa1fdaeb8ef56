/*
 * Draws the champion league's entry and decides what a tap on it does. SetInfo stores the
 * challenge, fills the fixed texts and the own rank, then calls Update, which works out the
 * countdown from the clock. Update and OnClickEventOpen both compare the start with the current
 * time, so the off look and the tap change at the same moment; only a started season reaches the
 * base class's open callback.
 */
#include "Script/Lobby/League/UIChallengeListItemChampionLeague.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/League/LeagueRules.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueInfo.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TimeManager.h"
#include "framework/ui/IUITools.h"

namespace {
// Without a time manager this is a default-constructed DateTime, not the device's clock.
eng::DateTime UtcNow() {
    const TimeManager* clock = TimeManager::Instance();
    return clock ? clock->GetCurUtcTime() : eng::DateTime{};
}

std::string L(const char* key) { return TamrelDataManager::ToLocalize(key); }
}  // namespace

void UIChallengeListItemChampionLeague::SetLocalize() {
    const char* keys[] = {"$strKey_Challenge_Champion_League_Title", "$strKey_Challenge_Champion_League_Description",
                          "$strKey_Challenge_Champion_League_Your_Rank"};
    // Labels and keys pair up by index; the shorter of the two lists sets the end, so extra labels
    // keep their text.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], L(keys[i]));
}

void UIChallengeListItemChampionLeague::SetInfo(const GDChallengeInfo* challenge) {
    UIChallengeListItem::SetInfo(challenge);
    SetLocalize();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDRankChampionLeagueInfoManager* ranks = player ? player->GetRankChampionLeagueInfo() : nullptr;
    IUITools::SetLabelText(m_textMyRank, league::RankText(ranks ? ranks->m_myRankInfo.m_nRank : 0));
    Update();
}

void UIChallengeListItemChampionLeague::Update() {
    if (!m_infoChallenge) return;
    const eng::DateTime now = UtcNow();
    // With the start 30 seconds ahead, toStart is 30 and the preparing text counts down to it; at
    // 0 or below the season counts as started and the time runs to m_dateEnd.
    const double toStart = (m_infoChallenge->m_dateStart - now).TotalSeconds();
    const bool preparing = toStart > 0;
    IUITools::SetActive(m_objOff, preparing);
    const double seconds = preparing ? toStart : (m_infoChallenge->m_dateEnd - now).TotalSeconds();
    IUITools::SetLabelText(
        m_textResetRemainTime,
        TamrelFunction::Format(L(preparing ? "$strKey_Challenge_Champion_League_Preparing_New_League_Time"
                                           : "$strKey_Challenge_Champion_League_Reset_Time"),
                               UIFunction::FormatRemainTimeDefault(seconds)));
}

void UIChallengeListItemChampionLeague::OnClickOpenInfo() {
    GamePopupManager* popups = GamePopupManager::Instance();
    // The cast gives null when no popup opens or it is of another kind, and the tap then does
    // nothing.
    if (auto* info = popups ? dynamic_cast<UIChallengeChampionLeagueInfo*>(
                                  popups->OpenPopup(PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_INFO)))
                            : nullptr)
        info->SetInfo(league::ChampionLeagueInfoTabType::CLITT_Reward);
}

void UIChallengeListItemChampionLeague::OnClickEventOpen() {
    if (!m_infoChallenge) return;
    if ((m_infoChallenge->m_dateStart - UtcNow()).TotalSeconds() > 0) {
        // The comparison above is made in UTC; the start is turned into local time only for the
        // toast.
        GamePopupManager::OnToastMessage(
            TamrelFunction::Format(L("$strKey_Challenge_Champion_League_Ready"),
                                   league::LeagueStartText(m_infoChallenge->m_dateStart.ToLocalTime())),
            ToastMessageType::TMT_Center);
        return;
    }
    UIChallengeListItem::OnClickEventOpen();
}
