// What the bonus and membership popups show from the server's state.

#include <gtest/gtest.h>

#include <cmath>

#include "Script/Lobby/Bonus/BonusRules.h"

namespace {

using bonus::WelcomeRowState;

// Bit n of the mask stands for day n, so days 1 and 3 give 2 | 8 = 10 and bit 0 stays unused. With
// day 3 reached, an unclaimed day up to it can still be claimed, day 4 alone counts down, and
// later days are locked.
TEST(BonusRules, WelcomeRowsForReachedDayThreeWithDaysOneAndThreeClaimed) {
    const int32_t claimed = (1 << 1) | (1 << 3);
    const struct {
        int32_t day;
        WelcomeRowState state;
    } rows[] = {{1, WelcomeRowState::Claimed},   {2, WelcomeRowState::Claim},  {3, WelcomeRowState::Claimed},
                {4, WelcomeRowState::Countdown}, {5, WelcomeRowState::Locked}, {7, WelcomeRowState::Locked}};
    for (const auto& r : rows) EXPECT_EQ(bonus::WelcomeRowStateOf(3, claimed, r.day), r.state) << "day " << r.day;
}

// Windows are ten days wide and a full one keeps its last day: day 10 still reads 0 to 10 with a
// full gauge, and day 11 opens 10 to 20 at (11 - 10) / 10 = 0.1. Day 0 must stay in the first
// window: (0 - 1) / 10 is 0 when truncated, while rounding down would give -1 and a window
// starting at -10.
TEST(BonusRules, AccumulatedWindowsTruncateTowardZero) {
    const struct {
        int32_t days, start, end;
        float gauge;
    } cases[] = {{0, 0, 10, 0.0f}, {1, 0, 10, 0.1f}, {10, 0, 10, 1.0f}, {11, 10, 20, 0.1f}, {20, 10, 20, 1.0f}};
    for (const auto& c : cases) {
        const bonus::AccumWindow w = bonus::AccumWindowOf(c.days);
        EXPECT_EQ(w.start, c.start) << c.days;
        EXPECT_EQ(w.end, c.end) << c.days;
        EXPECT_FLOAT_EQ(w.gauge, c.gauge) << c.days;
    }
}

TEST(BonusRules, DailySlotsAreClaimedBeforeTheReachedDayAndOnItOnceClaimed) {
    // The arguments are the slot's day, the reached day, and whether the reached day's reward is
    // still waiting. The flag decides only the reached day; day 2 counts as claimed even while it
    // is true.
    EXPECT_TRUE(bonus::DailySlotStateOf(2, 3, true).claimed);
    EXPECT_FALSE(bonus::DailySlotStateOf(3, 3, true).claimed);
    EXPECT_TRUE(bonus::DailySlotStateOf(3, 3, false).claimed);
    const bonus::DailySlotState future = bonus::DailySlotStateOf(4, 3, false);
    EXPECT_TRUE(future.next);
    EXPECT_FALSE(future.claimed);
}

TEST(BonusRules, MembershipButtonsOverTheRecordAndTheClock) {
    // The clock is passed in, so the results don't depend on when the test runs.
    const eng::DateTime now(2026, 1, 10, 12, 0, 0);
    const eng::DateTime past(2026, 1, 9), future(2026, 1, 20), soon(2026, 1, 11);
    const struct {
        const char* name;
        bool hasRecord;
        // A membership is active while its end is not before now, the very moment included. Only
        // then does the next reward time matter: ahead of now means claimed today, behind it means
        // claimable.
        eng::DateTime end, next;
        bool purchase, extend, claim, claimedToday;
    } cases[] = {
        {"no record", false, {}, {}, true, false, false, false},
        {"expired", true, past, past, true, false, false, false},
        {"active before the next reward", true, future, soon, false, true, false, true},
        {"active after it", true, future, past, false, true, true, false},
        {"ending this very moment", true, now, past, false, true, true, false},
    };
    for (const auto& c : cases) {
        const bonus::MembershipButtons b = bonus::MembershipButtonsOf(c.hasRecord, c.end, c.next, now);
        EXPECT_EQ(b.purchase, c.purchase) << c.name;
        EXPECT_EQ(b.extend, c.extend) << c.name;
        EXPECT_EQ(b.claim, c.claim) << c.name;
        EXPECT_EQ(b.claimedToday, c.claimedToday) << c.name;
    }
}

// One icon per full ten, the rest dropped, but at least one: 9 / 10 = 0 is raised to 1, and 305
// gives 30.
TEST(BonusRules, ASmallRewardStillFliesOneIcon) {
    EXPECT_EQ(bonus::FlightSplit(0), 1);
    EXPECT_EQ(bonus::FlightSplit(9), 1);
    EXPECT_EQ(bonus::FlightSplit(20), 2);
    EXPECT_EQ(bonus::FlightSplit(305), 30);
}

// A day slot is 160 x 210 with its caption over the top 42; a tile is 70 x 80
// under a count plate 88 wide. Whatever the number of rewards, every tile
// stays inside the slot, below the caption, and no two plates overlap.
TEST(BonusRules, DailyTilesStayInsideTheirSlotAndApart) {
    // Places are tile centres measured from the slot's centre, y upwards. That leaves x within 80
    // - 35 = 45 either side and y from -65 to 23, so two plates fit side by side only when at
    // least 88 of the 90 is used, and a third tile needs a second row 80 away.
    constexpr float kPlateWidth = 88, kTileWidth = 70, kTileHeight = 80, kHalfWidth = 80, kCaptionBottom = 105 - 42;
    for (int32_t shown = 1; shown <= 4; ++shown) {
        for (int32_t i = 0; i < shown; ++i) {
            const bonus::TilePlace a = bonus::DailyTilePlaceOf(shown, i);
            EXPECT_LE(std::abs(a.x) + kTileWidth / 2, kHalfWidth) << shown << " tile " << i;
            EXPECT_LE(a.y + kTileHeight / 2, kCaptionBottom) << shown << " tile " << i;
            EXPECT_GE(a.y - kTileHeight / 2, -105.0f) << shown << " tile " << i;
            for (int32_t j = 0; j < i; ++j) {
                const bonus::TilePlace b = bonus::DailyTilePlaceOf(shown, j);
                // A gap on one axis is enough; tiles in the same column may share x.
                const bool apart = std::abs(a.x - b.x) >= kPlateWidth || std::abs(a.y - b.y) >= kTileHeight;
                EXPECT_TRUE(apart) << shown << " tiles " << j << " and " << i;
            }
        }
    }
    EXPECT_FLOAT_EQ(bonus::DailyTilePlaceOf(1, 0).x, 0.0f);  // a lone reward is centred
}

}  // namespace
