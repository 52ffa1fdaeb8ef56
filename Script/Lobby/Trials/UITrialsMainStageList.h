#pragma once
// The trials tab's list: one row per passed stage with trials (its groups
// built once per lobby visit), each with its difficulty buttons, and the
// closing line after the last row. It scrolls to the first group not all
// done, or to the group of the trial just played.

#include <functional>
#include <vector>

#include "Script/Lobby/Trials/TrialsMainStageGroupInfo.h"
#include "platform/Object.h"

namespace eng {
class ScrollView;
}
namespace qlData {
class rtDataTrialsMainStage;
}
class UITrialsMainStageDifficultyItem;
class UITrialsMainStageListItem;
class UITrialsMainStageListItemNext;

class UITrialsMainStageList : public eng::Component {
public:
    eng::Ref<eng::ScrollView> m_scrollRect;
    float m_fItemHeight = 250;
    std::function<UITrialsMainStageListItem*(eng::SceneObject& content)> m_makeRow;
    eng::Ref<UITrialsMainStageListItemNext> m_UITrialsMainStageListItemNext;
    std::function<void(UITrialsMainStageDifficultyItem*)> EventClickTrialsMainStage;
    std::function<void(UITrialsMainStageDifficultyItem*)> EventRewardTrialsMainStage;

    void SetEvent(std::function<void(UITrialsMainStageDifficultyItem*)> evtClick,
                  std::function<void(UITrialsMainStageDifficultyItem*)> evtReward);
    // Builds the groups when the list has none yet, then shows them.
    void SetInfo();
    // Rows for the groups and, last, the closing line.
    void UpdateDragList();
    void SetLocalize();
    // The groups plus the closing line.
    int GetDataCount() const { return static_cast<int>(m_listTrialsMainStage.size()) + 1; }
    // Scrolls to the group of `row`, or with none to the first group not all done.
    void OpenMoveScrollView(const qlData::rtDataTrialsMainStage* row);

    const std::vector<TrialsMainStageGroupInfo>& GetGroups() const { return m_listTrialsMainStage; }
    UITrialsMainStageListItem* GetRow(size_t i) const { return i < m_rows.size() ? m_rows[i].Get() : nullptr; }
    // The content's scroll offset from its top.
    float ScrollOffset() const;

private:
    std::vector<TrialsMainStageGroupInfo> m_listTrialsMainStage;
    std::vector<eng::Ref<UITrialsMainStageListItem>> m_rows;
};
