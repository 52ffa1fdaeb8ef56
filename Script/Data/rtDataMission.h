#pragma once
// Mission rows (table group Mission) and the rewards for accrued mission
// points (table group MissionPointReward).

#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/rtDataItem.h"

namespace qlData {

using namespace tamrelData;

// The table id Mission itself has no factory: only its kinds are rows.
class rtDataMission : public rtData {
    RTDATA_ROW(rtDataMission, rtData)
public:
    std::string m_strViewName;
    std::string m_strViewDescription;
    CommDefine::MissionType m_eMissionType{};
    CommDefine::MissionConditionType m_eConditionType{};
    int32_t m_nCondition = 0;
    // The count to reach.
    int32_t m_nCount = 0;
    // Mission points granted when claimed.
    int32_t m_nPoint = 0;
    RTDATA_FIELDS(rtData, m_strViewName, m_strViewDescription, m_eMissionType, m_eConditionType, m_nCondition, m_nCount,
                  m_nPoint)
};

class rtDataMissionDaily : public rtDataMission {
    RTDATA_ROW(rtDataMissionDaily, rtDataMission)
};

class rtDataMissionWeekly : public rtDataMission {
    RTDATA_ROW(rtDataMissionWeekly, rtDataMission)
};

class rtDataMissionAchievement : public rtDataMission {
    RTDATA_ROW(rtDataMissionAchievement, rtDataMission)
public:
    // The achievement chain: the rows of one achievement at its successive targets.
    int32_t m_nGroupId = 0;
    int32_t m_nRewardItemCount1 = 0;
    int32_t m_nRewardItemCount2 = 0;
    int32_t m_nRewardItemCount3 = 0;
    int32_t m_nRewardItemCount4 = 0;
    int32_t m_nRewardItemCount5 = 0;
    RTDATA_FIELDS(rtDataMission, m_nGroupId, m_nRewardItemCount1, m_nRewardItemCount2, m_nRewardItemCount3,
                  m_nRewardItemCount4, m_nRewardItemCount5)

    rtDataLinkOne<rtDataItem> linkRewardItem1{this, "linkRewardItem1"};
    rtDataLinkOne<rtDataItem> linkRewardItem2{this, "linkRewardItem2"};
    rtDataLinkOne<rtDataItem> linkRewardItem3{this, "linkRewardItem3"};
    rtDataLinkOne<rtDataItem> linkRewardItem4{this, "linkRewardItem4"};
    rtDataLinkOne<rtDataItem> linkRewardItem5{this, "linkRewardItem5"};
};

class rtDataSevenDayChallenge : public rtDataMission {
    RTDATA_ROW(rtDataSevenDayChallenge, rtDataMission)
public:
    // Day of the challenge, 1 to 7.
    int32_t m_nDay = 0;
    int32_t m_nRewardItemCount = 0;
    RTDATA_FIELDS(rtDataMission, m_nDay, m_nRewardItemCount)

    rtDataLinkOne<rtDataItem> linkRewardItem{this, "linkRewardItem"};
};

// Claimable once the accrued points reach m_nMissionPoint and bit m_nPointNum
// of the player's claimed set is clear. The table id itself has no factory.
class rtDataMissionPointReward : public rtData {
    RTDATA_ROW(rtDataMissionPointReward, rtData)
public:
    std::string m_strViewName;
    int32_t m_nMissionPoint = 0;
    int32_t m_nPointNum = 0;
    RTDATA_FIELDS(rtData, m_strViewName, m_nMissionPoint, m_nPointNum)
};

// The point rewards of the missions whose points reset with each period.
class rtDataMissionRotatePointReward : public rtDataMissionPointReward {
    RTDATA_ROW(rtDataMissionRotatePointReward, rtDataMissionPointReward)
public:
    int32_t m_nRewardItemCount1 = 0;
    int32_t m_nRewardItemCount2 = 0;
    int32_t m_nRewardItemCount3 = 0;
    RTDATA_FIELDS(rtDataMissionPointReward, m_nRewardItemCount1, m_nRewardItemCount2, m_nRewardItemCount3)

    rtDataLinkOne<rtDataItem> linkRewardItem1{this, "linkRewardItem1"};
    rtDataLinkOne<rtDataItem> linkRewardItem2{this, "linkRewardItem2"};
    rtDataLinkOne<rtDataItem> linkRewardItem3{this, "linkRewardItem3"};
};

class rtDataMissionDailyPointReward : public rtDataMissionRotatePointReward {
    RTDATA_ROW(rtDataMissionDailyPointReward, rtDataMissionRotatePointReward)
};

class rtDataMissionWeeklyPointReward : public rtDataMissionRotatePointReward {
    RTDATA_ROW(rtDataMissionWeeklyPointReward, rtDataMissionRotatePointReward)
};

class rtDataSevenDayChallengePointReward : public rtDataMissionPointReward {
    RTDATA_ROW(rtDataSevenDayChallengePointReward, rtDataMissionPointReward)
public:
    int32_t m_nRewardItemCount1 = 0;
    int32_t m_nRewardItemCount2 = 0;
    RTDATA_FIELDS(rtDataMissionPointReward, m_nRewardItemCount1, m_nRewardItemCount2)

    rtDataLinkOne<rtDataItem> linkRewardItem1{this, "linkRewardItem1"};
    rtDataLinkOne<rtDataItem> linkRewardItem2{this, "linkRewardItem2"};
};

}  // namespace qlData
