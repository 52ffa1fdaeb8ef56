/*
 * Passes claimed rows to the shared flight code with the weekly item type, target and icon.
 */
#include "Script/Lobby/Mission/UIMissionWeeklyList.h"

void UIMissionWeeklyList::GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>& rows) {
    FlyPointsToBar(rows, GetItemType::GIT_MissionWeeklyPoint, GetItemTargetType::GITT_MissionWeeklyPoint,
                   "icon_dailymission_gold");
}
