#pragma once
// What the stage prize popup shows: the milestones in its boxes, the zone
// label of a milestone, and whether an interstitial follows a claim.

#include <string>
#include <vector>

namespace qlData {
class rtDataStagePrize;
}

namespace stageprize {

// [previous], current, next, next but one: the rows of the prize table in
// order around the current milestone (the previous one only when there is one).
std::vector<const qlData::rtDataStagePrize*> ShownMilestones(const std::vector<const qlData::rtDataStagePrize*>& rows,
                                                             const qlData::rtDataStagePrize* current);
// The row of box slot 0, 1 or 2 (null for a hidden box): slot 0 is used only
// once something has been claimed.
const qlData::rtDataStagePrize* SlotRow(const std::vector<const qlData::rtDataStagePrize*>& shown, int slot,
                                        bool anyClaimed);
// "$strKey_UI_Clear" for the stage's last zone, else the zone number's text.
std::string ZoneLabel(const qlData::rtDataStagePrize& row);
// An interstitial follows a claim unless the placement is empty or the
// member's abilities free them from adverts or interstitials.
bool ShowsInterstitial(const std::string& placement, bool adFree, bool interstitialFree);
// The prize table in order.
std::vector<const qlData::rtDataStagePrize*> PrizeRows();

}  // namespace stageprize
