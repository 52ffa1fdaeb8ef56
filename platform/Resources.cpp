/*
 * Keeps a store of assets, each known by its kind and path, and builds their objects when they are
 * first asked for. Declarations come from the manifest or from the Add calls and end up in
 * Declare, which puts them into m_entries and their positions into m_index. LoadKind reads the
 * manifest once, finds the entry and lets Make build the object, which the entry then shares with
 * the callers. Text assets need no declaration, as they are read from files on demand. Unloading
 * drops the object but keeps the entry, so positions stay valid and the asset can be loaded again.
 */
#include "platform/Resources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/TextAssets.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

bool ReadFloats(const Json& j, const char* member, float* out, size_t n, bool required) {
    auto it = j.find(member);
    // An absent optional member counts as success and leaves `out` alone, so the caller puts the
    // default there first.
    if (it == j.end()) return !required;
    if (!it->is_array() || it->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // Numbers before a bad element have already been written, so `out` is of no use after
        // false.
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// A missing member and one of another type both give an empty string; the callers decide what that
// means.
std::string TextMember(const Json& j, const char* member) {
    auto it = j.find(member);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ReadSpriteRect(const Json& j, Rect& rect, Vector2& pivot, float& ppu) {
    float r[4] = {0, 0, 0, 0};
    // Starts from the caller's pivot, so an entry without "pivot" keeps the default it came with.
    float p[2] = {pivot.x, pivot.y};
    if (!ReadFloats(j, "rect", r, 4, true) || !ReadFloats(j, "pivot", p, 2, false)) return false;
    // Zero is allowed for the last two numbers, a negative value is not.
    if (r[2] < 0 || r[3] < 0) return false;
    rect = Rect(r[0], r[1], r[2], r[3]);
    pivot = Vector2(p[0], p[1]);
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        // Must be above zero. By now rect and pivot have been changed, so after false the caller
        // has to drop the whole entry, as the manifest reader does.
        if (!it->is_number() || it->get<float>() <= 0) return false;
        ppu = it->get<float>();
    }
    return true;
}

bool IsUnder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return true;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // The slash test keeps "uikit/a" out of the folder "ui", while "ui/a" and "ui/menu/a" are in
    // it. The size test comes first because it makes the index in the last test valid.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

}  // namespace

// "ui/icons/gold" gives "gold"; a path without a slash is its own name. An extension would stay
// part of the name.
std::string AssetNameOfPath(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// --- bundle cache ---

void AssetBundleCache::Put(const std::string& name, const std::string& hash, std::string bytes) {
    // The same name and hash replace the bytes; a new hash makes an entry of its own beside the
    // old one.
    m_bundles[{name, hash}] = std::move(bytes);
}

const std::string* AssetBundleCache::Find(const std::string& name, const std::string& hash) const {
    auto it = m_bundles.find({name, hash});
    // Points at the cache's own string, so a later Put for the same name and hash changes what the
    // caller sees.
    return it == m_bundles.end() ? nullptr : &it->second;
}

// --- manifest ---

void Resources::EnsureManifest() {
    if (m_manifestRead) return;
    // Set before any work, so there is one attempt even if the folder or the file is missing. As
    // this runs at the first load, a manifest entry replaces one of the same kind and path that
    // was added before it.
    m_manifestRead = true;
    std::filesystem::path folder = ContentFolder();
    if (folder.empty()) return;
    std::filesystem::path file = folder / "manifest.json";
    std::error_code ec;
    // A missing manifest is no error and is not logged; one that exists but cannot be opened is
    // logged by ReadManifest.
    if (std::filesystem::is_regular_file(file, ec)) ReadManifest(file);
}

bool Resources::ReadManifest(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Resource manifest cannot be read: " + file.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ReadManifestText(ss.str(), file.string());
}

// False means the text as a whole is no JSON object. A section or entry that does not read is
// logged and skipped, and the result is still true, so one bad entry does not cost the others.
bool Resources::ReadManifestText(std::string_view text, const std::string& origin) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Resource manifest is not a JSON object: " + origin);
        return false;
    }
    // An absent section is fine and gives null without a message. The pointer goes into `root`, so
    // it is good only within this call.
    auto section = [&](const char* name) -> const Json* {
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            Log::Error("Resource manifest " + origin + ": \"" + name + "\" is not an object");
            return nullptr;
        }
        return &*it;
    };
    auto bad = [&](const char* kind, const std::string& path) {
        Log::Error("Resource manifest " + origin + ": " + kind + " entry \"" + path + "\" does not read; skipped");
    };
    auto pathOk = [&](const char* kind, const std::string& path) {
        if (!path.empty() && IsSafeAssetPath(path)) return true;
        bad(kind, path);
        return false;
    };
    if (const Json* s = section("textures"))
        for (const auto& [path, v] : s->items()) {
            if (!pathOk("texture", path)) continue;
            auto w = v.is_object() ? v.find("width") : v.end();
            auto h = v.is_object() ? v.find("height") : v.end();
            // The object test has to come first: for other values `w` and `h` are only end
            // iterators and must not be read. A size written as 64.0 is refused, as it is no
            // integer.
            if (!v.is_object() || w == v.end() || h == v.end() || !w->is_number_integer() || !h->is_number_integer() ||
                w->get<int>() < 0 || h->get<int>() < 0) {
                bad("texture", path);
                continue;
            }
            AddTexture(path, w->get<int>(), h->get<int>());
        }
    if (const Json* s = section("sprites"))
        for (const auto& [path, v] : s->items()) {
            if (!pathOk("sprite", path)) continue;
            SpriteInfo info;
            if (!v.is_object() || !ReadSpriteRect(v, info.rect, info.pivot, info.pixelsPerUnit)) {
                bad("sprite", path);
                continue;
            }
            // Only the path is stored, and the texture is looked up at load time, so sections may
            // declare things in any order. Empty means a sprite without a texture.
            info.texture = TextMember(v, "texture");
            AddSprite(path, std::move(info));
        }
    if (const Json* s = section("atlases"))
        for (const auto& [path, v] : s->items()) {
            if (!pathOk("atlas", path)) continue;
            auto list = v.is_object() ? v.find("sprites") : v.end();
            if (!v.is_object() || list == v.end() || !list->is_array()) {
                bad("atlas", path);
                continue;
            }
            std::vector<SpriteAtlas::Entry> sprites;
            bool ok = true;
            for (const auto& sj : *list) {
                SpriteAtlas::Entry e;
                e.name = sj.is_object() ? TextMember(sj, "name") : std::string();
                // One sprite without a name or with a bad rect drops the whole atlas, so an atlas
                // is never declared with some of its sprites missing.
                if (e.name.empty() || !ReadSpriteRect(sj, e.rect, e.pivot, e.pixelsPerUnit)) {
                    ok = false;
                    break;
                }
                sprites.push_back(std::move(e));
            }
            if (!ok) {
                bad("atlas", path);
                continue;
            }
            AddAtlas(path, TextMember(v, "texture"), std::move(sprites));
        }
    if (const Json* s = section("audioClips"))
        for (const auto& [path, v] : s->items()) {
            if (!pathOk("audio clip", path)) continue;
            auto len = v.is_object() ? v.find("length") : v.end();
            if (!v.is_object() || len == v.end() || !len->is_number() || len->get<float>() < 0) {
                bad("audio clip", path);
                continue;
            }
            AddAudioClip(path, len->get<float>());
        }
    if (const Json* s = section("templates"))
        for (const auto& [path, v] : s->items()) {
            if (!pathOk("template", path)) continue;
            if (!v.is_string()) {
                bad("template", path);
                continue;
            }
            // The builder's name is not checked here; it may be registered later, as long as that
            // happens before the template is loaded.
            AddTemplate(path, v.get<std::string>());
        }
    return true;
}

