// The battle camera's size on different screens and the screen rectangle's edges.

#include <gtest/gtest.h>

#include "platform/Animation.h"
#include "tests/support/BattleTestBed.h"

namespace {

using battletest::BattleTestBed;
using battletest::BattleTestBedOptions;

// The camera keeps half the width at 2.8125 units, which is 5 x 720 / 1280, and adapts its height.
// For 1080 x 2400 the size is 2.8125 x 2400 / 1080 = 6.25, and for 768 x 1024 it is 3.75.
TEST(GameCameraControlTest, VisibleWidthIsTheSameOnEveryScreenShape) {
    struct Case {
        int width, height;
        float size;
    };
    for (const Case& c :
         {Case{720, 1280, 5.0f}, Case{1080, 1920, 5.0f}, Case{1080, 2400, 6.25f}, Case{768, 1024, 3.75f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A new bed for each shape, since the screen size is given when the bed is built.
        BattleTestBed bed(BattleTestBedOptions{c.width, c.height});
        EXPECT_FLOAT_EQ(bed.cameraControl().GetCamera()->orthographicSize(), c.size);
        EXPECT_FLOAT_EQ(bed.cameraControl().GetCameraHalfHeight(), c.size);
        EXPECT_NEAR(bed.cameraControl().GetCameraHalfWidth(), 2.8125f, 1e-5f);
        EXPECT_NEAR(bed.rect().GetHalfWidth(), 2.8125f, 1e-5f);
        EXPECT_FLOAT_EQ(bed.rect().GetHalfHeight(), c.size);
        // Centred on the camera, whose z the corners keep.
        EXPECT_NEAR(bed.rect().GetPoint(RectPoint::RPT_RightTop).x, 2.8125f, 1e-5f);
        EXPECT_FLOAT_EQ(bed.rect().GetPoint(RectPoint::RPT_LeftBottom).y, -c.size);
        EXPECT_FLOAT_EQ(bed.rect().GetPoint(RectPoint::RPT_Center).z, -10.0f);
    }
}

TEST(GameCameraControlTest, ShakePlaysOnlyANamedClipOnAClipPlayer) {
    BattleTestBed bed;
    GameCameraControl& control = bed.cameraControl();
    control.OnShake("Shake_Big");  // no clip player: nothing, no crash
    auto* player = control.sceneObject()->AddComponent<eng::Animation>();
    player->AddClip(eng::AnimationClip::Make("Shake_Big", 0.5f));
    control.m_ani = player;
    // An empty name must start nothing even though a player with a clip is now attached.
    control.OnShake("");
    EXPECT_FALSE(player->isPlaying());
    control.OnShake("Shake_Big");
    EXPECT_TRUE(player->IsPlaying("Shake_Big"));
}

TEST(RectPointTest, InRectAndClampAtTheEdges) {
    RectPoint rect;
    // Takes half extents, so the full rectangle measures 5.625 by 10.
    rect.SetInfo({0, 0, 0}, 2.8125f, 5.0f);
    EXPECT_FLOAT_EQ(rect.GetWidth(), 5.625f);
    EXPECT_FLOAT_EQ(rect.GetHeight(), 10.0f);

    // A point exactly on the widened edge counts as inside, and its z of 99 plays no part. The
    // next check lies 0.001 further out and fails.
    EXPECT_TRUE(rect.CheckInRect({2.8125f + 1.0f, 0, 99}, 1.0f));
    EXPECT_FALSE(rect.CheckInRect({2.8125f + 1.001f, 0, 0}, 1.0f));
    EXPECT_TRUE(rect.CheckInRect({-2.8125f, -5.0f, 0}, 0));
    EXPECT_FALSE(rect.CheckInRect({0, 5.0001f, 0}, 0));
    // A negative margin shrinks the rectangle.
    EXPECT_FALSE(rect.CheckInRect({2.8f, 0, 0}, -0.5f));

    // The margin is a tolerance and not a wider edge. With 0.5, a point 0.3 outside is left alone,
    // but one 0.7 outside is moved back to the edge itself, not to the edge plus 0.5.
    struct Case {
        eng::Vector3 in;
        float margin;
        eng::Vector3 out;
    };
    for (const Case& c : {
             Case{{2.8125f + 0.3f, 0, 0}, 0.5f, {2.8125f + 0.3f, 0, 0}},  // within the margin: kept
             Case{{2.8125f + 0.7f, 1, 3}, 0.5f, {2.8125f, 1, 3}},         // beyond it: onto the edge, z kept
             Case{{-9, -9, 0}, 0, {-2.8125f, -5, 0}},                     // margin 0: a plain clamp
             Case{{1, 5.2f, 0}, 0, {1, 5, 0}},
             Case{{1, 2, 0}, 0, {1, 2, 0}},
         }) {
        eng::Vector3 got = rect.UpdateInRect(c.in, c.margin);
        EXPECT_FLOAT_EQ(got.x, c.out.x);
        EXPECT_FLOAT_EQ(got.y, c.out.y);
        EXPECT_FLOAT_EQ(got.z, c.out.z);
    }

    // The scale of 2 widens the corners around the new centre: left is 1 - 2 x 2.8125 and top is 1
    // + 2 x 5 = 11.
    rect.UpdateCenter({1, 1, 0}, 2.0f);
    EXPECT_FLOAT_EQ(rect.GetPoint(RectPoint::RPT_LeftTop).x, 1 - 5.625f);
    EXPECT_FLOAT_EQ(rect.GetPoint(RectPoint::RPT_LeftTop).y, 11.0f);
    // The half extents stay the unscaled ones.
    EXPECT_FLOAT_EQ(rect.GetHalfWidth(), 2.8125f);
}

}  // namespace
