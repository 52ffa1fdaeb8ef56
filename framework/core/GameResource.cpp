/*
 * Indexes sprites of the cached atlases. Walking m_listOrder rather than the unordered map makes
 * caching order decide which duplicate stays.
 */
#include "framework/core/GameResource.h"

void GameResourceSpriteAtlas::Init() {
    if (!m_dicSprite.empty()) return;
    AllResourceLoad();
    for (const std::string& name : m_listOrder) {
        for (std::shared_ptr<eng::Sprite>& sprite : m_dicResource.at(name)->GetSprites()) {
            const std::string& full = sprite->name();
            // Without "(Cl" find gives npos, and substr keeps the whole name.
            std::string key = full.substr(0, full.find("(Cl"));
            if (!m_dicSprite.emplace(key, sprite).second)
                eng::Log::Warning("Sprite atlas '" + name + "': a sprite named '" + key +
                                  "' is already listed; the first one stays");
        }
    }
}
