/*
 * Tests the resource tables that sit between game code and the engine's Resources store. The
 * fixture gives each test a new engine, fills its store with clips, templates or atlases, and then
 * reads them back through a table. The base table loads by name on demand or a whole folder at
 * once and caches what it finds; the popup and sprite tables build an index in Init. Several
 * checks change the store after a load to tell a cached answer from a new one.
 */
#include <gtest/gtest.h>

#include "framework/core/GameResource.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// Stands in for the UI library's popup base.
struct TestPopup : Component {
    int id = 0;
    int GetPopupID() const { return id; }
};

struct GameResourceTest : ::testing::Test {
    test::TestEngine t;
    Resources& store() { return t->resources(); }
    // Registers a template whose builder adds the popup component. The id is captured by value
    // because the builder can run after this call has returned.
    void Popup(const std::string& path, int id) {
        store().AddTemplate(path, [id](SceneObject& root) { root.AddComponent<TestPopup>()->id = id; });
    }
};

TEST_F(GameResourceTest, FoldersAreSearchedInOrderAndResultsCached) {
    store().AddAudioClip("Sound/A/hit", 1);
    store().AddAudioClip("Sound/B/hit", 2);
    store().AddAudioClip("Sound/B/boom", 3);
    GameResource<AudioClip> table("Sound/A, Sound/B", "ogg, wav");
    EXPECT_EQ(table.GetResourcePathName(), (std::vector<std::string>{"Sound/A", "Sound/B"}));
    // "prefab" is put in front of the given extensions, even when the list already names it, as
    // the next check shows.
    EXPECT_EQ(table.GetResourceExtensionName(), (std::vector<std::string>{"prefab", "ogg", "wav"}));
    EXPECT_EQ(GameResource<AudioClip>("x", "prefab").GetResourceExtensionName(),
              (std::vector<std::string>{"prefab", "prefab"}));

    const AudioClip* hit = table.GetResource("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->length(), 1);  // the first folder wins
    EXPECT_FLOAT_EQ(table.GetResource("boom")->length(), 3);
    EXPECT_TRUE(table.ContainsKey("boom"));  // cached under the bare name
    EXPECT_EQ(table.GetResource(""), nullptr);
    EXPECT_EQ(table.GetResource("none"), nullptr);
    // Only "hit" and "boom" count: failed lookups leave no entry behind.
    EXPECT_EQ(table.GetCount(), 2);

    // A cached name is answered without asking the store again.
    store().AddAudioClip("Sound/A/hit", 9);
    EXPECT_EQ(table.GetResource("hit"), hit);

    table.DelResource("none");
    EXPECT_TRUE(t.log().Contains(LogLevel::Info, "none"));
    // Deleting an unknown name still logs the name, but not as a destroy.
    EXPECT_FALSE(t.log().Contains(LogLevel::Info, "Destroy none"));
    table.DelResource("hit");
    EXPECT_TRUE(t.log().Contains(LogLevel::Info, "Destroy hit"));
    EXPECT_FALSE(table.ContainsKey("hit"));
    // With the entry gone, the lookup goes back to the store and finds the replacement of length
    // 9.
    EXPECT_FLOAT_EQ(table.GetResource("hit")->length(), 9);
}

TEST_F(GameResourceTest, LoadAllTakesTheFirstFolderOnceUntilAllDestroy) {
    store().AddAudioClip("Sound/A/one", 1);
    store().AddAudioClip("Sound/A/sub/one", 2);  // the same name again: the first stays
    store().AddAudioClip("Sound/B/two", 3);
    GameResource<AudioClip> table("Sound/A,Sound/B", "");
    table.AllResourceLoad();
    // Subfolders are included, but "two" is missing because loading stopped at the first folder.
    EXPECT_EQ(table.GetResourceNames(), std::vector<std::string>{"one"});
    EXPECT_FLOAT_EQ(table.FindResource("one")->length(), 1);
    store().AddAudioClip("Sound/A/three", 4);
    table.AllResourceLoad();
    // The second load does nothing, so "three" is not seen until AllDestroy allows a new one; then
    // "one" and "three" make 2.
    EXPECT_EQ(table.GetCount(), 1);
    table.AllDestroy();
    EXPECT_EQ(table.GetCount(), 0);
    table.AllResourceLoad();
    EXPECT_EQ(table.GetCount(), 2);
}

TEST_F(GameResourceTest, PopupsAreIndexedByIdAndDuplicatesReported) {
    Popup("UI/Popup/UIMessageBox", 1);
    Popup("UI/Popup/UIMessageBoxCopy", 1);
    Popup("UI/Popup/UILoading", 4);
    store().AddTemplate("UI/Popup/NotAPopup", [](SceneObject&) {});
    GameResourceUIPopup<TestPopup> popups("UI/Popup", "");
    popups.Init();
    // Four templates give two entries: the copy repeats id 1, and NotAPopup has no popup component
    // to read an id from.
    EXPECT_EQ(popups.m_dicPopup.size(), 2u);
    EXPECT_EQ(popups.GetPopUpUI(1)->name(), "UIMessageBox");
    EXPECT_EQ(popups.GetPopUpUI(4)->name(), "UILoading");
    EXPECT_EQ(popups.GetPopUpUI(2), nullptr);
    // The message names the rejected template first, then the id and the template that keeps it.
    EXPECT_EQ(t.log().Count(LogLevel::Error, "UI Resource Same Key Already Exist : UIMessageBoxCopy(1 - UIMessageBox)"),
              1);
    // The argument true includes inactive objects, so a hidden instance would be found too.
    EXPECT_TRUE(t->FindObjectsOfType<TestPopup>(true).empty());  // reading the index built no popup
    popups.Init();
    EXPECT_EQ(t.log().Count(LogLevel::Error, "Same Key"), 1);  // built once
}

TEST_F(GameResourceTest, AtlasSpritesAreFoundUnderTheirBaseNames) {
    store().AddTexture("UI/Texture/common", 64, 64);
    store().AddAtlas("UI/SpriteAtlas/Common", "UI/Texture/common",
                     {{"icon_gold", Rect(0, 0, 8, 8)}, {"icon_ruby", Rect(8, 0, 8, 8)}});
    store().AddAtlas("UI/SpriteAtlas/Other", "UI/Texture/common", {{"icon_gold", Rect(16, 0, 8, 8)}});
    GameResourceSpriteAtlas atlases("UI/SpriteAtlas", "");
    atlases.Init();
    const Sprite* gold = atlases.GetSprite("icon_gold");
    ASSERT_NE(gold, nullptr);
    // The sprite itself carries the "(Clone)" suffix, while the index key is the name without it.
    // Looking up the full name therefore finds nothing.
    EXPECT_EQ(gold->name(), "icon_gold(Clone)");
    // The rect tells the atlases apart: x is 0 in Common and 16 in Other.
    EXPECT_EQ(gold->rect(), Rect(0, 0, 8, 8));  // the first atlas keeps the key
    EXPECT_NE(atlases.GetSprite("icon_ruby"), nullptr);
    EXPECT_EQ(atlases.GetSprite("icon_gold(Clone)"), nullptr);
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "'icon_gold' is already listed"));
    atlases.Init();
    // Three sprites share two names, and the second Init adds nothing.
    EXPECT_EQ(atlases.m_dicSprite.size(), 2u);
}

}  // namespace
