// Missions of the player model: one wrapper per mission index for the whole
// process, arranged for the missions and seven-day challenge screens.
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Info/PlayerGameInfo.h"

using namespace tamrelData;
using MissionStateType = CommDefine::MissionStateType;

// Only records the game data reports as newly created go through AddMission; a null result means
// there is nothing to wrap. LoadData comes first because m_GameData is used unchecked right after
// it.
void PlayerGameInfo::UpdateMissionInfo(const JsonPtr& data) {
    LoadData();
    const auto* created = m_GameData->UpdateMissionInfo(data);
    if (!created) return;
    for (const auto& record : *created) AddMission(record);
}

// Takes in a whole mission set and binds each record of the four lists. Wrappers that exist are
// rebound and not replaced, so a wrapper pointer obtained earlier still refers to the listed one.
void PlayerGameInfo::SetMissionInfo(const JsonPtr& data) {
    LoadData();
    m_GameData->SetMissionInfo(data);
    const auto& missions = m_GameData->m_UserMissionInfoManager;
    for (const auto* list : {&missions.m_listDailyMission, &missions.m_listWeeklyMission,
                             &missions.m_listAchievementMission, &missions.m_listSevenDayChallenge}) {
        for (const auto& record : *list) AddMission(record);
    }
}

// Looks up the wrapper by mission index, creates it if needed and then binds the record. This
// lookup is what keeps wrappers unique per index. Null means no record, or no usable table row for
// it.
std::shared_ptr<MissionInfo> PlayerGameInfo::AddMission(const GDMissionInfoPtr& record) {
    if (!record) return nullptr;
    auto wrapper = GetMissionInfo(record->m_nIndex);
    if (!wrapper) wrapper = CreateMissionInfo(record->m_nIndex);
    if (wrapper) wrapper->SetInfo(record);
    return wrapper;
}

std::shared_ptr<MissionInfo> PlayerGameInfo::GetMissionInfo(int32_t index) const {
    for (const auto& wrapper : m_listMissionInfo) {
        // No null check is needed, because CreateMissionInfo lists a wrapper only after building
        // it.
        if (wrapper->GetIndex() == index) return wrapper;
    }
    return nullptr;
}

std::shared_ptr<MissionInfo> PlayerGameInfo::CreateMissionInfo(int32_t index) {
    auto* method = QLDataManager::GetMethod();
    const auto* row =
        method ? dynamic_cast<const qlData::rtDataMission*>(method->GetData(rtDataEnum::GROUP::Mission, index))
               : nullptr;
    return row ? CreateMissionInfo(row) : nullptr;
}

// Builds the wrapper for the row's mission type and files it twice: in the collection of its kind
// and in m_listMissionInfo. It does not check whether the index is already listed, so look it up
// with GetMissionInfo first, as AddMission does.
std::shared_ptr<MissionInfo> PlayerGameInfo::CreateMissionInfo(const qlData::rtDataMission* row) {
    if (!row) return nullptr;
    std::shared_ptr<MissionInfo> wrapper;
    switch (row->m_eMissionType) {
        case CommDefine::MissionType::MT_Daily:
            wrapper = std::make_shared<MissionDailyInfo>();
            wrapper->SetData(row);
            m_listDailyMissionInfo.push_back(wrapper);
            break;
        case CommDefine::MissionType::MT_Weekly:
            wrapper = std::make_shared<MissionWeeklyInfo>();
            wrapper->SetData(row);
            m_listWeeklyMissionInfo.push_back(wrapper);
            break;
        case CommDefine::MissionType::MT_Achievement: {
            const auto* achievement = dynamic_cast<const qlData::rtDataMissionAchievement*>(row);
            // A row that is not an achievement row falls into group 0.
            const int32_t group = achievement ? achievement->m_nGroupId : 0;
            wrapper = std::make_shared<MissionAchievementInfo>();
            wrapper->SetData(row);
            // The group is added only when absent, so its earlier steps survive, and the Find that
            // follows cannot be null. Steps are keyed by row index; choosing the shown step and
            // the next one both depend on that order.
            if (!m_dicAchievementMissionInfo.Contains(group)) m_dicAchievementMissionInfo.Add(group, {});
            (*m_dicAchievementMissionInfo.Find(group))[row->Index] = wrapper;
            break;
        }
        case CommDefine::MissionType::MT_SevenDayChallenge: {
            const auto* seven = dynamic_cast<const qlData::rtDataSevenDayChallenge*>(row);
            const int32_t day = seven ? seven->m_nDay : 0;
            wrapper = std::make_shared<SevenDayChallengeInfo>();
            wrapper->SetData(row);
            // Within a day, missions stay in the order they were created.
            if (!m_dicSevenDayChallengeInfo.Contains(day)) m_dicSevenDayChallengeInfo.Add(day, {});
            m_dicSevenDayChallengeInfo.Find(day)->push_back(wrapper);
            break;
        }
        // Leaves before the common list is touched, so a type without a wrapper appears nowhere.
        default: return nullptr;
    }
    m_listMissionInfo.push_back(wrapper);
    return wrapper;
}

