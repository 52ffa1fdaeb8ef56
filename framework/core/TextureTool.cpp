#include "framework/core/TextureTool.h"

// Only name and size are passed on; the casts cut fractions, so 63.9 becomes 63.
std::shared_ptr<eng::Texture> TextureTool::CopyTexture(const eng::Texture& texture, const eng::Rect& rect) {
    return std::make_shared<eng::Texture>(texture.name(), static_cast<int>(rect.width), static_cast<int>(rect.height));
}
