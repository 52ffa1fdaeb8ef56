/*
 * Checks the shared helper functions: unit id creation, turning directions into rotations, patrol
 * earnings and merging item rows. The helpers are static and some of them read static state,
 * namely the id counter and the patrol settings, so the tests that change it put it back
 * afterwards. The rotation tests check two helpers against each other, and the earnings and merge
 * tests centre on the integer limits, where results are clamped instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "platform/testing/TestEngine.h"

using eng::LogLevel;
using eng::Vector3;

namespace {

TEST(GlobalFunctionTest, UnitIdsStartAt100AndOnlyGrow) {
    // The counter is shared by the whole process, so its value is kept for the last line.
    const int64_t saved = GlobalFunction::gCUID;
    GlobalFunction::gCUID = 100;
    EXPECT_EQ(GlobalFunction::GetCreateCUID(), 100);
    EXPECT_EQ(GlobalFunction::GetCreateCUID(), 101);
    // Ids handed out earlier must not come round again. A saved value of 250 is restored as it
    // was, while a saved 100 becomes 102, past the two ids used here.
    GlobalFunction::gCUID = std::max<int64_t>(saved, 102);
}

TEST(GlobalFunctionTest, DirectionsTurnADownwardSprite) {
    struct Case {
        Vector3 direction;
        float angle;
    };
    // Down is the zero angle and positive angles turn counterclockwise: right is 90, up is 180,
    // and halfway between down and right is 45. A zero vector has no direction and gives 0.
    for (const Case& c : {Case{{0, -1, 0}, 0}, Case{{1, 0, 0}, 90}, Case{{-1, 0, 0}, -90}, Case{{0, 1, 0}, 180},
                          Case{{0, 0, 0}, 0}, Case{{1, -1, 0}, 45}}) {
        Vector3 r = GlobalFunction::ConvertDirection2D(c.direction);
        EXPECT_FLOAT_EQ(r.x, 0);
        EXPECT_FLOAT_EQ(r.y, 0);
        EXPECT_NEAR(r.z, c.angle, 1e-4) << c.direction.x << "," << c.direction.y;
    }
}

TEST(GlobalFunctionTest, TheRotationFromADirectionIsTheTurnOfItsAngle) {
    // Straight up and near it (where the cosine is near -1), both sides, a
    // slant with depth, a long and a tiny vector.
    for (const Vector3& d : {Vector3{0, -1, 0}, Vector3{0, 1, 0}, Vector3{1, 0, 0}, Vector3{-1, 0, 0},
                             Vector3{1e-3f, 1, 0}, Vector3{-1e-3f, 1, 0}, Vector3{1e-3f, -1, 0}, Vector3{3, 4, 0},
                             Vector3{-0.6f, -0.8f, 0.5f}, Vector3{40, -30, 0}, Vector3{2e-6f, 1e-6f, 0}}) {
        const eng::Quaternion q = GlobalFunction::RotationFromDown2D(d);
        const eng::Quaternion viaAngle = eng::Quaternion::Euler(GlobalFunction::ConvertDirection2D(d));
        // The same turn (a rotation and its negation turn alike).
        EXPECT_NEAR(std::fabs(eng::Quaternion::Dot(q, viaAngle)), 1.0f, 1e-5f) << d;
        // A unit quaternion, so applying it turns a vector without scaling it, even when the
        // direction was 50 or about 2e-6 long.
        EXPECT_NEAR(eng::Quaternion::Dot(q, q), 1.0f, 1e-6f) << d;
        // Down turns into the direction in the plane.
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Division by the planar length works because no vector in the list has both x and y at
        // zero; the zero vector is tested separately below. For {3, 4, 0} the length is 5 and the
        // result is {0.6, 0.8, 0}.
        const Vector3 flat{d.x / length, d.y / length, 0};
        // The slanted vector skips this check and is held only to agreement with its angle.
        if (d.z == 0) {
            const Vector3 turned = q * Vector3{0, -1, 0};
            EXPECT_NEAR(turned.x, flat.x, 1e-5f) << d;
            EXPECT_NEAR(turned.y, flat.y, 1e-5f) << d;
        }
    }
    // With no direction to turn to, the result is the identity rotation, whose w is 1.
    const eng::Quaternion none = GlobalFunction::RotationFromDown2D(Vector3::zero());
    EXPECT_FLOAT_EQ(none.w, 1.0f);
}

// The patrol settings are static, so they outlive each test; TearDown sets them to zero to keep
// these numbers out of other tests.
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
    // The stage is raised by the setting, then multiplied by the time and the item constant: (8 +
    // 2) x 60 x 1000 = 600,000 gold, and with the constant 3, 1,800 experience.
    EXPECT_EQ(GlobalFunction::GetPatrolGoldCount(8, 60), 60 * 10 * 1000);
    EXPECT_EQ(GlobalFunction::GetPatrolExpCount(8, 60), 60 * 10 * 3);
    // 16,777,217 has no float: the lowest bit goes.
    QLDataManager::m_PatrolSetting.m_nRewardItemConst_1 = 1;
    // With nothing added and both factors 1, the product is the stage number itself, so any change
    // in it comes from the float.
    QLDataManager::m_PatrolSetting.m_nRewardStageAddCount = 0;
    EXPECT_EQ(GlobalFunction::GetPatrolGoldCount(16777217, 1), 16777216);
    // Losing precision is not clamping, and it passes without a warning.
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
    // A negative time runs into the lower limit: 100 x -50,000 x 1000 is already -5,000,000,000,
    // before the stage addition takes it further down.
    EXPECT_EQ(GlobalFunction::GetPatrolCount(100, -50000, 1000), std::numeric_limits<int32_t>::min());
}

}  // namespace

#include "Script/Info/GDItemInfo.h"

namespace {

// Merging covers currency and chips, and each merged row stays at the place of its first
// occurrence. Six rows become four: gold 10 + 5, two pieces of equipment, and chips 2 + 3.
TEST(CombineChangeItemInfoTest, CurrencyAndChipRowsMergeIntoTheirFirstRow) {
    using tamrelData::CommDefine::ItemType;
    auto row = [](int32_t index, int64_t count, ItemType type) {
        ChangeItemInfo c;
        c.nIndex = index;
        c.lCount = count;
        c.eItemType = type;
        return c;
    };
    // The equipment rows are identical in index, count and type, so only their type can keep them
    // apart in the result.
    std::vector<ChangeItemInfo> items{row(1, 10, ItemType::IT_Currency), row(500, 1, ItemType::IT_Equip),
                                      row(1, 5, ItemType::IT_Currency),  row(500, 1, ItemType::IT_Equip),
                                      row(7, 2, ItemType::IT_Chip),      row(7, 3, ItemType::IT_Chip)};
    std::vector<ChangeItemInfo> merged = GlobalFunction::CombineChangeItemInfo(items);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].lCount, 15);
    EXPECT_EQ(merged[1].eItemType, ItemType::IT_Equip);
    EXPECT_EQ(merged[2].eItemType, ItemType::IT_Equip);  // equipment is never merged
    EXPECT_EQ(merged[3].lCount, 5);
    // The caller's vector is modified, so passing the same one in again would start from 15 and
    // not from 10.
    EXPECT_EQ(items[0].lCount, 15);  // the input's first gold row holds the sum too

    // Adding 5 to the largest 64-bit value would overflow; the sum stays at the maximum instead.
    std::vector<ChangeItemInfo> huge{row(1, std::numeric_limits<int64_t>::max(), ItemType::IT_Currency),
                                     row(1, 5, ItemType::IT_Currency)};
    EXPECT_EQ(GlobalFunction::CombineChangeItemInfo(huge)[0].lCount, std::numeric_limits<int64_t>::max());
}

}  // namespace
