#pragma once
// The resource store: everything the game shows or plays that is not built in
// code, loaded by resource path ("UI/Popup/UIMessageBox", no extension).
//
// Kinds: text assets (the bytes of a file under the content folder,
// platform/TextAssets.h), textures (name and pixel size), sprites (a
// rectangle and pivot on a texture), sprite atlases, audio clips (name and
// length) and templates (builder functions registered by name). Every kind
// but text assets is declared in the content folder's manifest,
// "manifest.json", read on first use:
//
//   { "textures":   { "UI/Texture/common": { "width": 1024, "height": 1024 } },
//     "sprites":    { "UI/Sprite/icon": { "texture": "UI/Texture/common", "rect": [0, 0, 64, 64],
//                                         "pivot": [0.5, 0.5], "pixelsPerUnit": 100 } },
//     "atlases":    { "UI/SpriteAtlas/Common": { "texture": "UI/Texture/common",
//                       "sprites": [ { "name": "icon_gold", "rect": [0, 0, 32, 32], "pivot": [0.5, 0.5] } ] } },
//     "audioClips": { "Sound/BGM/lobby": { "length": 92.5 } },
//     "templates":  { "UI/Popup/UIMessageBox": "UIMessageBox", "Model/Monster/Normal/m001": "" } }
//
// A template entry names its builder ("" means the last path segment). An
// asset's own name is the last segment of its path. Entries that do not read
// are logged and skipped; the rest of the manifest still counts.
//
// A loaded asset stays loaded until UnloadUnusedAssets finds that nothing but
// the store holds it (a sprite holds its texture), or until Unload forgets it.
// Holders keep shared pointers; widgets keep Ref handles, which read null
// once the asset is freed.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Sprite.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"

namespace eng {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : m_name(std::move(name)), m_bytes(std::move(bytes)) {}
    const std::string& name() const { return m_name; }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    std::string text() const { return std::string(m_bytes.begin(), m_bytes.end()); }

private:
    std::string m_name;
    std::vector<uint8_t> m_bytes;
};

enum class AssetKind { TextAsset, Texture, Sprite, SpriteAtlas, AudioClip, Template };

template <class T>
constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, TextAsset>)
        return AssetKind::TextAsset;
    else if constexpr (std::is_same_v<T, Texture>)
        return AssetKind::Texture;
    else if constexpr (std::is_same_v<T, Sprite>)
        return AssetKind::Sprite;
    else if constexpr (std::is_same_v<T, SpriteAtlas>)
        return AssetKind::SpriteAtlas;
    else if constexpr (std::is_same_v<T, AudioClip>)
        return AssetKind::AudioClip;
    else {
        static_assert(std::is_same_v<T, Template>, "not a kind of asset the store holds");
        return AssetKind::Template;
    }
}

// The last segment of a resource path.
std::string AssetNameOfPath(std::string_view path);

// Downloaded asset bundles, one copy per bundle name and version hash.
class AssetBundleCache {
public:
    void Put(const std::string& name, const std::string& hash, std::string bytes);
    // Null when that version of the bundle is not cached.
    const std::string* Find(const std::string& name, const std::string& hash) const;
    size_t Count() const { return m_bundles.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_bundles;
};

class Resources {
public:
    struct SpriteInfo {
        std::string texture;  // a texture path, or "" for none
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
    };

    // Reads "manifest.json" of the content folder on the first load; a
    // missing manifest declares nothing.
    void EnsureManifest();
    // Adds the entries of a manifest file; false, logged, when it does not read.
    bool ReadManifest(const std::filesystem::path& file);
    bool ReadManifestText(std::string_view text, const std::string& origin = "manifest");

    // Declarations (the manifest's, or a test's own).
    void AddTexture(const std::string& path, int width, int height);
    void AddSprite(const std::string& path, SpriteInfo info);
    void AddAtlas(const std::string& path, const std::string& texturePath, std::vector<SpriteAtlas::Entry> sprites);
    void AddAudioClip(const std::string& path, float length);
    // builderName "" means the last segment of the path.
    void AddTemplate(const std::string& path, const std::string& builderName = "");
    // Builders are code: the game registers one per template it has.
    void RegisterBuilder(const std::string& builderName, Template::Builder builder);
    const Template::Builder* FindBuilder(const std::string& builderName) const;
    // Declares the template at the path and registers its builder under the path.
    void AddTemplate(const std::string& path, Template::Builder builder);

    // The asset of that kind at the path, loading it on first request; null
    // when none is declared (or, for text assets, no file exists).
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadKind(AssetKindOf<T>(), path));
    }
    // Every declared asset of that kind under the folder and its subfolders,
    // in declaration order, each loaded. Text assets are not listed.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& asset : LoadAllKind(AssetKindOf<T>(), folder))
            out.push_back(std::static_pointer_cast<const T>(asset));
        return out;
    }
    bool IsLoaded(AssetKind kind, std::string_view path) const;
    // Forgets a loaded asset now; it is freed when its last holder lets go.
    void Unload(const Object* asset);
    // Frees every loaded asset that nothing outside the store holds; returns how many.
    int UnloadUnusedAssets();
    int LoadedCount() const;
    // The resource path a loaded asset was loaded from; "" for one the store does not hold.
    std::string PathOf(const Object* asset) const;

    AssetBundleCache& bundleCache() { return m_bundleCache; }

private:
    struct Entry {
        AssetKind kind;
        std::string path;
        int width = 0, height = 0;              // texture
        SpriteInfo sprite;                      // sprite (rect, pivot, texture)
        std::vector<SpriteAtlas::Entry> atlas;  // atlas sprites (texture in sprite.texture)
        float length = 0;                       // audio clip
        std::string builder;                    // template
        std::vector<uint8_t> bytes;             // text asset
        std::shared_ptr<const Object> loaded;
        std::vector<std::shared_ptr<const Object>> deps;
    };
    using Key = std::pair<AssetKind, std::string>;
    // Orders keys as the pair does, and finds them by a view of the path
    // (a lookup builds no string).
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };

    Entry& Declare(AssetKind kind, const std::string& path);
    std::shared_ptr<const Object> LoadKind(AssetKind kind, std::string_view path);
    std::vector<std::shared_ptr<const Object>> LoadAllKind(AssetKind kind, std::string_view folder);
    std::shared_ptr<const Object> Make(Entry& e);

    bool m_manifestRead = false;
    std::deque<Entry> m_entries;  // declaration order; references stay valid
    std::map<Key, size_t, KeyLess> m_index;
    std::map<std::string, Template::Builder> m_builders;
    AssetBundleCache m_bundleCache;
};

}  // namespace eng
