/*
 * Holds the rules behind the mission screens as plain functions: list order, gauges, the route a
 * mission leads to, the chest bar, reward order, the seven-day tabs and the retry wait. Results
 * follow from the arguments, and no state is kept between calls, so they may be called in any
 * order. Missions, items and currencies come in as raw numbers, and one without a rule gets a
 * neutral answer such as no route or 0.
 */
#include "Script/Lobby/Mission/MissionRules.h"

#include <algorithm>

#include "Script/Common/UIFunction.h"

namespace mission_rules {

using tamrelData::CommDefine::ShopCategoryType;
using tamrelData::CommDefine::UpgradeType;

namespace {
// Lower ranks come first; a state not named here falls between Proceeding and Reward.
int Rank(MissionStateType s) {
    switch (s) {
        case MissionStateType::MST_Complete: return 0;
        case MissionStateType::MST_Proceeding: return 1;
        case MissionStateType::MST_Reward: return 3;
        default: return 2;
    }
}
constexpr int32_t kEnergyPopup = 135, kPatrolPopup = 140, kLeaguePopup = 143, kMergePopup = 129;
}  // namespace

// State outweighs index: a Complete mission with index 9 precedes a Proceeding one with index 1.
// Equal pairs give false both ways, as a sort's comparison requires.
bool SortsBefore(MissionStateType a, int32_t aIndex, MissionStateType b, int32_t bIndex) {
    if (Rank(a) != Rank(b)) return Rank(a) < Rank(b);
    return aIndex < bIndex;
}

// A target of zero or less counts as full, which also avoids dividing by zero. The count is
// clamped, so 15 of 10 gives 1.
float GaugeFill(int64_t count, int64_t target) {
    if (target <= 0) return 1.0f;
    return static_cast<float>(std::clamp<int64_t>(count, 0, target)) / static_cast<float>(target);
}

std::string GaugeText(int64_t count, int64_t target) {
    // Raising the upper bound to at least 0 keeps the clamp's range valid for a negative target.
    // Only the progress is limited; the target is printed as given.
    const int64_t progress = std::clamp<int64_t>(count, 0, std::max<int64_t>(target, 0));
    return UIFunction::GetNumberUnitString(static_cast<double>(progress)) + "/" +
           UIFunction::GetNumberUnitString(static_cast<double>(target));
}

// The first number picks the route; the second matters only for 41, 43, 45 and 46. Tab routes
// carry popup id 0, and popup routes carry UMT_None as their menu.
std::optional<ShortCut> MoveRoute(int32_t t, int32_t c) {
    auto tab = [](UnderMenuType menu, UpgradeType upgrade = UpgradeType::UT_Normal) {
        return ShortCut{menu, ShopCategoryType::SCT_None, upgrade, 0};
    };
    auto shop = [](ShopCategoryType category) {
        return ShortCut{UnderMenuType::UMT_Shop, category, UpgradeType::UT_Normal, 0};
    };
    auto popup = [](int32_t id) {
        return ShortCut{UnderMenuType::UMT_None, ShopCategoryType::SCT_None, UpgradeType::UT_Normal, id};
    };
    switch (t) {
        case 1:
        case 2:
        case 20:
        case 21:
        case 22: return tab(UnderMenuType::UMT_Lobby);
        case 10: return tab(UnderMenuType::UMT_Trials);
        case 30: return tab(UnderMenuType::UMT_Upgrade);
        case 31: return tab(UnderMenuType::UMT_Upgrade, UpgradeType::UT_Special);
        // The explicit optional gives both branches a common type; a bare ShortCut and nullopt
        // have none.
        case 41: return c == 6 ? std::optional(tab(UnderMenuType::UMT_Equip)) : std::nullopt;
        case 53:
        case 54:
        case 55: return tab(UnderMenuType::UMT_Equip);
        // Apart from 10, the second number is used directly as the shop category's value.
        case 43: return c == 10 ? popup(kEnergyPopup) : shop(static_cast<ShopCategoryType>(c));
        case 44: return shop(ShopCategoryType::SCT_None);
        case 45:
            if (c == 1 || c == 2) return shop(ShopCategoryType::SCT_Ruby);
            if (c == 3 || c == 4) return shop(ShopCategoryType::SCT_Gold);
            return std::nullopt;
        case 46: return c == 1 ? std::optional(shop(ShopCategoryType::SCT_SpecialChest)) : std::nullopt;
        case 47:
        case 52: return shop(ShopCategoryType::SCT_SpecialChest);
        case 60:
        case 61:
        case 62: return popup(kPatrolPopup);
        case 11: return popup(kLeaguePopup);
        case 51: return popup(kMergePopup);
        default: return std::nullopt;
    }
}

// Chests must come in ascending order, since each one reached overwrites the fill of the one
// before. With thresholds 20 to 40 and fills 0.2 to 0.4, 30 points give ratio 0.5 and a fill of
// 0.3.
float BarFill(int64_t points, const std::vector<ChestFill>& chests) {
    float fill = 0;
    for (const ChestFill& chest : chests) {
        const int32_t span = chest.threshold - chest.previousThreshold;
        // An empty span cannot be divided by, so the bar jumps to the chest's end fill once its
        // threshold is met.
        if (span <= 0) {
            if (points >= chest.threshold) fill = chest.endFill;
            continue;
        }
        const double ratio = static_cast<double>(points - chest.previousThreshold) / span;
        if (ratio <= 0) continue;
        fill = ratio >= 1 ? chest.endFill
                          : chest.startFill + static_cast<float>(ratio) * (chest.endFill - chest.startFill);
    }
    return fill;
}

// Grade is read only for equipment and the currency type only for currency. Equipment of grade 5
// gives 40600, and a grade outside 1 to 11 gives 600.
int32_t RewardOrderNumber(int32_t itemType, int32_t grade, int32_t currencyType) {
    constexpr int32_t kChip = 5, kEquip = 6, kCurrency = 3;
    if (itemType == kEquip) {
        if (grade == 1) return 10600;
        if (grade == 2) return 20600;
        if (grade == 3) return 30600;
        if (grade >= 4 && grade <= 6) return 40600;
        if (grade >= 7 && grade <= 10) return 50600;
        if (grade == 11) return 60600;
        return 600;
    }
    if (itemType == kChip) return 10100;
    if (itemType != kCurrency) return 0;
    switch (currencyType) {
        case 1:
        case 2: return 40500;
        case 3:
        case 4: return 30700;
        case 5: return 30300;
        case 10: return 30200;
        case 11: return 40400;
        default: return 0;
    }
}

// The last chest sits at 0 whatever its number; the others alternate, odd at 65 and even at -50.
float SevenDayBoxY(int32_t pointNum, bool lastChest) {
    if (lastChest) return 0;
    return pointNum % 2 != 0 ? 65.0f : -50.0f;
}

// The kept day holds only while it is already open: with day 4 open, a kept 2 stays 2, but a kept
// 6 falls back to 4. An open day outside 1 to 7 gives 0, meaning no day.
int32_t SevenDayShownDay(int32_t openDay, int32_t keptDay) {
    if (openDay < 1 || openDay > 7) return 0;
    if (keptDay >= 1 && keptDay <= openDay) return keptDay;
    return openDay;
}

// An open day past 7 closes all the tabs, in step with the 0 from SevenDayShownDay.
bool SevenDayTabOpen(int32_t day, int32_t openDay) { return day >= 1 && day <= openDay && openDay <= 7; }

// Doubles from 5 seconds: 5, 10, 20, 40, then 80 cut to 60. Zero failures also wait 5, and the
// loop stops once 60 is passed, so a large count neither overflows nor costs more steps.
float RefreshRetrySeconds(int32_t failures) {
    float wait = 5.0f;
    for (int32_t i = 1; i < failures && wait < 60.0f; ++i) wait *= 2;
    return std::min(wait, 60.0f);
}

}  // namespace mission_rules
