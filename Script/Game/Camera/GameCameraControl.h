#pragma once
// The battle camera: sized so the visible width is the same on every screen
// shape, it describes the visible area as a RectPoint and plays shake clips.
// The battle scene hands this component to everything that tests positions
// against the screen.

#include <string>

#include "Script/Game/Camera/RectPoint.h"
#include "platform/Object.h"

namespace eng {
class Camera;
class Animation;
}  // namespace eng

class GameCameraControl : public eng::Component {
public:
    // Set by the scene before the component wakes; a camera on the same
    // object is taken when none was given.
    eng::Camera* m_camera = nullptr;
    // The shake clips' player; may be absent.
    eng::Animation* m_ani = nullptr;

    void Awake() override;

    // Sizes the camera for the registry's rendering resolution and places the rectangle on it.
    virtual void Init();
    // Read live from the camera (0 without one).
    virtual float GetCameraHalfWidth() const;
    virtual float GetCameraHalfHeight() const;
    virtual const RectPoint& GetCameraRectPoint() const { return m_RectPoint; }
    eng::Camera* GetCamera() const { return m_camera; }

    // Plays the named shake clip; nothing without a clip player or for an empty name.
    void OnShake(const std::string& clipName);

    // (design width / design height) x 5 / (screen width / screen height), in double, as float.
    static float CalcOrthographicSize(float screenWidth, float screenHeight);

protected:
    RectPoint m_RectPoint;
};
