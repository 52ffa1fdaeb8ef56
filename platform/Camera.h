#pragma once
// Cameras. Nothing is drawn; a camera is the state a renderer would read and
// the mapping between world and screen that the pointer hit test uses.
//
// Every camera is orthographic: it sees a box centred on its position, the
// orthographic size high above and below the centre and that height times the
// screen's aspect ratio to either side (the camera's rotation turns the box).
// Cameras draw in depth order, the highest depth last (on top). The culling
// mask holds one bit per layer; a camera draws, and the hit test finds
// through it, only objects whose layer bit is set.

#include <cstdint>
#include <vector>

#include "platform/Object.h"

namespace eng {

class Camera : public Component {
public:
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    // Whether the camera draws objects of the layer (0 to 31).
    bool Culls(int layer) const;

    // The screen the camera draws on, in pixels (the display's screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen pixels (0, 0 at the lower left); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport coordinates: 0 to 1 across the screen.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // Active and enabled cameras, the lowest depth first (the drawing order);
    // equal depths keep the order in which the cameras were made.
    static std::vector<Camera*> AllCameras();

private:
    float m_depth = 0;
    float m_orthographicSize = 5.0f;
    uint32_t m_cullingMask = kEverything;
};

}  // namespace eng
