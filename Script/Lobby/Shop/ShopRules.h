#pragma once
// The Shop tab's figures, kept apart from the widgets so each rule is one
// function: prices, badges, the missing count of a shortfall, the package
// labels, the scroll position of a panel, the free ruby state, the flight
// split and the odds list order.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace shoprules {

// Panels are 40 apart; grid widgets 220 apart in three columns, rows 310 apart.
inline constexpr float kPanelGap = 40;
inline constexpr float kGridColumn = 220;
inline constexpr float kGridRow = 310;

// Column x and row y of grid slot i (three columns, centred).
inline float GridX(int i) { return -kGridColumn + kGridColumn * static_cast<float>(i % 3); }
inline float GridY(int i) {
    const int row = i / 3;
    return -kGridRow * static_cast<float>(row);
}

// Panel heights: a grid panel reaches `margin` below its lowest row (the
// widget parent at listY, the lowest row's y lowestRow, 0 for one row); a
// crate panel half its crate below the widget parent.
inline float GridPanelHeight(float listY, float lowestRow, float margin) { return -(listY + lowestRow - margin); }
inline float CratePanelHeight(float listY, float crateHeight) { return -(listY - crateHeight / 2); }
// The lowest row's y of n grid widgets.
inline float LowestRow(int n) { return n <= 0 ? 0 : GridY(n - 1); }

// A daily offer's price: the discount (tens of percent) taken, halves rounded up.
inline int64_t DailyPrice(double base, int32_t off) {
    return static_cast<int64_t>(std::trunc(base - base * 0.01 * (off * 10) + 0.5));
}
// Which of the three discount badges shows: below 4, 4 to 6, 7 to 9.
inline int DailyBadge(int32_t off) { return off < 4 ? 0 : (off <= 6 ? 1 : 2); }

// What a shortfall asks for: the price cut to a whole number less what is
// held, but never 0 while the balance is short (150.7 against 150 asks 1).
inline int64_t MissingCount(double price, int64_t held) {
    if (price <= static_cast<double>(held)) return 0;
    return std::max<int64_t>(1, static_cast<int64_t>(std::trunc(price)) - held);
}

// A stage package's off label (1/100,000 units shown in whole thousandths) and full price.
inline int64_t PackageOff(int32_t off) { return static_cast<int64_t>(std::trunc(off * 0.001)); }
inline double PackageFullPrice(double price, int32_t off) { return price * off * 0.00001; }

// The scroll content's y that shows a panel at local y panelY at the top of a
// view of height view over content of height content: the bottom when the
// content below the panel is shorter than the view.
inline float MoveShopY(float content, float view, float panelY) {
    return content < view - panelY ? content - view : -panelY;
}

// The free ruby state object shown: one per gift taken.
inline int RubyFreeState(int32_t left) { return std::clamp(3 - left, 0, 3); }

// Units per flying icon: at least one, so a small amount still flies and
// the refresh at its landing runs.
inline int32_t FlightSplit(int64_t amount) { return static_cast<int32_t>(std::max<int64_t>(1, amount / 10)); }

// The wait before retrying a failed free gold reset: 5 s, doubling, at most 60 s.
inline double RetryWaitSeconds(int failures) { return std::min(60.0, 5.0 * std::pow(2.0, std::max(0, failures - 1))); }

// The odds list order of two equipment entries (grade, type, index); entries
// that are not both equipment compare equal (a stable sort keeps their order).
struct OddsKey {
    bool equip = false;
    int32_t grade = 0;
    int32_t type = 0;
    int32_t index = 0;
};
inline bool OddsBefore(const OddsKey& a, const OddsKey& b) {
    if (!a.equip || !b.equip) return false;
    if (a.grade != b.grade) return a.grade > b.grade;
    if (a.type != b.type) return a.type < b.type;
    return a.index < b.index;
}

}  // namespace shoprules
