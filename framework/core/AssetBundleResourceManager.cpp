/*
 * Reads a JSON bundle list, fetches its entries one after the other and offers each to four
 * tables, which choose by the folder words in its name. The first pass and the later on-demand
 * loads share coFetchAssetBundle, which leaves its outcome in an AssetBundleFetch held jointly
 * with the caller. The first pass shows that a bundle can be read and then unloads it, so table
 * entries start out unloaded. The flag that ends the download is set last, after the sound bundles
 * and two groups of effects have been loaded again.
 */
#include "framework/core/AssetBundleResourceManager.h"

#include <algorithm>

#include "framework/core/Security.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsHash(const std::string& hash) {
    return hash.size() == 32 && std::all_of(hash.begin(), hash.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// A failed request's log line and reason.
std::string RequestError(const eng::WebRequest& request) {
    return request.error().empty() ? std::string(eng::WebResultName(request.result())) : request.error();
}

}  // namespace

// --- records ---

void AssetBundleInfo::JsonDecode() {
    assets.clear();
    GetJsonValue("AssetBundleName", AssetBundleName);
    GetJsonValue("hash", hash);
    GetJsonValue("CRC", CRC);
    // An element that is not a string is kept as its JSON text, so the number 12 becomes the name
    // "12".
    if (JsonPtr list = GetJsonArrayValue("assets"))
        for (const JsonValue& a : *list) assets.push_back(a.is_string() ? a.get<std::string>() : a.dump());
}

void AssetBundleData::JsonDecode() {
    abInfos.clear();
    JsonPtr list = GetJsonArrayValue("abInfos");
    if (!list) return;
    for (const JsonValue& element : *list) {
        AssetBundleInfo info;
        // Each entry is read as JSON text and parsed again.
        info.StartJsonDecode(element.dump());
        abInfos.push_back(std::move(info));
    }
}

// --- fetching ---

bool AssetBundleResourceManager::IsAllowedAddress(const std::string& url) {
    return Lower(url.substr(0, 8)) == "https://";
}

// The strings are taken by value because the routine suspends while downloading; references could
// outlive the caller's arguments.
eng::Routine AssetBundleResourceManager::coFetchAssetBundle(std::string name, std::string hash,
                                                            std::shared_ptr<AssetBundleFetch> out,
                                                            std::function<void(float)> evtProgress) {
    eng::AssetBundleCache& cache = eng::Engine::Get().resources().bundleCache();
    std::string key = Lower(hash);
    // Every exit goes through here, so done is set on failure too; an empty error means success.
    auto finish = [&](std::string error) {
        out->error = std::move(error);
        out->done = true;
        if (!out->error.empty()) eng::Log::Error("Asset bundle '" + name + "' not loaded: " + out->error);
    };
    if (!IsHash(hash)) {
        finish("its listed hash is not 32 hexadecimal digits");
        co_return;
    }
    // A hit skips the address check, the download and the digest comparison, and reports no
    // progress. Bytes are stored below only once their digest has matched.
    if (const std::string* cached = cache.Find(name, key)) {
        out->bundle = eng::AssetBundle::LoadFromMemory(name, *cached);
        finish(out->bundle ? "" : "the cached copy does not read");
        co_return;
    }
    std::string url = g_strAssetBundleURL + name;
    if (!IsAllowedAddress(url)) {
        finish("the address is not https: " + url);
        co_return;
    }
    auto request = eng::WebRequest::Get(url);
    request->Send();
    while (!request->isDone()) {
        // Reported only while the request is unfinished, so a final value of 1 is not guaranteed.
        if (evtProgress) evtProgress(request->downloadProgress());
        co_await eng::NextFrame{};
    }
    if (request->result() != eng::WebResult::Success) {
        finish("the download failed: " + RequestError(*request));
        co_return;
    }
    const std::string& bytes = request->downloadedText();
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    std::vector<uint8_t> digest = Security::MakeMD5Hash(data);
    // The 16 digest bytes become 32 digits, compared with the lower-cased listed hash.
    if (TamrelFunction::ToHexString(digest) != key) {
        finish("its bytes do not match the listed hash");
        co_return;
    }
    cache.Put(name, key, bytes);
    out->bundle = eng::AssetBundle::LoadFromMemory(name, bytes);
    finish(out->bundle ? "" : "the downloaded bytes do not read");
}

eng::Routine AssetBundleBaseInfo::coLoadAssetBundle() {
    auto fetch = std::make_shared<AssetBundleFetch>();
    co_await AssetBundleResourceManager::coFetchAssetBundle(m_strAssetBundleName, m_strHash, fetch);
    // Assigned whatever the outcome: after a failure the pointer is null and IsLoadedAssetBundle
    // stays false, so a later request tries again.
    m_AssetBundle = fetch->bundle;
}

