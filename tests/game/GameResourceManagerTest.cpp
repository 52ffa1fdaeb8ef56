/*
 * Drives the resource provider and its record cache against a test engine, checking which template
 * a name resolves to, what is cached and what is refused. The fixture starts an engine over a
 * temporary folder for each test. The tests fill that engine with in-memory templates or with
 * encrypted record files on disk, then ask for them by name and compare pointers to tell a cached
 * object from a new one. The content test at the end runs without the fixture, over real settings
 * and content folders, and follows records from first load through sharing to release.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "Script/Resource/GameResourceManager.h"
#include "Script/Resource/InfoFileCache.h"
#include "framework/core/SerializerLib.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/UIPopup.h"
#include "platform/testing/TestEngine.h"

namespace fs = std::filesystem;
using eng::LogLevel;

namespace {

// A tag put on a template's root so a test can tell which of several same-named templates a lookup
// returned.
struct Marker : eng::Component {
    int value = 0;
};
// The result stays 0 if the callback is not run, so a marker has to be nonzero to prove anything.
int MarkerOf(const eng::Template* tpl) {
    int value = 0;
    tpl->ReadRootComponent<Marker>([&](const Marker& m) { value = m.value; });
    return value;
}

// The id is set on the template's root component, which is where the popup index gets its key
// from.
struct IdPopup : UIPopup {
    int id = 0;
    int GetPopupID() override { return id; }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
};

// Stands in for the battle definition records: one value, and the path
// records' readiness.
struct CountRecord : SerializerJson {
    int32_t m_nCount = 0;
    bool m_bReady = false;
    // Counts the transforms, since m_bReady alone could not show that a second one had happened.
    int readyCalls = 0;
    float halfWidth = 0;
    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override { GetJsonValue("count", m_nCount); }
    // Keeps the first argument only; a later call with another width would overwrite it, which is
    // how the test notices a repeated transform.
    void OnStartPathInfoTransform(float w, float) {
        m_bReady = true;
        ++readyCalls;
        halfWidth = w;
    }
};

struct GameResourceManagerTest : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the path, so TearDown has to empty it.
    fs::path root = fs::temp_directory_path() / ("provider-test-" + std::to_string(::getpid()));
    std::unique_ptr<eng::test::TestEngine> t;

    void SetUp() override {
        fs::create_directories(root);
        eng::test::TestEngineOptions o;
        // Both settings must be in the options before the engine is constructed from them.
        o.settings.Set("/folders/content", root.string());
        o.settings.Set("/security/fileKey", "testkey");
        t = std::make_unique<eng::test::TestEngine>(o);
    }
    void TearDown() override {
        // The engine goes first, so nothing is still using the folder when it is deleted.
        t.reset();
        fs::remove_all(root);
    }
    eng::Resources& store() { return (*t)->resources(); }
    // Writes a record the way the loader expects it: the JSON text encrypted, at the resource path
    // plus ".bytes" under the content root.
    void Info(const std::string& path, const std::string& json) {
        SerializerLib::Bytes clear(json.begin(), json.end());
        SerializerLib::Bytes bytes = SerializerLib::EncryptByte(clear);
        fs::path file = root / (path + ".bytes");
        // An ofstream does not create folders, so without this the write would fail silently for a
        // path such as Info/AI/wave.
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the caller asks for it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Model(const std::string& path, int marker) {
        // The marker is captured by value because the builder may run after this function has
        // returned.
        store().AddTemplate(path, [marker](eng::SceneObject& r) { r.AddComponent<Marker>()->value = marker; });
    }
    void Popup(const std::string& path, int id) {
        store().AddTemplate(path, [id](eng::SceneObject& r) { r.AddComponent<IdPopup>()->id = id; });
    }
};

TEST_F(GameResourceManagerTest, LookupsFollowTheFolderOrderAndCacheOnlyHits) {
    GameResourceManager* res = GameResourceManager::Instance();
    // Only the last of the fifteen model folders holds this one.
    Model("Model/Bullet/Old/shell", 1);
    // In two folders: the earlier folder's wins.
    Model("Model/Drone/twin", 2);
    Model("Model/GameItem/twin", 3);

    const eng::Template* shell = res->GetModelPrefab("shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->name(), "shell");
    EXPECT_EQ(res->m_ModelPrefabResource.GetResourcePathName().size(), 15u);
    // Pointer equality: the second lookup yields the same template object.
    EXPECT_EQ(res->GetModelPrefab("shell"), shell);  // cached

    const eng::Template* twin = res->GetModelPrefab("twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(MarkerOf(twin), 2);
    EXPECT_EQ(MarkerOf(shell), 1);

    EXPECT_EQ(res->GetModelPrefab(""), nullptr);
    EXPECT_EQ(res->GetEffectPrefab("none"), nullptr);
    EXPECT_FALSE(res->m_EffectResource.ContainsKey("none"));  // a miss caches nothing
    // Added after the miss above; had the miss been remembered, the next lookup would still give
    // null.
    store().AddTemplate("Effect/UI/none", [](eng::SceneObject&) {});
    EXPECT_NE(res->GetEffectPrefab("none"), nullptr);  // so a later call searches again

    EXPECT_EQ(res->m_AudioResource.GetResourceExtensionName(), (std::vector<std::string>{"prefab", "ogg", "wav"}));
}

TEST_F(GameResourceManagerTest, NamesThatCouldLeaveTheResourceFolderAreRefused) {
    GameResourceManager* res = GameResourceManager::Instance();
    Model("Model/Player/ship", 1);
    store().AddTemplate("secret", [](eng::SceneObject&) {});
    // The explicit length 6 keeps the embedded NUL. Built from the bare literal, the string would
    // end at "ship", which is a model that exists.
    for (const std::string& name : {std::string("../secret"), std::string("/secret"), std::string("\\secret"),
                                    std::string("ship\0x", 6), std::string("a/../../secret")}) {
        EXPECT_EQ(res->GetModelPrefab(name), nullptr) << name;
        EXPECT_EQ(res->GetUIPrefab(name), nullptr) << name;
    }
    EXPECT_EQ(res->GetUISpriteAtlas("../x"), nullptr);
    // Five names through two lookups each, plus the one atlas name, make 11 refusals.
    EXPECT_GE(t->log().Count(LogLevel::Error, "Resource name refused"), 11);
    // The NUL is logged as a visible backslash and zero, so the text after it is not lost from the
    // message.
    EXPECT_TRUE(t->log().Contains(LogLevel::Error, "ship\\0x"));
    // The plain name resolves, so the refusal of its NUL variant came from the name and not from a
    // missing model.
    EXPECT_NE(res->GetModelPrefab("ship"), nullptr);
}

TEST_F(GameResourceManagerTest, PopupIdsAndAtlasSpritesAreIndexedOnceAtInit) {
    Popup("UI/Popup/UIMessageBoxGame", 1);
    // Shares id 1 with the popup before it. The first one indexed keeps the id, and the error
    // names the rejected popup, then the id and the keeper.
    Popup("UI/Popup/UIMessageBoxOld", 1);
    Popup("UI/Popup/UIToastMessage", 101);
    store().AddTexture("UI/Tex/atlas", 64, 64);
    store().AddAtlas("UI/SpriteAtlas/Common", "UI/Tex/atlas", {{"icon_gold", {}}, {"icon_ruby", {}}});
    store().AddAudioClip("Sound/click", 0.1f);

    GameResourceManager* res = GameResourceManager::Instance();
    res->InitAndRegister();
    // InitAndRegister also publishes the manager through this global, which lets the Tamrel
    // function below find popup 101.
    EXPECT_EQ(Tamrel::g_res, res);
    ASSERT_NE(res->GetUIPopupPrefab(1), nullptr);
    EXPECT_EQ(res->GetUIPopupPrefab(1)->name(), "UIMessageBoxGame");
    EXPECT_NE(Tamrel::GetUIPopupPrefab(101), nullptr);
    EXPECT_EQ(res->GetUIPopupPrefab(4), nullptr);
    EXPECT_EQ(
        t->log().Count(LogLevel::Error, "UI Resource Same Key Already Exist : UIMessageBoxOld(1 - UIMessageBoxGame)"),
        1);

    // Atlases hand out "(Clone)" copies; the index keys the bare name.
    const eng::Sprite* gold = res->GetUISpriteAtlas("icon_gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_NE(gold->name().find("(Cl"), std::string::npos);
    // Lookups match the index key exactly, so the suffixed name finds nothing.
    EXPECT_EQ(res->GetUISpriteAtlas("icon_gold(Clone)"), nullptr);
    EXPECT_TRUE(res->m_AudioResource.ContainsKey("click"));

    // A second start changes nothing and logs no second duplicate.
    res->Init();
    EXPECT_EQ(t->log().Count(LogLevel::Error, "UI Resource Same Key Already Exist"), 1);
}

TEST_F(GameResourceManagerTest, DefinitionFilesAreReadOnceAndMissesCachedAsEmptyRecords) {
    Info("Info/AI/wave", R"({"count": 7})");
    InfoFileCache<CountRecord> ai("Info/AI/");
    auto wave = ai.Get("wave");
    EXPECT_EQ(wave->m_nCount, 7);
    // Comparing shared_ptrs compares addresses, so this shows one shared record and not merely
    // equal contents.
    EXPECT_EQ(ai.Get("wave"), wave);

    auto missing = ai.Get("missing");
    EXPECT_EQ(missing->m_nCount, 0);
    EXPECT_EQ(ai.Get("missing"), missing);  // the same empty record, the file not sought again
    EXPECT_EQ(t->log().Count(LogLevel::Warning, "File is null (LoadResourceToBinaryJson) - Path :Info/AI/missing"), 1);

    // An empty name is cached under its own key like any other miss, unlike in GetReady, which
    // returns null for it.
    auto empty = ai.Get("");
    EXPECT_EQ(ai.Find(""), empty);
    // The list follows the order of first request; sorted by name it would be empty, missing,
    // wave.
    EXPECT_EQ(ai.GetList(), (std::vector<std::shared_ptr<CountRecord>>{wave, missing, empty}));

    ai.Release();
    EXPECT_TRUE(ai.GetList().empty());
    EXPECT_EQ(wave->m_nCount, 7);  // a holder keeps its record
    // Since wave is still held, its address cannot be reused, so differing pointers prove that the
    // file was read into a new record.
    EXPECT_NE(ai.Get("wave"), wave);
}

TEST_F(GameResourceManagerTest, PathRecordsAreMadeReadyOnceWithTheFirstCallersCamera) {
    Info("Info/Path/loop", R"({"count": 2})");
    InfoFileCache<CountRecord> paths("Info/Path/");
    // The empty name is turned away before anything is cached, hence the count of 0.
    EXPECT_EQ(paths.GetReady("", 3, 5), nullptr);
    EXPECT_EQ(paths.Count(), 0u);

    // Load only reads the file; the transform waits for a camera size, which GetReady supplies.
    paths.Load("loop");
    auto loop = paths.Find("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->m_bReady);
    EXPECT_EQ(paths.GetReady("loop", 3, 5), loop);
    EXPECT_TRUE(loop->m_bReady);
    // A different size on an already prepared record must change nothing: the count stays 1 and
    // the width stays 3.
    paths.GetReady("loop", 9, 9);
    EXPECT_EQ(loop->readyCalls, 1);
    EXPECT_FLOAT_EQ(loop->halfWidth, 3);
    // Loading a cached name again keeps the prepared record, so its transform is not lost.
    paths.Load("loop");
    EXPECT_EQ(paths.Find("loop"), loop);
}

}  // namespace

#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"

namespace {

// The sample content's built files, through the provider.
TEST(GameResourceManagerContentTest, BattleFilesAreCachedSharedAndReleased) {
    eng::test::TestEngineOptions o;
    auto settings = eng::Settings::LoadFile(TAMREL_SETTINGS_FILE);
    // Has to be fatal, because the next statement dereferences the optional.
    ASSERT_TRUE(settings);
    o.settings = std::move(*settings);
    o.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
    eng::test::TestEngine t(std::move(o));
    GameResourceManager* res = GameResourceManager::Instance();

    auto boss = res->GetAIInfo("AI_Boss_01");
    EXPECT_FALSE(boss->m_listAIPhaseInfo.empty());
    EXPECT_EQ(res->GetAIInfo("AI_Boss_01"), boss);
    auto missing = res->GetAIInfo("AI_None");
    EXPECT_TRUE(missing->m_listAIPhaseInfo.empty());
    EXPECT_EQ(res->GetAIInfo("AI_None"), missing);
    // The two are the boss and the empty record kept for AI_None.
    EXPECT_EQ(res->GetAIInfoList().size(), 2u);
    // A refused name still yields an empty record, so callers need no null check, but it is not
    // added to the list, whose size stays 2.
    EXPECT_TRUE(res->GetAIInfo("../AI/AI_Boss_01")->m_listAIPhaseInfo.empty());  // refused, nothing read
    EXPECT_EQ(res->GetAIInfoList().size(), 2u);

    EXPECT_FALSE(res->GetBulletAttackInfo("Enemy_Circle8")->m_listBulletInfo.empty());

    res->LoadPathInfo("Path_Wave");
    auto wave = res->m_dicPathInfo.Find("Path_Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->IsReady());
    EXPECT_EQ(res->GetPathInfo("Path_Wave", 3.6f, 6.4f), wave);
    EXPECT_TRUE(wave->IsReady());
    ASSERT_FALSE(wave->m_listPathInfo.empty());
    // A copy, not a reference, so that the comparison below is with the position from before the
    // second call.
    const eng::Vector3 first = wave->m_listPathInfo.front()->m_vPos;
    res->GetPathInfo("Path_Wave", 10, 20);  // another camera: the points stay
    EXPECT_EQ(wave->m_listPathInfo.front()->m_vPos.x, first.x);
    EXPECT_EQ(res->GetPathInfo("", 3.6f, 6.4f), nullptr);

    res->ReleasePathInfo();
    res->ReleaseAIInfo();
    res->ReleaseBulletAttackInfo();
    EXPECT_TRUE(res->GetAIInfoList().empty());
    EXPECT_FALSE(boss->m_listAIPhaseInfo.empty());  // a holder keeps its record
}

}  // namespace
