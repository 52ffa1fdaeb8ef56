// The first-visit sequence's tutorial step: the tutorial is built with the
// lobby camera and the screens it drives, handed to the overlay (popup 106)
// and started; once the overlay has closed the tutorial is recorded with the
// game server once more.

#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Tutorial/TutorialEquip.h"
#include "Script/Tutorial/TutorialPatrol.h"
#include "Script/Tutorial/TutorialShop.h"
#include "Script/Tutorial/TutorialStart.h"
#include "Script/Tutorial/TutorialUpgrade.h"
#include "Script/Tutorial/UITutorial.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::TutorialType;

namespace {

// The player's info is looked up when the reply arrives, not when the request is made, so a reply
// that finds no instance is dropped.
WebNetworkGame::SuccessEvent Merge() {
    return [](const JsonPtr& data) {
        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
    };
}

}  // namespace

// Builds the tutorial for a type and wires it to the screens it drives. A type with no case gives
// null, which coStartTutorial takes as nothing to show.
std::shared_ptr<Tutorial> UILobbyManager::MakeTutorial(TutorialType eType) {
    eng::Camera* camera = m_UICamera.Get();
    switch (eType) {
        case TutorialType::TT_Start: {
            auto t = std::make_shared<TutorialStart>();
            t->SetInfo(camera, m_UILobby.Get());
            return t;
        }
        case TutorialType::TT_Upgrade: {
            auto t = std::make_shared<TutorialUpgrade>();
            t->SetInfo(camera, m_UIUnderMenu.Get(), m_UIUpgrade.Get());
            return t;
        }
        case TutorialType::TT_Shop: {
            auto t = std::make_shared<TutorialShop>();
            t->SetEvent(UpdateUICallback());
            t->SetInfo(camera, m_UIUnderMenu.Get(), m_UIShop.Get());
            return t;
        }
        case TutorialType::TT_Equip: {
            auto t = std::make_shared<TutorialEquip>();
            t->SetInfo(camera, m_UIUnderMenu.Get(), m_UIEquip.Get());
            return t;
        }
        case TutorialType::TT_Patrol: {
            auto t = std::make_shared<TutorialPatrol>();
            // The callback holds a Ref in place of a bare this and resolves it on each call, so a
            // call that finds the manager gone does nothing.
            eng::Ref<UILobbyManager> self(this);
            t->SetEvent(
                [self] {
                    if (UILobbyManager* m = self.Get()) m->UpdatePatrolInfo();
                },
                UpdateUICallback());
            t->SetInfo(camera, m_UIUnderMenu.Get(), m_UILobby.Get());
            return t;
        }
        default: return nullptr;
    }
}

eng::Routine UILobbyManager::coStartTutorial(TutorialType eType) {
    // Noted before anything is built or opened, so the list also holds types that never got an
    // overlay.
    m_listTutorialRun.push_back(eType);
    std::shared_ptr<Tutorial> tutorial = MakeTutorial(eType);
    GamePopupManager* popups = GamePopupManager::Instance();
    // The popup is opened only once a tutorial exists. A null from OpenPopup or a popup of another
    // class both end as a null overlay, which skips the showing.
    auto* overlay =
        tutorial && popups ? dynamic_cast<UITutorial*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_TUTORIAL))) : nullptr;
    if (overlay) {
        overlay->SetInfo(tutorial);
        tutorial->OnTutorialStart();
        // Checks once a frame whether the overlay is still open. The instance comparison must stay
        // first: it ends the wait if the popup manager was replaced or removed, before the old
        // pointer is used.
        while (popups == GamePopupManager::Instance() && popups->IsOpenedPopup(overlay->GetPopupID()))
            co_await eng::NextFrame{};
        // The local shared_ptr keeps the tutorial alive after the overlay closes, so it can still
        // be asked here. An aborted run leaves without being recorded.
        if (tutorial->IsAborted()) co_return;
    }
    // Also reached when no overlay came up, so such a type is still sent as complete.
    if (WebNetworkGame* client = WebNetworkGame::Instance()) co_await client->coSendTutorialComplete(eType, Merge());
}
