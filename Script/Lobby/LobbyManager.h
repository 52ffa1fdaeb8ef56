#pragma once
// The root of the scene "Lobby": loads the selected stage, starts the lobby
// music, hands the screen set its stage-start callback and lets it build
// itself. The stage-start callback sends the stage entry and, once the
// server accepted it and the reply is merged, leaves through "Loading" for
// the battle.

#include "platform/Object.h"

class UILobbyManager;

class LobbyManager : public eng::Component {
public:
    void OnStageGameStart();

    UILobbyManager* m_UILobbyManager = nullptr;

protected:
    void Awake() override;
    void Start() override;
};
