// The battle under its stress load allocates nothing per frame once the
// pools a stage's load reserves have reached their marks: every heap
// allocation of the second half of the run is counted (this binary's
// allocation functions count; see BulletSteadySceneTest.cpp).

#include <gtest/gtest.h>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "tests/support/BattleTestBed.h"
#include "tests/support/CountingAllocatorCounters.h"
#include "tests/support/StressBattle.h"

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kHalf = 1800;

TEST(StressLoadAllocTest, TheSecondHalfOfTheStressLoadAllocatesNothing) {
    battletest::BattleTestBed bed;
    TamrelDataManager::Unload();
    QLDataManager::Clear();
    bed.engine().device().systemLanguage = "English";
    ASSERT_TRUE(QLDataManager::LoadLocalData());
    {
        stressbattle::StressBattle battle(&bed.cameraControl());
        const stressbattle::Volley volley = stressbattle::VolleyFor(500);
        battle.Restart(volley.rings, volley.wait);
        for (int i = 0; i < kWarmUpFrames + kHalf; ++i) stressbattle::StressBattle::Step();
        battle.FindBulletGroups();
        counting_allocator::Start();
        for (int i = 0; i < kHalf; ++i) stressbattle::StressBattle::Step();
        const long allocations = counting_allocator::Stop();
        // The load is there: every monster, both sides firing, the drops on the field.
        EXPECT_EQ(battle.Units().GetAllMonster().size(), 60u);
        EXPECT_GT(battle.EnemyBullets(), 100u);
        EXPECT_GT(battle.PlayerBullets(), 50u);
        EXPECT_GT(battle.Units().GetAllGameItem().size(), 50u);
        EXPECT_EQ(allocations, 0);
    }
    QLDataManager::Clear();
    TamrelDataManager::Unload();
}

}  // namespace
