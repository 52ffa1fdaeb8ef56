#pragma once
// Popup 144: the league's information with three tabs, the season's rank
// rewards, the hall of fame and the guide.

#include <array>
#include <functional>
#include <vector>

#include "Script/Lobby/League/LeagueRules.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/UI.h"

// A tab of the information popup: its selected mark and its page.
class UIChallengeChampionLeagueInfoTab : public eng::Component {
public:
    league::ChampionLeagueInfoTabType m_eType{};
    eng::Ref<eng::SceneObject> m_objSelected;
    eng::Ref<eng::SceneObject> m_objPage;
    std::function<void(league::ChampionLeagueInfoTabType)> EventClickTab;

    void OnSelect(bool selected);
    // Bound to the tab's button.
    void OnClick();
};

class UIChallengeChampionLeagueReward;
class UIChallengeChampionLeagueHOF;
class UIChallengeChampionLeagueGuide;

class UIChallengeChampionLeagueInfo : public UIPopup {
public:
    eng::Ref<UIChallengeChampionLeagueReward> m_UIReward;
    eng::Ref<UIChallengeChampionLeagueHOF> m_UIRankHOF;
    eng::Ref<UIChallengeChampionLeagueGuide> m_UIGuide;
    std::array<eng::Ref<UIChallengeChampionLeagueInfoTab>, 3> m_arrInfoTab{};
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;

    void Awake() override;
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_INFO); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void OnLanguageChange() override;

    void SetInfo(league::ChampionLeagueInfoTabType tab);
    void OnClickTab(league::ChampionLeagueInfoTabType tab);
    league::ChampionLeagueInfoTabType GetCurTab() const { return m_curInfoTab; }

private:
    league::ChampionLeagueInfoTabType m_curInfoTab = league::ChampionLeagueInfoTabType::CLITT_Info;
    bool m_bTabChosen = false;
};
