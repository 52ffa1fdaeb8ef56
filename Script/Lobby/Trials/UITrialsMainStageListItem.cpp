/*
 * Writes one stage's heading and passes each difficulty's info and look to the button at the same
 * index.
 */
#include "Script/Lobby/Trials/UITrialsMainStageListItem.h"

#include <string>

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Lobby/Trials/UITrialsMainStageDifficultyItem.h"
#include "framework/ui/IUITools.h"

// Keeps the pointer without copying, so the group must outlive its use here. The mark labels are
// written before the early return and so are localised even for a row without a stage.
void UITrialsMainStageListItem::SetInfo(const TrialsMainStageGroupInfo* group) {
    m_group = group;
    for (const auto& lock : m_arrTextLock)
        IUITools::SetLabelText(lock, TamrelDataManager::ToLocalize("$strKey_Trials_Main_Stage_Lock"));
    for (const auto& claimed : m_arrTextClaimed)
        IUITools::SetLabelText(claimed, TamrelDataManager::ToLocalize("$strKey_UI_Claimed"));
    if (!group || !group->GetDataStage()) return;
    const qlData::rtDataStage* stage = group->GetDataStage();
    IUITools::SetLabelText(m_textStageName, std::to_string(stage->m_nStageNum) + ". " +
                                                TamrelDataManager::ToLocalize(stage->m_strViewName));
    const auto looks = group->Looks();
    // Bounded by both lengths; unassigned buttons are skipped.
    for (size_t i = 0; i < m_arrDiffiicultyItem.size() && i < looks.size(); ++i)
        if (UITrialsMainStageDifficultyItem* button = m_arrDiffiicultyItem[i].Get())
            button->SetInfo(looks[i].first, looks[i].second);
}
