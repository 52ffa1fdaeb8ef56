#include "Script/Lobby/Bonus/BonusRules.h"

#include <algorithm>

#include "Script/Info/GDRecord.h"

namespace bonus {

WelcomeRowState WelcomeRowStateOf(int32_t reachedDay, int32_t claimedBits, int32_t rowDay) {
    if (reachedDay >= rowDay)
        return IsServerBitSet(claimedBits, rowDay) ? WelcomeRowState::Claimed : WelcomeRowState::Claim;
    return reachedDay + 1 == rowDay ? WelcomeRowState::Countdown : WelcomeRowState::Locked;
}

AccumWindow AccumWindowOf(int32_t accumulatedDays) {
    AccumWindow w;
    // C++ division truncates toward zero, so 0 days share the first window with days 1 to 10.
    w.start = (accumulatedDays - 1) / 10 * 10;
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

MembershipButtons MembershipButtonsOf(bool hasRecord, const eng::DateTime& end, const eng::DateTime& nextReward,
                                      const eng::DateTime& now) {
    MembershipButtons b;
    const bool running = hasRecord && !(end < now);
    b.purchase = !running;
    b.extend = running;
    b.claim = running && nextReward < now;
    b.claimedToday = running && !(nextReward < now);
    return b;
}

int32_t FlightSplit(int64_t count) { return static_cast<int32_t>(std::max<int64_t>(1, count / 10)); }

}  // namespace bonus
