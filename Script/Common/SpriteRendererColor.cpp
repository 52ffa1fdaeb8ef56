/*
 * Collects the sprite renderers below the object once in Awake, then pushes m_color to them from
 * Update whenever it differs from the colour last applied. Renderers added after Awake are not
 * painted.
 */
#include "Script/Common/SpriteRendererColor.h"

#include "framework/ui/IUITools.h"
#include "platform/UI.h"

void SpriteRendererColor::Awake() {
    m_arrSpriteRenderer.clear();
    for (eng::SpriteRenderer* r : sceneObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
        m_arrSpriteRenderer.emplace_back(r);
    // Applies a template colour other than white at once, without waiting for the first frame's
    // update.
    Update();
}

void SpriteRendererColor::Update() {
    const float dr = m_color.r - m_colorAct.r, dg = m_color.g - m_colorAct.g, db = m_color.b - m_colorAct.b,
                da = m_color.a - m_colorAct.a;
    // A squared distance, so a change of about 0.00001 in one channel is the smallest that
    // repaints.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    m_colorAct = m_color;
    for (const auto& r : m_arrSpriteRenderer) IUITools::SetColor(r, m_colorAct);
}
