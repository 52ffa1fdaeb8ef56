/*
 * Keeps mission progress in four lists, one per mission type, along with the points and opened
 * chests of the daily, weekly and seven-day periods. UpdateMissionInfo merges a reply into the
 * lists through a temporary MissionLookup, while SetMissionInfo replaces the lists that the reply
 * contains. Both walk kKindArrays, which ties an array name to a record type and a list. Template
 * tables supply what replies leave out: the type of a mission known only by index, and the points
 * a chest needs.
 */
#include "Script/Info/GDMissionInfo.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMission.h"

#include <array>
#include <iterator>
#include <unordered_map>

using tamrelData::rtDataEnum::TABLE;
using MissionType = tamrelData::CommDefine::MissionType;

namespace {

GDMissionInfoPtr FindIn(const std::vector<GDMissionInfoPtr>& list, int32_t index) {
    for (const auto& record : list) {
        if (record->m_nIndex == index) return record;
    }
    return nullptr;
}

// Callers use the result without a null check because they pass only types listed in kKindArrays.
// A type added to that table needs a case here too.
GDMissionInfoPtr MakeRecord(MissionType type) {
    switch (type) {
        case MissionType::MT_Daily: return std::make_shared<GDDailyMissionInfo>();
        case MissionType::MT_Weekly: return std::make_shared<GDWeeklyMissionInfo>();
        case MissionType::MT_Achievement: return std::make_shared<GDAchievementMissionInfo>();
        case MissionType::MT_SevenDayChallenge: return std::make_shared<GDSevenDayChallengeInfo>();
        default: return nullptr;
    }
}

// The pointer to member names a list without a manager, so one constant table serves any manager
// instance.
struct KindArray {
    const char* name;
    MissionType type;
    std::vector<GDMissionInfoPtr> GDMissionInfoManager::*list;
};

// In the order GetMissionInfo searches the lists.
const KindArray kKindArrays[] = {
    {"arrMissionDaily", MissionType::MT_Daily, &GDMissionInfoManager::m_listDailyMission},
    {"arrMissionWeekly", MissionType::MT_Weekly, &GDMissionInfoManager::m_listWeeklyMission},
    {"arrMissionAchievement", MissionType::MT_Achievement, &GDMissionInfoManager::m_listAchievementMission},
    {"arrMissionSevenDay", MissionType::MT_SevenDayChallenge, &GDMissionInfoManager::m_listSevenDayChallenge},
};
constexpr size_t kKindCount = std::size(kKindArrays);

// The first record of each index in each list, and across the lists in
// their search order, built once per merge: a merge of n elements into m
// records costs n + m, not n times m. Records added during the merge join it.
class MissionLookup {
public:
    // Goes through the lists in search order and through Added, so existing records and those
    // created later in the merge follow the same rules.
    explicit MissionLookup(const GDMissionInfoManager& manager) {
        for (size_t kind = 0; kind < kKindCount; ++kind) {
            for (const auto& record : manager.*kKindArrays[kind].list) Added(kind, record);
        }
    }
    GDMissionInfoPtr InList(size_t kind, int32_t index) const {
        auto it = m_byList[kind].find(index);
        return it == m_byList[kind].end() ? nullptr : it->second;
    }
    // For elements that do not say which list they belong to; gives the record GetMissionInfo
    // would find.
    GDMissionInfoPtr Any(int32_t index) const {
        auto it = m_any.find(index);
        return it == m_any.end() ? nullptr : it->second.record;
    }
    void Added(size_t kind, const GDMissionInfoPtr& record) {
        m_byList[kind].try_emplace(record->m_nIndex, record);
        // If the weekly list (kind 1) holds index 20 and the merge then adds 20 to the daily list
        // (kind 0), the entry must switch to the daily record.
        auto [it, added] = m_any.try_emplace(record->m_nIndex, First{record, kind});
        // A record in an earlier list is found before one in a later list.
        if (!added && kind < it->second.kind) it->second = First{record, kind};
    }

private:
    // The list's position is kept beside the record so that Added can tell which of two records
    // comes first in the search.
    struct First {
        GDMissionInfoPtr record;
        size_t kind;
    };
    std::array<std::unordered_map<int32_t, GDMissionInfoPtr>, kKindCount> m_byList;
    std::unordered_map<int32_t, First> m_any;
};

}  // namespace

