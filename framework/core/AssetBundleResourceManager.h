#pragma once
// Downloadable content: the bundle list "assetbundle.info" at a base address,
// every listed bundle downloaded once into the engine's bundle cache, four
// bundle tables (units, effects, sounds, scenes) sorted by the folder words
// in the bundle names, and assets handed out by name from bundles loaded on
// demand.
//
// The base address is empty and nothing starts the download, so in this game
// the tables stay empty and every lookup yields nothing. Given an address,
// the manager requires it to be https and checks every bundle's bytes
// against the MD5 digest listed as its hash before loading it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "framework/core/SerializerJson_Old.h"
#include "platform/AssetBundle.h"
#include "platform/Routine.h"

// One entry of the bundle list.
class AssetBundleInfo : public SerializerJson_Old {
public:
    std::string AssetBundleName;
    std::string hash;
    uint32_t CRC = 0;
    std::vector<std::string> assets;

    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;
};

// The bundle list.
class AssetBundleData : public SerializerJson_Old {
public:
    std::vector<AssetBundleInfo> abInfos;

    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;
};

// The outcome of fetching one bundle.
struct AssetBundleFetch {
    std::shared_ptr<eng::AssetBundle> bundle;
    std::string error;  // empty on success
    bool done = false;
};

// One downloaded bundle.
class AssetBundleBaseInfo {
public:
    virtual ~AssetBundleBaseInfo() = default;
    virtual bool IsHaveAsset(const std::string& assetName) const = 0;

    void SetAssetBundle(std::shared_ptr<eng::AssetBundle> bundle) { m_AssetBundle = std::move(bundle); }
    const std::string& GetAssetBundleName() const { return m_strAssetBundleName; }
    const std::string& GetAssetBundleHash() const { return m_strHash; }
    uint32_t GetAssetBundleCRC() const { return m_uCRC; }
    bool IsLoadedAssetBundle() const { return m_AssetBundle != nullptr; }
    // Loads the bundle again (from the bundle cache when it holds it); a
    // failure is logged and leaves it not loaded.
    eng::Routine coLoadAssetBundle();

    std::string m_strAssetBundleName;
    std::string m_strHash;
    uint32_t m_uCRC = 0;
    std::shared_ptr<eng::AssetBundle> m_AssetBundle;

protected:
    void CopyInfo(const AssetBundleInfo& entry) {
        m_strAssetBundleName = entry.AssetBundleName;
        m_strHash = entry.hash;
        m_uCRC = entry.CRC;
    }
};

// A bundle of assets of kind T (eng::Template or eng::AudioClip); with T =
// void, a scene bundle listing scene names.
template <class T = void>
class AssetBundleResourceInfo : public AssetBundleBaseInfo {
public:
    void SetInfo(const AssetBundleInfo& entry) {
        CopyInfo(entry);
        for (const std::string& name : entry.assets) m_dicResource.emplace(name, nullptr);
    }
    bool IsHaveAsset(const std::string& assetName) const override { return m_dicResource.count(assetName) != 0; }
    const T* FindAsset(const std::string& assetName) const {
        auto it = m_dicResource.find(assetName);
        return it == m_dicResource.end() ? nullptr : it->second.get();
    }
    // Nothing while the bundle is not loaded; the answer is stored, also when it is nothing.
    const T* LoadAsset(const std::string& assetName) {
        if (!m_AssetBundle) return nullptr;
        auto asset = m_AssetBundle->LoadAsset<T>(assetName);
        m_dicResource[assetName] = asset;
        return asset.get();
    }
    const T* LoadResource(const std::string& assetName) {
        if (const T* found = FindAsset(assetName)) return found;
        return LoadAsset(assetName);
    }
    void UnLoadAsset(const std::string& assetName) {
        auto it = m_dicResource.find(assetName);
        if (it != m_dicResource.end()) it->second.reset();
    }
    bool IsAllResourceLoadDone() const {
        for (const auto& [name, asset] : m_dicResource)
            if (!asset) return false;
        return true;
    }
    void UnusedUnLoadAssetBundle() {
        for (const auto& [name, asset] : m_dicResource)
            if (asset) return;
        AssetBundleUnLoad(true);
    }
    void AssetBundleUnLoad(bool unloadAllLoadedObjects) {
        if (m_AssetBundle) m_AssetBundle->Unload(unloadAllLoadedObjects);
        m_AssetBundle.reset();
    }

    std::map<std::string, std::shared_ptr<const T>> m_dicResource;
};

template <>
class AssetBundleResourceInfo<void> : public AssetBundleBaseInfo {
public:
    void SetInfo(const AssetBundleInfo& entry) {
        CopyInfo(entry);
        m_listSceneName.insert(m_listSceneName.end(), entry.assets.begin(), entry.assets.end());
    }
    bool IsHaveAsset(const std::string& assetName) const override;

    std::vector<std::string> m_listSceneName;
};

// One bundle table of kind T.
template <class T>
class AssetBundleResource {
public:
    explicit AssetBundleResource(const std::string& folderWords);

