#pragma once
// One stage background (the root component of a background template): its
// scroll layers and prop generators, the light direction that offsets drop
// shadows, and the fade in and out of all its sprites when it replaces or
// is replaced by another background.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Game/Background/BGRandomPropInfo.h"
#include "framework/ui/Fader.h"
#include "platform/Object.h"

class BGLooping;
class GameCameraControl;
namespace eng {
class Camera;
class SpriteRenderer;
}  // namespace eng

class StageBG : public eng::Component {
public:
    using FadeDoneEvent = std::function<void()>;

    static constexpr float kFadeTime = 0.5f;

    // Collects every sprite renderer below the background (they fade together).
    void Awake() override;
    // Unless paused: the prop generators, then the fade.
    void Update() override;

    // The camera's height and the generators' set-up; with fade, a fade-in over 0.5 s.
    void Init(const eng::Camera* camera, bool fade);
    // A fade-out over 0.5 s from the sprites' current alpha; done runs when it ends.
    void OnHide(FadeDoneEvent done);
    // Nothing without the battle camera or while paused.
    void OnPlayerMove(const eng::Vector3& move, const eng::Vector3& position);
    void OnPause(bool pause);
    void OnStageSpeed(float multiplier, float fadeTime);
    void SetGameCameraControl(GameCameraControl* camera) { m_GameCameraControl = camera; }
    eng::Vector2 GetLightDirection() const { return m_vLightDirection; }

    // A new prop generator of the template.
    BGRandomPropInfo& AddRandomPropInfo();
    const std::vector<std::unique_ptr<BGRandomPropInfo>>& GetRandomPropInfos() const { return m_arrBGRandomPropInfo; }
    bool IsFading() const { return m_fader.IsDoing(); }
    float GetAlpha() const;

    // Set in the template.
    std::vector<BGLooping*> m_arrBGLooping;
    eng::Transform* m_tranRandomProp = nullptr;
    eng::Vector2 m_vLightDirection;

private:
    void SetAlpha(float alpha);

    GameCameraControl* m_GameCameraControl = nullptr;
    std::vector<std::unique_ptr<BGRandomPropInfo>> m_arrBGRandomPropInfo;
    std::vector<eng::SpriteRenderer*> m_arrSpriteRenderer;
    Fader m_fader;
    float m_fCameraHeight = 0;
    bool m_bPause = false;
    FadeDoneEvent EventFadeHidDone;
};