const UserDailyMissionInfo* PlayerGameInfo::GetUserDailyMissionInfo() const {
    return m_GameData ? &m_GameData->m_UserMissionInfoManager.m_infoUserMissionInfo.m_infoUserDailyMission : nullptr;
}
const UserWeeklyMissionInfo* PlayerGameInfo::GetUserWeeklyMissionInfo() const {
    return m_GameData ? &m_GameData->m_UserMissionInfoManager.m_infoUserMissionInfo.m_infoUserWeeklyMission : nullptr;
}
const UserSevenDayChallengeInfo* PlayerGameInfo::GetUserSevenDayChallengeInfo() const {
    return m_GameData ? &m_GameData->m_UserMissionInfoManager.m_infoUserMissionInfo.m_infoUserSevenDayChallenge
                      : nullptr;
}

// Gives one step per achievement group: the lowest index that is in progress or complete. If steps
// 11, 12 and 13 are rewarded, complete and in progress, 12 is shown.
PlayerGameInfo::List<MissionInfo> PlayerGameInfo::GetAchievementMissionList() const {
    List<MissionInfo> shown;
    for (const auto& [group, steps] : m_dicAchievementMissionInfo) {
        std::shared_ptr<MissionInfo> taken;
        for (const auto& [index, step] : steps) {
            const MissionStateType state = step->GetStateType();
            if (state == MissionStateType::MST_Proceeding || state == MissionStateType::MST_Complete) {
                taken = step;
                break;
            }
        }
        // With no step in progress or complete, the group shows its highest index, so a fully
        // rewarded chain stays visible.
        if (!taken && !steps.empty()) taken = steps.rbegin()->second;
        if (taken) shown.push_back(taken);
    }
    return shown;
}

int32_t PlayerGameInfo::GetMissionCompleteCount(const List<MissionInfo>* list) {
    if (!list) return 0;
    int32_t count = 0;
    // The whole `m && ...` test is the condition of the ternary, so null entries add 0. Missions
    // in the MST_Reward state are not counted here but in the method below.
    for (const auto& m : *list) count += m && m->GetStateType() == MissionStateType::MST_Complete ? 1 : 0;
    return count;
}

int32_t PlayerGameInfo::GetMissionRewaredCount(const List<MissionInfo>* list) {
    if (!list) return 0;
    int32_t count = 0;
    for (const auto& m : *list) count += m && m->GetStateType() == MissionStateType::MST_Reward ? 1 : 0;
    return count;
}

int32_t PlayerGameInfo::GetDailyMissionCompleteCount() const {
    const auto* period = GetUserDailyMissionInfo();
    // Adds the count of the daily period itself to that of the missions: 2 complete missions and a
    // period count of 1 give 3. Without game data the period adds 0.
    return GetMissionCompleteCount(&m_listDailyMissionInfo) + (period ? period->GetCompleteCount() : 0);
}

int32_t PlayerGameInfo::GetWeeklyMissionCompleteCount() const {
    const auto* period = GetUserWeeklyMissionInfo();
    return GetMissionCompleteCount(&m_listWeeklyMissionInfo) + (period ? period->GetCompleteCount() : 0);
}

int32_t PlayerGameInfo::GetAchievementCompleteCount() const {
    // Counts over the shown steps, so a group adds at most 1 even if several of its steps are
    // complete.
    const auto list = GetAchievementMissionList();
    return GetMissionCompleteCount(&list);
}

std::shared_ptr<MissionInfo> PlayerGameInfo::GetNextAchievementInfo(
    const qlData::rtDataMissionAchievement* current) const {
    if (!current) return nullptr;
    const auto* steps = m_dicAchievementMissionInfo.Find(current->m_nGroupId);
    if (!steps) return nullptr;
    // upper_bound finds the first index strictly above the current one, so gaps do not matter.
    // With steps 11, 12 and 15, 12 leads to 15, and 15 leads to null.
    auto next = steps->upper_bound(current->Index);
    return next == steps->end() ? nullptr : next->second;
}

eng::DateTime PlayerGameInfo::GetSevenChallengeEndTime() const {
    const auto* period = GetUserSevenDayChallengeInfo();
    return period ? period->m_dateEndAt : eng::DateTime{};
}

int32_t PlayerGameInfo::GetSevenDayChallengeCompleteCountEachDay(int32_t day) const {
    // Find gives null for a day without missions, which the counter takes as 0.
    return GetMissionCompleteCount(m_dicSevenDayChallengeInfo.Find(day));
}

int32_t PlayerGameInfo::GetSevenDayChallengeCompleteCount() const {
    const auto* period = GetUserSevenDayChallengeInfo();
    const int32_t openDay = period ? period->m_nOpenDay : 0;
    int32_t count = 0;
    for (const auto& [day, list] : m_dicSevenDayChallengeInfo) {
        // Days beyond the open day are left out. With open day 3, complete missions of days 1 to 3
        // count and those of day 4 do not. The period's own count is added after the loop.
        if (day <= openDay) count += GetMissionCompleteCount(&list);
    }
    return count + (period ? period->GetCompleteCount() : 0);
}

void PlayerGameInfo::OnChangeMissionAccruPoint() {
    if (m_GameData) m_GameData->m_UserMissionInfoManager.m_infoUserMissionInfo.OnChangeUserMissionAccruPoint();
}
