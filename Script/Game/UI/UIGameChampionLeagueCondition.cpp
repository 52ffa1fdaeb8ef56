/*
 * Shows the penalty and bonus skills of the current champion league stage as two lines. SetInfo
 * without arguments looks the skills up through the player's league info and passes them to the
 * other overload, which makes the lines on first use and then fills or hides each one. Closing the
 * popup ends with EventClose, after the base class has finished its own close handling.
 */
#include "Script/Game/UI/UIGameChampionLeagueCondition.h"

#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "Script/Game/UI/UIGameChampionLeagueConditionItem.h"
#include "Script/Info/GDChampionLeagueInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/IResourceManager.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/Template.h"

// Two lines, made on the first use: the template sets their parent after the popup is made.
void UIGameChampionLeagueCondition::MakeLines() {
    // Later calls reuse the existing lines; without this test each SetInfo would add two more.
    if (!m_listConditionItem.empty()) return;
    const eng::Template* line = Tamrel::g_res ? Tamrel::g_res->GetUIPrefab(kLinePrefab) : nullptr;
    for (int i = 0; i < 2; ++i) {
        eng::SceneObject* o = line ? line->Instantiate(m_tranAdvantage.Get()) : nullptr;
        auto* item = o ? o->GetComponent<UIGameChampionLeagueConditionItem>() : nullptr;
        if (!item) {
            eng::Log::Error(std::string("The league condition line ") + kLinePrefab + " could not be made");
            return;
        }
        item->Init();
        // Lines are stacked downwards: the first sits at 0 and the second one kLineGap below it.
        item->SetLocalPosition({0, -kLineGap * static_cast<float>(i), 0});
        m_listConditionItem.emplace_back(item);
    }
}

void UIGameChampionLeagueCondition::SetLocalize() {
    const char* keys[] = {"$strKey_UI_Ingame_Champion_League_Condition_Mission",
                          "$strKey_UI_Ingame_Champion_League_Condition_Description",
                          "$strKey_UI_Ingame_Champion_League_Condition",
                          "$strKey_UI_Ingame_Champion_League_Condition_Tab_To_Continue"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], stagepopup::Text(keys[i]));
}

void UIGameChampionLeagueCondition::SetInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDChampionLeagueInfo* league = player ? player->GetChampionLeagueInfo() : nullptr;
    const qlData::rtDataStageChampionLeague* stage = league ? league->m_dataStageChampionLeague : nullptr;
    // A missing player, league or stage ends up as two null skills, which hides both lines instead
    // of failing.
    SetInfo(stage ? stage->linkPenaltySkill.GetData() : nullptr, stage ? stage->linkBonusSkill.GetData() : nullptr);
}

void UIGameChampionLeagueCondition::SetInfo(const qlData::rtDataSkill* penalty, const qlData::rtDataSkill* bonus) {
    MakeLines();
    // The order fixes the places: penalty in the first line, bonus in the second. The loop also
    // stops at the number of lines really made.
    const qlData::rtDataSkill* rows[] = {penalty, bonus};
    for (size_t i = 0; i < m_listConditionItem.size() && i < std::size(rows); ++i) {
        UIGameChampionLeagueConditionItem* item = m_listConditionItem[i].Get();
        if (!item) continue;
        if (rows[i]) item->SetInfo(rows[i]);
        // A line without a skill is hidden but keeps its place, so a bonus alone still appears in
        // the second position. Switching it on again here matters when a later call does bring a
        // skill.
        item->sceneObject()->SetActive(rows[i] != nullptr);
    }
}

void UIGameChampionLeagueCondition::CloseAnimationComplete() {
    UIPopup::CloseAnimationComplete();
    if (EventClose) EventClose();
}

UIGameChampionLeagueConditionItem* UIGameChampionLeagueCondition::GetLine(size_t i) const {
    // Null for an index past the lines made, so callers must check the result.
    return i < m_listConditionItem.size() ? m_listConditionItem[i].Get() : nullptr;
}
