/*
 * Supplies the item type, target and icon when the claim effect calls GetItemEffect.
 */
#include "Script/Lobby/Mission/UIMissionDailyList.h"

void UIMissionDailyList::GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>& rows) {
    FlyPointsToBar(rows, GetItemType::GIT_MissionDailyPoint, GetItemTargetType::GITT_MissionDailyPoint,
                   "icon_dailymission_silver");
}
