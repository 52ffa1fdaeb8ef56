/*
 * Sizes the tools' camera so that the half width stays 2.8125 units whatever the view's shape.
 */
#include "tools/author/ToolCameraControl.h"

namespace ZM4Tool {

bool ToolCameraControl::InitForGizemo(int pixelWidth, int pixelHeight) {
    const float design = static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight);
    const float aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    // A 720 x 1440 view has aspect 0.5, so the size is 0.5625 x 5 / 0.5 = 5.625.
    const float size = design * 5.0f / aspect;
    const bool changed = size != m_fCameraOrthographicSize;
    m_fCameraOrthographicSize = size;
    m_fAspect = aspect;
    m_CameraRect = {m_vPosition, GetCameraHalfWidth(), GetCameraHalfHeight()};
    return changed;
}

}  // namespace ZM4Tool
