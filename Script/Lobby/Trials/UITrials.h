#pragma once
// The Trials tab: one row per passed stage with trials, its difficulty
// buttons, the enter popup 150 for an open difficulty and the claim of a won
// difficulty's reward (the box opens, then the server pays it).

#include <functional>
#include <vector>

#include "Script/Lobby/Trials/TrialsMainStageGroupInfo.h"
#include "Script/Lobby/UIMenuWindow.h"
#include "platform/Routine.h"

namespace eng {
class ScrollView;
}
namespace qlData {
class rtDataTrialsMainStage;
}
class UITrialsMainStageDifficultyItem;
class UITrialsMainStageListItem;

class UITrials : public UIMenuWindow {
public:
    eng::Ref<eng::ScrollView> m_scrollRect;
    eng::Ref<eng::TextLabel> m_textNext;
    float m_fItemHeight = 250;
    std::function<UITrialsMainStageListItem*(eng::SceneObject& content)> m_makeRow;
    std::function<void()> EventUpdateUI;
    // How often the lobby asked it to redraw.
    int m_nRefreshCount = 0;

    UITrials() { m_eUnderMenuType = UnderMenuType::UMT_Trials; }

    void SetLocalize() override;
    bool IsNotiNormal() override;
    bool IsNotiLevelup() override { return false; }
    void SetActive(bool bActive) override;

    void SetEvent(std::function<void()> evtUpdateUI) { EventUpdateUI = std::move(evtUpdateUI); }
    void SetInfo();
    void OnUpdateUI();
    // Scrolls to the group of the stage that was played.
    void OnOpenEvent(const qlData::rtDataTrialsMainStage* row);
    void OnOpenTrialsMainStageInfo(UITrialsMainStageDifficultyItem* button);
    void OnRewardTrialsMainStage(UITrialsMainStageDifficultyItem* button);

    const std::vector<TrialsMainStageGroupInfo>& GetGroups() const { return m_listTrialsMainStage; }
    UITrialsMainStageListItem* GetRow(size_t i) const { return i < m_rows.size() ? m_rows[i].Get() : nullptr; }
    // The content's scroll offset from its top.
    float ScrollOffset() const;

private:
    void OpenMoveScrollView(const qlData::rtDataTrialsMainStage* row);
    void Redraw();
    eng::Routine coStartRewardEffect(const qlData::rtDataTrialsMainStage* row);

    std::vector<TrialsMainStageGroupInfo> m_listTrialsMainStage;
    std::vector<eng::Ref<UITrialsMainStageListItem>> m_rows;
};
