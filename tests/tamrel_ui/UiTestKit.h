#pragma once
// Small helpers shared by the UI library's tests.

#include <map>
#include <memory>
#include <string>

#include "framework/core/Tamrel.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/testing/TestEngine.h"

namespace uitest {

// Quarter-second frames: exact in binary, so timed values land exactly.
inline eng::test::TestEngineOptions QuarterSecondFrames() { return eng::test::WithFrameStep(0.25f); }

// An object with a UI rectangle of the given size.
using eng::test::MakeUI;

// The registry's resource provider for a test: sound clips declared in a
// manifest text (looked up by their asset names) and popup templates by id,
// built by the test's own builder functions. Installed while it lives.
class ContentProvider : public IResourceManager {
public:
    explicit ContentProvider(eng::Engine& e) : m_engine(e) { Tamrel::Init(this); }
    ~ContentProvider() override { Tamrel::Init(nullptr); }

    // Declares the manifest's sound clips, every one under "Sound/".
    void AddSounds(const std::string& manifest) {
        m_engine.resources().ReadManifestText(manifest, "test sounds");
        for (auto& clip : m_engine.resources().LoadAll<eng::AudioClip>("Sound")) m_clips[clip->name()] = clip;
    }
    void AddPopup(int popupId, const std::string& name, eng::Template::Builder builder) {
        m_engine.resources().AddTemplate("UI/Popup/" + name, std::move(builder));
        m_popups[popupId] = m_engine.resources().Load<eng::Template>("UI/Popup/" + name);
    }
    const eng::AudioClip* Clip(const std::string& name) const { return Find(m_clips, name); }

    void Init() override {}
    void InitUIPopup() override {}
    void InitSpriteAtlas() override {}
    void InitAudioClip() override {}
    const eng::Template* GetUIPrefab(const std::string&) override { return nullptr; }
    const eng::Template* GetUIPopupPrefab(int popupId) override { return Find(m_popups, popupId); }
    const eng::Sprite* GetUISprite(const std::string&) override { return nullptr; }
    const eng::Sprite* GetUISpriteAtlas(const std::string&) override { return nullptr; }
    const eng::Template* GetEffectPrefab(const std::string&) override { return nullptr; }
    const eng::AudioClip* GetAudioClip(const std::string& name) override { return Find(m_clips, name); }
    void DelUISprite(const std::string&) override {}
    void DelUIPrefab(const std::string&) override {}
    void DelEffectPrefab(const std::string&) override {}
    void DelAudioClip(const std::string& name) override { m_clips.erase(name); }

private:
    template <class M, class K>
    static auto Find(const M& m, const K& k) -> decltype(m.begin()->second.get()) {
        auto it = m.find(k);
        return it == m.end() ? nullptr : it->second.get();
    }
    eng::Engine& m_engine;
    std::map<std::string, std::shared_ptr<const eng::AudioClip>> m_clips;
    std::map<int, std::shared_ptr<const eng::Template>> m_popups;
};

}  // namespace uitest
