#pragma once
// Popup 143, the champion-league window: the season countdown, the enter
// button (free entries left, the paid look, or none), the attendance boxes,
// the ranking with the player's own row, and the doors to the information
// popup. Every fill asks the server for a finished season's reward.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Lobby/League/LeagueRules.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Animation.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class GDChallengeInfo;
class UIChallengeChampionLeagueAttendReward;
class UIChallengeChampionLeagueAttendRewardItem;
class UIChallengeChampionLeagueRankList;
class UIChallengeChampionLeagueRankMy;
class UIItemIconDescription;
namespace eng {
class ScrollView;
}

class UIChallengeChampionLeague : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textResetRemainTime;
    eng::Ref<eng::Animation> m_aniResetRemainTime;
    eng::Ref<UIChallengeChampionLeagueAttendReward> m_UIAttendReward;
    eng::Ref<UIChallengeChampionLeagueRankList> m_UIRankList;
    eng::Ref<UIChallengeChampionLeagueRankMy> m_UIRankMy;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextEnterRemainCount;
    eng::Ref<eng::SceneObject> m_objEnter;
    eng::Ref<eng::SceneObject> m_objEnterOff;
    eng::Ref<eng::SceneObject> m_objEnterPay;
    eng::Ref<eng::SceneObject> m_objEnterPayOff;
    eng::Ref<eng::SceneObject> m_objEnterOffPayOff;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextEnterPayCount;
    eng::Ref<UIItemIconDescription> m_UIItemDescription;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE); }
    void SetLocalize() override;
    void OnUpdateUI() override;
    void Update() override;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut);
    void SetInfo(const GDChallengeInfo* challenge, const GDUserChampionLeagueInfo* user);
    void OnClickChampionLeagueEnter();
    void OnClickChampionLeagueReawrd();
    void OnClickChampionLeagueHOF();
    void OnClickChampionLeagueAttendReward(UIChallengeChampionLeagueAttendRewardItem* box);

    league::ChampionLeagueStateType GetStateType() const { return m_eStateType; }
    const GDRankChampionLeagueRewardInfo& GetRewardInfo() const { return m_infoRankChampionLeagueReward; }
    // Whether the last entry's reply arrived (the scene change follows in its done step).
    bool IsEntered() const { return m_bEntered; }

    // The league's challenge record of the player's list, else null.
    static const GDChallengeInfo* FindLeagueChallenge();
    // Opens popup 143 with the lobby's callbacks and the league's records; null when there is no league.
    static UIChallengeChampionLeague* Open(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut);

private:
    void UpdateCountdown();
    void FillRanking();
    void SendSeasonReward();
    eng::Routine coStartAttendRewardEffect(eng::Ref<UIChallengeChampionLeagueAttendRewardItem> box, JsonPtr data);

    const GDChallengeInfo* m_infoChallenge = nullptr;
    const GDUserChampionLeagueInfo* m_infoUserChampionLeague = nullptr;
    GDRankChampionLeagueRewardInfo m_infoRankChampionLeagueReward;
    league::ChampionLeagueStateType m_eStateType = league::ChampionLeagueStateType::CLST_None;
    bool m_bEntered = false;
};
