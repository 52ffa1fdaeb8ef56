#pragma once
// Popup 145: a finished season's result, the player's rank coloured for
// the first three and the rewards received, five tiles a line.

#include <vector>

#include <functional>

#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/UI.h"

class GDRankChampionLeagueRewardInfo;

class UIChallengeChampionLeagueComplete : public UIPopup {
public:
    std::vector<eng::Ref<eng::TextLabel>> m_listUIRewardItemListItem;
    eng::Ref<eng::TextLabel> m_textRank;
    std::vector<eng::Ref<eng::Graphic>> m_gpRankColor;
    eng::Ref<eng::SceneObject> m_tranReward;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    // Makes one result tile under the reward parent (the template's tile).
    std::function<eng::TextLabel*(eng::SceneObject& parent)> m_makeTile;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_CHALLENGE_CHAMPION_LEAGUE_COMPLETE); }
    void SetLocalize() override;
    void OnUpdateUI() override {}

    void SetInfo(const GDRankChampionLeagueRewardInfo& record, const std::vector<ChangeItemInfo>& items);
};