// --- declarations ---

Resources::Entry& Resources::Declare(AssetKind kind, const std::string& path) {
    Key key{kind, path};
    if (auto it = m_index.find(key); it != m_index.end()) {
        // The entry keeps its position, so m_index needs no change. Callers that hold the old
        // object keep it, but the store no longer knows it, and the next load builds a new one.
        Entry& e = m_entries[it->second];
        // A new declaration replaces the old one; what was loaded from it is forgotten.
        e = Entry{};
        e.kind = kind;
        e.path = path;
        return e;
    }
    // The size before the append is the position of the new entry: with three entries it gets 3.
    // Hence this line has to come before emplace_back.
    m_index[key] = m_entries.size();
    Entry& e = m_entries.emplace_back();
    e.kind = kind;
    e.path = path;
    return e;
}

void Resources::AddTexture(const std::string& path, int width, int height) {
    Entry& e = Declare(AssetKind::Texture, path);
    e.width = width;
    e.height = height;
}

void Resources::AddSprite(const std::string& path, SpriteInfo info) {
    Declare(AssetKind::Sprite, path).sprite = std::move(info);
}

void Resources::AddAtlas(const std::string& path, const std::string& texturePath,
                         std::vector<SpriteAtlas::Entry> sprites) {
    Entry& e = Declare(AssetKind::SpriteAtlas, path);
    // An atlas has no sprite of its own; it borrows this field for its texture's path, and Make
    // reads it from there.
    e.sprite.texture = texturePath;
    e.atlas = std::move(sprites);
}

