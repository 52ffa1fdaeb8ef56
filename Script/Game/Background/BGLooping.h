#pragma once
// One scroll layer of a stage background: its image slides down at the
// layer's speed and jumps up by one image height when it has gone far enough,
// so two copies of the image one above the other scroll without a gap. The
// layer leans sideways against the craft's horizontal position.

#include "framework/core/EaseType.h"
#include "framework/ui/Fader.h"
#include "platform/Object.h"

class GameCameraControl;
namespace eng {
class SpriteRenderer;
}

class BGLooping : public eng::Component {
public:
    // The sprite's scale, the image height (scale y x the texture's pixel
    // height x 0.01) and the current speed (the base speed).
    void Awake() override;
    // The speed fade, the scroll with its wrap, the horizontal fade; nothing while paused.
    void Update() override;

    // The layer's target x is -m_fHorizenMove x (craft x / camera half width); nothing at x 0.
    void OnPlayerMove(const eng::Vector3& position, const GameCameraControl* camera);
    void OnPause(bool pause) { m_bPause = pause; }
    // The speed fades linearly to base speed x multiplier over the seconds (0 counts as 0.0001 s).
    void OnStageSpeed(float multiplier, float fadeTime);

    float GetFinalBGSpeed() const { return m_fFinalBGSpeed; }
    float GetImageHight() const { return m_fImageHight; }

    // Set in the template.
    eng::Transform* m_tranBG = nullptr;
    eng::SpriteRenderer* m_spriteBG = nullptr;
    // World units per second.
    float m_fBaseBGSpeed = 1;
    float m_fHorizenMove = 0.5f;
    float m_fHorizenFaderTime = 0.5f;
    EaseType m_eHorizenFaderEaseType = EaseType::easeOutCubic;

private:
    Fader m_faderStageSpeed;
    float m_fFinalBGSpeed = 0;
    float m_fImageHight = 0;
    eng::Vector3 m_vSpriteBGLocalScale = eng::Vector3::one();
    Fader m_faderHorizen;
    bool m_bPause = false;
};
