#pragma once
// The red flash of a monster's sprites when it takes a hit it shows: white to
// the flash colour over 0.1 s, then white again. A hit during a running flash
// does not restart it.

#include <vector>

#include "framework/ui/Fader.h"
#include "platform/Math.h"

namespace eng {
class SpriteRenderer;
class Transform;
}  // namespace eng

class EffectUnitHit {
public:
    // Gathers every sprite below the transform and paints them white.
    void Init(eng::Transform* transform);
    void OnStartHitEffect();
    void OnUpdate();
    void OnUpdate(float deltaTime);
    void SetColor(float r, float g, float b, float a);
    bool IsDoing() const { return m_fader.IsDoing(); }

private:
    void Paint(const eng::Vector3& rgb);

    std::vector<eng::SpriteRenderer*> m_arrSpriteRender;
    eng::Color m_colorHit{1, 0, 0, 1};
    eng::Vector3 m_vColorHit{1, 0, 0};
    eng::Vector3 m_vColor{1, 1, 1};
    FaderVector3 m_fader;
};
