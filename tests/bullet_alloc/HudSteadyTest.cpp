// A hit storm on the battle HUD allocates nothing once its pools are warm:
// every damage, heal and miss item comes back from its kind's pool, and the
// number text is formatted into a kept buffer.

#include <gtest/gtest.h>

#include <vector>

#include "../game/BattleHudTestSupport.h"
#include "tests/support/CountingAllocatorCounters.h"

namespace {

TEST(HudSteadyScene, AHitStormAfterWarmUpMakesNoItemAndAllocatesNothing) {
    hudtest::BattleUiBed b;
    std::vector<hudtest::HudUnit*> units;
    for (int i = 0; i < 20; ++i) {
        units.push_back(b.MakeUnit({-2.0f + 0.2f * static_cast<float>(i), -3.0f + 0.3f * static_cast<float>(i), 0}));
        IUnitHud::Get()->OnShowHPGauge(*units.back());
    }
    int frame = 0;
    auto storm = [&](int frames) {
        for (int f = 0; f < frames; ++f, ++frame) {
            for (size_t u = 0; u < units.size(); u += 4) {
                IUnitHud* hud = IUnitHud::Get();
                hud->OnShowDamage(*units[u], 1000 + frame, frame % 3 == 0, frame % 2 == 0);
                if (frame % 5 == 0) hud->OnShowHeal(*units[u], 12);
                if (frame % 7 == 0) hud->OnShowMiss(*units[u]);
            }
            b.bed.Step();
        }
    };
    storm(120);
    std::vector<size_t> made;
    for (int kind = 0; kind < kHUDTypeCount; ++kind) made.push_back(b.hud().MadeCount(static_cast<HUDType>(kind)));

    counting_allocator::Start();
    storm(120);
    const long allocations = counting_allocator::Stop();
    EXPECT_EQ(allocations, 0);
    for (int kind = 0; kind < kHUDTypeCount; ++kind)
        EXPECT_EQ(b.hud().MadeCount(static_cast<HUDType>(kind)), made[kind]) << kind;
    EXPECT_GT(made[static_cast<int>(HUDType::HUDT_DamageCritical)], 0u);
}

}  // namespace
