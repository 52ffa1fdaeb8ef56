#pragma once
// Where the HUD items over units go: the UI camera's point over a world point
// as the game camera sees it. The two cameras do not move within a frame, so
// their mapping is read at the first placement of a frame and serves every
// item placed in it; the results are the same, bit for bit, as working each
// one out through the cameras (TamrelMath::CalcFollowPosition).

#include <cstdint>

#include "platform/CameraView.h"

class UIHUDFollow {
public:
    // Over the target on the UI camera, z 0 (zero when either camera is
    // missing); `viewport` gets the target's point on the game camera's
    // viewport (zero without that camera).
    eng::Vector3 Place(const eng::Camera* gameCamera, const eng::Camera* uiCamera, const eng::Vector3& target,
                       eng::Vector3& viewport);
    // Grows whenever a frame's mapping differs from the one before (other
    // cameras, or one moved, turned, resized): a point placed under the same
    // count lands where it did.
    uint64_t Generation(const eng::Camera* gameCamera, const eng::Camera* uiCamera);

private:
    // The cameras' mapping read for this frame and these cameras.
    void Read(const eng::Camera* gameCamera, const eng::Camera* uiCamera);

    const eng::Camera* m_game = nullptr;
    const eng::Camera* m_ui = nullptr;
    eng::CameraView m_gameView;
    eng::CameraView m_uiView;
    int64_t m_frame = -1;
    uint64_t m_generation = 0;
};
