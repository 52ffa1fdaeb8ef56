/*
 * Shows how a trials run ended: the success or fail object, the zone count and the matching sound.
 * The overload taking the stage only reads its two zone numbers and hands them to the plain one,
 * which does the work. The lobby button calls the stored callback, if there is one.
 */
#include "Script/Game/UI/UIGameTrialsMainStageResult.h"

#include <string>

#include "Script/Game/Stage/StageManager.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::GameResultType;

void UIGameTrialsMainStageResult::SetLocalize() {
    // The success key is spelled as the language table has it.
    const char* keys[] = {"$strKey_UI_Ingame_Trials_Main_Stage_Sucess", "$strKey_UI_Ingame_Trials_Main_Stage_Failed",
                          "$strKey_UI_Ingame_Result_Best_Reached", "$strKey_UI_Ingame_Result_Best_Reached",
                          "$strKey_UI_Ingame_Trials_Main_Stage_Back_To_Lobby"};
    // Stops at the shorter of the two lists: extra labels keep their text and extra keys go
    // unused.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], stagepopup::Text(keys[i]));
}

void UIGameTrialsMainStageResult::SetInfo(const StageManager& stage, const TrialsMainGamePlayInfo& /*record*/,
                                          GameResultType result) {
    SetInfo(stage.GetZoneIndex(), stage.GetMaxZoneIndex(), result);
}

void UIGameTrialsMainStageResult::SetInfo(int32_t zoneIndex, int32_t maxZoneIndex, GameResultType result) {
    // Any result other than GRT_Clear counts as a fail, so exactly one of the two objects is
    // switched on.
    const bool cleared = result == GameResultType::GRT_Clear;
    IUITools::SetActive(m_objSuccess, cleared);
    IUITools::SetActive(m_objFail, !cleared);
    // Zone 7 of 20 gives the localized zone word followed by 7/20.
    IUITools::SetLabelText(m_arrTextZone, stagepopup::Text("$strKey_UI_Zone") + " " + std::to_string(zoneIndex) + "/" +
                                              std::to_string(maxZoneIndex));
    stagepopup::PlaySound(cleared ? "sfx_stageClear" : "sfx_stageFail");
}

void UIGameTrialsMainStageResult::OnClickBackToLobby() {
    if (EventGoToLobby) EventGoToLobby();
}
