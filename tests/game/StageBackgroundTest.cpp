// The scrolling stage background headless: the layer's wrap (its scale
// counted twice), the lean against the craft, speed fades, the prop
// generators' bounded pools, the cross-fade between backgrounds, pause, and
// the run's speed-change table over the stage manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/rtDataMode.h"
#include "Script/Game/Background/BGLooping.h"
#include "Script/Game/Background/BGRandomProp.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Background/StageBG.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Background/StageSpeedChange.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/UI.h"
#include "platform/testing/ScriptedRandom.h"
#include "tests/support/BattleTestBed.h"

namespace {

using tamrelData::rtDataEnum::TABLE;

// Fixture with a battle test bed, three stage modes and an awake StageBackground that has no
// background set yet. Tests either pick a mode, which builds a StageBG from its template, or use
// MakeLayer for a single layer with known numbers. The bed is declared first, so it is destroyed
// last, after the modes and the texture.
class StageBackgroundTest : public ::testing::Test {
protected:
    StageBackgroundTest() {
        RegisterStageBackgroundTemplates(bed.engine().resources());
        GameResourceManager::Instance()->InitAndRegister();
        // Modes 1 to 3 name the templates Background_01 to Background_03; modes[0] is therefore
        // mode 1.
        for (int n = 1; n <= 3; ++n) {
            auto mode = std::make_unique<qlData::rtDataMode>(TABLE::ModeStage, n);
            mode->m_strBackPrefab = "Background_0" + std::to_string(n);
            modes.push_back(std::move(mode));
        }
        eng::SceneObject* object = bed.engine().CreateObject("StageBackground");
        background = object->AddComponent<StageBackground>();
        background->m_camera = bed.cameraControl().GetCamera();
        bed.Step();
    }

    // A bare layer: an image of the pixel height under a scaled sprite object.
    BGLooping* MakeLayer(int pixelHeight, float scaleY, float speed) {
        // Each call replaces the fixture's texture, so only the latest layer's image is held here.
        texture = std::make_unique<eng::Texture>("Layer", 720, pixelHeight);
        eng::SceneObject* layer = bed.engine().CreateObject("Layer");
        // Filled before it wakes, as a template is.
        layer->SetActive(false);
        eng::SceneObject* image = bed.engine().CreateObject("Image", layer->transform());
        image->transform()->SetLocalScale({1, scaleY, 1});
        auto* renderer = image->AddComponent<eng::SpriteRenderer>();
        // At 100 pixels a unit, 2000 pixels are 20 units before scaling. The pivot is at the
        // bottom centre, so the image reaches upwards from the layer's position.
        renderer->SetSprite(
            eng::Sprite::Create(*texture, {0, 0, 720, static_cast<float>(pixelHeight)}, {0.5f, 0}, 100.0f));
        auto* looping = layer->AddComponent<BGLooping>();
        looping->m_tranBG = layer->transform();
        looping->m_spriteBG = renderer;
        looping->m_fBaseBGSpeed = speed;
        layer->SetActive(true);
        return looping;
    }

