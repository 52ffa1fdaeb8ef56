#pragma once
// What the patrol popups show, apart from their widgets: the hourly rate text
// with the membership's bonus, the accrued-time text and claim gate, and the
// order of a reward list. The server pays; these only decide what is shown.

#include <cstdint>
#include <string>
#include <vector>

class GDPatrolRewardItemInfo;

namespace patrol {

// A membership bonus (units of 1/100000) of a value, truncated.
int64_t BonusOf(int64_t value, int64_t bonus);
// "G", or with a bonus "G+<color=#87e81c>B</color>".
std::string RateText(int64_t perHour, int64_t bonus);

// The accrued-time label and the claim look for d = now - start (seconds).
struct AccrueView {
    enum class Text { Empty, Accrue, MaxTime } text = Text::Empty;
    // The claim buttons are left as they are (a start in the future).
    bool keepClaim = false;
    bool claimOn = false;
    // Seconds until the claim opens; negative when it is open.
    double remainSeconds = -1;
};
AccrueView Accrue(double elapsedSeconds, bool listHasEntries);

// Currency, experience, equipment (grade down, type up, index up), chips
// (type up), then the rest; ties keep their order.
void SortRewards(std::vector<GDPatrolRewardItemInfo>& list);

// Flight icons carry amount / 10 each, at least 1, so a small amount still
// flies an icon and the lobby still refreshes when it lands.
double SplitSize(int64_t amount);

}  // namespace patrol
