/*
 * Runs Tamrel's static calls against a TestEngine and reads the results back through Tamrel's
 * getters, the engine's display and its log. Each test builds its engine first, since the calls
 * after it act on that engine. The device size has to be on the display before SetResolution,
 * which derives the fitted size from it.
 */
#include <gtest/gtest.h>

#include "framework/core/Tamrel.h"
#include "platform/testing/TestEngine.h"

using eng::test::TestEngine;
using RST = Tamrel::ResolutionStandardType;

namespace {

struct ResolutionCase {
    int deviceWidth, deviceHeight;
    RST standard;
    float expectWidth, expectHeight;
    RST expectStandard;
};

void PrintTo(const ResolutionCase& c, std::ostream* os) {
    *os << c.deviceWidth << "x" << c.deviceHeight << " standard " << static_cast<int>(c.standard);
}

struct ResolutionTest : ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionTest, FitsTheDesignSizeToTheScreen) {
    const auto& c = GetParam();
    TestEngine t;
    t->display().screenWidth = c.deviceWidth;
    t->display().screenHeight = c.deviceHeight;
    Tamrel::SetResolution(720, 1280, c.standard);
    EXPECT_EQ(Tamrel::GetResolutionScreenWidth(), c.expectWidth);
    EXPECT_EQ(Tamrel::GetResolutionScreenHeight(), c.expectHeight);
    EXPECT_EQ(Tamrel::GetResolutionStandardType(), c.expectStandard);
    EXPECT_EQ(Tamrel::GetOrgScreenWidth(), static_cast<float>(c.deviceWidth));
    EXPECT_EQ(t->display().resolutionWidth, static_cast<int>(c.expectWidth));
    EXPECT_TRUE(t.log().Contains(
        eng::LogLevel::Info, "Org Resolution " + std::to_string(c.deviceWidth) + "*" + std::to_string(c.deviceHeight)));
}

// Fitting by width keeps 720 and derives the height: 2340 * 720 / 1080 = 1560. On 1000x1000 that
// would give a height of 720, below the design's 1280, so the result turns to Height and both
// sides become 1280. Fractions are dropped: 1080 * 1280 / 2340 = 590.77 is expected as 590.
INSTANTIATE_TEST_SUITE_P(Screens, ResolutionTest,
                         ::testing::Values(ResolutionCase{1080, 2340, RST::RST_Base, 720, 1560, RST::RST_Width},
                                           ResolutionCase{2340, 1080, RST::RST_Base, 2773, 1280, RST::RST_Height},
                                           ResolutionCase{1000, 1000, RST::RST_Width, 1280, 1280, RST::RST_Height},
                                           ResolutionCase{1080, 2340, RST::RST_Height, 590, 1280, RST::RST_Height}));

TEST(TamrelTest, HalvesAndSleepSettings) {
    TestEngine t;
    t->display().screenWidth = 1080;
    t->display().screenHeight = 2340;
    Tamrel::SetResolution(720, 1280, RST::RST_Base);
    EXPECT_EQ(Tamrel::GetResolutionScreenHalfWidth(), 360.0f);
    Tamrel::SetSleepTimeOut(-1);
    // Written straight to the display, behind Tamrel's back, so the reset below has a different
    // value to replace with -1.
    t->display().sleepTimeout = 30;
    Tamrel::ResetSleepTimeOut();
    EXPECT_EQ(t->display().sleepTimeout, -1);
    Tamrel::SetFrameRate(60);
    Tamrel::SetRunInBackground(false);
    EXPECT_EQ(t->display().targetFrameRate, 60);
    EXPECT_FALSE(t->display().runInBackground);
}

TEST(TamrelTest, ProviderCallsBeforeInitAreLoggedNotFatal) {
    TestEngine t;
    Tamrel::Init(nullptr);
    EXPECT_EQ(Tamrel::GetUISprite("icon"), nullptr);
    EXPECT_TRUE(t.log().Contains(eng::LogLevel::Error, "before a resource provider was registered"));
}

}  // namespace
