/*
 * Ties the shared points bar to the weekly case by registering it as the weekly flights' target
 * and naming the weekly chest table.
 */
#include "Script/Lobby/Mission/UIMissionWeeklyAccruPointInfo.h"

void UIMissionWeeklyAccruPointInfo::Register() {
    if (UIGetItemManager* manager = UIGetItemManager::Instance())
        manager->OnRegisterGetItemTarget(GetItemTargetType::GITT_MissionWeeklyPoint, this);
}

void UIMissionWeeklyAccruPointInfo::CreateRewardItem() {
    UIMissionAccruPointInfo::CreateRewardItem(tamrelData::rtDataEnum::TABLE::MissionWeeklyPointReward, nullptr);
}
