/*
 * Checks templates, resource loading, input, layer names and particles against a real engine built
 * by TestEngine, with frames advanced by hand through Step. Each test builds its own engine, so no
 * engine state passes from one to the next. The resource tests also share a fixture that writes a
 * content folder and manifest to disk before the test body runs. Its Options() must go to the
 * engine's constructor, since that is how the engine learns where the folder is.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Particles.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// Notes at Awake whether value was already set, which shows the order of filling and waking. Only
// a nonzero value can make the flag true.
struct Marker : Component {
    int value = 0;
    bool awokeWithValue = false;
    void Awake() override { awokeWithValue = value != 0; }
};

TEST(TemplateTest, InstancesAreFilledBeforeTheyWakeAndJoinTheirParent) {
    test::TestEngine t;
    Template tpl("Panel", [](SceneObject& root) {
        root.transform()->SetLocalPosition({1, 2, 3});
        root.AddComponent<Marker>()->value = 7;
        SceneObject* child = root.engine().CreateObject("Hidden", root.transform());
        // Left inactive to show that an instance keeps the state its builder set, and that Find
        // still reaches an inactive child.
        child->SetActive(false);
    });
    SceneObject* parent = t->CreateObject("Parent");
    // Counted after the parent exists, so the two objects added are the Panel root and its Hidden
    // child.
    size_t before = t->ObjectCount();
    SceneObject* a = tpl.Instantiate(parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Panel(Clone)");
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(a->GetComponent<Marker>()->awokeWithValue);
    EXPECT_FALSE(a->transform()->Find("Hidden")->sceneObject()->activeSelf());
    EXPECT_EQ(t->ObjectCount(), before + 2);  // no holder left behind

    int seen = 0;
    // With value at 7, an Awake would have set awokeWithValue, so false inside the reader proves
    // that none ran. The unchanged object count afterwards shows that reading leaves nothing in
    // the scene.
    EXPECT_TRUE(tpl.ReadRootComponent<Marker>([&](const Marker& m) {
        seen = m.value;
        EXPECT_FALSE(m.awokeWithValue);  // read as stored, never woken
    }));
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(t->ObjectCount(), before + 2);
    // Without a builder there is no Marker to read, and the call reports that by returning false.
    EXPECT_FALSE(Template("Empty", nullptr).ReadRootComponent<Marker>([](const Marker&) {}));
}

struct ResourcesTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown deletes whole.
    std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("resources-test-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(content / "Info");
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before an engine reads it.
        std::ofstream(content / "Info" / "note.txt") << "hello";
        // Some rows are bad on purpose: a texture with a negative width, a sprite path that climbs
        // out of the folder, and a template whose builder nobody registers. PopupTwo has an empty
        // builder name and is built by the one registered under the last part of its path.
        std::ofstream(content / "manifest.json") << R"({
          "textures": { "UI/Texture/common": { "width": 256, "height": 128 }, "Bad/tex": { "width": -1 } },
          "sprites": { "UI/Sprite/icon": { "texture": "UI/Texture/common", "rect": [0, 0, 64, 32], "pivot": [0, 1] },
                       "../escape": { "rect": [0, 0, 1, 1] } },
          "atlases": { "UI/SpriteAtlas/Common": { "texture": "UI/Texture/common",
                         "sprites": [ { "name": "gold", "rect": [0, 0, 8, 8] }, { "name": "ruby", "rect": [8, 0, 8, 8] } ] } },
          "audioClips": { "Sound/BGM/lobby": { "length": 92.5 } },
          "templates": { "UI/Popup/A/PopupOne": "popup", "UI/Popup/B/PopupTwo": "", "UI/Popup/Missing": "nobody" }
        })";
    }
    void TearDown() override { std::filesystem::remove_all(content); }
    test::TestEngineOptions Options() {
        test::TestEngineOptions o;
        o.settings.Set("/folders/content", content.string());
        return o;
    }
};

TEST_F(ResourcesTest, ManifestDeclaresAssetsThatLoadOnceByPath) {
    test::TestEngine t(Options());
    Resources& r = t->resources();
    // Both builders must be registered before LoadAll asks for the popups, since a template whose
    // builder isn't found is left out of the result.
    r.RegisterBuilder("popup", [](SceneObject& root) { root.AddComponent<Marker>(); });
    r.RegisterBuilder("PopupTwo", [](SceneObject&) {});

    auto sprite = r.Load<Sprite>("UI/Sprite/icon");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "icon");
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(sprite->pivot(), Vector2(0, 1));
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->width(), 256);
    // The same pointer comes back: a loaded asset is shared, not built again.
    EXPECT_EQ(r.Load<Sprite>("UI/Sprite/icon"), sprite);

    auto atlas = r.Load<SpriteAtlas>("UI/SpriteAtlas/Common");
    ASSERT_NE(atlas, nullptr);
    auto sprites = atlas->GetSprites();
    ASSERT_EQ(sprites.size(), 2u);
    // The atlas hands out copies, marked by the suffix, in the order of the manifest. They still
    // share the one texture that the single sprite uses.
    EXPECT_EQ(sprites[1]->name(), "ruby(Clone)");
    EXPECT_EQ(sprites[1]->texture(), sprite->texture());

    EXPECT_FLOAT_EQ(r.Load<AudioClip>("Sound/BGM/lobby")->length(), 92.5f);
    EXPECT_EQ(r.Load<TextAsset>("Info/note")->text(), "hello");
    EXPECT_EQ(r.Load<Texture>("Bad/tex"), nullptr);
    EXPECT_EQ(r.Load<Sprite>("../escape"), nullptr);
    EXPECT_EQ(r.Load<Sprite>("UI/Sprite/none"), nullptr);
    EXPECT_EQ(r.Load<Sprite>(""), nullptr);
    // The two errors match the two unreadable rows, Bad/tex and ../escape. Asking for an unknown
    // or an empty path gives null without adding to the count.
    EXPECT_EQ(t.log().Count(LogLevel::Error, "does not read"), 2);

    auto popups = r.LoadAll<Template>("UI/Popup");
    ASSERT_EQ(popups.size(), 2u);  // the one without a builder is logged and left out
    EXPECT_EQ(popups[0]->name(), "PopupOne");
    EXPECT_EQ(popups[1]->name(), "PopupTwo");
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "no registered builder 'nobody'"));
    EXPECT_EQ(r.LoadAll<Template>("UI/Popup/A").size(), 1u);
    // A folder matches by whole path parts. A plain prefix comparison would wrongly find the
    // popups under "UI/Pop".
    EXPECT_TRUE(r.LoadAll<Template>("UI/Pop").empty());
}

TEST_F(ResourcesTest, UnloadUnusedAssetsFreesWhatNothingHolds) {
    test::TestEngine t(Options());
    Resources& r = t->resources();
    auto sprite = r.Load<Sprite>("UI/Sprite/icon");
    // A Ref watches the texture without keeping it loaded, and tests false once the texture is
    // gone.
    Ref<const Texture> texture(sprite->texture());
    // The result is dropped at once, so the clip is the one asset of the three that the first
    // unload can free.
    r.Load<AudioClip>("Sound/BGM/lobby");

    // The sprite is held, and it holds its texture.
    EXPECT_EQ(r.UnloadUnusedAssets(), 1);
    EXPECT_TRUE(texture);
    EXPECT_FALSE(r.IsLoaded(AssetKind::AudioClip, "Sound/BGM/lobby"));
    sprite.reset();
    // The texture becomes unused only when the sprite goes, yet one call must free both: the
    // sprite, then what it alone held.
    EXPECT_EQ(r.UnloadUnusedAssets(), 2);
    EXPECT_FALSE(texture);
    EXPECT_EQ(r.LoadedCount(), 0);

    // Unload forgets a held asset at once; a new load makes a new one.
    auto clip = r.Load<AudioClip>("Sound/BGM/lobby");
    r.Unload(clip.get());
    // The old clip is still held here, so its address can't be reused and the pointers differ only
    // if a new clip was made.
    EXPECT_NE(r.Load<AudioClip>("Sound/BGM/lobby"), clip);
}

TEST(InputTest, KeyDownHoldsForItsFirstFrameOnly) {
    test::TestEngine t;
    Input& in = t->input();
    in.PressKey(KeyCode::Escape);
    // A tap counts as pressed for a single frame: Home is down after the first step and no longer
    // held after the second.
    in.TapKey(KeyCode::Home);
    in.SetTouchCount(2);
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));  // not before the next snapshot
    t.Step();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Home));
    EXPECT_EQ(in.touchCount(), 2);
    t.Step();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Home));
    in.PressKey(KeyCode::Escape);
    t.Step();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));  // still held: no new press
    // Escape is held at the snapshot before and at the one after, so comparing the two would miss
    // this press. The release in between has to be remembered.
    in.ReleaseKey(KeyCode::Escape);
    in.PressKey(KeyCode::Escape);
    t.Step();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));  // let go and pressed again
}

TEST(LayersTest, NamesComeFromTheTableAndTheSettings) {
    test::TestEngineOptions o;
    // 40 is outside the range of layer numbers, so that entry is logged by name while Unit beside
    // it is still taken.
    o.settings.Set("/layers", nlohmann::json{{"Unit", 8}, {"Broken", 40}});
    test::TestEngine t(std::move(o));
    EXPECT_EQ(t->layers().NameToLayer("Default"), 0);
    EXPECT_EQ(t->layers().NameToLayer("UI"), 5);
    EXPECT_EQ(t->layers().NameToLayer("Unit"), 8);
    EXPECT_EQ(t->layers().NameToLayer("Nope"), -1);
    EXPECT_EQ(t->layers().NameToLayer(""), -1);
    EXPECT_EQ(t->layers().LayerToName(8), "Unit");
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "'Broken'"));
}

TEST(ParticleSystemTest, PlaysForItsDurationAndStaysAliveForTheLifetime) {
    test::TestEngineOptions options;
    // Emission ends at 0.45 s and the last particle at 0.45 + 0.3 = 0.75 s. With steps of 0.1 s
    // both fall between frames, so rounding can't shift a result: emitting at 0.4, not at 0.5,
    // alive at 0.7, gone at 0.8.
    options.frameStep = 0.1f;
    test::TestEngine t(std::move(options));
    SceneObject* o = t->CreateObject("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    // The system is already playing when these are set, so it must read them as it runs rather
    // than copy them on awake.
    ps->main.loop = false;
    ps->main.duration = 0.45f;
    ps->main.startLifetime = 0.3f;
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    t.Step(4);
    EXPECT_TRUE(ps->isEmitting());
    t.Step(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    t.Step(2);
    EXPECT_TRUE(ps->IsAlive());
    t.Step(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    ps->Pause();
    // Twenty steps are 2 s, well past the 0.75 s a full run takes, so still being alive shows that
    // pausing stops the clock.
    t.Step(20);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(ps->IsAlive());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_TRUE(ps->IsAlive());  // live particles run out
    EXPECT_FALSE(ps->isStopped());
    // 0.4 s outlasts the 0.3 s lifetime, so whatever was live at the stop has run out.
    t.Step(4);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, ChildrenFollowTheRootExceptHiddenOnes) {
    test::TestEngine t;
    SceneObject* root = t->CreateObject("fx");
    auto* a = root->AddComponent<ParticleSystem>();
    SceneObject* c1 = t->CreateObject("c1", root->transform());
    auto* b = c1->AddComponent<ParticleSystem>();
    SceneObject* c2 = t->CreateObject("c2", root->transform());
    // Deactivated before the system is added, so the root's Play must pass this child over.
    c2->SetActive(false);
    auto* hidden = c2->AddComponent<ParticleSystem>();
    hidden->main.playOnAwake = false;
    a->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(a->isStopped());
    EXPECT_TRUE(b->isStopped());
    a->Play();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    // With false, a call acts on its own system alone. That leaves the root playing and b stopped,
    // so IsAlive(true) is true through the root; once the root is stopped as well, nothing in the
    // tree is alive.
    a->Play(false);
    b->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(a->IsAlive(true));
    a->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(a->IsAlive(true));
    EXPECT_EQ(Shader::Find("Particles/Additive"), Shader::Find("Particles/Additive"));
}

}  // namespace
