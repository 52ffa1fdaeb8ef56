/*
 * Turns server numbers and times into display states through free functions that keep no state, so
 * they can be called in any order and the same input gives the same answer.
 */
#include "Script/Lobby/Bonus/BonusRules.h"

#include <algorithm>

#include "Script/Info/GDRecord.h"

namespace bonus {

// With day 3 reached, row 3 is Claim or Claimed by its bit, row 4 counts down and row 5 is locked.
WelcomeRowState WelcomeRowStateOf(int32_t reachedDay, int32_t claimedBits, int32_t rowDay) {
    if (reachedDay >= rowDay)
        return IsServerBitSet(claimedBits, rowDay) ? WelcomeRowState::Claimed : WelcomeRowState::Claim;
    return reachedDay + 1 == rowDay ? WelcomeRowState::Countdown : WelcomeRowState::Locked;
}

AccumWindow AccumWindowOf(int32_t accumulatedDays) {
    AccumWindow w;
    // C++ division truncates toward zero, so 0 days share the first window with days 1 to 10.
    w.start = (accumulatedDays - 1) / 10 * 10;
    // Day 10 gives start 0, end 10 and a full gauge; day 11 gives 10, 20 and a gauge of 0.1.
    w.end = w.start + 10;
    w.gauge = static_cast<float>(accumulatedDays - w.start) / 10.0f;
    return w;
}

DailySlotState DailySlotStateOf(int32_t rowDay, int32_t reachedDay, bool claimable) {
    DailySlotState s;
    s.before = rowDay < reachedDay;
    s.today = rowDay == reachedDay;
    s.next = rowDay > reachedDay;
    s.claimed = s.before || (s.today && !claimable);
    return s;
}

TilePlace DailyTilePlaceOf(int32_t shown, int32_t index) {
    // Tiles 88 apart so the count plates, wider than the tiles, meet but do not cover each other.
    constexpr float kStep = 88, kOneRowY = -22, kTopRowY = 22, kBottomRowY = -64;
    if (shown <= 1) return {0, kOneRowY};
    if (shown == 2) return {index == 0 ? -kStep / 2 : kStep / 2, kOneRowY};
    const bool top = index < 2;
    // With three shown, index 2 is alone in the bottom row and is centred at x 0.
    const int32_t inRow = top ? 2 : shown - 2;
    const int32_t column = top ? index : index - 2;
    const float x = inRow == 1 ? 0.0f : (column == 0 ? -kStep / 2 : kStep / 2);
    return {x, top ? kTopRowY : kBottomRowY};
}

MembershipButtons MembershipButtonsOf(bool hasRecord, const eng::DateTime& end, const eng::DateTime& nextReward,
                                      const eng::DateTime& now) {
    MembershipButtons b;
    // Both comparisons are strict: a membership ending exactly now still runs, and a reward due
    // exactly now is not claimable yet.
    const bool running = hasRecord && !(end < now);
    b.purchase = !running;
    b.extend = running;
    b.claim = running && nextReward < now;
    b.claimedToday = running && !(nextReward < now);
    return b;
}

int32_t FlightSplit(int64_t count) { return static_cast<int32_t>(std::max<int64_t>(1, count / 10)); }

}  // namespace bonus
