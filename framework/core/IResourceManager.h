#pragma once
// The resource provider through which the library's UI, popup, effect and
// sound code obtains its assets. The game registers its one implementation
// with Tamrel::Init.

#include <string>

namespace eng {
class Sprite;
class Template;
class AudioClip;
}  // namespace eng

class IResourceManager {
public:
    virtual ~IResourceManager() = default;

    // Prepares everything (popup index, atlas index, sound clips).
    virtual void Init() = 0;
    virtual void InitUIPopup() = 0;
    virtual void InitSpriteAtlas() = 0;
    virtual void InitAudioClip() = 0;

    // Each getter answers null for a name or id it does not know.
    virtual const eng::Template* GetUIPrefab(const std::string& fileName) = 0;
    virtual const eng::Template* GetUIPopupPrefab(int popupId) = 0;
    virtual const eng::Sprite* GetUISprite(const std::string& fileName) = 0;
    virtual const eng::Sprite* GetUISpriteAtlas(const std::string& spriteName) = 0;
    virtual const eng::Template* GetEffectPrefab(const std::string& fileName) = 0;
    virtual const eng::AudioClip* GetAudioClip(const std::string& fileName) = 0;

    virtual void DelUISprite(const std::string& fileName) = 0;
    virtual void DelUIPrefab(const std::string& fileName) = 0;
    virtual void DelEffectPrefab(const std::string& fileName) = 0;
    virtual void DelAudioClip(const std::string& fileName) = 0;
};