void Resources::AddAudioClip(const std::string& path, float length) {
    Declare(AssetKind::AudioClip, path).length = length;
}

void Resources::AddTemplate(const std::string& path, const std::string& builderName) {
    // Without a builder name the last part of the path is used: "ui/panels/shop" looks for the
    // builder "shop".
    Declare(AssetKind::Template, path).builder = builderName.empty() ? AssetNameOfPath(path) : builderName;
}

void Resources::AddTemplate(const std::string& path, Template::Builder builder) {
    // Registers the builder under the full path and then names that path as the builder, so the
    // short-name rule does not apply here.
    RegisterBuilder(path, std::move(builder));
    AddTemplate(path, path);
}

void Resources::RegisterBuilder(const std::string& builderName, Template::Builder builder) {
    m_builders[builderName] = std::move(builder);
}

const Template::Builder* Resources::FindBuilder(const std::string& builderName) const {
    auto it = m_builders.find(builderName);
    return it == m_builders.end() ? nullptr : &it->second;
}

// --- loading ---

std::shared_ptr<const Object> Resources::Make(Entry& e) {
    std::string name = AssetNameOfPath(e.path);
    switch (e.kind) {
        case AssetKind::TextAsset: return std::make_shared<TextAsset>(name, e.bytes);
        case AssetKind::Texture: return std::make_shared<Texture>(name, e.width, e.height);
        case AssetKind::Sprite: {
            std::shared_ptr<const Texture> texture;
            if (!e.sprite.texture.empty()) {
                texture = Load<Texture>(e.sprite.texture);
                // A texture that is not found costs only a warning; the sprite is still built,
                // with a null texture.
                if (!texture)
                    Log::Warning("Sprite '" + e.path + "' names a texture that is not declared: " + e.sprite.texture);
            }
            auto sprite =
                std::make_shared<Sprite>(name, e.sprite.rect, e.sprite.pivot, e.sprite.pixelsPerUnit, texture.get());
            // The sprite was given a bare pointer, so the entry holds the texture for it. Without
            // this UnloadUnusedAssets could free a texture that a loaded sprite still points at.
            if (texture) e.deps.push_back(texture);
            return sprite;
        }
        case AssetKind::SpriteAtlas: {
            std::shared_ptr<const Texture> texture;
            if (!e.sprite.texture.empty()) {
                texture = Load<Texture>(e.sprite.texture);
                if (!texture)
                    Log::Warning("Atlas '" + e.path + "' names a texture that is not declared: " + e.sprite.texture);
            }
            // The atlas is handed the shared pointer itself, so nothing is added to deps.
            return std::make_shared<SpriteAtlas>(name, texture, e.atlas);
        }
        case AssetKind::AudioClip: return std::make_shared<AudioClip>(name, e.length);
        case AssetKind::Template: {
            const Template::Builder* builder = FindBuilder(e.builder);
            // Null leaves the entry not loaded, so a later load tries again and succeeds once the
            // builder is registered.
            if (!builder) {
                Log::Error("Template '" + e.path + "' has no registered builder '" + e.builder + "'");
                return nullptr;
            }
            return std::make_shared<Template>(name, *builder);
        }
    }
    return nullptr;
}