void GDMissionInfo::JsonDecode() {
    GetJsonValue("idx", m_nIndex);
    GetJsonValue("count", m_nCount);
    // Records are decoded again in place, so without this reset an element lacking "state" would
    // keep the state of an earlier reply.
    m_eStateType = tamrelData::CommDefine::MissionStateType::MST_Wait;
    GetJsonValue("state", m_eStateType);
}

int32_t GDMissionInfo::GetMissionIndex(const JsonPtr& element) {
    int32_t index = 0;
    try {
        GetJsonValue(element, "idx", index);
    } catch (const JsonValueError&) {
        // The merge skips indexes of 0 or less, so an element with an unreadable index neither
        // edits nor creates a record.
        index = 0;
    }
    return index;
}

// Walks the period's chest table on each call and stores nothing. With chests 1, 2 and 3 at 20, 40
// and 60 points, 45 points and a reward state of 2 (bit 1 set), chest 1 is already opened, chest 2
// counts and chest 3 is out of reach, so the result is 1.
int32_t UserMissionInfo::GetCompleteCount() const {
    auto* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* table = method ? method->GetTable(PointRewardTable()) : nullptr;
    // Before the template data is available no chest is reported as waiting.
    if (!table) return 0;
    int32_t count = 0;
    for (const auto& [index, row] : *table) {
        const auto* reward = dynamic_cast<const qlData::rtDataMissionPointReward*>(row);
        if (reward && reward->m_nMissionPoint <= m_AccruPoint.GetOrgValue() && !IsRewarded(reward->m_nPointNum)) {
            ++count;
        }
    }
    return count;
}

// The table is all that differs between the periods in GetCompleteCount; chest numbers and
// thresholds come from its rows.
TABLE UserDailyMissionInfo::PointRewardTable() const { return TABLE::MissionDailyPointReward; }
TABLE UserWeeklyMissionInfo::PointRewardTable() const { return TABLE::MissionWeeklyPointReward; }
TABLE UserSevenDayChallengeInfo::PointRewardTable() const { return TABLE::MissionSevenDayChallengePointReward; }

void GDUserMissionInfo::JsonDecode() {
    auto points = [this](const char* key, UserMissionInfo& period) {
        // Starts at 0 for each period, whereas the states and dates below keep their old values
        // when missing.
        int32_t value = 0;
        GetJsonValue(key, value);
        // Stored as the latest points; the shown points take them over in
        // OnChangeUserMissionAccruPoint.
        period.m_AccruPoint.SetOrgValue(value);
    };
    points("dailyPoint", m_infoUserDailyMission);
    GetJsonValue("dailyState", m_infoUserDailyMission.m_nRewardState);
    GetJsonDate("dailyRefreshAt", m_infoUserDailyMission.m_dateRefreshAt);
    points("weeklyPoint", m_infoUserWeeklyMission);
    GetJsonValue("weeklyState", m_infoUserWeeklyMission.m_nRewardState);
    GetJsonDate("weeklyRefreshAt", m_infoUserWeeklyMission.m_dateRefreshAt);
    points("sevenDayPoint", m_infoUserSevenDayChallenge);
    GetJsonValue("sevenDayState", m_infoUserSevenDayChallenge.m_nRewardState);
    // The next opening time goes into the shared refresh field, which is what
    // GetSevenChallengeRefreshTime returns.
    GetJsonDate("sevenDayNextOpenAt", m_infoUserSevenDayChallenge.m_dateRefreshAt);
    GetJsonValue("sevenDayOpenDay", m_infoUserSevenDayChallenge.m_nOpenDay);
    GetJsonDate("sevenDayEndAt", m_infoUserSevenDayChallenge.m_dateEndAt);
}

void GDUserMissionInfo::OnChangeUserMissionAccruPoint() {
    m_infoUserDailyMission.m_AccruPoint.OnChange();
    m_infoUserWeeklyMission.m_AccruPoint.OnChange();
    m_infoUserSevenDayChallenge.m_AccruPoint.OnChange();
}

