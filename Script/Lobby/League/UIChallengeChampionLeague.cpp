/*
 * Runs the league window: fills it from the challenge and the player's league record, keeps the
 * countdown current, and sends the entry, attendance and season-reward requests. Open finds the
 * challenge, opens the popup, sets the events and then calls SetInfo, which fills all parts; from
 * then on Update refreshes the countdown from the stored challenge pointer. Answers are first
 * applied to PlayerGameInfo, and the views are refreshed from there. The events must be set before
 * SetInfo, because SetInfo already sends a request whose answer may call EventUpdateUI. Network
 * callbacks reach the window through an eng::Ref, as it may be gone when they run.
 */
#include "Script/Lobby/League/UIChallengeChampionLeague.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/CommDefine.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendReward.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueAttendRewardItem.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueComplete.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueInfo.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueRankList.h"
#include "Script/Lobby/League/UIChallengeChampionLeagueRankListItem.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TimeManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UIRect.h"

namespace {

using league::ChampionLeagueStateType;

// How long the box's opening is left on screen before the reward popup covers it; it equals the
// figure the scene builder gives the Box_Open clip.
constexpr float kAttendOpenSeconds = 1.0f;

// The season's dates are compared with this clock and turned to local time only for display.
// Without a TimeManager the result is a default DateTime, so callers always get a value but not a
// meaningful one.
eng::DateTime UtcNow() {
    const TimeManager* clock = TimeManager::Instance();
    return clock ? clock->GetCurUtcTime() : eng::DateTime{};
}

}  // namespace