    battletest::BattleTestBed bed;
    std::vector<std::unique_ptr<qlData::rtDataMode>> modes;
    StageBackground* background = nullptr;
    std::unique_ptr<eng::Texture> texture;
};

// The image height already includes the scale, yet the wrap line multiplies by the scale again,
// while the jump is one image height. With scale 2 the image is 40 high: -79.9 moves to -80.1,
// passes -80 and lands on -40.1. At scale 1 both distances are 20.
TEST_F(StageBackgroundTest, LayerWrapsByOneImageHeightWithItsScaleCountedTwice) {
    struct Case {
        float scaleY;
        float startY;
        float expectedY;
        float imageHeight;
    };
    // 12 units a second at 1/60 s is a step of 0.2.
    const std::vector<Case> cases = {
        {1, -19.9f, -0.1f, 20},   // -20.1 jumps up by 20: no gap
        {1, -19.7f, -19.9f, 20},  // not yet
        {2, -79.9f, -40.1f, 40},  // image 40, wrap at -(40 x 2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        BGLooping* layer = MakeLayer(2000, c.scaleY, 12);
        bed.Step();
        EXPECT_FLOAT_EQ(layer->GetImageHight(), c.imageHeight);
        // Placed after a first frame, once the layer has measured its image. The z of 3 is there
        // to show that a scrolling frame writes z back to 0.
        layer->transform()->SetLocalPosition({0, c.startY, 3});
        bed.Step();
        EXPECT_NEAR(layer->transform()->localPosition().y, c.expectedY, 1e-4f);
        EXPECT_EQ(layer->transform()->localPosition().z, 0);
        bed.engine().Destroy(layer->sceneObject());
    }
}

// The lean is -0.5 x craft x / half the screen's width, eased over time. It needs the battle
// camera that SetInfoForInGame passes on; after a plain SetInfo the same move has no effect.
TEST_F(StageBackgroundTest, LayersLeanAgainstTheCraftOnlyWithTheBattleCamera) {
    ASSERT_TRUE(background->SetInfo(modes[0].get(), false));
    StageBG* bg = background->GetStageBG();
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->m_arrBGLooping.size(), 2u);
    BGLooping* far = bg->m_arrBGLooping[0];
    // The lobby's background has no battle camera: nothing moves.
    background->OnPlayerMove({0.2f, 0, 0}, {1.4f, -3, 0});
    bed.StepSeconds(0.6f);
    EXPECT_EQ(far->transform()->localPosition().x, 0);

    ASSERT_TRUE(background->SetInfoForInGame(&bed.cameraControl(), modes[0].get(), false));
    // Both pointers are read again, because the call above can put another StageBG in place of the
    // one they came from.
    bg = background->GetStageBG();
    far = bg->m_arrBGLooping[0];
    BGLooping* near = bg->m_arrBGLooping[1];
    // The first argument is a movement of 0.2 to the right, but the position's x is 0: the lean
    // follows where the craft is, not how it moved.
    background->OnPlayerMove({0.2f, 0, 0}, {0, -3, 0});
    bed.Step(5);
    EXPECT_EQ(far->transform()->localPosition().x, 0) << "the craft at x 0 moves nothing";

    background->OnPlayerMove({0.2f, 0, 0}, {1.4f, -3, 0});
    bed.StepSeconds(0.25f);
    const float halfway = far->transform()->localPosition().x;
    EXPECT_LT(halfway, -0.5f * 0.2489f) << "eased out: more than half the way at half the time";
    bed.StepSeconds(0.3f);
    // 0.5 x 1.4 / 2.8125 = 0.2489, to the left for a craft on the right. The two waits add up to
    // 0.55 s, by which time the lean has arrived.
    EXPECT_NEAR(far->transform()->localPosition().x, -0.5f * 1.4f / 2.8125f, 1e-4f);
    EXPECT_NEAR(near->transform()->localPosition().x, -0.2489f, 1e-3f);
    background->OnPlayerMove({-0.2f, 0, 0}, {-1.4f, -3, 0});
    // The target flips to the other side, so the layer travels from -0.2489 to +0.2489, twice the
    // first distance, in the same time.
    bed.StepSeconds(0.6f);
    EXPECT_NEAR(far->transform()->localPosition().x, 0.2489f, 1e-3f);
    EXPECT_EQ(background->GetLightDirection(), eng::Vector2(0.1f, -0.2f));
}

