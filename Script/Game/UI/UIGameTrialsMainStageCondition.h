#pragma once
// Popup 119: before the trials run's start skills, the handicaps of the
// chosen trial (the skills linked to its row), one line each, 96 units apart;
// a tap anywhere closes it, and its close starts the run's next step.

#include <functional>
#include <vector>

#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class UIGameTrialsMainStageConditionItem;
namespace qlData {
class rtDataTrialsMainStage;
}

class UIGameTrialsMainStageCondition : public UIPopup {
public:
    static constexpr float kLineGap = 96;
    static constexpr const char* kLinePrefab = "UI_GameTrialsMainStageConditionItem";

    // Set by the template.
    eng::Ref<eng::Transform> m_tranPenalty;
    // Set by the opener.
    std::function<void()> EventClose;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_CONDITION); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> close) { EventClose = std::move(close); }
    void SetInfo(const qlData::rtDataTrialsMainStage* row);
    void OnClickTapToContinue() { Close(); }
    void CloseAnimationComplete() override;
    // The lines shown, in order.
    std::vector<UIGameTrialsMainStageConditionItem*> GetShownLines() const;

private:
    const qlData::rtDataTrialsMainStage* m_dataTrialsMainStage = nullptr;
    std::vector<eng::Ref<UIGameTrialsMainStageConditionItem>> m_listConditionItem;
};