// Key i goes to label i, in the order BuildLeague queued them. The start key appears twice because
// the open and the closed button have a caption each, at indices 4 and 5. The loop ends at the
// shorter of the two lists, so surplus labels keep their text.
void UIChallengeChampionLeague::SetLocalize() {
    const char* keys[] = {"$strKey_Challenge_Champion_League_Title",
                          "$strKey_Challenge_Champion_League_Rank_Column_Rank",
                          "$strKey_Challenge_Champion_League_Rank_Column_Name",
                          "$strKey_Challenge_Champion_League_Rank_Column_Score",
                          "$strKey_UI_START",
                          "$strKey_UI_START",
                          "$strKey_UI_Reward",
                          "$strKey_Challenge_Champion_League_Infomation_Tab_HOF"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

// Does nothing before the first SetInfo. Afterwards it repeats all of SetInfo with the stored
// pointers, including the season-reward request.
void UIChallengeChampionLeague::OnUpdateUI() {
    if (m_infoChallenge) SetInfo(m_infoChallenge, m_infoUserChampionLeague);
}

// Splits each box's two events: the info tap stays within the attendance part, while a claim comes
// to this window, which owns the request. Both events are stored before the early return, so they
// work even without an attendance part.
void UIChallengeChampionLeague::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
    UIChallengeChampionLeagueAttendReward* attend = m_UIAttendReward.Get();
    if (!attend) return;
    eng::Ref<UIChallengeChampionLeague> self(this);
    eng::Ref<UIChallengeChampionLeagueAttendReward> part(attend);
    for (const auto& slot : attend->m_arrUIAttendRewardItem)
        if (UIChallengeChampionLeagueAttendRewardItem* box = slot.Get())
            box->SetEvent(
                [part](UIChallengeChampionLeagueAttendRewardItem* b) {
                    if (UIChallengeChampionLeagueAttendReward* a = part.Get()) a->OnClickRewardInfo(b);
                },
                [self](UIChallengeChampionLeagueAttendRewardItem* b) {
                    if (UIChallengeChampionLeague* p = self.Get()) p->OnClickChampionLeagueAttendReward(b);
                });
}

// Keeps both pointers without owning them, and Update reads the challenge on every call. They have
// to stay valid while the window is open, or be replaced by another SetInfo. Either may be null:
// counts and price then fall to 0.
void UIChallengeChampionLeague::SetInfo(const GDChallengeInfo* challenge, const GDUserChampionLeagueInfo* user) {
    m_infoChallenge = challenge;
    m_infoUserChampionLeague = user;
    // Resetting the state makes the UpdateCountdown call at the end see a change and start the
    // clip for a running or finished season again, even if the same one was set before.
    m_eStateType = ChampionLeagueStateType::CLST_None;
    m_bEntered = false;
    SetLocalize();
    if (UIChallengeChampionLeagueAttendReward* attend = m_UIAttendReward.Get()) attend->SetInfo(user);
    FillRanking();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const int64_t rubies = player ? player->GetItemCurrencyCount(tamrelData::CommDefine::CurrencyType::CT_Ruby) : 0;
    // The two fields share a name but not a meaning: the user's count is the free entries left,
    // the challenge's is the daily maximum. With 2 left of 5 the label reads "2/5".
    const league::EntryLook look =
        league::ComputeEntryLook(user ? user->m_nDayEnterCount : 0, challenge ? challenge->m_nDayEnterCount : 0, rubies,
                                 challenge ? challenge->m_nPayItemCount : 0);
    for (const auto& label : m_arrTextEnterRemainCount) {
        IUITools::SetActive(label, look.showRemain);
        IUITools::SetLabelText(label, look.remainText);
    }
    // All price labels get the same text, for example "x30" for a price of 30; the flags below
    // decide which of them is seen.
    for (const auto& label : m_arrTextEnterPayCount)
        IUITools::SetLabelText(label, "x" + std::to_string(challenge ? challenge->m_nPayItemCount : 0));
    IUITools::SetActive(m_objEnterPay, look.pay);
    IUITools::SetActive(m_objEnterPayOff, look.payOff);
    IUITools::SetActive(m_objEnterOffPayOff, look.offPayOff);
    SendSeasonReward();
    // Called here as well as from Update, so the window does not show a stale countdown or the
    // wrong button until the next frame.
    UpdateCountdown();
}

void UIChallengeChampionLeague::Update() {
    UIPopup::Update();
    if (m_infoChallenge) UpdateCountdown();
}

// Switches both buttons off and then exactly one on, so no case can leave two showing; with no
// challenge both stay off. For a season from 10:00 to 12:00, at 09:30 the label counts 1800
// seconds to the start over the closed button, and at 11:00 it counts 3600 seconds to the end over
// the open one. After the end the label is empty and the closed button shows.
void UIChallengeChampionLeague::UpdateCountdown() {
    IUITools::SetActive(m_objEnter, false);
    IUITools::SetActive(m_objEnterOff, false);
    if (!m_infoChallenge) return;
    const league::Countdown c =
        league::ComputeCountdown(m_infoChallenge->m_dateStart, m_infoChallenge->m_dateEnd, UtcNow());
    if (c.preparing) {
        IUITools::SetLabelText(
            m_textResetRemainTime,
            TamrelFunction::Format(
                TamrelDataManager::ToLocalize("$strKey_Challenge_Champion_League_Preparing_New_League_Time"),
                UIFunction::FormatRemainTimeDefault(c.seconds)));
        IUITools::SetActive(m_objEnterOff, true);
    } else if (c.running) {
        IUITools::SetLabelText(
            m_textResetRemainTime,
            TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_Challenge_Champion_League_Reset_Time"),
                                   UIFunction::FormatRemainTimeDefault(c.seconds)));
        IUITools::SetActive(m_objEnter, true);
    } else {
        IUITools::SetLabelText(m_textResetRemainTime, std::string());
        IUITools::SetActive(m_objEnterOff, true);
    }
    // The label and buttons above are refreshed on each call, the clip only on a change; without
    // this return it would restart every frame and never get past its beginning.
    if (c.state == m_eStateType) return;
    m_eStateType = c.state;
    if (eng::Animation* ani = m_aniResetRemainTime.Get())
        ani->Play(c.state == ChampionLeagueStateType::CLST_Play ? "ChampionLeague_RemainTime_Idle"
                                                                : "ChampionLeague_RemainTime");
}

// Without a player or ranking data it passes null for the own row and an empty list instead of
// returning early, so rows of an earlier fill are not left standing.
void UIChallengeChampionLeague::FillRanking() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDRankChampionLeagueInfoManager* ranks = player ? player->GetRankChampionLeagueInfo() : nullptr;
    if (UIChallengeChampionLeagueRankMy* mine = m_UIRankMy.Get()) mine->SetInfo(ranks ? &ranks->m_myRankInfo : nullptr);
    if (UIChallengeChampionLeagueRankList* list = m_UIRankList.Get())
        list->SetInfo(ranks ? ranks->m_listRankInfo : std::vector<std::shared_ptr<GDRankChampionLeagueInfo>>{});
}

