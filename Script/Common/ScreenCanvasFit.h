#pragma once
// Keeps a screen canvas's root rectangle the size of the screen, centred on
// it: the screen changes when the game sets its resolution and when a
// desktop window is resized, after the scene was built. The widgets under it
// keep their places relative to their anchors through the change.

#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/UIRect.h"

class ScreenCanvasFit : public eng::Component {
public:
    void Fit() {
        const eng::Display& display = eng::Engine::Get().display();
        const float w = static_cast<float>(display.screenWidth), h = static_cast<float>(display.screenHeight);
        eng::UIRect* rect = eng::UIRect::Of(sceneObject());
        if (rect->size().x != w || rect->size().y != h) {
            // Offsets from the anchors, read against the old size and put back against the new.
            std::vector<std::pair<eng::UIRect*, eng::Vector2>> placed;
            Collect(transform(), placed);
            rect->SetSize({w, h});
            for (auto& [child, offset] : placed) child->SetAnchoredPosition(offset);
        }
        transform()->SetPosition({w * 0.5f, h * 0.5f, 0});
    }

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    static void Collect(eng::Transform* parent, std::vector<std::pair<eng::UIRect*, eng::Vector2>>& out) {
        for (eng::Transform* child : parent->children()) {
            if (auto* r = child->sceneObject()->GetComponent<eng::UIRect>()) out.emplace_back(r, r->anchoredPosition());
            Collect(child, out);
        }
    }
};
