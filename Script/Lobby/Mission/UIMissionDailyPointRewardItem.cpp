/*
 * Keeps the chest's row under its daily type, from which InitListRewardInfo adds the rewards.
 */
#include "Script/Lobby/Mission/UIMissionDailyPointRewardItem.h"

#include "Script/Data/rtDataMission.h"

void UIMissionDailyPointRewardItem::SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed,
                                            int32_t previous, float startFill, float endFill) {
    // Assigned ahead of the base call, so it already matches `row` while the base fills the chest;
    // a row of another table leaves it null.
    m_dataDaily = dynamic_cast<const qlData::rtDataMissionDailyPointReward*>(row);
    UIMissionPointRewardItem::SetInfo(row, claimable, claimed, previous, startFill, endFill);
}

void UIMissionDailyPointRewardItem::InitListRewardInfo() { AddRewardInfo(m_dataDaily); }
