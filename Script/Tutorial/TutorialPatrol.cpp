/*
 * Runs the patrol tutorial as a list of steps that grows as screens appear. SetInfo adds the icon
 * tap and the opening step; once OnUpdate finds the patrol popup open, AppendPopupSteps adds the
 * rest, since the claim button can be located only then. StartStep does what a step does once on
 * entry, while OnUpdate polls for popups opening and closing and calls Next. The claim request
 * goes out from SendPatrolComplete, and its reply sets the reward popup that the last polled steps
 * watch.
 */
#include "Script/Tutorial/TutorialPatrol.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/UIPatrolEarning.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Network/WebNetworkGame.h"
#include "platform/Camera.h"

namespace {

// Gives null both when there is no popup manager and when the popup is not open, so OnUpdate can
// poll it every frame and treat null as "not yet".
UIPopup* OpenedPopup(int id) {
    GamePopupManager* popups = GamePopupManager::Instance();
    if (!popups || !popups->IsOpenedPopup(id)) return nullptr;
    return popups->GetPopup(id);
}

}  // namespace

void TutorialPatrol::SetEvent(std::function<void()> evtStartPatrolNormal, std::function<void()> evtUpdateUI) {
    EventStartPatrolNormal = std::move(evtStartPatrolNormal);
    EventUpdateUI = std::move(evtUpdateUI);
}

void TutorialPatrol::SetInfo(eng::Camera* camera, UIUnderMenu* underMenu, UILobby* lobby) {
    m_camera = camera;
    m_UIUnderMenu = underMenu;
    m_UILobby = lobby;
    eng::Transform* icon = lobby ? lobby->GetPatrolIconTransform() : nullptr;
    // The same point serves as the step's anchor and as the place of the lifted icon, so finger,
    // click area and icon stay lined up.
    const eng::Vector2 pos = OverlayPosition(camera, icon);
    AddStep()
        .StepType(TS_ClickPatrol)
        .Position(pos)
        .TargetObejct(icon, pos)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 70})
        .FingerClick({0, 0, 120, 120});
    // The list stops here until the popup is open; OnUpdate must append the remaining steps before
    // it calls Next.
    AddStep().StepType(TS_OpenPatrol);
}

void TutorialPatrol::AppendPopupSteps() {
    UIPatrolEarning* popup = m_UIPopupPatrol.Get();
    eng::Transform* claim = popup ? popup->GetPatrolClameOnTransform() : nullptr;
    const eng::Vector2 pos = OverlayPosition(popup ? popup->GetCamera() : nullptr, claim);
    // The patrol popup opened after the overlay, so the overlay is brought to the front again.
    // This step takes no tap and lasts until the popup's opening is done.
    AddStep().StepType(TS_DoingOpenPatrol).MoveToTop().HideBlack();
    // Offsets count from the claim button's place: with the button at (0, 100) the finger goes to
    // (0, 170) and a 260 by 80 click area to (0, 105).
    AddStep()
        .StepType(TS_ClickPatrolClame)
        .Position(pos)
        .TargetObejct(claim, pos)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 70})
        .FingerClick({0, 5, 260, 80})
        .MoveToTop();
    AddStep().StepType(TS_RewardPatrol).HideBlack();
    AddStep().StepType(TS_RewardPatrolDone).HideBlack();
    AddStep().StepType(TS_Wait).HideBlack().AutoCloseTime(1.0f);
}

void TutorialPatrol::StartStep() {
    Tutorial::StartStep();
    switch (CurrentStepType()) {
        case TS_ClickPatrol:
            if (UIUnderMenu* menu = m_UIUnderMenu.Get()) menu->OnChangeMenu(UnderMenuType::UMT_Lobby);
            break;
        case TS_OpenPatrol:
            // The popup opens once the lobby's patrol fetch is over; OnUpdate takes it from there.
            m_bPatrolOpening = true;
            if (UILobby* lobby = m_UILobby.Get()) lobby->OnClickPatrol(true);
            break;
        case TS_RewardPatrol: SendPatrolComplete(); break;
        default: break;
    }
}

void TutorialPatrol::SendPatrolComplete() {
    // The callbacks hold the tutorial weakly: a reply that comes after it is gone finds an empty
    // pointer and does nothing, and the pending request does not keep it alive.
    std::weak_ptr<Tutorial> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<TutorialPatrol>(weak.lock()); };
    auto success = [self](const JsonPtr& data) {
        PlayerGameInfo* player = PlayerGameInfo::Instance();
        auto t = self();
        if (!player || !t) return;
        const std::vector<ChangeItemInfo> items = player->UpdateGameInfo(data);
        // OnUpdate leaves TS_RewardPatrol once this popup is open, so the reply itself does not
        // call Next.
        t->m_UIPopupRewareItem = GamePopupManager::OnRewardItem(items, t->EventUpdateUI, true);
        if (t->EventStartPatrolNormal) t->EventStartPatrolNormal();
        t->SendTutorialComplete();
    };
    // A refusal: the error box shows and the overlay goes; nothing is paid,
    // and the tutorial is offered again on the next visit.
    auto refused = [self](int code, const JsonPtr& error) {
        if (auto t = self()) t->AbortOnRefusal(code, error ? error->dump() : std::string());
    };
    // With no client, or a request that could not be sent, no reply will come to move the step on,
    // so the tutorial aborts at once.
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (client && client->sendTutorialPatrolComplete(success, refused, [] { GamePopupManager::HideLoading(); }))
        GamePopupManager::ShowLoading(false);
    else
        Abort();
}

bool TutorialPatrol::OnUpdate(float deltaTime) {
    // The abort and end checks come after the base update, so a change made during that call is
    // seen before the step is polled.
    if (!Tutorial::OnUpdate(deltaTime) || IsAborted() || IsEnded()) return false;
    switch (CurrentStepType()) {
        case TS_OpenPatrol:
            if (!m_bPatrolOpening) break;
            // The cast also gives null for a null popup. Clearing the flag on the first hit keeps
            // the popup steps from being appended twice.
            if (auto* popup = dynamic_cast<UIPatrolEarning*>(OpenedPopup(PopupId(GAME_UI_ID::UI_PATROL_EARNING)))) {
                m_bPatrolOpening = false;
                m_UIPopupPatrol = popup;
                popup->SetTutorialPatrolItem();
                AppendPopupSteps();
                Next();
            }
            break;
        case TS_DoingOpenPatrol:
            // A popup that has gone away counts as done, so the step cannot wait on it for ever.
            if (UIPatrolEarning* popup = m_UIPopupPatrol.Get(); !popup || popup->IsOpenDone()) Next();
            break;
        case TS_RewardPatrol:
            if (UIPopup* reward = m_UIPopupRewareItem.Get(); reward && reward->IsOpened()) Next();
            break;
        case TS_RewardPatrolDone:
            // Here a missing popup means the player has closed it, whereas in TS_RewardPatrol it
            // means the reply is still awaited.
            if (UIPopup* reward = m_UIPopupRewareItem.Get(); !reward || reward->IsClosing() || !reward->IsOpened())
                Next();
            break;
        default: break;
    }
    return true;
}
