/*
 * Handles the game's time-over, title and pause notices. OnTimeOverGotoTitle opens a message box
 * whose callback leads to OnGotoTitle, which loads the title scene. OnSystemPause lets the base
 * class act first, then passes a finished pause on to the scene's IApplicationPauseDone object, if
 * one is found.
 */
#include "Script/Common/QLSystem.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "platform/Log.h"

void QLSystem::OnTimeOverGotoTitle() {
    // The box can outlive this system, so its callback holds a Ref and does nothing once the
    // system is gone.
    eng::Ref<QLSystem> self(this);
    UIMessageBoxGame* box = GamePopupManager::OnMessageBox(
        TamrelDataManager::ToLocalize("$strKey_UI_Warning"),
        TamrelDataManager::ToLocalize("$strKey_NetworkError_Msg_ECT_WEB_ACCOUNT_JWT_INVALID"), "",
        [self](UIMessageBox* b) {
            if (QLSystem* me = self.Get()) me->OnGotoTitle(b);
        },
        MessageBoxType::MBT_Normal);
    // The Android back key is disabled on this box, so that key cannot dismiss it and skip the
    // return to the title.
    if (box) box->SetDisableAndroidBackKey(true);
}

void QLSystem::OnGotoTitle(UIMessageBox*) { eng::Engine::Get().LoadScene("Title"); }

void QLSystem::OnSystemPause(bool pause) {
    TamrelGameSystem<QLSystem>::OnSystemPause(pause);
    if (pause) {
        eng::Log::Info("[[[[ Application Pause Start ]]]]");
        return;
    }
    // Read only after the base call and cleared before the notice goes out, so one set flag gives
    // one OnApplicationPauseDone call.
    if (!m_bSystemPauseDone) return;
    m_bSystemPauseDone = false;
    eng::Log::Info("<===== Application Pause Done!! =====>");
    if (auto* root = eng::Engine::Get().FindObjectOfType<IApplicationPauseDone>()) root->OnApplicationPauseDone();
}
