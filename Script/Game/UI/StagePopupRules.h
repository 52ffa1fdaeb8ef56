#pragma once
// The figures of the stage popups, apart from their windows so that each rule
// can be checked on its own: the bonus-zone amounts, the revive buttons a
// stage's revive set leaves, the result slots' places and the gold a result
// doubles, and one step of the zone-clear experience gauge.

#include <cstdint>
#include <functional>
#include <vector>

struct ChangeItemInfo;
class GamePlayInfo;

namespace stagepopup {

// A multiple of the gap drawn uniformly from gap x (min / gap) up to, not
// including, gap x ((max + 1) / gap), in integer division; an empty range
// gives its low end and a gap of 0 gives 0. `draw(a, b)` answers an integer
// in [a, b).
int32_t RollBonusAmount(int32_t min, int32_t max, int32_t gap, const std::function<int(int, int)>& draw);

// The healing share of a bonus card: the rolled percentage plus the truncated
// thousandth of the heal-plus skill's value.
int32_t BonusHealPercent(int32_t rolled, int32_t healPlusValue);
// The hit points a share heals: trunc(max HP x percent x 0.01 as a float), in double.
int32_t BonusHealAmount(double maxHp, int32_t percent);

// Which revive buttons the stage's revive set ("rebirthState") leaves.
struct ContinueButtons {
    bool ads = false, ruby = false;
    float adsX = 0, rubyX = 0;
};
ContinueButtons ContinueLayout(int64_t rebirthState);

// Slot i of n used result slots, in centred rows of five, 120 apart.
struct SlotPlace {
    float x = 0, y = 0;
};
// The distance between neighbouring result tiles, across and down.
inline constexpr float kResultSlotGap = 120;
// Slots side by side in one row of the result.
inline constexpr int kResultSlotsInRow = 5;
SlotPlace ResultSlotPlace(int usedSlots, int slot);
// The gold a result's doubling refers to: the count of the last currency
// entry whose row is free or paid gold; 0 without one.
int64_t ResultGoldCount(const std::vector<ChangeItemInfo>& changes);

// One step of the experience gauge for the shown experience `shown`: the
// record moves up one level when the experience passes the level's span and
// a higher row exists (at most one level a call; at the top row the fill
// clamps at 1 and nothing is counted).
struct GaugeStep {
    bool levelUp = false;
    int64_t into = 0;  // experience reached inside the level
    int32_t need = 0;  // the level's span
    float fill = 0;
};
GaugeStep StepGauge(GamePlayInfo& record, int64_t shown);

}  // namespace stagepopup
