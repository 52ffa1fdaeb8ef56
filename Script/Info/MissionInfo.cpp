/*
 * Shows a mission by reading its fixed terms from the template row and its progress and state from
 * the server record. Either half may be absent, and each getter then returns a default instead of
 * failing. The typed classes take both halves through the same virtual setters and keep a second
 * pointer cast to their own type beside the base one.
 */
#include "Script/Info/MissionInfo.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMission.h"

using namespace tamrelData;

int32_t MissionInfo::GetIndex() const { return m_dataMission ? m_dataMission->Index : 0; }
std::string MissionInfo::GetDescription() const {
    return m_dataMission ? TamrelDataManager::ToLocalize(m_dataMission->m_strViewDescription) : std::string();
}
// Without a row this is the enum's zero value, as is the condition type below.
CommDefine::MissionType MissionInfo::GetMissionType() const {
    return m_dataMission ? m_dataMission->m_eMissionType : CommDefine::MissionType{};
}
CommDefine::MissionConditionType MissionInfo::GetConditionType() const {
    return m_dataMission ? m_dataMission->m_eConditionType : CommDefine::MissionConditionType{};
}
int32_t MissionInfo::GetCondition() const { return m_dataMission ? m_dataMission->m_nCondition : 0; }
int32_t MissionInfo::GetConditionCount() const { return m_dataMission ? m_dataMission->m_nCount : 0; }
int32_t MissionInfo::GetPoint() const { return m_dataMission ? m_dataMission->m_nPoint : 0; }
int32_t MissionInfo::GetCount() const { return m_infoMission ? m_infoMission->m_nCount : 0; }
MissionInfo::MissionStateType MissionInfo::GetStateType() const {
    return m_infoMission ? m_infoMission->m_eStateType : MissionStateType::MST_Wait;
}

// Defines both setters of a typed mission. The record must be cast before it is moved into the
// base, because the move leaves info empty and the typed pointer would come out null. A record or
// row of another type sets the typed pointer to null, while the base still keeps it and the common
// getters go on working.
#define TYPED_MISSION(Class, RowClass, rowField, RecordClass, recordField) \
    void Class::SetInfo(GDMissionInfoPtr info) {                           \
        (recordField) = std::dynamic_pointer_cast<RecordClass>(info);      \
        MissionInfo::SetInfo(std::move(info));                             \
    }                                                                      \
    void Class::SetData(const qlData::rtDataMission* data) {               \
        (rowField) = dynamic_cast<const qlData::RowClass*>(data);          \
        MissionInfo::SetData(data);                                        \
    }

TYPED_MISSION(MissionDailyInfo, rtDataMissionDaily, m_dataMissionDaily, GDDailyMissionInfo, m_infoMissionDaily)
TYPED_MISSION(MissionWeeklyInfo, rtDataMissionWeekly, m_dataMissionWeekly, GDWeeklyMissionInfo, m_infoMissionWeekly)
TYPED_MISSION(MissionAchievementInfo, rtDataMissionAchievement, m_dataMissionAchievement, GDAchievementMissionInfo,
              m_infoMissionAchievement)
TYPED_MISSION(SevenDayChallengeInfo, rtDataSevenDayChallenge, m_dataSevenDay, GDSevenDayChallengeInfo, m_infoSevenDay)

#undef TYPED_MISSION

const qlData::rtDataItem* SevenDayChallengeInfo::GetRewardData() const {
    // Null both without a seven day row and when the row links no item, so callers have to check
    // it even if a reward count is present.
    return m_dataSevenDay ? m_dataSevenDay->linkRewardItem.m_linkData : nullptr;
}
int32_t SevenDayChallengeInfo::GetRewardCount() const {
    return m_dataSevenDay ? m_dataSevenDay->m_nRewardItemCount : 0;
}
int32_t SevenDayChallengeInfo::GetRewardDay() const { return m_dataSevenDay ? m_dataSevenDay->m_nDay : 0; }
