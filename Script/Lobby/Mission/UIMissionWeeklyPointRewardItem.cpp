/*
 * Narrows the chest's row to the weekly table's type so that its reward slots can fill the base
 * class's list.
 */
#include "Script/Lobby/Mission/UIMissionWeeklyPointRewardItem.h"

#include "Script/Data/rtDataMission.h"

void UIMissionWeeklyPointRewardItem::SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed,
                                             int32_t previous, float startFill, float endFill) {
    // Must precede the base call, which runs InitListRewardInfo and so reads m_dataWeekly.
    m_dataWeekly = dynamic_cast<const qlData::rtDataMissionWeeklyPointReward*>(row);
    UIMissionPointRewardItem::SetInfo(row, claimable, claimed, previous, startFill, endFill);
}

void UIMissionWeeklyPointRewardItem::InitListRewardInfo() { AddRewardInfo(m_dataWeekly); }
