/*
 * Polls the animation in Update and ends the effect once a non-looping animation has been seen
 * playing and then stopped. OnEnable resets the per-use state, and OnEnd and OnForceEnd hand the
 * object to the pool manager, if there is one. The UI variant overrides just those two.
 */
#include "Script/Common/EffectAnimationObject.h"

#include "framework/core/PoolManagers.h"

EffectAnimationObject::EffectAnimationObject() {
    // Runs once per process, however many effects are constructed.
    static const bool registered = [] {
        eng::AnimationMethods::Register<EffectAnimationObject>("OnHit", &EffectAnimationObject::OnHit);
        return true;
    }();
    (void)registered;
}

void EffectAnimationObject::Awake() {
    m_tran = transform();
    if (!m_ani) m_ani = sceneObject()->GetComponent<eng::Animation>();
}

void EffectAnimationObject::OnEnable() {
    // Drops the callback of the previous use, so SetEvent has to come after the object is enabled
    // or its callback is lost.
    EventHit = nullptr;
    m_bPlay = false;
}

void EffectAnimationObject::Update() {
    eng::Animation* ani = m_ani.Get();
    if (!ani) return;
    if (!m_bPlay) {
        // Waits for the first sight of playback; without it an animation that has not started yet
        // would count as finished.
        if (ani->isPlaying()) m_bPlay = true;
        return;
    }
    if (!m_bLoop && !ani->isPlaying()) OnEnd();
}

void EffectAnimationObject::OnDisable() { OnHit(); }

void EffectAnimationObject::OnEnd() {
    OnHit();
    if (EffectPoolManager* pool = EffectPoolManager::Instance()) pool->SubResource(sceneObject());
}

void EffectAnimationObject::OnForceEnd() {
    if (EffectPoolManager* pool = EffectPoolManager::Instance()) pool->SubResource(sceneObject());
}

void EffectAnimationObject::OnHit() {
    // Cleared before the call, so a callback that ends the effect cannot fire it again.
    std::function<void()> hit = std::move(EventHit);
    EventHit = nullptr;
    if (hit) hit();
}

void EffectAnimationObject::SetPosition(const eng::Vector3& position) { transform()->SetPosition(position); }
void EffectAnimationObject::SetLocalPosition(const eng::Vector3& position) { transform()->SetLocalPosition(position); }
void EffectAnimationObject::SetLocalScale(const eng::Vector3& scale) { transform()->SetLocalScale(scale); }

void UIEffectAnimationObject::OnEnd() {
    OnHit();
    if (CanvasObjectPoolManager* pool = CanvasObjectPoolManager::Instance()) pool->SubResource(sceneObject());
}

void UIEffectAnimationObject::OnForceEnd() {
    if (CanvasObjectPoolManager* pool = CanvasObjectPoolManager::Instance()) pool->SubResource(sceneObject());
}
