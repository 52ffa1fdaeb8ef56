#pragma once
// The league airship's flight as scene data: while its animator plays the
// arrival, the carrying point rises from below the screen to the drop point;
// while it plays the take-off, it climbs off the top. The airship's clips
// carry the events the battle root listens to.

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class Animator;
}

class AirshipCarryPath : public eng::Component {
public:
    static constexpr const char* kArriveState = "Arrive";
    static constexpr const char* kTakeOffState = "TakeOff";

    // Set by the scene: the animator, the carrying point and its path in the world.
    eng::Ref<eng::Animator> m_animator;
    eng::Transform* m_tranMove = nullptr;
    eng::Vector3 m_vFrom, m_vDrop, m_vAway;

    void Update() override;
};
