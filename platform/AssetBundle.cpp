/*
 * Reads an asset bundle from JSON text that lists template builders, audio clip lengths and scene
 * names, and makes the assets on request. LoadFromMemory checks and stores the whole description
 * but creates no asset. LoadTemplate and LoadAudioClip build an asset the first time its name is
 * asked for and return the same shared object afterwards, until Unload ends all loading.
 */
#include "platform/AssetBundle.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/JsonDepth.h"
#include "platform/Log.h"

namespace eng {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::string& name, std::string_view bytes) {
    // Returns a plain nullptr, which converts to the empty shared_ptr of the enclosing function. A
    // bundle filled halfway is dropped on that return.
    auto fail = [&](const std::string& why) {
        Log::Error("Asset bundle '" + name + "' does not read: " + why);
        return nullptr;
    };
    if (JsonNestedDeeperThan(bytes)) return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_name = name;
    // Each of the three sections may be absent; one that is present must have the right type
    // throughout.
    if (auto it = root.find("templates"); it != root.end()) {
        if (!it->is_object()) return fail("\"templates\" is not an object");
        for (const auto& [asset, builder] : it->items()) {
            if (!builder.is_string()) return fail("template \"" + asset + "\" names no builder");
            // Only the builder's name is kept. It is looked up in LoadTemplate, so the builder
            // need not be registered yet when the bundle is read.
            bundle->m_templateBuilders[asset] = builder.get<std::string>();
        }
    }
    if (auto it = root.find("audioClips"); it != root.end()) {
        if (!it->is_object()) return fail("\"audioClips\" is not an object");
        for (const auto& [asset, clip] : it->items()) {
            auto len = clip.is_object() ? clip.find("length") : clip.end();
            // A length of 0 is accepted; a missing or negative one rejects the whole bundle.
            if (!clip.is_object() || len == clip.end() || !len->is_number() || len->get<float>() < 0)
                return fail("audio clip \"" + asset + "\" has no length");
            bundle->m_clipLengths[asset] = len->get<float>();
        }
    }
    if (auto it = root.find("scenes"); it != root.end()) {
        if (!it->is_array()) return fail("\"scenes\" is not an array");
        for (const auto& s : *it) {
            if (!s.is_string()) return fail("a scene name is not text");
            bundle->m_scenes.push_back(s.get<std::string>());
        }
    }
    return bundle;
}

std::shared_ptr<const Template> AssetBundle::LoadTemplate(const std::string& assetName) {
    // This test must come before the lookup: Unload(false) leaves the made templates in the map,
    // and they would still be handed out.
    if (m_unloaded) return nullptr;
    if (auto it = m_templates.find(assetName); it != m_templates.end()) return it->second;
    auto it = m_templateBuilders.find(assetName);
    if (it == m_templateBuilders.end()) return nullptr;
    Engine* engine = Engine::Current();
    // Having no current engine counts as having no builder. The failure is not stored, so a later
    // call tries again, whereas a name the bundle does not list returns null without a log line.
    const Template::Builder* builder = engine ? engine->resources().FindBuilder(it->second) : nullptr;
    if (!builder) {
        Log::Error("Asset bundle '" + m_name + "': template '" + assetName + "' has no registered builder '" +
                   it->second + "'");
        return nullptr;
    }
    auto made = std::make_shared<Template>(assetName, *builder);
    m_templates[assetName] = made;
    return made;
}

std::shared_ptr<const AudioClip> AssetBundle::LoadAudioClip(const std::string& assetName) {
    if (m_unloaded) return nullptr;
    if (auto it = m_clips.find(assetName); it != m_clips.end()) return it->second;
    auto it = m_clipLengths.find(assetName);
    if (it == m_clipLengths.end()) return nullptr;
    auto made = std::make_shared<AudioClip>(assetName, it->second);
    m_clips[assetName] = made;
    return made;
}

// Clearing the maps drops just the bundle's own references: a template or clip that someone else
// still holds lives on. The bundle's name and scene list stay.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    m_unloaded = true;
    m_templateBuilders.clear();
    m_clipLengths.clear();
    if (unloadAllLoadedObjects) {
        m_templates.clear();
        m_clips.clear();
    }
}

}  // namespace eng
