#pragma once
// The overlay's pointing finger: played at a position with its tip toward the
// target. The finger's art points down; the other arrows turn or mirror it and
// shift it by half its size so the tip, not the centre, sits at the position.

#include "Script/Tutorial/TutorialStep.h"
#include "platform/Object.h"

namespace eng {
class Animation;
class UIRect;
}  // namespace eng

class UITutorialFinger : public eng::Component {
public:
    struct Pose {
        eng::Vector2 position;
        float scaleX = 1;
        float rotationZ = 0;
    };
    // Where the finger goes for an arrow at a position, with its size; `current`
    // is kept for FAT_None (no shift, scale and rotation unchanged).
    static Pose PoseFor(FingerArrowType arrow, eng::Vector2 position, eng::Vector2 size, Pose current);

    eng::Ref<eng::UIRect> m_rectTran;
    eng::Ref<eng::Animation> m_ani;

    void PlayFinger(FingerArrowType arrow, eng::Vector2 position);
    void PlayStop();
};
