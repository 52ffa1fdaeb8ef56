#pragma once
// The Trials tab: one row per passed stage with trials, its difficulty
// buttons, the enter popup 150 for an open difficulty and the claim of a won
// difficulty's reward (the box opens, then the server pays it).

#include <functional>
#include <vector>

#include "Script/Lobby/Trials/TrialsMainStageGroupInfo.h"
#include "Script/Lobby/UIMenuWindow.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataTrialsMainStage;
}
class UITrialsMainStageDifficultyItem;
class UITrialsMainStageList;

class UITrials : public UIMenuWindow {
public:
    eng::Ref<UITrialsMainStageList> m_UITrialsMainStageList;
    std::function<void()> EventUpdateUI;
    // How often the lobby asked it to redraw.
    int m_nRefreshCount = 0;

    UITrials() { m_eUnderMenuType = UnderMenuType::UMT_Trials; }

    void SetLocalize() override;
    bool IsNotiNormal() override;
    bool IsNotiLevelup() override { return false; }
    void SetActive(bool bActive) override;

    // The list's taps on a difficulty and on a reward box come here.
    void SetEvent(std::function<void()> evtUpdateUI);
    void SetInfo();
    void OnUpdateUI();
    // Scrolls to the group of the stage that was played.
    void OnOpenEvent(const qlData::rtDataTrialsMainStage* row);
    void OnOpenTrialsMainStageInfo(UITrialsMainStageDifficultyItem* button);
    void OnRewardTrialsMainStage(UITrialsMainStageDifficultyItem* button);

private:
    eng::Routine coStartRewardEffect(const qlData::rtDataTrialsMainStage* row);
};
