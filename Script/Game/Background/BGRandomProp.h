#pragma once
// A decorative prop of a stage background (a cloud, debris): it appears just
// above the screen at a random x, falls at its own speed, drifts sideways
// against the craft and reports when it has left the bottom of the screen,
// so its generator can reuse it.

#include <functional>

#include "framework/core/EaseType.h"
#include "framework/ui/Fader.h"
#include "platform/Object.h"

namespace eng {
class SpriteRenderer;
}

class BGRandomProp : public eng::Component {
public:
    using DoneEvent = std::function<void(BGRandomProp*)>;

    // The image height: the sprite texture's pixel height x 0.01.
    void Awake() override;
    // While active and not paused: the speed fade, the fall, the horizontal fade; leaving the screen reports once.
    void Update() override;

    void SetEvent(DoneEvent evtDone) { EventDone = std::move(evtDone); }
    // Placed at a random x within the screen's width at that camera size, just
    // above the top edge, flipped at random, falling at the speed; active.
    void SetInfo(float cameraSize, float speed);
    // The horizontal target moves by delta; x fades to it.
    void OnMoveHorizen(float delta, float time, EaseType ease);
    // The speed fades linearly to the prop's own speed x multiplier.
    void OnStageSpeed(float multiplier, float fadeTime);
    void OnPause(bool pause) { m_bPause = pause; }

    bool IsActive() const { return m_bActive; }
    float GetSpeed() const { return m_fSpeed; }
    float GetFinalBGSpeed() const { return m_fFinalBGSpeed; }
    float GetImageHight() const { return m_fImageHight; }
    float GetHorizenPosX() const { return m_fHorizenPosX; }

    // Set in the template.
    eng::SpriteRenderer* m_sprite = nullptr;

private:
    eng::Transform* m_tran = nullptr;
    Fader m_faderHorizen;
    Fader m_faderStageSpeed;
    float m_fSpeed = 0;
    float m_fFinalBGSpeed = 0;
    float m_fImageHight = 0;
    // The camera's orthographic size (half the height seen).
    float m_fCameraHeight = 0;
    float m_fHorizenPosX = 0.5f;
    bool m_bActive = false;
    bool m_bPause = false;
    DoneEvent EventDone;
};