TEST_F(StageBackgroundTest, SampleLayersCoverTheScreenThroughWholeWraps) {
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode->m_strBackPrefab);
        ASSERT_TRUE(background->SetInfoForInGame(&bed.cameraControl(), mode.get(), false));
        StageBG* bg = background->GetStageBG();
        bed.Step();
        bg->OnStageSpeed(4, 0);  // a quicker scroll, so the frames pass several wraps
        // 900 frames are 15 s. A far layer with a base speed of 0.6 covers 36 units at four times
        // the speed.
        for (int frame = 0; frame < 900; ++frame) {
            bed.Step();
            for (const BGLooping* layer : bg->m_arrBGLooping) {
                // Starting from the wrong ends means a layer without any image fails both checks
                // below instead of passing unnoticed.
                float bottom = 1e9f, top = -1e9f;
                for (const eng::SpriteRenderer* image :
                     layer->sceneObject()->GetComponentsInChildren<eng::SpriteRenderer>()) {
                    // 100 pixels a unit again, and the pivot as a fraction of the height: with
                    // pivot 0 the image's low edge is its own y. The screen reaches from -5 to 5.
                    const float height = image->sprite()->rect().height * 0.01f;
                    const float low = image->transform()->position().y - image->sprite()->pivot().y * height;
                    bottom = std::min(bottom, low);
                    top = std::max(top, low + height);
                }
                ASSERT_LE(bottom, -5.0f) << layer->sceneObject()->name() << " at frame " << frame;
                ASSERT_GE(top, 5.0f) << layer->sceneObject()->name() << " at frame " << frame;
            }
        }
    }
}

TEST_F(StageBackgroundTest, StageSpeedFadesAndPauseHoldsEverything) {
    BGLooping* layer = MakeLayer(2000, 1, 1.5f);
    bed.Step();
    layer->OnStageSpeed(2, 0);
    bed.Step();
    EXPECT_FLOAT_EQ(layer->GetFinalBGSpeed(), 3.0f) << "a fade of 0 s lands on the next frame";
    layer->OnStageSpeed(1, 3);
    bed.StepSeconds(1.5f);
    // Halfway through the 3 s fade the multiplier is 1.5, between 2 and 1, so the speed is 1.5 x
    // 1.5 = 2.25. It drops by about 0.008 a frame, so the tolerance allows for a few frames.
    EXPECT_NEAR(layer->GetFinalBGSpeed(), 2.25f, 0.05f);
    bed.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(layer->GetFinalBGSpeed(), 1.5f);

    layer->OnPause(true);
    const eng::Vector3 held = layer->transform()->localPosition();
    // Half a second paused must not move the layer at all, hence the exact comparison. One frame
    // after the pause it moves down again by 1.5 / 60 = 0.025.
    bed.Step(30);
    EXPECT_EQ(layer->transform()->localPosition(), held);
    layer->OnPause(false);
    bed.Step();
    EXPECT_LT(layer->transform()->localPosition().y, held.y);
}

TEST_F(StageBackgroundTest, GeneratorsNeverHoldMoreInstancesThanTheirMaximum) {
    ASSERT_TRUE(background->SetInfoForInGame(&bed.cameraControl(), modes[0].get(), false));
    StageBG* bg = background->GetStageBG();
    ASSERT_EQ(bg->GetRandomPropInfos().size(), 3u);
    // Every prop a generator can show is made at set-up, hidden until its turn: none is made in the run.
    size_t most = 0;
    for (const auto& info : bg->GetRandomPropInfos()) most += static_cast<size_t>(info->m_nMaxCount);
    // Searches the whole engine, hidden props included, so a prop made anywhere would raise the
    // count. It is called again after the run to prove that the number has not grown.
    const auto made = [this] { return bed.engine().FindObjectsOfType<BGRandomProp>(true); };
    ASSERT_EQ(made().size(), most);
    for (const BGRandomProp* prop : made()) EXPECT_FALSE(prop->sceneObject()->activeSelf());
    size_t leaves = 0;
    std::vector<size_t> lastActive(3, 0);
    // 3600 frames are a minute of play, long enough for props to cross the screen and come round
    // again.
    for (int frame = 0; frame < 3600; ++frame) {
        bed.Step();
        for (size_t at = 0; at < 3; ++at) {
            const BGRandomPropInfo& info = *bg->GetRandomPropInfos()[at];
            ASSERT_LE(info.GetInstanceCount(), static_cast<size_t>(info.m_nMaxCount)) << info.m_strPrefabName;
            // Counts the frames in which a list got shorter. A prop leaving in the same frame as
            // another enters is not seen, so leaves can be lower than the real number.
            if (info.GetActiveProps().size() < lastActive[at]) ++leaves;
            lastActive[at] = info.GetActiveProps().size();
            for (const BGRandomProp* prop : info.GetActiveProps()) {
                const eng::Vector3 position = prop->transform()->localPosition();
                // Sideways a prop may stand up to 1 unit beyond the screen's edge; upwards it may
                // be no higher than its spawn place, half its image above the top.
                ASSERT_LE(std::abs(position.x), 2.8125f + 1.0f);
                ASSERT_LE(position.y, 5.0f + prop->GetImageHight() * 0.5f + 1e-4f);
            }
        }
    }
    EXPECT_GT(leaves, 10u) << "props leave and are reused";
    EXPECT_EQ(made().size(), most);
    EXPECT_LE(bg->m_tranRandomProp->childCount(), 4 + 6 + 3);
    EXPECT_TRUE(bed.log().Texts(eng::LogLevel::Error).empty());
}

