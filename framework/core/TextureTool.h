#pragma once
// Texture copies through the graphics device.

#include <memory>

#include "platform/Math.h"
#include "platform/Sprite.h"

class TextureTool {
public:
    // A new readable texture of the rectangle's size (whole pixels) holding
    // that rectangle of the texture. The engine keeps no pixels headless, so
    // the copy carries the source's name and the new size.
    static std::shared_ptr<eng::Texture> CopyTexture(const eng::Texture& texture, const eng::Rect& rect);
};
