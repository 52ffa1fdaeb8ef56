#pragma once
// Resource tables: resources of one kind loaded by name from a list of folders
// of the game's resources (platform/Resources.h) and cached by name.
// GameResourceUIPopup indexes popup templates by popup id,
// GameResourceSpriteAtlas every sprite of every atlas by sprite name.
// ResourceManager<T> is the empty singleton base of a game's resource provider.
//
// Main thread only: on-demand loading builds its paths in the shared scratch
// builder TamrelFunction::strLocal.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

template <class T>
class GameResource {
public:
    using Ptr = std::shared_ptr<const T>;

    // Folders and extensions as comma-separated lists; "prefab" is always the first extension.
    GameResource(const std::string& folders, const std::string& extensions) {
        TamrelFunction::ParsingStringSpit(m_listPathName, folders, ',');
        m_listExtension.push_back("prefab");
        TamrelFunction::ParsingStringSpit(m_listExtension, extensions, ',');
    }
    virtual ~GameResource() = default;

    void AddPathName(const std::string& folders) { TamrelFunction::ParsingStringSpit(m_listPathName, folders, ','); }
    void AddExtension(const std::string& extensions) {
        TamrelFunction::ParsingStringSpit(m_listExtension, extensions, ',');
    }

    // Null for an empty or unknown name.
    virtual const T* GetResource(const std::string& name) { return name.empty() ? nullptr : LoadResource(name); }
    // The cached resource, else the first folder that holds one of that name;
    // nothing is cached when none does.
    const T* LoadResource(const std::string& name) {
        if (const T* cached = FindResource(name)) return cached;
        eng::Resources& store = eng::Engine::Get().resources();
        for (const std::string& folder : m_listPathName) {
            std::string& path = TamrelFunction::strLocal;
            path.clear();
            path += folder;
            path += '/';
            path += name;
            if (Ptr found = store.Load<T>(path)) {
                AddResource(name, found);
                return found.get();
            }
        }
        return nullptr;
    }
    // Every resource under the first folder (and its subfolders).
    virtual std::vector<Ptr> ResourceLoadAll() {
        if (m_listPathName.empty()) return {};
        return eng::Engine::Get().resources().LoadAll<T>(m_listPathName.front());
    }
    virtual const T* ResourceLoadAtPath(const std::string& path) { return nullptr; }

    // Once, until AllDestroy: everything under the first folder, by resource name.
    void AllResourceLoad() {
        if (m_bLoadedAll) return;
        m_bLoadedAll = true;
        for (Ptr& resource : ResourceLoadAll()) AddResource(resource->name(), resource);
    }
    // The first resource of a name stays.
    void AddResource(const std::string& key, Ptr resource) {
        if (!resource || m_dicResource.count(key)) return;
        m_dicResource.emplace(key, std::move(resource));
        m_listOrder.push_back(key);
    }
    const T* FindResource(const std::string& key) const {
        auto it = m_dicResource.find(key);
        return it == m_dicResource.end() ? nullptr : it->second.get();
    }
    bool ContainsKey(const std::string& key) const { return m_dicResource.count(key) != 0; }
    void DelResource(const std::string& name) {
        eng::Log::Info(name);
        if (!name.empty()) Destroy(name);
    }
    // Frees the cached resource now (the store forgets it too).
    void Destroy(const std::string& name) {
        auto it = m_dicResource.find(name);
        if (it == m_dicResource.end()) return;
        eng::Engine::Get().resources().Unload(it->second.get());
        eng::Log::Info("Destroy " + name);
        m_dicResource.erase(it);
        std::erase(m_listOrder, name);
    }
    void AllDestroy() {
        m_bLoadedAll = false;
        eng::Resources& store = eng::Engine::Get().resources();
        for (auto& [name, resource] : m_dicResource) store.Unload(resource.get());
        m_dicResource.clear();
        m_listOrder.clear();
    }

    const std::unordered_map<std::string, Ptr>& GetAllResource() const { return m_dicResource; }
    // In the order they were cached.
    const std::vector<std::string>& GetResourceNames() const { return m_listOrder; }
    const std::vector<std::string>& GetResourcePathName() const { return m_listPathName; }
    const std::vector<std::string>& GetResourceExtensionName() const { return m_listExtension; }
    int GetCount() const { return static_cast<int>(m_dicResource.size()); }

    std::vector<std::string> m_listPathName;
    std::vector<std::string> m_listExtension;
    std::unordered_map<std::string, Ptr> m_dicResource;
    bool m_bLoadedAll = false;

protected:
    std::vector<std::string> m_listOrder;
};

// Popup templates by popup id. TPopup is the popup component on a template's
// root (the UI library's popup base), read through its GetPopupID().
template <class TPopup>
class GameResourceUIPopup : public GameResource<eng::Template> {
public:
    using GameResource<eng::Template>::GameResource;

    // Built once: every template under the first folder with a popup component, by its id.
    virtual void Init() {
        if (!m_dicPopup.empty()) return;
        AllResourceLoad();
        for (const std::string& name : m_listOrder) {
            const Ptr& tpl = m_dicResource.at(name);
            int32_t id = 0;
            // The reader sees the component as const; asking a popup its id changes nothing,
            // whether or not its class declares the getter const.
            if (!tpl->template ReadRootComponent<TPopup>(
                    [&](const TPopup& popup) { id = const_cast<TPopup&>(popup).GetPopupID(); }))
                continue;
            auto [it, added] = m_dicPopup.emplace(id, tpl);
            if (!added)
                eng::Log::Error("UI Resource Same Key Already Exist : " + tpl->name() + "(" + std::to_string(id) +
                                " - " + it->second->name() + ")");
        }
    }
    const eng::Template* GetPopUpUI(int32_t popupId) const {
        auto it = m_dicPopup.find(popupId);
        return it == m_dicPopup.end() ? nullptr : it->second.get();
    }

    std::map<int32_t, Ptr> m_dicPopup;
};

// Every sprite of every atlas under the first folder, by sprite name.
class GameResourceSpriteAtlas : public GameResource<eng::SpriteAtlas> {
public:
    using GameResource<eng::SpriteAtlas>::GameResource;

    // Built once. Atlases hand out copies named "<name>(Clone)"; the key is
    // the name up to "(Cl". Of two sprites with one key the first stays.
    virtual void Init();
    const eng::Sprite* GetSprite(const std::string& name) const {
        auto it = m_dicSprite.find(name);
        return it == m_dicSprite.end() ? nullptr : it->second.get();
    }

    std::unordered_map<std::string, std::shared_ptr<const eng::Sprite>> m_dicSprite;
};

// The empty singleton base of a game's resource provider.
template <class T>
class ResourceManager : public ComponentSingleton<T> {};
