#pragma once
// One row of the trials tab: a stage's name and its difficulty buttons.

#include <array>

#include "Script/Lobby/Trials/TrialsMainStageGroupInfo.h"
#include "platform/Object.h"
#include "platform/UI.h"

class UITrialsMainStageDifficultyItem;

class UITrialsMainStageListItem : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textStageName;
    std::array<eng::Ref<UITrialsMainStageDifficultyItem>, TrialsMainStageGroupInfo::kDifficulties> m_arrDiffiicultyItem;
    // The lock marks' labels, one a difficulty: the localised "locked" text.
    std::array<eng::Ref<eng::TextLabel>, TrialsMainStageGroupInfo::kDifficulties> m_arrTextLock;
    // The claimed marks' labels: the localised "claimed" text.
    std::array<eng::Ref<eng::TextLabel>, TrialsMainStageGroupInfo::kDifficulties> m_arrTextClaimed;

    void SetInfo(const TrialsMainStageGroupInfo* group);
    const TrialsMainStageGroupInfo* GetGroup() const { return m_group; }

private:
    const TrialsMainStageGroupInfo* m_group = nullptr;
};
