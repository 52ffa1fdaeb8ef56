/*
 * Decodes challenge events, champion league state, result points and rankings from server JSON,
 * and links some of them to local data rows. Lists are rebuilt with new entries through
 * ReplaceList, while EditRankInfo fills an existing entry in place. Stage and profile icon come
 * from the tables of QLDataManager, so those have to be loaded before the records are decoded.
 */
#include "Script/Info/GDChampionLeagueInfo.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"

using tamrelData::rtDataEnum::TABLE;

namespace {

// A missing array leaves the list as it is, while a present but empty one empties it. Entries are
// newly made, so a holder of an old shared pointer keeps the old entry unchanged.
template <class T>
void ReplaceList(const JsonPtr& data, const std::string& name, std::vector<std::shared_ptr<T>>& list) {
    JsonPtr array = SerializerJson::GetJsonArrayValue(data, name);
    if (!array) return;
    list.clear();
    for (const auto& part : *array) {
        auto entry = std::make_shared<T>();
        entry->Decode(SerializerJson::ShareJsonPart(array, part));
        list.push_back(std::move(entry));
    }
}

// The first entry whose login id is empty.
template <class T>
T* FirstWithoutLoginId(const std::vector<std::shared_ptr<T>>& list) {
    // The returned pointer is owned by the list and must not be kept past the list's next
    // replacement.
    for (const auto& entry : list) {
        if (entry->m_strLoginId.empty()) return entry.get();
    }
    return nullptr;
}

}  // namespace

void GDChallengeInfo::JsonDecode() {
    GetJsonValue("challengeId", m_nId);
    GetJsonValue("challengeIdx", m_nIndex);
    GetJsonValue("viewName", m_strViewName);
    GetJsonValue("viewDescription", m_strViewDescription);
    GetJsonValue("challengeGameType", m_eChallengeGameModeType);
    GetJsonValue("dayEnterCount", m_nDayEnterCount);
    GetJsonValue("payItemIdx", m_nPayItemIndex);
    GetJsonValue("payItemCount", m_nPayItemCount);
    GetJsonValue("state", m_eChallengeProcessState);
    GetJsonDate("startAt", m_dateStart);
    GetJsonDate("endAt", m_dateEnd);
    GetJsonValue("iconName", m_strIconName);
    GetJsonValue("prefabRes", m_strPrefab);
}

void GDChallengeInfoManager::JsonDecode() {
    // ReplaceList returns early without an array, so the events of an earlier reply would
    // otherwise stay.
    m_listEventInfo.clear();
    ReplaceList(m_JsonObject, "arrChallengeInfo", m_listEventInfo);
}

void GDChampionLeagueInfo::JsonDecode() {
    GetJsonValue("stageIdx", m_nStageIndex);
    // Looked up anew on each decode. The pointer is null without loaded data, for an unknown stage
    // or for a row of another type, so readers have to check it. The row is not owned here.
    auto* method = QLDataManager::GetMethod();
    m_dataStageChampionLeague = method ? dynamic_cast<const qlData::rtDataStageChampionLeague*>(
                                             method->GetData(TABLE::ModeStageChampionLeague, m_nStageIndex))
                                       : nullptr;
}

void GDUserChampionLeagueInfo::JsonDecode() {
    GetJsonValue("challengeId", m_nChallengeId);
    GetJsonValue("dayEnterCount", m_nDayEnterCount);
    GetJsonDate("dayEnterRefreshAt", m_dateDayEnterRefreshTime);
    GetJsonValue("playCount", m_nPlayCount);
    GetJsonValue("rewardedPlayCount", m_nRewardedPlayCount);
    GetJsonValue("shuffleState", m_nShuffleState);
    GetJsonValue("shufflePayCount", m_nShufflePayCount);
    GetJsonValue("notiLeagueReward", m_bNotiLeagueReward);
}

// A row counts when its play count lies above the rewarded count and not above the current one.
// With 10 plays and 5 rewarded, the row for 10 qualifies, while those for 5 and 15 do not.
bool GDUserChampionLeagueInfo::IsRewardable() const {
    for (const auto& row : QLDataManager::m_listChampionLeagueAttendReward) {
        if (row && row->m_nPlayCount <= m_nPlayCount && row->m_nPlayCount > m_nRewardedPlayCount) return true;
    }
    return m_bNotiLeagueReward;
}

