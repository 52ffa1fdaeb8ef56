#include <gtest/gtest.h>

#include <limits>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "platform/testing/TestEngine.h"

using eng::LogLevel;
using eng::Vector3;

namespace {

TEST(GlobalFunctionTest, UnitIdsStartAt100AndOnlyGrow) {
    const int64_t saved = GlobalFunction::gCUID;
    GlobalFunction::gCUID = 100;
    EXPECT_EQ(GlobalFunction::GetCreateCUID(), 100);
    EXPECT_EQ(GlobalFunction::GetCreateCUID(), 101);
    GlobalFunction::gCUID = std::max<int64_t>(saved, 102);
}

TEST(GlobalFunctionTest, DirectionsTurnADownwardSprite) {
    struct Case {
        Vector3 direction;
        float angle;
    };
    for (const Case& c : {Case{{0, -1, 0}, 0}, Case{{1, 0, 0}, 90}, Case{{-1, 0, 0}, -90}, Case{{0, 1, 0}, 180},
                          Case{{0, 0, 0}, 0}, Case{{1, -1, 0}, 45}}) {
        Vector3 r = GlobalFunction::ConvertDirection2D(c.direction);
        EXPECT_FLOAT_EQ(r.x, 0);
        EXPECT_FLOAT_EQ(r.y, 0);
        EXPECT_NEAR(r.z, c.angle, 1e-4) << c.direction.x << "," << c.direction.y;
    }
}

struct PatrolTest : ::testing::Test {
    eng::test::TestEngine t;
    void SetUp() override {
        QLDataManager::m_PatrolSetting.m_nRewardStageAddCount = 2;
        QLDataManager::m_PatrolSetting.m_nRewardItemConst_1 = 1000;
        QLDataManager::m_PatrolSetting.m_nRewardItemConst_2 = 3;
    }
    void TearDown() override {
        QLDataManager::m_PatrolSetting.m_nRewardStageAddCount = 0;
        QLDataManager::m_PatrolSetting.m_nRewardItemConst_1 = 0;
        QLDataManager::m_PatrolSetting.m_nRewardItemConst_2 = 0;
    }
};

TEST_F(PatrolTest, EarningsGoThroughASinglePrecisionFloat) {
    EXPECT_EQ(GlobalFunction::GetPatrolGoldCount(8, 60), 60 * 10 * 1000);
    EXPECT_EQ(GlobalFunction::GetPatrolExpCount(8, 60), 60 * 10 * 3);
    // 16,777,217 has no float: the lowest bit goes.
    QLDataManager::m_PatrolSetting.m_nRewardItemConst_1 = 1;
    QLDataManager::m_PatrolSetting.m_nRewardStageAddCount = 0;
    EXPECT_EQ(GlobalFunction::GetPatrolGoldCount(16777217, 1), 16777216);
    EXPECT_FALSE(t.log().Contains(LogLevel::Warning, "clamped"));
}

TEST_F(PatrolTest, EarningsPastThe32BitRangeAreClampedWithAWarning) {
    // 50,000 x 102 x 1000 = 5,100,000,000: wrapped in 32 bits it would turn negative.
    EXPECT_EQ(GlobalFunction::GetPatrolGoldCount(100, 50000), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "clamped to 2147483647"));
    // Even the 64-bit product overflows here.
    EXPECT_EQ(GlobalFunction::GetPatrolCount(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                                             std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(GlobalFunction::GetPatrolCount(100, -50000, 1000), std::numeric_limits<int32_t>::min());
}

}  // namespace