TEST_F(StageBackgroundTest, AGeneratorAtItsMaximumSkipsTheSpawnButDrawsANewWait) {
    // Replaces the random draws before Init, since the first wait is drawn from the pushed values
    // too.
    eng::test::ScriptedRandom random(eng::Random());
    eng::SceneObject* object = bed.engine().CreateObject("Background");
    auto* bg = object->AddComponent<StageBG>();
    // The generator's fields are filled before Init, which takes the prefab, the maximum and the
    // ranges from them.
    BGRandomPropInfo& info = bg->AddRandomPropInfo();
    info.m_strPrefabName = "BG_Cloud";
    info.m_nMaxCount = 1;
    info.m_fMinSpeed = info.m_fMaxSpeed = 0.01f;  // stays on screen
    info.m_fMinCreateWaitTime = 0.1f;
    info.m_fMaxCreateWaitTime = 0.2f;
    // In draw order: a first wait of 0.1 s, speed 0.01, x 1.5, then waits of 0.1 s. The integer 70
    // decides the flip. The prop appears after about 0.1 s, and the following waits run out while
    // it still holds the single place.
    random.PushFloats({0.1f, 0.01f, 1.5f, 0.1f, 0.1f, 0.1f});
    random.PushInts({70});
    bg->Init(bed.cameraControl().GetCamera(), false);
    bed.StepSeconds(0.5f);
    ASSERT_EQ(info.GetActiveProps().size(), 1u);
    const BGRandomProp& prop = *info.GetActiveProps().front();
    EXPECT_FLOAT_EQ(prop.transform()->localPosition().x, 1.5f);
    // At speed 0.01 the prop sinks about 0.004 in the time left, which the tolerance of 0.01
    // covers.
    EXPECT_NEAR(prop.transform()->localPosition().y, 5.0f + 0.6f, 0.01f) << "just above the top: size + half the image";
    EXPECT_EQ(prop.transform()->localScale().x, -1) << "a draw of 70 flips it";
    // Draw ranges: first wait, speed, x within the screen's width, then waits only.
    const auto& floats = random.floatRanges();
    // Entry 3 is the wait after the spawn and entry 4 the wait drawn when the maximum blocked the
    // next one. With fewer entries the generator would have stopped drawing once it was full.
    ASSERT_GE(floats.size(), 5u);
    EXPECT_EQ(floats[1], (std::pair<float, float>{0.01f, 0.01f}));
    EXPECT_EQ(floats[2], (std::pair<float, float>{-2.8125f, 2.8125f}));
    for (size_t at = 3; at < floats.size(); ++at) EXPECT_EQ(floats[at], (std::pair<float, float>{0.1f, 0.2f}));
    // One flip draw in total: a skipped spawn takes no values for a prop, just the new wait.
    EXPECT_EQ(random.intRanges(), (std::vector<std::pair<int, int>>{{0, 100}}));
    EXPECT_EQ(info.GetInstanceCount(), 1u);
}

