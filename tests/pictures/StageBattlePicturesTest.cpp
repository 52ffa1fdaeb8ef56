// The stage battle as the player first meets it: the scene built as the
// client builds it, the run started, and the frame where the craft has flown
// in to its place drawn by the off-screen renderer with its widget list; then
// the popup a result the server did not take brings up, over the battle;
// the zone-clear popup dealing the stage's skills after a zone; and the
// craft landed on the airship of a bonus zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Script/Common/GamePopupManager.h"
#include "Script/Game/FSM/Game/FSMStageGameManager.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "platform/DrawList.h"
#include "platform/WidgetList.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "tests/game/StageBattleSceneSupport.h"

namespace {

// The environment variable wins over the folder fixed at build time. A variable that is set but
// empty counts as not set.
std::filesystem::path PictureFolder() {
    const char* chosen = std::getenv("TAMREL_PICTURES_DIR");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(TAMREL_PICTURES_DIR);
}

// Walks from the item's own object up through its parents and looks for the part inside each name,
// so naming a container also finds what its children draw. An item with no object matches nothing.
bool NameHas(const eng::DrawItem& item, const std::string& part) {
    for (const eng::Transform* t = item.object ? item.object->transform() : nullptr; t; t = t->parent())
        if (t->sceneObject()->name().find(part) != std::string::npos) return true;
    return false;
}

// Each test runs on a fresh scene and asserts loaded and root first, since root is dereferenced
// afterwards without further checks.
class StageBattlePictures : public ::testing::Test {
protected:
    StageBattlePictures() : test(scene.test), loaded(scene.loaded), root(scene.root) {}

    // Draws, saves and lists the scene with no step in between, so the picture, the saved list and
    // the items handed back describe one frame. It returns a value, so it has to use EXPECT: the
    // ASSERT forms compile only in functions returning void. The items point at scene objects, so
    // read them before stepping again.
    std::string Picture(const std::string& file, std::vector<eng::DrawItem>& items) {
        eng::OffscreenRenderer renderer{eng::FontSet::FilesFromSettings(test->engine().settings())};
        EXPECT_TRUE(renderer.Draw(test->engine()));
        const std::filesystem::path folder = PictureFolder();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer.SavePng(folder / file));
        EXPECT_TRUE(eng::SaveWidgetList(test->engine(), folder / file));
        items = eng::BuildDrawList(test->engine());
        width = static_cast<float>(renderer.width());
        height = static_cast<float>(renderer.height());
        return eng::WidgetListText(test->engine(), items);
    }

    // Must stay ahead of the members below: they are initialised in the order declared and take
    // their values from it. test refers to the scene's own pointer, while root is copied once.
    battlescene::StageBattleScene scene;
    std::unique_ptr<eng::test::TestEngine>& test;
    bool loaded;
    StageGameManager* root;
    float width = 0, height = 0;
};

TEST_F(StageBattlePictures, CraftInPlaceOverTheBackgroundWithTheTopBar) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(root);
    test->Step();
    ASSERT_TRUE(root->GetUnitPlayer()) << "the craft was made";
    FSMGameManager* flow = root->GetFSMGameManager();
    ASSERT_EQ(flow->GetActiveStateType(), static_cast<int>(StageGameStateType::SGST_Appear));
    // The start lies 3 units under the lower edge of a view centred on y = 0: a half height of 8,
    // for example, gives y = -11.
    const float below = root->GetCameraHalfHeight() + 3;
    EXPECT_NEAR(root->GetUnitPlayer()->GetPosition().y, -below, 0.05f);

    // The flight: 1 s to (0, -3), then half a second in place before the start skills.
    int frames = 0;
    // The cap of 300 frames, 5 s at 60 a second, ends the loop if the state never changes; the
    // time check below then fails. A good run takes about 90 frames.
    while (flow->GetActiveStateType() == static_cast<int>(StageGameStateType::SGST_Appear) && frames < 300) {
        test->Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 1.5f, 0.05f);
    const eng::Vector3 at = root->GetUnitPlayer()->GetPosition();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, -3, 1e-4f);

    std::vector<eng::DrawItem> items;
    const std::string list = Picture("stage_appear.png", items);
    bool craft = false, background = false, bar = false;
    for (const eng::DrawItem& item : items) {
        craft |= NameHas(item, "Player_01") || NameHas(item, "Player_02");
        background |= NameHas(item, "Layer_Far");
        bar |= NameHas(item, "GamePlayInfo") || NameHas(item, "TopBar");
        if (item.kind == eng::DrawItem::Kind::Text && !item.text.empty())
            EXPECT_EQ(item.text.find("$strKey"), std::string_view::npos) << item.text;
    }
    EXPECT_TRUE(craft) << list;
    EXPECT_TRUE(background) << list;
    EXPECT_TRUE(bar) << list;

    // The boss bars wait for the boss: none in the first zone, shown once the boss gauge opens.
    const auto bossBars = [](const std::vector<eng::DrawItem>& drawn) {
        // Counts drawn items, not objects, so a hidden bar adds nothing. An extra fill item fails
        // the check for two just as a missing one does.
        return std::count_if(drawn.begin(), drawn.end(), [](const eng::DrawItem& item) {
            return NameHas(item, "HpFill") || NameHas(item, "TimeFill");
        });
    };
    EXPECT_EQ(bossBars(items), 0) << list;
    root->UIShowBossGauge();
    test->StepSeconds(0.4f);
    EXPECT_EQ(bossBars(eng::BuildDrawList(test->engine())), 2);
    root->UIHideBossGauge();
    test->StepSeconds(0.4f);
    EXPECT_EQ(bossBars(eng::BuildDrawList(test->engine())), 0);
}

