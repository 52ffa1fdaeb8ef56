#pragma once
// What the bonus and membership popups show, from the server's state alone:
// the welcome day rows, the daily tracks' claimed marks and window, the
// membership card's buttons, and how many icons a reward flies.

#include <cstdint>

#include "platform/DateTime.h"

namespace bonus {

enum class WelcomeRowState {
    Claim,      // reached and unclaimed
    Claimed,    // reached and claimed
    Countdown,  // the day after the last reached one: its unlock time shows
    Locked,     // beyond that
};

// `claimedBits`: bit d set = day d claimed.
WelcomeRowState WelcomeRowStateOf(int32_t reachedDay, int32_t claimedBits, int32_t rowDay);

// The accumulated track's window of ten days (start, end] holding N, and its gauge fill.
struct AccumWindow {
    int32_t start = 0;
    int32_t end = 0;
    float gauge = 0;
};
AccumWindow AccumWindowOf(int32_t accumulatedDays);

// A day-track or chest slot: claimed when before the reached day, or the
// reached day once it is no longer claimable.
struct DailySlotState {
    bool before = false;
    bool today = false;
    bool next = false;
    bool claimed = false;
};
DailySlotState DailySlotStateOf(int32_t rowDay, int32_t reachedDay, bool claimable);

// Where the shown reward tile `index` of `shown` (1 to 4) sits in a daily
// day slot, from the slot's centre in design units: one tile centred, two
// side by side, three or four in two rows; the day caption keeps the top.
struct TilePlace {
    float x = 0;
    float y = 0;
};
TilePlace DailyTilePlaceOf(int32_t shown, int32_t index);

// The membership card's buttons.
struct MembershipButtons {
    bool purchase = false;
    bool extend = false;
    bool claim = false;
    bool claimedToday = false;
};
MembershipButtons MembershipButtonsOf(bool hasRecord, const eng::DateTime& end, const eng::DateTime& nextReward,
                                      const eng::DateTime& now);

// Icons a reward of `count` flies: about ten, and at least one, so the
// flight's end (the lobby refresh) always comes.
int32_t FlightSplit(int64_t count);

}  // namespace bonus
