#pragma once
// A mission as the screens show it: its template row and its server record.
// The player model keeps one wrapper per mission index for the whole process;
// a later reply only hands the wrapper a newer record.

#include <cstdint>
#include <memory>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Info/GDMissionInfo.h"

namespace qlData {
class rtDataMission;
class rtDataMissionDaily;
class rtDataMissionWeekly;
class rtDataMissionAchievement;
class rtDataSevenDayChallenge;
class rtDataItem;
}  // namespace qlData

class MissionInfo {
public:
    using MissionStateType = tamrelData::CommDefine::MissionStateType;

    virtual ~MissionInfo() = default;
    virtual void SetInfo(GDMissionInfoPtr info) { m_infoMission = std::move(info); }
    virtual void SetData(const qlData::rtDataMission* data) { m_dataMission = data; }

    const qlData::rtDataMission* GetData() const { return m_dataMission; }
    const GDMissionInfoPtr& GetInfo() const { return m_infoMission; }
    int32_t GetIndex() const;
    // The row's description text in the current language.
    std::string GetDescription() const;
    tamrelData::CommDefine::MissionType GetMissionType() const;
    tamrelData::CommDefine::MissionConditionType GetConditionType() const;
    int32_t GetCondition() const;
    int32_t GetConditionCount() const;
    int32_t GetPoint() const;
    // The record's progress; 0 without record.
    int32_t GetCount() const;
    // MST_Wait without record.
    MissionStateType GetStateType() const;

protected:
    const qlData::rtDataMission* m_dataMission = nullptr;
    GDMissionInfoPtr m_infoMission;
};

class MissionDailyInfo : public MissionInfo {
public:
    void SetInfo(GDMissionInfoPtr info) override;
    void SetData(const qlData::rtDataMission* data) override;

private:
    const qlData::rtDataMissionDaily* m_dataMissionDaily = nullptr;
    std::shared_ptr<GDDailyMissionInfo> m_infoMissionDaily;
};

class MissionWeeklyInfo : public MissionInfo {
public:
    void SetInfo(GDMissionInfoPtr info) override;
    void SetData(const qlData::rtDataMission* data) override;

private:
    const qlData::rtDataMissionWeekly* m_dataMissionWeekly = nullptr;
    std::shared_ptr<GDWeeklyMissionInfo> m_infoMissionWeekly;
};

class MissionAchievementInfo : public MissionInfo {
public:
    void SetInfo(GDMissionInfoPtr info) override;
    void SetData(const qlData::rtDataMission* data) override;
    const qlData::rtDataMissionAchievement* GetDataMissionAchievement() const { return m_dataMissionAchievement; }

private:
    const qlData::rtDataMissionAchievement* m_dataMissionAchievement = nullptr;
    std::shared_ptr<GDAchievementMissionInfo> m_infoMissionAchievement;
};

class SevenDayChallengeInfo : public MissionInfo {
public:
    void SetInfo(GDMissionInfoPtr info) override;
    void SetData(const qlData::rtDataMission* data) override;
    const qlData::rtDataItem* GetRewardData() const;
    int32_t GetRewardCount() const;
    // The challenge day.
    int32_t GetRewardDay() const;

private:
    const qlData::rtDataSevenDayChallenge* m_dataSevenDay = nullptr;
    std::shared_ptr<GDSevenDayChallengeInfo> m_infoSevenDay;
};
