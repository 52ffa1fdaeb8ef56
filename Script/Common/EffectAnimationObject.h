#pragma once
// Effects that play their animation once and hand themselves back to their
// pool: EffectAnimationObject to the effect pool, UIEffectAnimationObject (the
// UI variant) to the UI object pool. The hit callback fires at most once per
// use: from an animation event at the moment of impact, at the end, or when
// the effect is switched off, whichever comes first.

#include <functional>

#include "platform/Animation.h"
#include "platform/Object.h"

class EffectAnimationObject : public eng::Component {
public:
    EffectAnimationObject();

    eng::Transform* m_tran = nullptr;
    eng::Ref<eng::Animation> m_ani;
    bool m_bLoop = false;
    bool m_bPlay = false;
    std::function<void()> EventHit;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The hit, then back to the pool.
    virtual void OnEnd();
    // Back to the pool without the hit.
    virtual void OnForceEnd();
    void OnHit();
    void SetEvent(std::function<void()> hit) { EventHit = std::move(hit); }
    void SetPosition(const eng::Vector3& position);
    void SetLocalPosition(const eng::Vector3& position);
    void SetLocalScale(const eng::Vector3& scale);
    void SetLoop(bool loop) { m_bLoop = loop; }
};

class UIEffectAnimationObject : public EffectAnimationObject {
public:
    void OnEnd() override;
    void OnForceEnd() override;
};
