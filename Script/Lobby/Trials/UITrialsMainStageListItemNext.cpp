/*
 * Writes the localised closing text; the list calls this from its own SetLocalize and positions
 * the line itself.
 */
#include "Script/Lobby/Trials/UITrialsMainStageListItemNext.h"

#include "Script/Data/TamrelDataManager.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

void UITrialsMainStageListItemNext::SetLocalize() {
    IUITools::SetLabelText(m_textNext,
                           TamrelDataManager::ToLocalize("$strKey_Trials_Main_Stage_Clear_Next_Stage_Unlock"));
}
