#pragma once
// Asset bundles: downloadable packs of templates, audio clips and scene names.
// A bundle file is JSON:
//
//   { "templates":  { "fx_hit": "fx_hit_builder" },    asset name -> builder name
//     "audioClips": { "bgm_boss": { "length": 80 } },
//     "scenes":     [ "BossStage" ] }
//
// Templates are built by the builders registered with the engine's resource
// store. Downloaded bundles are kept in the store's bundle cache
// (AssetBundleCache), one copy per bundle name and version hash.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Template.h"

namespace eng {

class AssetBundle : public Object {
public:
    // Null, with an error logged, for bytes that are not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(const std::string& name, std::string_view bytes);

    const std::string& name() const { return m_name; }
    // The asset of that name and kind, made on first request; null when the
    // bundle has none or was unloaded.
    std::shared_ptr<const Template> LoadTemplate(const std::string& assetName);
    std::shared_ptr<const AudioClip> LoadAudioClip(const std::string& assetName);
    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& assetName);
    const std::vector<std::string>& scenePaths() const { return m_scenes; }
    // Forgets the bundle's contents; with unloadAllLoadedObjects also the assets made from it.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return m_unloaded; }

private:
    std::string m_name;
    std::map<std::string, std::string> m_templateBuilders;
    std::map<std::string, float> m_clipLengths;
    std::vector<std::string> m_scenes;
    std::map<std::string, std::shared_ptr<const Template>> m_templates;
    std::map<std::string, std::shared_ptr<const AudioClip>> m_clips;
    bool m_unloaded = false;
};

template <>
inline std::shared_ptr<const Template> AssetBundle::LoadAsset<Template>(const std::string& assetName) {
    return LoadTemplate(assetName);
}
template <>
inline std::shared_ptr<const AudioClip> AssetBundle::LoadAsset<AudioClip>(const std::string& assetName) {
    return LoadAudioClip(assetName);
}

}  // namespace eng