// --- tables ---

bool AssetBundleResourceInfo<void>::IsHaveAsset(const std::string& assetName) const {
    return std::find(m_listSceneName.begin(), m_listSceneName.end(), assetName) != m_listSceneName.end();
}

template <class T>
AssetBundleResource<T>::AssetBundleResource(const std::string& folderWords) {
    TamrelFunction::ParsingStringSpit(m_listPathName, folderWords, ',');
}
// The constructor template is defined in this file, so each asset kind in use needs its
// instantiation here to link.
template class AssetBundleResource<eng::Template>;
template class AssetBundleResource<eng::AudioClip>;

void AssetBundleSceneResource::SetInfo(const AssetBundleInfo& entry) {
    if (entry.AssetBundleName.find("scene/") == std::string::npos) return;
    auto info = std::make_unique<AssetBundleResourceInfo<>>();
    info->SetInfo(entry);
    m_listSceneResourceInfo.push_back(std::move(info));
}

// Loads only the bundle, not the scene itself. The first bundle listing the name decides, even if
// its load fails; an unknown name ends without an error.
eng::Routine AssetBundleSceneResource::coLoadScene(std::string sceneName) {
    for (auto& info : m_listSceneResourceInfo) {
        if (!info->IsHaveAsset(sceneName)) continue;
        if (!info->IsLoadedAssetBundle()) co_await info->coLoadAssetBundle();
        co_return;
    }
}

// --- the download ---

eng::Routine AssetBundleResourceManager::coDownLoadAssetBundle(std::function<void(float)> evtProgress,
                                                               std::function<void()> evtFailed) {
    if (m_bDownLoadedAssetBundle) co_return;
    // Callers return right after this, so the first failure ends the download with the flag still
    // unset.
    auto failed = [&](const std::string& error) {
        eng::Log::Info("Connection Error " + error);
        if (evtFailed) evtFailed();
    };
    std::string listUrl = g_strAssetBundleURL + "assetbundle.info";
    if (!IsAllowedAddress(listUrl)) {
        eng::Log::Error("Asset bundle list refused: the address is not https: " + listUrl);
        failed("the address is not https");
        co_return;
    }
    auto request = eng::WebRequest::Get(listUrl);
    request->Send();
    while (!request->isDone()) co_await eng::NextFrame{};
    if (request->result() != eng::WebResult::Success) {
        failed(RequestError(*request));
        co_return;
    }
    AssetBundleData data;
    data.StartJsonDecode(request->downloadedText());
    // Only the parsed records are needed from here on, so the response is released before the
    // bundle downloads begin.
    request.reset();

    float count = static_cast<float>(data.abInfos.size());
    // Each bundle gets an equal share of 100 percent, whatever its size. With four bundles step is
    // 25, so the third, half downloaded, reports 50 + 25 * 0.5 = 62.5. An empty list gives 0
    // instead of a division by zero.
    float step = count > 0 ? 100.0f / count : 0.0f;
    for (size_t i = 0; i < data.abInfos.size(); ++i) {
        const AssetBundleInfo& entry = data.abInfos[i];
        auto fetch = std::make_shared<AssetBundleFetch>();
        float base = step * static_cast<float>(i);
        std::function<void(float)> progress;
        if (evtProgress) progress = [evtProgress, base, step](float p) { evtProgress(base + step * p); };
        co_await coFetchAssetBundle(entry.AssetBundleName, entry.hash, fetch, progress);
        if (!fetch->bundle) {
            failed(fetch->error);
            co_return;
        }
        // All four tables see every entry and pick by name: one containing both "effect/" and
        // "sound/" lands in two of them.
        m_UnitPrefabResource.SetInfo(entry);
        m_EffectPrefabResource.SetInfo(entry);
        m_AudioPrefabResource.SetInfo(entry);
        m_SceneResource.SetInfo(entry);
        // The cache keeps the bundle; the tables load it again when asked.
        fetch->bundle->Unload(true);
    }
    // These groups are loaded ahead of use, while other bundles wait until asked for. A failure
    // here is logged but neither calls evtFailed nor keeps the flag from being set.
    co_await m_AudioPrefabResource.coLoadAssetBundle("sound/");
    co_await m_EffectPrefabResource.coLoadAssetBundle("effect/fx_ui");
    co_await m_EffectPrefabResource.coLoadAssetBundle("effect/fx_environment");
    m_bDownLoadedAssetBundle = true;
}
