#pragma once
// Keeps a screen canvas's root rectangle the size of the screen, centred on
// it: the screen changes when the game sets its resolution and when a
// desktop window is resized, after the scene was built.

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/UIRect.h"

class ScreenCanvasFit : public eng::Component {
public:
    void Fit() {
        const eng::Display& display = eng::Engine::Get().display();
        const float w = static_cast<float>(display.screenWidth), h = static_cast<float>(display.screenHeight);
        eng::UIRect::Of(sceneObject())->SetSize({w, h});
        transform()->SetPosition({w * 0.5f, h * 0.5f, 0});
    }

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
