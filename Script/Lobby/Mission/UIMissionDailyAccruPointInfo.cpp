/*
 * Registers the bar under GITT_MissionDailyPoint, the same target type the daily list's flights
 * name, and passes no scene chest for the last row.
 */
#include "Script/Lobby/Mission/UIMissionDailyAccruPointInfo.h"

void UIMissionDailyAccruPointInfo::Register() {
    if (UIGetItemManager* manager = UIGetItemManager::Instance())
        manager->OnRegisterGetItemTarget(GetItemTargetType::GITT_MissionDailyPoint, this);
}

void UIMissionDailyAccruPointInfo::CreateRewardItem() {
    UIMissionAccruPointInfo::CreateRewardItem(tamrelData::rtDataEnum::TABLE::MissionDailyPointReward, nullptr);
}