// Asks for the result of a finished season each time the window is filled. A rank of 0 or less
// means there is none, and the callback stops before touching the player's data. Otherwise the
// answer is applied first, since the item changes it returns are what the result popup shows.
void UIChallengeChampionLeague::SendSeasonReward() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    eng::Ref<UIChallengeChampionLeague> self(this);
    const bool sent = client->sendGetRankChampionLeagueReward(
        [self](const JsonPtr& data) {
            UIChallengeChampionLeague* p = self.Get();
            if (!p) return;
            p->m_infoRankChampionLeagueReward.Decode(data);
            if (p->m_infoRankChampionLeagueReward.m_nRank <= 0) return;
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            const std::vector<ChangeItemInfo> items =
                player ? player->UpdateGameInfo(data) : std::vector<ChangeItemInfo>{};
            GamePopupManager* popups = GamePopupManager::Instance();
            if (auto* complete = popups ? dynamic_cast<UIChallengeChampionLeagueComplete*>(popups->OpenPopup(
                                              PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_COMPLETE)))
                                        : nullptr)
                complete->SetInfo(p->m_infoRankChampionLeagueReward, items);
            // Runs even if the result popup could not be opened, because the player's data has
            // changed either way.
            if (p->EventUpdateUI) p->EventUpdateUI();
        },
        {}, [] { GamePopupManager::HideLoading(); });
    // The loading screen goes up only if the request went out; otherwise no callback would come to
    // take it down.
    if (sent) GamePopupManager::ShowLoading(false);
}

// Applies the answer in the first callback and changes the scene in the last one. The scene is
// left only if the entry went through completely, including the league stage's data row.
void UIChallengeChampionLeague::OnClickChampionLeagueEnter() {
    if (!m_infoChallenge) return;
    if (!league::IsEntryOpen(m_infoChallenge->m_dateStart, m_infoChallenge->m_dateEnd, UtcNow())) {
        // The text names the season's start; left unformatted it would show its placeholder.
        GamePopupManager::OnToastMessage(
            TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_Challenge_Champion_League_Ready"),
                                   league::LeagueStartText(m_infoChallenge->m_dateStart.ToLocalTime())),
            ToastMessageType::TMT_Center);
        return;
    }
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    // The transport adds the craft's attack and HP ("atk", "hp"); the server checks the free count and the price.
    auto entered = std::make_shared<bool>(false);
    // The flag lives on the heap, shared by both callbacks, because the window may be gone by the
    // time they run. m_bEntered belongs to the window and so could not decide the scene change.
    eng::Ref<UIChallengeChampionLeague> self(this);
    const bool sent = client->sendGameChampionLeagueEnter(
        [entered, self](const JsonPtr& data) {
            PlayerGameInfo* player = PlayerGameInfo::Instance();
            if (!player) return;
            player->UpdateGameInfo(data);
            // Has to come before GetChampionLeagueInfo below, which reads back the league record
            // this answer fills, with its stage row.
            player->SetChampionLeagueInfo(data);
            player->UpdateMissionInfo(data);
            const GDChampionLeagueInfo* info = player->GetChampionLeagueInfo();
            const qlData::rtDataStageChampionLeague* stage = info ? info->m_dataStageChampionLeague : nullptr;
            if (!stage) {
                eng::Log::Error("[UIChallengeChampionLeague] the entry's league stage " +
                                std::to_string(info ? info->m_nStageIndex : 0) + " has no row");
                // The flag stays false here, so the last callback only hides the loading screen
                // and the player remains in the lobby.
                return;
            }
            // The chosen stage must be in place before the game scene loads, so this precedes
            // setting the flag.
            player->OnChangeModeInfo(stage);
            *entered = true;
            if (UIChallengeChampionLeague* p = self.Get()) p->m_bEntered = true;
        },
        {},
        [entered] {
            // Comes before the check, so the loading screen goes away for a failed entry as well.
            GamePopupManager::HideLoading();
            if (!*entered) return;
            if (PlayerGameInfo* p = PlayerGameInfo::Instance())
                p->SetSceneFromScene(SceneFromSceneType::SFST_ToChampionLeagueGame);
            eng::Engine::Get().LoadScene("Loading");
        });
    if (sent) GamePopupManager::ShowLoading(false);
}

