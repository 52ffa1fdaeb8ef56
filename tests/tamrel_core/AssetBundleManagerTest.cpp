/*
 * Tests the asset bundle manager from the bundle list through download, hash check, loading and
 * unloading, with a fake web backend in place of the network. The fixture's files map plays the
 * server: Publish fills it, and the backend answers each request from it. Run drives the manager's
 * routines to their end by stepping the test engine. The bundle address is a static that outlives
 * a test, so it is cleared before and after each one and a test that downloads must set it first.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/core/AssetBundleResourceManager.h"
#include "framework/core/Security.h"
#include "framework/core/TamrelFunction.h"
#include "platform/testing/FakeWebBackend.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// Gives the hash in the hex form the bundle list carries.
std::string Md5Hex(const std::string& bytes) {
    return TamrelFunction::ToHexString(Security::MakeMD5Hash(std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

// Starts a routine on a host component and steps until it has ended.
struct Host : Component {};

struct AssetBundleManagerTest : ::testing::Test {
    test::TestEngine t;
    std::map<std::string, std::string> files;  // URL -> body
    test::FakeWebBackend* web = nullptr;

    void SetUp() override {
        // The handler looks into files at request time, so entries published after SetUp are
        // served too. A URL that is not an exact key gets a 404.
        auto backend = std::make_unique<test::FakeWebBackend>([this](const WebRequest& r) {
            test::FakeWebReply reply;
            // Keeps each request open for three frames; the progress test counts on this number.
            reply.framesUntilDone = 3;
            auto it = files.find(r.url());
            if (it == files.end()) {
                reply.result = WebResult::ProtocolError;
                reply.status = 404;
                reply.error = "HTTP/1.1 404 Not Found";
            } else {
                reply.body = it->second;
            }
            return reply;
        });
        // The engine takes ownership in the next line, so the plain pointer for reading the
        // requests has to be taken first.
        web = backend.get();
        t->SetWebBackend(std::move(backend));
        // The bundle bodies below name this builder for their templates, as in "boss": "fx".
        t->resources().RegisterBuilder("fx", [](SceneObject&) {});
        AssetBundleResourceManager::g_strAssetBundleURL.clear();
    }
    void TearDown() override { AssetBundleResourceManager::g_strAssetBundleURL.clear(); }

    void Run(Routine routine) {
        auto* host = t->CreateObject("host")->AddComponent<Host>();
        RoutineHandle h = host->StartRoutine(std::move(routine));
        // Gives up after 200 steps, so a routine that hangs fails the test. The assertion leaves
        // only this helper; the calling test goes on.
        ASSERT_TRUE(t.RunUntil([&] { return !h.IsRunning(); }, 200));
    }
    // Serves a bundle list at the base address with the given bundles.
    void Publish(const std::string& base, const std::vector<std::pair<std::string, std::string>>& bundles,
                 const std::vector<std::vector<std::string>>& assets, bool breakSecondHash = false) {
        // The two arguments run in parallel: assets[i] belongs to bundles[i], so both need the
        // same length. The base must end in a slash, since names are appended to it directly.
        nlohmann::json list = {{"abInfos", nlohmann::json::array()}};
        for (size_t i = 0; i < bundles.size(); ++i) {
            files[base + bundles[i].first] = bundles[i].second;
            std::string hash = Md5Hex(bundles[i].second);
            // Has the length of an MD5 in hex but does not match the body, so the entry fails on
            // its value and not on its form.
            if (breakSecondHash && i == 1) hash = std::string(32, '0');
            list["abInfos"].push_back(
                {{"AssetBundleName", bundles[i].first}, {"hash", hash}, {"CRC", 0}, {"assets", assets[i]}});
        }
        files[base + "assetbundle.info"] = list.dump();
    }
};

// SetUp left the address empty, so lookups return null, the unload calls do nothing harmful and no
// request goes out.
TEST_F(AssetBundleManagerTest, WithoutAnAddressEverythingYieldsNothing) {
    auto* m = AssetBundleResourceManager::Instance();
    EXPECT_EQ(m->GetUnitPrefab("boss"), nullptr);
    EXPECT_EQ(m->GetEffectPrefab("fx_hit"), nullptr);
    EXPECT_EQ(m->GetAudioClip("bgm"), nullptr);
    m->OnUnLoadUnitAssetBundle("boss");
    m->OnUnusedUnLoadAssetBundle();
    EXPECT_TRUE(web->Requests().empty());
}

TEST_F(AssetBundleManagerTest, EntriesGoToTheTablesTheirFolderWordsName) {
    auto* m = AssetBundleResourceManager::Instance();
    auto entry = [](const std::string& name) {
        AssetBundleInfo e;
        e.AssetBundleName = name;
        e.assets = {"a"};
        return e;
    };
    // The last name holds both a unit word and an effect word, so it lands in two tables. That
    // gives two unit bundles and two effect bundles out of five names.
    for (const char* name : {"unit/monster/m1", "effect/fx_ui", "sound/bgm", "scene/boss", "hero/effect/both"}) {
        AssetBundleInfo e = entry(name);
        m->m_UnitPrefabResource.SetInfo(e);
        m->m_EffectPrefabResource.SetInfo(e);
        m->m_AudioPrefabResource.SetInfo(e);
        m->m_SceneResource.SetInfo(e);
    }
    // The hero folder comes first although the monster entry was offered before it.
    EXPECT_EQ(m->m_UnitPrefabResource.m_listPathName, (std::vector<std::string>{"hero", "monster"}));
    EXPECT_EQ(m->m_UnitPrefabResource.m_listAssetBundle.size(), 2u);
    EXPECT_EQ(m->m_EffectPrefabResource.m_listAssetBundle.size(), 2u);
    EXPECT_EQ(m->m_AudioPrefabResource.m_listAssetBundle.size(), 1u);
    EXPECT_EQ(m->m_SceneResource.m_listSceneResourceInfo.size(), 1u);
    // Listed but not loaded: nothing, and nothing stored.
    EXPECT_EQ(m->GetUnitPrefab("a"), nullptr);
    EXPECT_FALSE(m->m_UnitPrefabResource.m_listAssetBundle[0]->IsAllResourceLoadDone());
}

TEST_F(AssetBundleManagerTest, DownloadsOverHttpsChecksHashesAndLoadsOnDemand) {
    const std::string base = "https://cdn.example.test/bundles/";
    AssetBundleResourceManager::g_strAssetBundleURL = base;
    Publish(base,
            {{"unit/monster/m1", R"({"templates": {"boss": "fx"}})"},
             {"effect/fx_ui", R"({"templates": {"fx_hit": "fx"}})"},
             {"sound/bgm", R"({"audioClips": {"bgm_boss": {"length": 80}}})"}},
            {{"boss"}, {"fx_hit"}, {"bgm_boss"}});
    auto* m = AssetBundleResourceManager::Instance();
    std::vector<float> progress;
    bool failed = false;
    Run(m->coDownLoadAssetBundle([&](float p) { progress.push_back(p); }, [&] { failed = true; }));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(m->m_bDownLoadedAssetBundle);
    // Each bundle takes three polls: progress moves within it (0, about a
    // third, about two thirds of its share, by whole bytes) and only forward.
    const float share = 100.0f / 3;
    // Three bundles at three polls each; fetching the list reports no progress of its own.
    ASSERT_EQ(progress.size(), 9u);
    for (size_t i = 0; i < progress.size(); ++i) {
        // i / 3 is the bundle and i % 3 the poll within it. For i = 4 that is 33.3 + 11.1 = 44.4,
        // and the tolerance of 1 absorbs the rounding to whole bytes.
        EXPECT_NEAR(progress[i], share * static_cast<float>(i / 3) + share * static_cast<float>(i % 3) / 3, 1.0f) << i;
        if (i > 0) EXPECT_GT(progress[i], progress[i - 1]) << i;
    }
    size_t requests = web->Requests().size();
    EXPECT_EQ(requests, 4u);  // the list and three bundles; the later loads come from the cache

    // Sound and the UI effects were loaded at the end; units load on demand.
    ASSERT_NE(m->GetAudioClip("bgm_boss"), nullptr);
    EXPECT_FLOAT_EQ(m->GetAudioClip("bgm_boss")->length(), 80);
    EXPECT_NE(m->GetEffectPrefab("fx_hit"), nullptr);
    EXPECT_EQ(m->GetUnitPrefab("boss"), nullptr);
    Run(m->coLoadUnitAssetBundle("boss"));
    ASSERT_NE(m->GetUnitPrefab("boss"), nullptr);
    EXPECT_EQ(m->GetUnitPrefab("boss")->name(), "boss");
    Run(m->coLoadUnitAssetBundle("boss"));  // already loaded: no new request
    EXPECT_EQ(web->Requests().size(), requests);

    // A bundle stays while one of its assets is held.
    m->OnUnusedUnLoadAssetBundle();
    EXPECT_TRUE(m->m_UnitPrefabResource.m_listAssetBundle[0]->IsLoadedAssetBundle());
    // The release names the asset, and the sweep after it does the unloading. One release is
    // enough here although the load ran twice.
    m->OnUnLoadUnitAssetBundle("boss");
    m->OnUnusedUnLoadAssetBundle();
    EXPECT_FALSE(m->m_UnitPrefabResource.m_listAssetBundle[0]->IsLoadedAssetBundle());

    // Both callbacks may be null.
    Run(m->coDownLoadAssetBundle(nullptr, nullptr));  // a second download ends at once
    EXPECT_EQ(web->Requests().size(), requests);
}

TEST_F(AssetBundleManagerTest, ABundleThatDoesNotMatchItsHashIsRefused) {
    const std::string base = "https://cdn.example.test/";
    AssetBundleResourceManager::g_strAssetBundleURL = base;
    // The wrong hash falls on the second entry, the effect bundle. The unit bundle before it is
    // already in its table by then and stays there, while the downloaded flag remains false.
    Publish(base, {{"unit/hero/h1", R"({"templates": {"hero": "fx"}})"}, {"effect/fx_ui", R"({})"}}, {{"hero"}, {"x"}},
            true);
    auto* m = AssetBundleResourceManager::Instance();
    bool failed = false;
    Run(m->coDownLoadAssetBundle(nullptr, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(m->m_bDownLoadedAssetBundle);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "do not match the listed hash"));
    EXPECT_TRUE(t.log().Contains(LogLevel::Info, "Connection Error "));
    EXPECT_EQ(m->m_UnitPrefabResource.m_listAssetBundle.size(), 1u);  // sorted so far
    EXPECT_TRUE(m->m_EffectPrefabResource.m_listAssetBundle.empty());
}

TEST_F(AssetBundleManagerTest, AnAddressThatIsNotHttpsIsRefused) {
    AssetBundleResourceManager::g_strAssetBundleURL = "http://cdn.example.test/";
    // The list is there to be served, so the empty request log shows that the address itself was
    // turned down before any request.
    files["http://cdn.example.test/assetbundle.info"] = R"({"abInfos": []})";
    auto* m = AssetBundleResourceManager::Instance();
    bool failed = false;
    Run(m->coDownLoadAssetBundle(nullptr, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(web->Requests().empty());
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "not https"));
}

TEST(AssetBundleRecordsTest, TheListDecodesEveryEntry) {
    test::TestEngine t;
    AssetBundleData data;
    ASSERT_TRUE(data.StartJsonDecode(
        R"({"abInfos": [{"AssetBundleName": "sound/a", "hash": "00", "CRC": 7, "assets": ["x", "y"]}, {}]})"));
    ASSERT_EQ(data.abInfos.size(), 2u);
    EXPECT_EQ(data.abInfos[0].CRC, 7u);
    EXPECT_EQ(data.abInfos[0].assets, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(data.abInfos[1].AssetBundleName.empty());
    // Decoding into the same object replaces its content: a document without abInfos still
    // succeeds and drops the two entries read before.
    EXPECT_TRUE(data.StartJsonDecode("{}"));
    EXPECT_TRUE(data.abInfos.empty());
}

}  // namespace
