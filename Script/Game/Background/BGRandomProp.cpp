/*
 * Runs one background prop from its placement above the screen to its exit below it. SetInfo
 * places and activates the prop, Update lowers it step by step, and once it has passed the bottom
 * edge it goes inactive and calls EventDone; it then stays still until the next SetInfo. Two
 * independent faders feed Update, one with the fall speed and one with x.
 */
#include "Script/Game/Background/BGRandomProp.h"

#include "framework/core/Tamrel.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/UI.h"

void BGRandomProp::Awake() {
    m_tran = transform();
    if (!m_sprite) m_sprite = sceneObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
    const eng::Sprite* sprite = m_sprite ? m_sprite->sprite() : nullptr;
    const eng::Texture* texture = sprite ? sprite->texture() : nullptr;
    const float pixels = texture ? static_cast<float>(texture->height()) : (sprite ? sprite->rect().height : 0.0f);
    m_fImageHight = pixels * 0.01f;
}

void BGRandomProp::SetInfo(float cameraSize, float speed) {
    if (!m_tran) Awake();
    m_fCameraHeight = cameraSize;
    const eng::Vector2 screen = Tamrel::GetOrgScreen();
    // Half the visible width follows from the aspect ratio: a 1080 x 1920 screen at size 5 gives
    // 2.8125. A screen height of zero gives 0, so the prop starts in the middle.
    const float halfWidth = screen.y > 0 ? screen.x / screen.y * cameraSize : 0.0f;
    const float x = eng::Random().Range(-halfWidth, halfWidth);
    m_tran->SetLocalPosition({x, cameraSize + m_fImageHight * 0.5f, 0});
    m_fHorizenPosX = x;
    // Ends a drift left from the previous turn, which Update would otherwise go on writing over
    // the new x.
    m_faderHorizen.ForceEnd();
    eng::Vector3 scale = m_tran->localScale();
    scale.x = eng::Random().Range(0, 100) < 50 ? 1.0f : -1.0f;
    m_tran->SetLocalScale(scale);
    m_fSpeed = speed;
    m_fFinalBGSpeed = speed;
    m_faderStageSpeed.ForceEnd();
    m_bActive = true;
}

void BGRandomProp::Update() {
    if (!m_bActive || m_bPause || !m_tran) return;
    const float deltaTime = eng::Time().deltaTime;
    if (m_faderStageSpeed.IsDoing()) {
        m_faderStageSpeed.Update(deltaTime);
        m_fFinalBGSpeed = m_faderStageSpeed.GetCurValue();
    }
    eng::Vector3 position = m_tran->localPosition();
    position.y -= m_fFinalBGSpeed * deltaTime;
    // Mirror of the start height: at camera size 5 a prop 1.2 high starts at y 5.6 and is done at
    // -5.6, when its top edge touches the bottom of the screen.
    if (position.y <= -0.5f * m_fImageHight - m_fCameraHeight) {
        // It stays where it left until its generator sets it up again.
        m_tran->SetLocalPosition(position);
        // Cleared before the event, so a handler that calls SetInfo at once leaves the prop
        // active.
        m_bActive = false;
        if (EventDone) EventDone(this);
        return;
    }
    if (m_faderHorizen.IsDoing()) {
        m_faderHorizen.Update(deltaTime);
        position.x = m_faderHorizen.GetCurValue();
    }
    m_tran->SetLocalPosition(position);
}

void BGRandomProp::OnMoveHorizen(float delta, float time, EaseType ease) {
    if (!m_tran) return;
    // Moves add up on the target, not on the current x: two moves of -0.3 during one fade still
    // end 0.6 to the left.
    m_fHorizenPosX += delta;
    m_faderHorizen.Start(m_tran->localPosition().x, m_fHorizenPosX, time, ease, nullptr);
}

void BGRandomProp::OnStageSpeed(float multiplier, float fadeTime) {
    // The target is based on m_fSpeed, so multipliers do not compound: at speed 2, x 3 fades to 6
    // and a later x 1 returns to 2.
    m_faderStageSpeed.Start(m_fFinalBGSpeed, m_fSpeed * multiplier, fadeTime, EaseType::linear, nullptr);
}
