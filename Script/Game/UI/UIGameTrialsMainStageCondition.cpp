/*
 * Lists the skills linked to a trial row, one line object per skill. SetInfo makes lines only as
 * they are needed, keeps them in a list and reuses them on later calls, hiding those left over.
 * The closing tap runs the stored callback only once the close animation has ended.
 */
#include "Script/Game/UI/UIGameTrialsMainStageCondition.h"

#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "Script/Game/UI/UIGameTrialsMainStageConditionItem.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/IUITools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

void UIGameTrialsMainStageCondition::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Ingame_Trials_Main_Stage_Condition",
                          "$strKey_UI_Ingame_Trials_Main_Condition_Tab_To_Continue"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], stagepopup::Text(keys[i]));
}

void UIGameTrialsMainStageCondition::SetInfo(const qlData::rtDataTrialsMainStage* row) {
    m_dataTrialsMainStage = row;
    // Stands in for the list of a null row, so both loops still run and every old line is hidden.
    const std::vector<const qlData::rtDataSkill*> none;
    const auto& skills = row ? row->linkSkill.ToList() : none;
    for (size_t i = 0; i < skills.size(); ++i) {
        // With two lines kept and three skills to show, only the third is instantiated.
        if (i >= m_listConditionItem.size()) {
            const eng::Template* line = Tamrel::g_res ? Tamrel::g_res->GetUIPrefab(kLinePrefab) : nullptr;
            eng::SceneObject* o = line ? line->Instantiate(m_tranPenalty.Get()) : nullptr;
            auto* item = o ? o->GetComponent<UIGameTrialsMainStageConditionItem>() : nullptr;
            if (!item) {
                eng::Log::Error(std::string("The trials condition line ") + kLinePrefab + " could not be made");
                // Index i picks both the skill and its line, so a failed line ends the loop rather
                // than leaving a gap in the list.
                break;
            }
            item->Init();
            // The position is set once, as a line keeps its index: the third line (i = 2) sits at
            // y = -192.
            item->SetLocalPosition({0, -kLineGap * static_cast<float>(i), 0});
            m_listConditionItem.emplace_back(item);
        }
        UIGameTrialsMainStageConditionItem* item = m_listConditionItem[i].Get();
        if (!item) continue;
        item->SetInfo(skills[i]);
        item->sceneObject()->SetActive(true);
    }
    // Two skills after a trial with four hide the lines at index 2 and 3.
    for (size_t i = skills.size(); i < m_listConditionItem.size(); ++i)
        IUITools::SetActive(m_listConditionItem[i], false);
}

void UIGameTrialsMainStageCondition::CloseAnimationComplete() {
    UIPopup::CloseAnimationComplete();
    if (EventClose) EventClose();
}

std::vector<UIGameTrialsMainStageConditionItem*> UIGameTrialsMainStageCondition::GetShownLines() const {
    std::vector<UIGameTrialsMainStageConditionItem*> shown;
    // Lines that no longer exist or are switched off are left out, so the result can be shorter
    // than the kept list.
    for (const auto& ref : m_listConditionItem)
        if (UIGameTrialsMainStageConditionItem* item = ref.Get(); item && item->sceneObject()->activeSelf())
            shown.push_back(item);
    return shown;
}