TEST_F(StageBackgroundTest, ACrossFadeDeletesABackgroundStillFadingAtOnce) {
    ASSERT_TRUE(background->SetInfo(modes[0].get(), false));
    StageBG* first = background->GetStageBG();
    // With the fade flag set, the current background is kept as the ending one while the new one
    // fades in from 0.
    ASSERT_TRUE(background->SetInfo(modes[1].get(), true));
    StageBG* second = background->GetStageBG();
    EXPECT_EQ(background->GetEndStageBG(), first);
    EXPECT_FLOAT_EQ(second->GetAlpha(), 0) << "the new one starts hidden";
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 1) << "the fading one draws over the new one";
    bed.StepSeconds(0.2f);
    EXPECT_GT(first->GetAlpha(), 0.4f);
    EXPECT_LT(first->GetAlpha(), 0.7f);

    // A Ref turns false once its object is destroyed, so it can be tested after the step, when the
    // raw pointer first must no longer be used.
    eng::Ref<StageBG> firstRef(first);
    ASSERT_TRUE(background->SetInfo(modes[2].get(), true));
    StageBG* third = background->GetStageBG();
    EXPECT_FALSE(first->sceneObject()->activeSelf()) << "gone from the picture at once";
    bed.Step();
    EXPECT_FALSE(firstRef) << "and freed at the frame's end";
    EXPECT_EQ(background->GetEndStageBG(), second);
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    // Fading from where its fade-in had come to.
    EXPECT_GT(second->GetAlpha(), 0.3f);
    // Some 0.2 s of fade-in had brought it to about 0.4. Had its fade-out started from full alpha,
    // it would still be close to 1 here.
    EXPECT_LT(second->GetAlpha(), 0.5f);
    eng::Ref<StageBG> secondRef(second);
    // Long enough for the fade to finish: the ending background is destroyed and the third is the
    // only child left.
    bed.StepSeconds(0.6f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(background->GetEndStageBG(), nullptr);
    EXPECT_FLOAT_EQ(third->GetAlpha(), 1);
    EXPECT_EQ(background->transform()->childCount(), 1);

    // A mode whose template is missing leaves no background, with an error.
    qlData::rtDataMode missing(TABLE::ModeStage, 9);
    missing.m_strBackPrefab = "Background_Missing";
    EXPECT_FALSE(background->SetInfo(&missing, false));
    EXPECT_EQ(background->GetStageBG(), nullptr);
    EXPECT_EQ(bed.log().Count(eng::LogLevel::Error, "\"Background_Missing\" is not found"), 1);
    // With no background set, these calls must do nothing, and the light direction falls back to a
    // default vector.
    background->OnStageSpeed(2, 0);
    background->OnPlayerMove({}, {1, 0, 0});
    EXPECT_EQ(background->GetLightDirection(), eng::Vector2());
}

