/*
 * Places and animates the tutorial finger. PlayFinger restarts the loop, reads the present
 * position, scale and rotation into a Pose, lets PoseFor work out the new one and writes it back.
 * PlayStop halts the animation and leaves the finger where it is.
 */
#include "Script/Tutorial/UITutorialFinger.h"

#include "platform/Animation.h"
#include "platform/UIRect.h"

// Pure arithmetic, so it can be called without a scene. A finger 100 wide with FAT_Left at (200,
// 300) goes to (250, 300), turned by -90. FAT_None still moves to `position`.
UITutorialFinger::Pose UITutorialFinger::PoseFor(FingerArrowType arrow, eng::Vector2 position, eng::Vector2 size,
                                                 Pose current) {
    Pose pose = current;
    pose.position = position;
    switch (arrow) {
        case FingerArrowType::FAT_Left:
            pose.position.x += size.x / 2;
            pose.scaleX = 1;
            pose.rotationZ = -90;
            break;
        case FingerArrowType::FAT_Up:
            pose.position.y -= size.y / 2;
            pose.scaleX = 1;
            pose.rotationZ = -180;
            break;
        case FingerArrowType::FAT_Rright:
            pose.position.x -= size.x / 2;
            pose.scaleX = -1;
            pose.rotationZ = 90;
            break;
        case FingerArrowType::FAT_Down:
            pose.position.y += size.y / 2;
            pose.scaleX = 1;
            pose.rotationZ = 0;
            break;
        case FingerArrowType::FAT_None: break;
    }
    return pose;
}

void UITutorialFinger::PlayFinger(FingerArrowType arrow, eng::Vector2 position) {
    if (eng::Animation* ani = m_ani.Get()) {
        ani->Stop();
        ani->Play("TuorialFinger_Loop");
    }
    eng::UIRect* rect = m_rectTran.Get();
    // Without a rect there is neither a size nor an anchor to set, so only the animation has been
    // restarted.
    if (!rect) return;
    eng::Transform* t = transform();
    const Pose now{rect->anchoredPosition(), t->localScale().x, t->localEulerAngles().z};
    const Pose pose = PoseFor(arrow, position, rect->size(), now);
    if (arrow != FingerArrowType::FAT_None) {
        const eng::Vector3 scale = t->localScale();
        t->SetLocalScale({pose.scaleX, scale.y, scale.z});
        t->SetLocalEulerAngles({0, 0, pose.rotationZ});
    }
    rect->SetAnchoredPosition(pose.position);
}

void UITutorialFinger::PlayStop() {
    if (eng::Animation* ani = m_ani.Get()) ani->Stop();
}
