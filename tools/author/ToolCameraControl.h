#pragma once
// The authoring tools' camera: the battle camera's fixed visible width at any
// view size. The orthographic size follows the view's pixel size, and the
// rectangle drawn over the scene is the visible area around the camera.

#include "platform/Math.h"

namespace ZM4Tool {

// The visible area: a centre and the half extents, in world units.
struct ToolCameraRect {
    eng::Vector2 center;
    float halfWidth = 0;
    float halfHeight = 0;
};

class ToolCameraControl {
public:
    // The design resolution the game's screens are laid out for.
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    // Recomputes the size for a view of that pixel size: size = (design width /
    // design height) x 5 / (pixel width / pixel height). Whether the size changed.
    bool InitForGizemo(int pixelWidth, int pixelHeight);

    float GetCameraHalfWidth() const { return m_fCameraOrthographicSize * m_fAspect; }
    float GetCameraHalfHeight() const { return m_fCameraOrthographicSize; }
    float GetCameraOrthographicSize() const { return m_fCameraOrthographicSize; }
    const ToolCameraRect& GetCameraRect() const { return m_CameraRect; }
    void SetPosition(eng::Vector2 position) { m_vPosition = position; }

private:
    // 0 until the first InitForGizemo, so the first call always reports a change.
    float m_fCameraOrthographicSize = 0;
    float m_fAspect = 0;
    eng::Vector2 m_vPosition;
    ToolCameraRect m_CameraRect;
};

}  // namespace ZM4Tool