std::shared_ptr<const Object> Resources::LoadKind(AssetKind kind, std::string_view path) {
    EnsureManifest();
    if (path.empty()) return nullptr;
    const std::pair<AssetKind, std::string_view> key{kind, path};
    auto it = m_index.find(key);
    if (kind == AssetKind::TextAsset && (it == m_index.end() || !m_entries[it->second].loaded)) {
        // Text assets are files: read again whenever the store holds none.
        auto bytes = LoadTextAsset(path);
        // Returns before Declare, so a text that cannot be read leaves no new entry behind.
        if (!bytes) return nullptr;
        Declare(kind, std::string(path)).bytes = std::move(*bytes);
        // Declare may just have added the entry, and `it` would still be the end iterator from
        // before.
        it = m_index.find(key);
    }
    if (it == m_index.end()) return nullptr;
    Entry& e = m_entries[it->second];
    if (!e.loaded) {
        // Dependencies of an earlier build are dropped first, so that Make does not add to them.
        e.deps.clear();
        e.loaded = Make(e);
    }
    return e.loaded;
}

std::vector<std::shared_ptr<const Object>> Resources::LoadAllKind(AssetKind kind, std::string_view folder) {
    EnsureManifest();
    // The paths are copied first, so the walk over m_entries is finished before LoadKind works on
    // the store. Text assets are left out, so asking for them gives an empty list. The result
    // follows the order of first declaration.
    std::vector<std::string> paths;
    for (const Entry& e : m_entries)
        if (e.kind == kind && kind != AssetKind::TextAsset && IsUnder(e.path, folder)) paths.push_back(e.path);
    std::vector<std::shared_ptr<const Object>> out;
    for (const std::string& p : paths)
        if (auto asset = LoadKind(kind, p)) out.push_back(std::move(asset));
    return out;
}

// Only looks: it neither loads the asset nor reads the manifest.
bool Resources::IsLoaded(AssetKind kind, std::string_view path) const {
    auto it = m_index.find(std::pair<AssetKind, std::string_view>{kind, path});
    return it != m_index.end() && m_entries[it->second].loaded != nullptr;
}

void Resources::Unload(const Object* asset) {
    if (!asset) return;
    for (Entry& e : m_entries)
        if (e.loaded.get() == asset) {
            // Gives up the store's share only; others that hold the object keep it. The next load
            // builds a new object, and for a text asset reads the file again.
            e.loaded.reset();
            e.deps.clear();
        }
}

int Resources::UnloadUnusedAssets() {
    int freed = 0;
    // Freeing a sprite can leave its texture unused: repeat until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (Entry& e : m_entries) {
            // A count of 1 means that only the store holds the object. A texture used by a loaded
            // sprite has at least 2, its own entry and the sprite's deps. If it stands before the
            // sprite in m_entries, the first pass frees the sprite, the second the texture, and a
            // third finds nothing and ends the loop.
            if (!e.loaded || e.loaded.use_count() != 1) continue;
            e.loaded.reset();
            e.deps.clear();
            ++freed;
            changed = true;
        }
    }
    return freed;
}

int Resources::LoadedCount() const {
    int n = 0;
    for (const Entry& e : m_entries) n += e.loaded ? 1 : 0;
    return n;
}

std::string Resources::PathOf(const Object* asset) const {
    // Needed because entries that are not loaded hold null too: a null asset would match the first
    // of them and return its path.
    if (!asset) return {};
    for (const Entry& e : m_entries)
        if (e.loaded.get() == asset) return e.path;
    return {};
}

}  // namespace eng
