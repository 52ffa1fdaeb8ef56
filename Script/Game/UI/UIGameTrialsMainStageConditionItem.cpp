/*
 * Writes one skill's icon, name and description into a line; a null row changes nothing, so the
 * line keeps what it showed before.
 */
#include "Script/Game/UI/UIGameTrialsMainStageConditionItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataSkill.h"
#include "framework/ui/IUITools.h"

void UIGameTrialsMainStageConditionItem::SetInfo(const qlData::rtDataSkill* row) {
    if (!row) return;
    IUITools::SetSprite(m_imgIcon, row->m_strIconName);
    IUITools::SetLabelText(m_textName, TamrelDataManager::ToLocalize(row->m_strViewName));
    IUITools::SetLabelText(m_textDescription, TamrelDataManager::ToLocalize(row->m_strDescription));
}
