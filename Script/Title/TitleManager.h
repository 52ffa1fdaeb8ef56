#pragma once
// The root of the start-up scene "Title": the display settings, the file
// store's key, every long-lived manager, the template data, the player model
// and the game-server client; then the user check and one of two roads: a
// device without an account runs the gate and goes to "Intro"; a known one
// sees the logo, the loading bar fill through the loading steps, and goes on
// to "Loading" toward the lobby.

#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace eng {
class Animation;
class Image;
class TextLabel;
}  // namespace eng
class TitleLoading;

class TitleManager : public eng::Component {
public:
    // The progress sink of the loading steps: the bar's fill; the state text is not shown.
    void SetProgressStart(float fProgressRate, const std::string& strState);
    void SetLocalize() {}

    eng::Routine coShowCI();
    eng::Routine StartIntro();
    eng::Routine coShowLoading();

    // Loads the title scene again (a new start-up from the top).
    static void RestartTitle();

    eng::SceneObject* m_objCI = nullptr;
    eng::Animation* m_aniCI = nullptr;
    eng::SceneObject* m_objTitle = nullptr;
    TitleLoading* m_TitleLoading = nullptr;
    eng::Image* m_imgLoadingBar = nullptr;
    eng::TextLabel* m_textVersion = nullptr;
    eng::TextLabel* m_textLoadingState = nullptr;

    static constexpr float kUserCheckDelay = 0.5f;
    static constexpr float kSceneChangeDelay = 2.0f;

protected:
    void Awake() override;
    void Start() override;
};