void GDChampionLeagueResultInfo::JsonDecode() {
    GetJsonValue("monsterBossDamagePoint", m_ulDamageDealtPoint);
    GetJsonValue("monsterKillPointNormal", m_ulDestroyedNormalPoint);
    GetJsonValue("monsterKillPointElite", m_ulDestroyedElitePoint);
    GetJsonValue("survivedTimePoint", m_ulSurvivedTimePoint);
    // Computed from the four parts rather than read from the reply, so it has to come after all
    // four reads.
    m_ulTotalPoint = m_ulDamageDealtPoint + m_ulDestroyedNormalPoint + m_ulDestroyedElitePoint + m_ulSurvivedTimePoint;
}

void GDRankInfo::JsonDecode() {
    GetJsonValue("loginId", m_strLoginId);
    GetJsonValue("rank", m_nRank);
    GetJsonValue("nickname", m_strNickname);
    GetJsonValue("score", m_ulScore);
    int32_t profile = 0;
    GetJsonValue("profileItemIdx", profile);
    const qlData::rtDataItemCharacter* row = nullptr;
    if (auto* method = QLDataManager::GetMethod()) {
        // 0 stands for no chosen profile and takes the first character row; any other number has
        // to match a row exactly.
        if (profile == 0) {
            const tamrelData::rtDataRowMap* table = method->GetTable(TABLE::ItemCharacter);
            if (table && !table->empty()) row = dynamic_cast<const qlData::rtDataItemCharacter*>(table->front().second);
        } else {
            row = dynamic_cast<const qlData::rtDataItemCharacter*>(method->GetData(TABLE::ItemCharacter, profile));
        }
    }
    // Also reached when no data is loaded. Login id, rank, nickname and score are already stored
    // by now; the icon name keeps its former value.
    if (!row) throw JsonValueError("no character row " + std::to_string(profile) + " for \"profileItemIdx\"");
    m_strProfile = row->m_strIconName;
}

void GDRankChampionLeagueHOFInfo::JsonDecode() {
    // The shared fields come first. If the profile has no character row, the exception leaves this
    // method too and the three ranks below are not read.
    GDRankInfo::JsonDecode();
    GetJsonValue("rank_1", m_nRank_1);
    GetJsonValue("rank_2", m_nRank_2);
    GetJsonValue("rank_3", m_nRank_3);
}

// Each part is handled on its own, so a reply with only one of the keys leaves the other two parts
// alone. The own entry is decoded in place, not replaced by a new object.
void GDRankChampionLeagueInfoManager::SetInfo(const JsonPtr& data) {
    ReplaceList(data, "rankHOFList", m_listRankHOFInfo);
    ReplaceList(data, "rankList", m_listRankInfo);
    if (JsonPtr mine = SerializerJson::GetJsonObjectValue(data, "myRank")) m_myRankInfo.Decode(mine);
}

// An entry with an empty login id serves as the open slot. Once a decode gives it an id it no
// longer matches, so a repeated call does not overwrite it.
void GDRankChampionLeagueInfoManager::EditRankInfo(const JsonPtr& data) {
    JsonPtr champion = SerializerJson::GetJsonObjectValue(data, "rankChampion");
    if (champion && SerializerJson::IsValue(champion, "loginId")) {
        if (auto* entry = FirstWithoutLoginId(m_listRankInfo)) {
            entry->Decode(champion);
            m_myRankInfo.Decode(champion);
        }
    }
    // Handled independently of the champion part above, and the own entry is not touched.
    JsonPtr hof = SerializerJson::GetJsonObjectValue(data, "rankChampionHOF");
    if (hof && SerializerJson::IsValue(hof, "loginId")) {
        if (auto* entry = FirstWithoutLoginId(m_listRankHOFInfo)) entry->Decode(hof);
    }
}

void GDRankChampionLeagueRewardInfo::JsonDecode() {
    GetJsonValue("eventId", m_nEventId);
    GetJsonValue("eventIdx", m_nEventIndex);
    GetJsonValue("turnCount", m_nTurnCount);
    GetJsonValue("rank", m_nRank);
}
