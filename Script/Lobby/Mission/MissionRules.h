#pragma once
// The missions popup's rules that need no scene: the list order, the row
// gauge, where a row's move button leads, the points bar's fill between its
// chests, a chest's reward order, the seven-day boxes and tabs, and the
// reset refresh's retry wait.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/UnderMenuType.h"

namespace mission_rules {

using MissionStateType = tamrelData::CommDefine::MissionStateType;

// Claimable first, then proceeding, then rewarded, each by index.
bool SortsBefore(MissionStateType a, int32_t aIndex, MissionStateType b, int32_t bIndex);

// The gauge: min(count, target) / target, and its label "progress/target"
// in number units.
float GaugeFill(int64_t count, int64_t target);
std::string GaugeText(int64_t count, int64_t target);

// A move button's shortcut arguments; none for a condition it does not route.
struct ShortCut {
    UnderMenuType tab = UnderMenuType::UMT_None;
    tamrelData::CommDefine::ShopCategoryType category = tamrelData::CommDefine::ShopCategoryType::SCT_None;
    tamrelData::CommDefine::UpgradeType upgrade = tamrelData::CommDefine::UpgradeType::UT_Normal;
    int32_t popupId = 0;
    bool operator==(const ShortCut&) const = default;
};
std::optional<ShortCut> MoveRoute(int32_t conditionType, int32_t condition);

// One chest as the bar's fill sees it.
struct ChestFill {
    int32_t previousThreshold = 0;
    int32_t threshold = 0;
    float startFill = 0;
    float endFill = 0;
};
// The gauge fill at `points`: the last chest with any progress sets it.
float BarFill(int64_t points, const std::vector<ChestFill>& chests);

// A chest reward's display order number (higher first).
int32_t RewardOrderNumber(int32_t itemType, int32_t equipGrade, int32_t currencyType);

// A seven-day chest's reward box height: 65 for an odd point number, -50
// for an even one, 0 on the fixed last chest.
float SevenDayBoxY(int32_t pointNum, bool lastChest);
// The day tab selected when the popup opens: the kept day, else the open
// day; 0 (no tab, an empty list) when the open day is outside 1 to 7.
int32_t SevenDayShownDay(int32_t openDay, int32_t keptDay);
// Whether a tap on the day's tab selects it.
bool SevenDayTabOpen(int32_t day, int32_t openDay);

// The reset refresh's wait before its next try after `failures` failed ones:
// 5 s doubling up to 60 s.
float RefreshRetrySeconds(int32_t failures);

}  // namespace mission_rules