// Ready takes the start block's multiplier at once. ZonePlayStart takes an active zone's
// multiplier over its fade-in, or else returns to 1 over the start block's fade-out. ZoneDone and
// GameOver return to 1 over the zone's fade-out, and StageEnd takes the end block's multiplier
// over its fade-in. An inactive or absent block gives no change. The numbers all differ between
// blocks, so reading the wrong one shows.
TEST(StageSpeedChangeTest, EachMomentReadsItsOwnBlock) {
    StageStartSpeedInfo start;
    start.m_bActive = true;
    start.m_fSpeedMul = 3;
    start.m_fSpeedFadeOut = 2;
    StageSpeedInfo zone;
    zone.m_bActive = true;
    zone.m_fSpeedMul = 0.5f;
    zone.m_fSpeedFadeIn = 1;
    zone.m_fSpeedFadeOut = 4;
    StageEndSpeedInfo end;
    end.m_bActive = true;
    end.m_fSpeedMul = 5;
    end.m_fSpeedFadeIn = 1.5f;
    StageStartSpeedInfo noStart;
    StageSpeedInfo noZone;
    StageEndSpeedInfo noEnd;
    using M = StageSpeedMoment;
    struct Case {
        M moment;
        const StageSpeedInfo* zone;
        bool withBlocks;
        // Multiplier first, then fade time; nullopt means the moment leaves the speed as it is.
        std::optional<std::pair<float, float>> expected;
    };
    const std::vector<Case> cases = {
        {M::Ready, &zone, true, std::pair{3.0f, 0.0f}},
        {M::Ready, &zone, false, std::nullopt},
        {M::ZonePlayStart, &zone, true, std::pair{0.5f, 1.0f}},
        {M::ZonePlayStart, &noZone, true, std::pair{1.0f, 2.0f}},
        {M::ZonePlayStart, nullptr, false, std::nullopt},
        {M::ZoneDone, &zone, true, std::pair{1.0f, 4.0f}},
        {M::ZoneDone, &noZone, true, std::nullopt},
        {M::GameOver, &zone, true, std::pair{1.0f, 4.0f}},
        {M::GameOver, nullptr, true, std::nullopt},
        {M::StageEnd, &zone, true, std::pair{5.0f, 1.5f}},
        {M::StageEnd, &zone, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.moment));
        const auto change =
            FindStageSpeedChange(c.moment, c.withBlocks ? &start : &noStart, c.zone, c.withBlocks ? &end : &noEnd);
        // Must stop the test on a mismatch, because the lines below read both values.
        ASSERT_EQ(change.has_value(), c.expected.has_value());
        if (!change) continue;
        EXPECT_FLOAT_EQ(change->multiplier, c.expected->first);
        EXPECT_FLOAT_EQ(change->fadeTime, c.expected->second);
    }
}

TEST_F(StageBackgroundTest, TheFlowsSpeedChangesReachTheBackground) {
    ASSERT_TRUE(background->SetInfoForInGame(&bed.cameraControl(), modes[0].get(), false));
    BGLooping* far = background->GetStageBG()->m_arrBGLooping[0];
    StageInfo stage;
    // operator[] creates the zone, whose own speed block is left inactive.
    stage.m_dicZoneInfo[1].m_nIndex = 1;
    StageManager manager(nullptr, nullptr, nullptr, &bed.cameraControl());
    // The manager works on this same stage object: the start block filled in further down takes
    // effect without another SetInfo.
    manager.SetInfo(&stage);
    // A stage without a start block leaves the speed untouched when the run gets ready.
    EXPECT_FALSE(ApplyStageSpeedChange(background, StageSpeedMoment::Ready, manager));
    bed.Step();
    EXPECT_FLOAT_EQ(far->GetFinalBGSpeed(), 0.6f);

    stage.m_StageSpeedInfoStart.m_bActive = true;
    stage.m_StageSpeedInfoStart.m_fSpeedMul = 3;
    stage.m_StageSpeedInfoStart.m_fSpeedFadeOut = 2;
    EXPECT_TRUE(ApplyStageSpeedChange(background, StageSpeedMoment::Ready, manager));
    bed.Step();
    // Three times the base speed of 0.6, already reached after one frame because Ready has a fade
    // of 0.
    EXPECT_FLOAT_EQ(far->GetFinalBGSpeed(), 1.8f);
    EXPECT_TRUE(ApplyStageSpeedChange(background, StageSpeedMoment::ZonePlayStart, manager));
    // The zone has no active speed block, so the start block's 2 s fade-out applies, plus a little
    // to be past its end.
    bed.StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(far->GetFinalBGSpeed(), 0.6f) << "back to the base speed over the start block's fade-out";
    // The start block is active by now, so the false comes from the missing background alone.
    EXPECT_FALSE(ApplyStageSpeedChange(nullptr, StageSpeedMoment::Ready, manager));
}

}  // namespace
