/*
 * Scrolls one background layer, with one fader feeding its speed and another its x position. Awake
 * must run first, as it sets the image height and the starting speed. OnPlayerMove and
 * OnStageSpeed only start fades; the layer itself moves in Update, so a pause freezes the scroll
 * and both fades.
 */
#include "Script/Game/Background/BGLooping.h"

#include "Script/Game/Camera/GameCameraControl.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

namespace {

// The pixel height of the sprite's texture (of the sprite itself when it has none).
float PixelHeight(const eng::SpriteRenderer* renderer) {
    const eng::Sprite* sprite = renderer ? renderer->sprite() : nullptr;
    if (!sprite) return 0;
    if (const eng::Texture* texture = sprite->texture()) return static_cast<float>(texture->height());
    return sprite->rect().height;
}

}  // namespace

void BGLooping::Awake() {
    if (!m_tranBG) m_tranBG = transform();
    if (m_spriteBG) m_vSpriteBGLocalScale = m_spriteBG->transform()->localScale();
    m_fImageHight = m_vSpriteBGLocalScale.y * PixelHeight(m_spriteBG) * 0.01f;
    m_fFinalBGSpeed = m_fBaseBGSpeed;
}

void BGLooping::Update() {
    if (m_bPause || !m_tranBG) return;
    const float deltaTime = eng::Time().deltaTime;
    if (m_faderStageSpeed.IsDoing()) {
        m_faderStageSpeed.Update(deltaTime);
        m_fFinalBGSpeed = m_faderStageSpeed.GetCurValue();
    }
    eng::Vector3 position = m_tranBG->localPosition();
    // The wrap adds a height instead of resetting to 0, which keeps the overshoot: at scale 1 and
    // height 12.8, a y of -12.9 becomes -0.1.
    position.y -= m_fFinalBGSpeed * deltaTime;
    // The scale enters twice here (once in the image height): the layers' speeds and images are tuned to it.
    if (position.y <= -(m_fImageHight * m_vSpriteBGLocalScale.y)) position.y += m_fImageHight;
    if (m_faderHorizen.IsDoing()) {
        m_faderHorizen.Update(deltaTime);
        position.x = m_faderHorizen.GetCurValue();
    }
    position.z = 0;
    m_tranBG->SetLocalPosition(position);
}

void BGLooping::OnPlayerMove(const eng::Vector3& position, const GameCameraControl* camera) {
    if (!camera || !m_tranBG || position.x == 0) return;
    const float halfWidth = camera->GetCameraHalfWidth();
    if (halfWidth <= 0) return;
    const float target = -m_fHorizenMove * position.x / halfWidth;
    m_faderHorizen.Start(m_tranBG->localPosition().x, target, m_fHorizenFaderTime, m_eHorizenFaderEaseType, nullptr);
}

void BGLooping::OnStageSpeed(float multiplier, float fadeTime) {
    // The fade starts from the current speed, so there is no jump, but aims at a multiple of the
    // base, so calls do not compound: base 2 with multipliers 3 and then 1 gives 6, then 2.
    m_faderStageSpeed.Start(m_fFinalBGSpeed, m_fBaseBGSpeed * multiplier, fadeTime, EaseType::linear, nullptr);
}
