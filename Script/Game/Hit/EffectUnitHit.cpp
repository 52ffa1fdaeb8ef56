/*
 * Fades a unit's gathered sprites from white to the hit colour and back: Init collects them, a hit
 * starts the fader, and OnUpdate must run each frame to paint it.
 */
#include "Script/Game/Hit/EffectUnitHit.h"

#include "platform/Engine.h"
#include "platform/UI.h"

namespace {
constexpr float kFlashTime = 0.1f;
}

void EffectUnitHit::Init(eng::Transform* transform) {
    m_arrSpriteRender.clear();
    if (transform && transform->sceneObject())
        m_arrSpriteRender = transform->sceneObject()->GetComponentsInChildren<eng::SpriteRenderer>(true);
    m_vColor = {1, 1, 1};
    // The fader works on three components, so the colour is kept a second time without alpha.
    m_vColorHit = {m_colorHit.r, m_colorHit.g, m_colorHit.b};
    Paint(m_vColor);
}

void EffectUnitHit::SetColor(float r, float g, float b, float a) {
    m_colorHit = {r, g, b, a};
    m_vColorHit = {r, g, b};
}

void EffectUnitHit::OnStartHitEffect() {
    if (m_fader.IsDoing()) return;
    m_fader.Start(m_vColor, m_vColorHit, kFlashTime, EaseType::easeOutCubic, nullptr);
}

void EffectUnitHit::OnUpdate() { OnUpdate(eng::Time().deltaTime); }

void EffectUnitHit::OnUpdate(float deltaTime) {
    if (!m_fader.IsDoing()) return;
    m_fader.Update(deltaTime);
    // The step that ends the fade paints white, so sprites never stay tinted.
    Paint(m_fader.IsDoing() ? m_fader.GetCurValue() : m_vColor);
}

void EffectUnitHit::Paint(const eng::Vector3& rgb) {
    for (eng::SpriteRenderer* sprite : m_arrSpriteRender)
        if (sprite) sprite->SetColor({rgb.x, rgb.y, rgb.z, 1.0f});
}
