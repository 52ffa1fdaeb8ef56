#pragma once
// Paints every sprite below it with one colour (set in the template or by an
// animation), touching the renderers only when the colour changes.

#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class SpriteRenderer;
}

class SpriteRendererColor : public eng::Component {
public:
    std::vector<eng::Ref<eng::SpriteRenderer>> m_arrSpriteRenderer;
    eng::Color m_color = eng::Color::white();
    // The colour last applied: white, so renderers keep their own colours until m_color first changes.
    eng::Color m_colorAct = eng::Color::white();

    void Awake() override;
    void Update() override;
};
