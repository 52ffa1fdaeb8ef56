/*
 * Sends each request to the installed IGameBoxes if there is one, otherwise to the
 * GamePopupManager; with neither, closing does nothing and OpenPopup returns null.
 */
#include "Script/Common/GameBoxes.h"

#include "Script/Common/GamePopupManager.h"

void GameBoxes::OpenMessageBox(const std::string& title, const std::string& text, std::function<void()> ok) {
    if (s_boxes) {
        s_boxes->OpenMessageBox(title, text, std::move(ok));
        return;
    }
    GamePopupManager::OnMessageBox(
        title, text, "",
        [ok = std::move(ok)](UIMessageBox*) {
            // An empty `ok` is allowed, and calling an empty std::function would throw.
            if (ok) ok();
        },
        MessageBoxType::MBT_Normal);
}

void GameBoxes::AllClosePopup() {
    if (s_boxes) {
        s_boxes->AllClosePopup();
    } else if (GamePopupManager* popups = GamePopupManager::Instance()) {
        popups->AllCloseOpenPopup();
    }
}

UIPopup* GameBoxes::OpenPopup(int popupId) {
    if (s_boxes) return s_boxes->OpenPopup(popupId);
    GamePopupManager* popups = GamePopupManager::Instance();
    return popups ? popups->OpenPopup(popupId) : nullptr;
}
