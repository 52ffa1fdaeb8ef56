#include "Script/Common/GameBoxes.h"

#include "platform/Log.h"

void GameBoxes::OpenMessageBox(const std::string& title, const std::string& text, std::function<void()> ok) {
    if (s_boxes) {
        s_boxes->OpenMessageBox(title, text, std::move(ok));
        return;
    }
    eng::Log::Warning("[Box] " + title + " : " + text + " (no popup manager: answered OK)");
    if (ok) ok();
}

void GameBoxes::AllClosePopup() {
    if (s_boxes) s_boxes->AllClosePopup();
}

bool GameBoxes::OpenPopup(int popupId) {
    if (s_boxes) return s_boxes->OpenPopup(popupId);
    eng::Log::Warning("[Box] popup " + std::to_string(popupId) + " asked for, and no popup manager is installed");
    return false;
}