    // Appended once for every folder word ("word/") the bundle name contains.
    void SetInfo(const AssetBundleInfo& entry) {
        for (const std::string& word : m_listPathName)
            if (entry.AssetBundleName.find(word + "/") != std::string::npos) {
                auto info = std::make_unique<AssetBundleResourceInfo<T>>();
                info->SetInfo(entry);
                m_listAssetBundle.push_back(std::move(info));
            }
    }
    // Loads the first bundle that lists the asset, unless it is loaded already.
    eng::Routine coLoadAsset(std::string assetName) {
        for (auto& info : m_listAssetBundle) {
            if (!info->IsHaveAsset(assetName)) continue;
            if (!info->IsLoadedAssetBundle()) co_await info->coLoadAssetBundle();
            co_return;
        }
    }
    // Loads every bundle whose name contains the text, one after the other.
    eng::Routine coLoadAssetBundle(std::string text) {
        for (auto& info : m_listAssetBundle)
            if (info->GetAssetBundleName().find(text) != std::string::npos && !info->IsLoadedAssetBundle())
                co_await info->coLoadAssetBundle();
    }
    void UnLoadAsset(const std::string& assetName) {
        for (auto& info : m_listAssetBundle) info->UnLoadAsset(assetName);
    }
    void UnusedUnLoadAssetBundle() {
        for (auto& info : m_listAssetBundle) info->UnusedUnLoadAssetBundle();
    }
    // Nothing for an empty name or one no bundle lists.
    const T* GetResource(const std::string& assetName) {
        if (assetName.empty()) return nullptr;
        for (auto& info : m_listAssetBundle)
            if (info->IsHaveAsset(assetName)) return info->LoadResource(assetName);
        return nullptr;
    }

    std::vector<std::string> m_listPathName;
    std::vector<std::unique_ptr<AssetBundleResourceInfo<T>>> m_listAssetBundle;
};

class AssetBundleSceneResource {
public:
    void SetInfo(const AssetBundleInfo& entry);
    eng::Routine coLoadScene(std::string sceneName);

    std::vector<std::unique_ptr<AssetBundleResourceInfo<>>> m_listSceneResourceInfo;
};

class AssetBundleResourceManager : public ComponentSingleton<AssetBundleResourceManager> {
public:
    AssetBundleResource<eng::Template> m_UnitPrefabResource{"hero, monster"};
    AssetBundleResource<eng::Template> m_EffectPrefabResource{"effect"};
    AssetBundleResource<eng::AudioClip> m_AudioPrefabResource{"sound"};
    AssetBundleSceneResource m_SceneResource;
    bool m_bDownLoadedAssetBundle = false;
    // The base address; file and bundle names are appended to it as they are.
    static inline std::string g_strAssetBundleURL;

    // The list, then every bundle once; progress in percent while a bundle downloads.
    virtual eng::Routine coDownLoadAssetBundle(std::function<void(float)> evtProgress, std::function<void()> evtFailed);
    eng::Routine coLoadScene(std::string sceneName) { co_await m_SceneResource.coLoadScene(std::move(sceneName)); }
    eng::Routine coLoadUnitAssetBundle(std::string assetName) {
        co_await m_UnitPrefabResource.coLoadAsset(std::move(assetName));
    }
    eng::Routine coLoadEffectAssetBundle(std::string assetName) {
        co_await m_EffectPrefabResource.coLoadAsset(std::move(assetName));
    }
    eng::Routine coLoadAudioAssetBundle(std::string assetName) {
        co_await m_AudioPrefabResource.coLoadAsset(std::move(assetName));
    }

    void OnUnLoadUnitAssetBundle(const std::string& assetName) { m_UnitPrefabResource.UnLoadAsset(assetName); }
    void OnUnLoadEffectAssetBundle(const std::string& assetName) { m_EffectPrefabResource.UnLoadAsset(assetName); }
    void OnUnLoadAudioAssetBundle(const std::string& assetName) { m_AudioPrefabResource.UnLoadAsset(assetName); }
    void OnUnusedUnLoadAssetBundle() { m_UnitPrefabResource.UnusedUnLoadAssetBundle(); }

    const eng::Template* GetUnitPrefab(const std::string& assetName) {
        return m_UnitPrefabResource.GetResource(assetName);
    }
    const eng::Template* GetEffectPrefab(const std::string& assetName) {
        return m_EffectPrefabResource.GetResource(assetName);
    }
    const eng::AudioClip* GetAudioClip(const std::string& assetName) {
        return m_AudioPrefabResource.GetResource(assetName);
    }

    // Fetches one bundle: from the engine's bundle cache when it holds that
    // version, else downloaded over https and checked against its hash.
    // evtProgress, when given, receives the download's progress (0 to 1) each frame.
    static eng::Routine coFetchAssetBundle(std::string name, std::string hash, std::shared_ptr<AssetBundleFetch> out,
                                           std::function<void(float)> evtProgress = nullptr);
    // Whether the address may be fetched from: https only.
    static bool IsAllowedAddress(const std::string& url);
};
