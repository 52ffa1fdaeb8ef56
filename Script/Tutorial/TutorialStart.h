#pragma once
// The start tutorial: tap the home window's play button; the tutorial records
// itself with the game server and plays the first stage. It never reaches its
// end: the battle scene replaces the lobby while its last step shows.

#include "Script/Tutorial/Tutorial.h"
#include "platform/Object.h"

class UILobby;

class TutorialStart : public Tutorial {
public:
    enum Step { TS_ClickPlay = 0, TS_PlayGame = 1, TS_Loading = 2 };
    static int GetTutorialStepMaxNumberForAE() { return 3; }

    TutorialType GetTutorialType() const override { return TutorialType::TT_Start; }
    void SetInfo(eng::Camera* camera, UILobby* lobby);
    void StartStep() override;

private:
    eng::Ref<eng::Camera> m_camera;
    eng::Ref<UILobby> m_UILobby;
};
