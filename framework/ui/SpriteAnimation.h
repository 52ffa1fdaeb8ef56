#pragma once
// A frame-by-frame sprite player: shows the sprites of a clip one after
// another on a world sprite renderer or, without one, on an image. Frames
// advance by scaled game time, at most one per engine frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/UI.h"

// A clip asset.
struct SpriteAnimationInfo {
    std::string m_AniamtaionName;
    std::vector<eng::Ref<const eng::Sprite>> m_Sprites;  // at least one
    float m_fAniSpeed = 0.1f;                            // seconds per frame
    bool m_bLoop = false;
};

class SpriteAnimation : public eng::Component {
public:
    // Set by the scene or template.
    eng::Ref<eng::SpriteRenderer> m_render;
    eng::Ref<eng::Image> m_img;
    std::shared_ptr<const SpriteAnimationInfo> m_SpriteAnimationInfo;  // played by Play without a name
    std::vector<std::shared_ptr<const SpriteAnimationInfo>> m_arrSpriteAnimationInfo;
    bool m_bNativeSize = true;  // an image takes each sprite's own size
    bool m_bAutoPlay = false;

    void Start() override;
    void Update() override;

    // The default clip; nothing when there is none or it is already playing.
    void Play(std::function<void()> callback = nullptr);
    // The first clip of that name; nothing when a clip of that name plays. The
    // callback is stored even when no clip has the name.
    void Play(const std::string& name, std::function<void()> callback = nullptr);
    // Frame durations are divided by the rate.
    void SetSpeed(float rate) { m_fSpeedRate = rate; }
    bool IsPlay() const { return m_bPlay; }
    const SpriteAnimationInfo* GetCurrentClip() const { return m_curSpriteAnimationInfo.get(); }
    int GetFrameIndex() const { return m_nIndex; }

private:
    void StartClip(std::shared_ptr<const SpriteAnimationInfo> clip);
    void Show(int index);

    std::shared_ptr<const SpriteAnimationInfo> m_curSpriteAnimationInfo;
    float m_fTime = 0;
    float m_fSpeedRate = 1;
    int m_nIndex = 0;
    bool m_bPlay = false;
    std::function<void()> EventAniDone;
};
