#pragma once
// The bridge from the animator's states to the skeletal animation runtime:
// placed beside an animator for one of its states, it plays the skeletal
// animation named like the state's clip, on its track, looping when the clip
// loops, at its time scale, each time the animator enters that state. The
// skeleton's animation names therefore equal the animator's clip names.

#include <memory>
#include <string>

#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/SkeletonAnimation.h"

class SpineAnimation : public eng::Component {
public:
    eng::Ref<eng::SkeletonAnimation> m_skeletonAnimation;
    eng::SkeletonAnimationState* m_spineAnimationState = nullptr;
    eng::SkeletonTrackEntry* m_trackEntry = nullptr;
    std::shared_ptr<const eng::AnimationClip> m_clipMotion;
    std::string m_strAnimationClip;
    int m_nLayer = 0;
    float m_fTimeScale = 1.0f;
    float m_fExitTime = 0.85f;
    bool m_bLoop = false;
    // The animator state that carries this behaviour.
    std::string m_strStateName;

    void Awake() override;
    void OnDestroy() override;
    // The animator entered the state that carries this behaviour.
    void OnStateEnter(eng::Animator& animator);

private:
    eng::Ref<eng::Animator> m_animator;
    int m_nListener = 0;
};