// Opens the information popup on the reward tab. A missing manager, a popup that did not open or
// one of another type all end as null in the cast, and the tap then does nothing.
void UIChallengeChampionLeague::OnClickChampionLeagueReawrd() {
    GamePopupManager* popups = GamePopupManager::Instance();
    if (auto* info = popups ? dynamic_cast<UIChallengeChampionLeagueInfo*>(
                                  popups->OpenPopup(PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_INFO)))
                            : nullptr)
        info->SetInfo(league::ChampionLeagueInfoTabType::CLITT_Reward);
}

void UIChallengeChampionLeague::OnClickChampionLeagueHOF() {
    GamePopupManager* popups = GamePopupManager::Instance();
    if (auto* info = popups ? dynamic_cast<UIChallengeChampionLeagueInfo*>(
                                  popups->OpenPopup(PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_INFO)))
                            : nullptr)
        info->SetInfo(league::ChampionLeagueInfoTabType::CLITT_HOF);
}

// Sends no box or row with the request; the box is kept only to play its opening. The answer is
// handed to a routine on this window, since the reward has to wait for the clip.
void UIChallengeChampionLeague::OnClickChampionLeagueAttendReward(UIChallengeChampionLeagueAttendRewardItem* box) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !box) return;
    // The server decides which row is claimed.
    eng::Ref<UIChallengeChampionLeague> self(this);
    eng::Ref<UIChallengeChampionLeagueAttendRewardItem> target(box);
    const bool sent = client->sendChallengeChampionLeagueAttendRewardInfo(
        [self, target](const JsonPtr& data) {
            if (UIChallengeChampionLeague* p = self.Get()) p->StartRoutine(p->coStartAttendRewardEffect(target, data));
        },
        {}, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}

// Takes the Ref and the data by value: the routine outlives the callback that starts it, and
// reference parameters would dangle after the first wait. The screen stays blocked from start to
// end, so any new early exit has to lift the block too.
eng::Routine UIChallengeChampionLeague::coStartAttendRewardEffect(
    eng::Ref<UIChallengeChampionLeagueAttendRewardItem> box, JsonPtr data) {
    ShowScreenBlock();
    if (UIChallengeChampionLeagueAttendRewardItem* b = box.Get()) b->PlayOpen();
    co_await eng::WaitSeconds(kAttendOpenSeconds);
    // Fetched after the wait, not before, so no pointer is carried across it.
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (player) {
        // The reward popup sorts what it shows.
        GamePopupManager::OnRewardItem(player->UpdateGameInfo(data), nullptr, true);
    }
    // Must follow UpdateGameInfo, or the boxes would still show the row as unclaimed.
    if (UIChallengeChampionLeagueAttendReward* attend = m_UIAttendReward.Get())
        attend->SetInfo(player ? player->GetUserChampionLeagueInfo() : nullptr);
    if (EventUpdateUI) EventUpdateUI();
    HideScreenBlock();
}

// Returns the first league entry of the challenge list and skips null ones. The list keeps
// ownership, so the pointer is good only as long as the entry stays in it. Null means no player,
// no list or no league challenge.
const GDChallengeInfo* UIChallengeChampionLeague::FindLeagueChallenge() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDChallengeInfoManager* list = player ? player->GetChallengeListInfo() : nullptr;
    if (!list) return nullptr;
    for (const auto& c : list->m_listEventInfo)
        if (c && c->m_eChallengeGameModeType == tamrelData::CommDefine::ChallengeGameModeType::CGT_ChampionLeague)
            return c.get();
    return nullptr;
}

// Looks for the challenge before opening anything, so no empty window appears when there is no
// league. Returns null in that case, and when the popup cannot be opened as this type.
UIChallengeChampionLeague* UIChallengeChampionLeague::Open(std::function<void()> evtUpdateUI,
                                                           ShortCutCallback evtShortCut) {
    const GDChallengeInfo* challenge = FindLeagueChallenge();
    GamePopupManager* popups = GamePopupManager::Instance();
    if (!challenge || !popups) return nullptr;
    auto* popup =
        dynamic_cast<UIChallengeChampionLeague*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE)));
    if (!popup) return nullptr;
    popup->SetEvent(std::move(evtUpdateUI), std::move(evtShortCut));
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // The player's record may be missing; SetInfo then shows the window with no free entries left.
    popup->SetInfo(challenge, player ? player->GetUserChampionLeagueInfo() : nullptr);
    return popup;
}
