#pragma once
// The root of the scene "Intro", the first road of a device without an
// account: while the intro cut-scene plays it runs the title's loading steps
// and login (which make the guest account), picks and preloads stage 1,
// records the start tutorial and the tutorial play with the game server, and
// once the cut-scene has ended loads the first stage.

#include "Script/Loading/LoadingManager.h"

namespace eng {
class Animation;
}
class AnimationEvent;
class TitleLoading;

class IntroManager : public LoadingManager {
public:
    eng::Routine coStartProgress() override;
    void OnIntroStart();
    void OnIntroDone();

    TitleLoading* m_TitleLoading = nullptr;
    eng::Animation* m_ani = nullptr;
    AnimationEvent* m_aniEvent = nullptr;
    bool m_bIntroDone = false;
};
