#pragma once
// A sprite atlas: many sprites packed on one texture. Asked for its sprites it
// hands out copies, each named with the engine's copy suffix
// ("icon_gold(Clone)"); the caller keeps the copies it wants alive.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Template.h"

namespace eng {

class SpriteAtlas : public Object {
public:
    struct Entry {
        std::string name;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
    };

    // The atlas keeps its texture alive while it lives.
    SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture, std::vector<Entry> sprites)
        : m_name(std::move(name)), m_texture(std::move(texture)), m_entries(std::move(sprites)) {}

    const std::string& name() const { return m_name; }
    int spriteCount() const { return static_cast<int>(m_entries.size()); }
    const Texture* texture() const { return m_texture.get(); }
    // A copy of every packed sprite, in packing order.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const {
        std::vector<std::shared_ptr<Sprite>> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries) out.push_back(Copy(e));
        return out;
    }
    // A copy of the packed sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const {
        for (const Entry& e : m_entries)
            if (e.name == name) return Copy(e);
        return nullptr;
    }

private:
    std::shared_ptr<Sprite> Copy(const Entry& e) const {
        return std::make_shared<Sprite>(e.name + kCopySuffix, e.rect, e.pivot, e.pixelsPerUnit, m_texture.get());
    }

    std::string m_name;
    std::shared_ptr<const Texture> m_texture;
    std::vector<Entry> m_entries;
};

}  // namespace eng
