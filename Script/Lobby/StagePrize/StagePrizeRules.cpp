/*
 * Works out which rows of the stage prize table the popup shows and how they are labelled.
 * PrizeRows collects the table, ShownMilestones cuts a window around the current milestone, and
 * SlotRow maps a box to a row of that window.
 */
#include "Script/Lobby/StagePrize/StagePrizeRules.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "framework/core/TamrelFunction.h"

namespace stageprize {

// Needs rows in ascending Index. With rows 1 to 6 and current 3, row 2 is remembered as previous,
// then 2, 3, 4 and 5 are returned; with current 1 the result is 1, 2 and 3.
std::vector<const qlData::rtDataStagePrize*> ShownMilestones(const std::vector<const qlData::rtDataStagePrize*>& rows,
                                                             const qlData::rtDataStagePrize* current) {
    std::vector<const qlData::rtDataStagePrize*> shown;
    if (!current) return shown;
    const qlData::rtDataStagePrize* previous = nullptr;
    int after = -1;
    for (const auto* row : rows) {
        if (after < 0) {
            if (row->Index < current->Index) {
                previous = row;
                continue;
            }
            if (previous) shown.push_back(previous);
            after = 0;
        }
        shown.push_back(row);
        if (++after == 3) break;
    }
    return shown;
}

const qlData::rtDataStagePrize* SlotRow(const std::vector<const qlData::rtDataStagePrize*>& shown, int slot,
                                        bool anyClaimed) {
    if (slot == 0 && !anyClaimed) return nullptr;
    // Before any claim the window is shifted by one box: slot 1 takes shown[0] and slot 2 takes
    // shown[1]. After a claim the slot is the index itself.
    const int at = anyClaimed ? slot : slot - 1;
    return at >= 0 && at < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(at)] : nullptr;
}

std::string ZoneLabel(const qlData::rtDataStagePrize& row) {
    const qlData::rtDataStage* stage = row.linkStage.GetData();
    // A row whose stage link finds nothing falls through to the numbered label.
    if (stage && row.m_nZone == stage->m_nMaxZoneCount) return TamrelDataManager::ToLocalize("$strKey_UI_Clear");
    return TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_StagePrize_Zone_Num"), row.m_nZone);
}

bool ShowsInterstitial(const std::string& placement, bool adFree, bool interstitialFree) {
    return !placement.empty() && !adFree && !interstitialFree;
}

std::vector<const qlData::rtDataStagePrize*> PrizeRows() {
    std::vector<const qlData::rtDataStagePrize*> rows;
    auto* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* table =
        method ? method->GetTable(tamrelData::rtDataEnum::TABLE::StagePrize) : nullptr;
    if (!table) return rows;
    for (const auto& [index, row] : *table)
        if (const auto* prize = dynamic_cast<const qlData::rtDataStagePrize*>(row)) rows.push_back(prize);
    return rows;
}

}  // namespace stageprize
