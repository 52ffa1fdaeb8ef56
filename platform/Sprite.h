#pragma once
// Textures and sprites: the images that UI widgets and world sprite renderers
// show. Nothing is drawn; a texture is its name and pixel size, a sprite a
// rectangle of a texture with a pivot. Both are engine objects, so a widget
// keeps them through Ref handles that read null once the owner has freed them.

#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {

class Texture : public Object {
public:
    Texture(std::string name, int width, int height) : m_name(std::move(name)), m_width(width), m_height(height) {}

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // A downloaded picture's file bytes (PNG or JPEG), kept as they came: only
    // the window renderer decodes them. Empty for a texture of the content.
    const std::string& encoded() const { return m_encoded; }
    void SetEncoded(std::string bytes) { m_encoded = std::move(bytes); }

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::string m_encoded;
};

class Sprite : public Object {
public:
    // rect is in texture pixels; pivot is normalised within the rectangle.
    Sprite(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
           const Texture* texture = nullptr)
        : m_name(std::move(name)), m_rect(rect), m_pivot(pivot), m_pixelsPerUnit(pixelsPerUnit), m_texture(texture) {}

    // A sprite over a rectangle of a texture, named after the texture.
    static std::shared_ptr<Sprite> Create(const Texture& texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f) {
        return std::make_shared<Sprite>(texture.name(), rect, pivot, pixelsPerUnit, &texture);
    }

    const std::string& name() const { return m_name; }
    const Rect& rect() const { return m_rect; }
    const Vector2& pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // Null when the sprite has no texture or the texture was freed.
    const Texture* texture() const { return m_texture.Get(); }
    // The sprite's own size in pixels.
    Vector2 size() const { return {m_rect.width, m_rect.height}; }

private:
    std::string m_name;
    Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    Ref<const Texture> m_texture;
};

// What a widget holds of its sprite: one owned elsewhere (the resource
// provider), read through a handle, or one the widget itself keeps alive.
class SpriteSlot {
public:
    const Sprite* Get() const { return m_sprite.Get(); }
    void Set(const Sprite* sprite) {
        m_owned.reset();
        m_sprite = sprite;
    }
    void Set(std::shared_ptr<const Sprite> sprite) {
        m_sprite = sprite.get();
        m_owned = std::move(sprite);
    }

private:
    Ref<const Sprite> m_sprite;
    std::shared_ptr<const Sprite> m_owned;
};

}  // namespace eng