TEST_F(StageBattlePictures, RetryPopupOverTheBattle) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(root);
    // 1.6 s outlasts the 1.5 s of the flight and the pause after it, so the popup opens over a
    // battle already past its appear state.
    test->StepSeconds(1.6f);
    bool retried = false;
    root->OpenResultRetry(
        GamePopupManager::GetErrorText(-1), [&retried] { retried = true; }, [] {});
    test->StepSeconds(1.0f);
    std::vector<eng::DrawItem> items;
    const std::string list = Picture("stage_retry.png", items);
    int texts = 0;
    bool retryShown = false;
    for (const eng::DrawItem& item : items) {
        if (item.kind != eng::DrawItem::Kind::Text || item.text.empty()) continue;
        ++texts;
        retryShown |= item.text == "Retry";
        EXPECT_EQ(item.text.find("$strKey"), std::string_view::npos) << item.text;
    }
    EXPECT_TRUE(retryShown) << list;
    EXPECT_GT(texts, 2) << list;
    EXPECT_FALSE(
        std::any_of(items.begin(), items.end(), [](const eng::DrawItem& item) { return NameHas(item, "Exit"); }))
        << "only retry and back to lobby leave the box\n"
        << list;
}

TEST_F(StageBattlePictures, ZoneClearPopupDealsTheStageSkills) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(root);
    scene.ClearZoneWithLevels(1);
    ASSERT_EQ(scene.State(), static_cast<int>(StageGameStateType::SGST_SkillLevelUp));
    test->StepSeconds(3.5f);  // the wait, the open, the gauge and the cards' appearance
    std::vector<eng::DrawItem> items;
    const std::string list = Picture("stage_zone_clear.png", items);
    int cards = 0;
    bool gauge = false, shuffle = false;
    for (const eng::DrawItem& item : items) {
        gauge |= NameHas(item, "Gauge");
        shuffle |= NameHas(item, "ShuffleAds") || NameHas(item, "ShuffleRuby") || NameHas(item, "ShuffleFree");
        // Both parts must occur somewhere between the text and the root, which picks the name
        // labels inside the skill cards. A card whose name is empty is not counted.
        if (item.kind == eng::DrawItem::Kind::Text && NameHas(item, "Name") && NameHas(item, "UIGameSkillSelectItem"))
            cards += item.text.empty() ? 0 : 1;
        if (item.kind == eng::DrawItem::Kind::Text && !item.text.empty())
            EXPECT_EQ(item.text.find("$strKey"), std::string_view::npos) << item.text;
    }
    EXPECT_TRUE(gauge) << list;
    EXPECT_TRUE(shuffle) << list;
    EXPECT_GE(cards, 1) << list;
}

TEST_F(StageBattlePictures, CraftLandedOnTheAirship) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(root);
    ASSERT_TRUE(scene.StepUntilState(StageGameStateType::SGST_Play, 6));
    bool landed = false;
    root->OnStartLandingAirShip([&landed] { landed = true; });
    test->StepSeconds(1.7f);
    ASSERT_TRUE(landed);
    std::vector<eng::DrawItem> items;
    const std::string list = Picture("stage_airship.png", items);
    // -1 stands for not found. Each index ends at the last matching item, and later items are
    // painted over earlier ones, so airship 12 with craft 15 passes. A craft that was not drawn
    // stays at -1 and fails, since the airship's index is at least 0 by then.
    int airship = -1, craft = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (NameHas(items[i], "AirShip")) airship = static_cast<int>(i);
        if (NameHas(items[i], "Player_01") || NameHas(items[i], "Player_02")) craft = static_cast<int>(i);
    }
    ASSERT_GE(airship, 0) << list;
    EXPECT_GT(craft, airship) << "the craft is drawn on the airship\n" << list;
}

}  // namespace