const std::vector<GDMissionInfoPtr>* GDMissionInfoManager::UpdateMissionInfo(const JsonPtr& data) {
    // Returns before the clear, so a null object leaves the new-mission list of the previous merge
    // in place.
    if (!data) return nullptr;
    m_listNewMission.clear();
    if (JsonPtr user = SerializerJson::GetJsonObjectValue(data, "userMissionInfo")) m_infoUserMissionInfo.Decode(user);

    // Serves both passes below. Records appended to a list must also be passed to Added, or the
    // lookup no longer matches the lists.
    MissionLookup lookup(*this);
    for (size_t kindIndex = 0; kindIndex < kKindCount; ++kindIndex) {
        const KindArray& kind = kKindArrays[kindIndex];
        JsonPtr array = SerializerJson::GetJsonArrayValue(data, kind.name);
        if (!array) continue;
        auto& list = this->*kind.list;
        for (const auto& part : *array) {
            JsonPtr element = SerializerJson::ShareJsonPart(array, part);
            const int32_t index = GDMissionInfo::GetMissionIndex(element);
            if (index <= 0) continue;
            // Only the array's own list is searched: the same index in another list is a different
            // record and does not stop a new one here.
            if (GDMissionInfoPtr record = lookup.InList(kindIndex, index)) {
                record->Decode(element);
                continue;
            }
            GDMissionInfoPtr record = MakeRecord(kind.type);
            record->Decode(element);
            list.push_back(record);
            // A repeat of this index later in the reply, in this array or in "arrEditMission",
            // then edits the record instead of creating another.
            lookup.Added(kindIndex, record);
            m_listNewMission.push_back(record);
        }
    }

    // These elements do not name their kind. They come after the kind arrays so that they can also
    // edit records those arrays have just created.
    if (JsonPtr edits = SerializerJson::GetJsonArrayValue(data, "arrEditMission")) {
        auto* method = QLDataManager::GetMethod();
        for (const auto& part : *edits) {
            JsonPtr element = SerializerJson::ShareJsonPart(edits, part);
            const int32_t index = GDMissionInfo::GetMissionIndex(element);
            if (index <= 0) continue;
            if (GDMissionInfoPtr record = lookup.Any(index)) {
                record->Decode(element);
                continue;
            }
            // The cast also yields null when the index has no row, so a single check covers both
            // cases.
            const auto* row = method ? dynamic_cast<const qlData::rtDataMission*>(
                                           method->GetData(tamrelData::rtDataEnum::GROUP::Mission, index))
                                     : nullptr;
            // Without a row the mission type is unknown and no list can be chosen, so the element
            // is dropped.
            if (!row) continue;
            for (size_t kindIndex = 0; kindIndex < kKindCount; ++kindIndex) {
                const KindArray& kind = kKindArrays[kindIndex];
                // A row whose type has no list matches none of the entries, and its element is
                // dropped as well.
                if (kind.type != row->m_eMissionType) continue;
                GDMissionInfoPtr record = MakeRecord(kind.type);
                record->Decode(element);
                (this->*kind.list).push_back(record);
                lookup.Added(kindIndex, record);
                m_listNewMission.push_back(record);
                break;
            }
        }
    }
    return &m_listNewMission;
}

void GDMissionInfoManager::SetMissionInfo(const JsonPtr& data) {
    if (!data) return;
    if (JsonPtr user = SerializerJson::GetJsonObjectValue(data, "userMissionInfo")) m_infoUserMissionInfo.Decode(user);
    for (const auto& kind : kKindArrays) {
        JsonPtr array = SerializerJson::GetJsonArrayValue(data, kind.name);
        if (!array) continue;
        auto& list = this->*kind.list;
        // Reached only when the array is present, so a list the reply omits survives and an empty
        // array empties it. Records held elsewhere live on but are no longer updated by merges.
        list.clear();
        for (const auto& part : *array) {
            // Unlike the merge, this neither checks the index nor looks for duplicates: the list
            // mirrors the array element by element.
            GDMissionInfoPtr record = MakeRecord(kind.type);
            record->Decode(SerializerJson::ShareJsonPart(array, part));
            list.push_back(record);
        }
    }
}

// The order of the lists must stay that of kKindArrays, or a merge could edit a different record
// from the one returned here.
GDMissionInfoPtr GDMissionInfoManager::GetMissionInfo(int32_t index) const {
    for (const auto* list :
         {&m_listDailyMission, &m_listWeeklyMission, &m_listAchievementMission, &m_listSevenDayChallenge}) {
        if (GDMissionInfoPtr record = FindIn(*list, index)) return record;
    }
    return nullptr;
}
