/*
 * Starts a skeletal animation when the animator enters one named state. Awake subscribes to the
 * animator's state-enter event, the listener filters by state name and calls OnStateEnter, and
 * OnDestroy unsubscribes. The skeleton is looked up on the first matching entry and kept for later
 * ones.
 */
#include "Script/Common/SpineAnimation.h"

void SpineAnimation::Awake() {
    // Read once, so m_clipMotion must be set before Awake; without a clip the name stays empty and
    // state entries play nothing.
    m_strAnimationClip = m_clipMotion ? m_clipMotion->name() : std::string();
    eng::Animator* animator = sceneObject()->GetComponent<eng::Animator>();
    if (!animator) return;
    m_animator = animator;
    eng::Ref<SpineAnimation> self(this);
    m_nListener = animator->onStateEnter().AddListener([self](const std::string& state) {
        SpineAnimation* me = self.Get();
        // The event reports the animator's other states too, so entries that are not
        // m_strStateName are dropped here.
        if (!me || state != me->m_strStateName) return;
        if (eng::Animator* a = me->m_animator.Get()) me->OnStateEnter(*a);
    });
}

void SpineAnimation::OnDestroy() {
    if (eng::Animator* animator = m_animator.Get()) animator->onStateEnter().RemoveListener(m_nListener);
}

void SpineAnimation::OnStateEnter(eng::Animator& animator) {
    if (!m_spineAnimationState) {
        eng::SkeletonAnimation* skeleton = animator.sceneObject()->GetComponentInChildren<eng::SkeletonAnimation>(true);
        if (!skeleton) return;
        m_skeletonAnimation = skeleton;
        m_spineAnimationState = &skeleton->AnimationState();
    }
    // The component may have gone with its object since the first entry.
    if (!m_skeletonAnimation) {
        // The state pointer is raw and belongs to the skeleton, so it must not be used after the
        // skeleton is gone. Clearing it makes the next entry search again; this entry plays
        // nothing.
        m_spineAnimationState = nullptr;
        return;
    }
    if (m_strAnimationClip.empty()) return;
    m_bLoop = m_clipMotion && m_clipMotion->wrapMode() == eng::WrapMode::Loop;
    m_trackEntry = m_spineAnimationState->SetAnimation(m_nLayer, m_strAnimationClip, m_bLoop);
    // The time scale belongs to the track entry that SetAnimation just returned, so it has to be
    // set again after each start.
    m_trackEntry->timeScale = m_fTimeScale;
}
