#pragma once
// Mission progress records, the per-period mission points with their opened
// point chests, and the manager that merges them.

#include <cstdint>
#include <memory>
#include <vector>

#include "Script/Common/Changer.h"
#include "Script/Data/CommDefine.h"
#include "Script/Data/Engine/rtDataEnum.h"
#include "Script/Info/GDRecord.h"

class GDMissionInfo : public GDRecord {
public:
    void JsonDecode() override;
    // The element's "idx", 0 when missing or not a number.
    static int32_t GetMissionIndex(const JsonPtr& element);

    int32_t m_nIndex = 0;
    int32_t m_nCount = 0;
    // Read on every decode; a decode without "state" sets MST_Wait.
    tamrelData::CommDefine::MissionStateType m_eStateType = tamrelData::CommDefine::MissionStateType::MST_Wait;
};

// The class tells the list a record belongs to.
class GDDailyMissionInfo : public GDMissionInfo {};
class GDWeeklyMissionInfo : public GDMissionInfo {};
class GDAchievementMissionInfo : public GDMissionInfo {};
class GDSevenDayChallengeInfo : public GDMissionInfo {};

using GDMissionInfoPtr = std::shared_ptr<GDMissionInfo>;

class UserMissionInfo {
public:
    virtual ~UserMissionInfo() = default;
    bool IsRewarded(int32_t pointNum) const { return IsServerBitSet(m_nRewardState, pointNum); }
    // The period's point chests reached by the latest points and not yet opened.
    int32_t GetCompleteCount() const;

    // Latest and shown accrued points.
    Changer<int32_t> m_AccruPoint;
    // Bits of the opened point chests, by point number.
    int32_t m_nRewardState = 0;
    eng::DateTime m_dateRefreshAt;

protected:
    virtual tamrelData::rtDataEnum::TABLE PointRewardTable() const = 0;
};

class UserDailyMissionInfo : public UserMissionInfo {
protected:
    tamrelData::rtDataEnum::TABLE PointRewardTable() const override;
};
class UserWeeklyMissionInfo : public UserMissionInfo {
protected:
    tamrelData::rtDataEnum::TABLE PointRewardTable() const override;
};
class UserSevenDayChallengeInfo : public UserMissionInfo {
public:
    // The highest challenge day open.
    int32_t m_nOpenDay = 0;
    eng::DateTime m_dateEndAt;

protected:
    tamrelData::rtDataEnum::TABLE PointRewardTable() const override;
};

// "userMissionInfo": the points of each period are set on every decode (0 when missing).
class GDUserMissionInfo : public GDRecord {
public:
    void JsonDecode() override;
    // The shown points of the three periods take their latest values.
    void OnChangeUserMissionAccruPoint();

    UserDailyMissionInfo m_infoUserDailyMission;
    UserWeeklyMissionInfo m_infoUserWeeklyMission;
    UserSevenDayChallengeInfo m_infoUserSevenDayChallenge;
};

class GDMissionInfoManager {
public:
    // The merge of every reply: "userMissionInfo", the four kind arrays
    // (records found by index are edited in place, others added) and
    // "arrEditMission" (added by the template row's mission type). Returns the
    // records it created (a reused list), or null for no object.
    const std::vector<GDMissionInfoPtr>* UpdateMissionInfo(const JsonPtr& data);
    // The full decode of the mission information reply: each present array
    // replaces its list; the new-mission list is not touched.
    void SetMissionInfo(const JsonPtr& data);

    // The first record of the index in the daily, weekly, achievement and seven-day lists.
    GDMissionInfoPtr GetMissionInfo(int32_t index) const;
    eng::DateTime GetDailyMissionRefreshTime() const {
        return m_infoUserMissionInfo.m_infoUserDailyMission.m_dateRefreshAt;
    }
    eng::DateTime GetWeeklyMissionRefreshTime() const {
        return m_infoUserMissionInfo.m_infoUserWeeklyMission.m_dateRefreshAt;
    }
    eng::DateTime GetSevenChallengeRefreshTime() const {
        return m_infoUserMissionInfo.m_infoUserSevenDayChallenge.m_dateRefreshAt;
    }

    GDUserMissionInfo m_infoUserMissionInfo;
    std::vector<GDMissionInfoPtr> m_listDailyMission;
    std::vector<GDMissionInfoPtr> m_listWeeklyMission;
    std::vector<GDMissionInfoPtr> m_listAchievementMission;
    std::vector<GDMissionInfoPtr> m_listSevenDayChallenge;
    std::vector<GDMissionInfoPtr> m_listNewMission;
};
