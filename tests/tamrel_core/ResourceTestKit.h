/*
 * Serves templates that a test has put into two in-memory maps, one for UI prefabs and one for
 * effects. Constructing the provider registers it and destroying it passes null to the registry,
 * so the object must outlive the code that looks templates up through the registry.
 */
#pragma once
// A resource provider for tests: effect and UI templates from maps.

#include <map>
#include <memory>
#include <string>

#include "framework/core/Tamrel.h"
#include "platform/Template.h"

namespace testkit {

struct FakeResourceManager : IResourceManager {
    // The maps share ownership of the templates while the getters hand out raw pointers, so
    // erasing or replacing an entry can leave such a pointer dangling.
    std::map<std::string, std::shared_ptr<eng::Template>> effects;
    std::map<std::string, std::shared_ptr<eng::Template>> ui;

    // Registers itself with the registry until it goes.
    FakeResourceManager() { Tamrel::Init(this); }
    ~FakeResourceManager() override { Tamrel::Init(nullptr); }

    void Init() override {}
    void InitUIPopup() override {}
    void InitSpriteAtlas() override {}
    void InitAudioClip() override {}
    const eng::Template* GetUIPrefab(const std::string& name) override { return Find(ui, name); }
    const eng::Template* GetUIPopupPrefab(int) override { return nullptr; }
    const eng::Sprite* GetUISprite(const std::string&) override { return nullptr; }
    const eng::Sprite* GetUISpriteAtlas(const std::string&) override { return nullptr; }
    const eng::Template* GetEffectPrefab(const std::string& name) override { return Find(effects, name); }
    const eng::AudioClip* GetAudioClip(const std::string&) override { return nullptr; }
    void DelUISprite(const std::string&) override {}
    void DelUIPrefab(const std::string&) override {}
    void DelEffectPrefab(const std::string&) override {}
    void DelAudioClip(const std::string&) override {}

    // Searches without inserting, so an unknown name gives null and leaves the map as it was.
    static const eng::Template* Find(const std::map<std::string, std::shared_ptr<eng::Template>>& m,
                                     const std::string& name) {
        auto it = m.find(name);
        return it == m.end() ? nullptr : it->second.get();
    }
};

}  // namespace testkit
