/*
 * Plays one sprite clip at a time: Play chooses it, StartClip resets the counters and shows the
 * first sprite, and Update moves on by elapsed time until a clip that does not loop reaches its
 * last sprite.
 */
#include "framework/ui/SpriteAnimation.h"

#include "platform/Engine.h"
#include "platform/Log.h"

void SpriteAnimation::Start() {
    if (m_bAutoPlay) Play();
}

void SpriteAnimation::Play(std::function<void()> callback) {
    if (!m_SpriteAnimationInfo) return;
    if (m_curSpriteAnimationInfo &&
        m_curSpriteAnimationInfo->m_AniamtaionName == m_SpriteAnimationInfo->m_AniamtaionName)
        return;
    EventAniDone = std::move(callback);
    StartClip(m_SpriteAnimationInfo);
}

void SpriteAnimation::Play(const std::string& name, std::function<void()> callback) {
    if (m_curSpriteAnimationInfo && m_curSpriteAnimationInfo->m_AniamtaionName == name) return;
    EventAniDone = std::move(callback);
    for (auto& clip : m_arrSpriteAnimationInfo)
        if (clip && clip->m_AniamtaionName == name) return StartClip(clip);
}

void SpriteAnimation::StartClip(std::shared_ptr<const SpriteAnimationInfo> clip) {
    // An empty clip is refused here because Show would index past the list and Update would take a
    // remainder by zero.
    if (clip->m_Sprites.empty()) {
        eng::Log::Error("Sprite clip '" + clip->m_AniamtaionName + "' on '" + name() + "' has no sprites");
        return;
    }
    m_curSpriteAnimationInfo = std::move(clip);
    m_nIndex = 0;
    m_fTime = 0;
    // Each start resets the rate, so SetSpeed has to be called after Play.
    m_fSpeedRate = 1;
    Show(0);
    m_bPlay = true;
}

void SpriteAnimation::Show(int index) {
    const eng::Sprite* sprite = m_curSpriteAnimationInfo->m_Sprites[static_cast<size_t>(index)].Get();
    if (eng::SpriteRenderer* r = m_render.Get()) {
        r->SetSprite(sprite);
    } else if (eng::Image* img = m_img.Get()) {
        img->SetSprite(sprite);
        if (m_bNativeSize) img->SetNativeSize();
    }
}

void SpriteAnimation::Update() {
    if (!m_bPlay || !m_curSpriteAnimationInfo) return;
    const SpriteAnimationInfo& clip = *m_curSpriteAnimationInfo;
    const int count = static_cast<int>(clip.m_Sprites.size());
    m_fTime += eng::Time().deltaTime;
    const float frame = clip.m_fAniSpeed / m_fSpeedRate;
    if (m_fTime >= frame) {
        m_nIndex = (m_nIndex + 1) % count;
        // The surplus is carried over: with 0.1 seconds per frame at rate 2 a frame lasts 0.05,
        // and an elapsed 0.07 leaves 0.02.
        m_fTime -= frame;
        Show(m_nIndex);
    }
    if (clip.m_bLoop || m_nIndex != count - 1) return;
    // The last frame stays on screen. The clip is cleared before the callback,
    // so a callback that plays again is not undone.
    m_bPlay = false;
    m_curSpriteAnimationInfo.reset();
    if (EventAniDone) {
        // Run from a copy, because a callback that calls Play assigns EventAniDone while it is
        // running.
        auto callback = EventAniDone;
        callback();
    }
}
