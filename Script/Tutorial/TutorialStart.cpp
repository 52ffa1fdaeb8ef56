#include "Script/Tutorial/TutorialStart.h"

#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Network/WebNetworkGame.h"
#include "platform/Camera.h"
#include "platform/UIRect.h"

void TutorialStart::SetInfo(eng::Camera* camera, UILobby* lobby) {
    m_camera = camera;
    m_UILobby = lobby;
    eng::Transform* play = lobby ? lobby->GetPlayButtonTransform() : nullptr;
    const eng::Vector2 centre = OverlayPosition(camera, play);
    // The step's finger and click area are placed from the button's lower edge, so the click area
    // covers the button whatever its height; the button itself is lifted to where it is.
    const float half = play ? eng::UIRect::Of(play->sceneObject())->size().y / 2 : 0;
    AddStep()
        .StepType(TS_ClickPlay)
        .Position(centre - eng::Vector2{0, half})
        .TargetObejct(play, centre)
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerLocalPosition({0, 150})
        .FingerClick({0, 76, 270, 120});
    AddStep().StepType(TS_PlayGame);
    AddStep().StepType(TS_Loading);
}

void TutorialStart::StartStep() {
    Tutorial::StartStep();
    const TutorialStep* step = GetCurTutorialStep();
    if (!step || step->m_nStepType != TS_PlayGame) return;
    std::weak_ptr<Tutorial> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<TutorialStart>(weak.lock()); };
    auto success = [self](const JsonPtr& data) {
        if (PlayerGameInfo* p = PlayerGameInfo::Instance()) p->UpdateGameInfo(data);
        auto t = self();
        if (!t) return;
        t->SendTutorialComplete();
        if (UILobby* lobby = t->m_UILobby.Get()) lobby->OnClickStageGameStart();
        t->Next();
    };
    // A refusal: the error box shows and the overlay goes, so the lobby stays usable and
    // the tutorial is offered again on the next visit (its bit was not set).
    auto refused = [self](int code, const JsonPtr& error) {
        if (auto t = self()) t->AbortOnRefusal(code, error ? error->dump() : std::string());
    };
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || !client->sendTutorialComplete(TutorialType::TT_Start, success, refused)) Abort();
}
