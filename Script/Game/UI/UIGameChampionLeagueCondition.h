#pragma once
// Popup 122: at the league run's start, the league stage's penalty skill (the
// line at y 0) and its bonus skill (the line at y -120), each line hidden
// when the stage has none; a tap anywhere closes it, and its close starts the
// start-skill choice.

#include <functional>
#include <vector>

#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class UIGameChampionLeagueConditionItem;
namespace qlData {
class rtDataSkill;
}

class UIGameChampionLeagueCondition : public UIPopup {
public:
    static constexpr float kLineGap = 120;
    static constexpr const char* kLinePrefab = "UI_GameChampionLeagueConditionItem";

    // Set by the template.
    eng::Ref<eng::Transform> m_tranAdvantage;
    // Set by the opener.
    std::function<void()> EventClose;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_CONDITION); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> close) { EventClose = std::move(close); }
    // The current league row's skills.
    void SetInfo();
    void SetInfo(const qlData::rtDataSkill* penalty, const qlData::rtDataSkill* bonus);
    void OnClickTapToContinue() { Close(); }
    void CloseAnimationComplete() override;
    // The penalty line, then the bonus line (either may be missing).
    UIGameChampionLeagueConditionItem* GetLine(size_t i) const;

private:
    void MakeLines();
    std::vector<eng::Ref<UIGameChampionLeagueConditionItem>> m_listConditionItem;
};
