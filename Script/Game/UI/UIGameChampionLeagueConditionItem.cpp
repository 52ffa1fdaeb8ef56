/*
 * Fills one line of the popup from a skill row, turning its text keys into localized text; a null
 * row leaves the line's icon and labels untouched.
 */
#include "Script/Game/UI/UIGameChampionLeagueConditionItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "framework/ui/IUITools.h"

void UIGameChampionLeagueConditionItem::SetInfo(const qlData::rtDataSkill* row) {
    if (!row) return;
    IUITools::SetSprite(m_imgIcon, row->m_strIconName);
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize(row->m_strViewName));
    IUITools::SetLabelText(m_textDescription, TamrelDataManager::ToLocalize(row->m_strDescription));
}
