#pragma once
// Challenge events, the champion league's stage, the player's league
// counters, a league result's points, the rank lists with the hall of fame,
// and the reward record of a finished league turn.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Info/GDRecord.h"

namespace qlData {
class rtDataStageChampionLeague;
}

class GDChallengeInfo : public GDRecord {
public:
    void JsonDecode() override;

    int32_t m_nId = 0;
    int32_t m_nIndex = 0;
    std::string m_strViewName;
    std::string m_strViewDescription;
    tamrelData::CommDefine::ChallengeGameModeType m_eChallengeGameModeType{};
    int32_t m_nDayEnterCount = 0;
    int32_t m_nPayItemIndex = 0;
    int32_t m_nPayItemCount = 0;
    tamrelData::CommDefine::ChallengeProcessState m_eChallengeProcessState{};
    eng::DateTime m_dateStart;
    eng::DateTime m_dateEnd;
    std::string m_strIconName;
    // Resource name of the event's list item.
    std::string m_strPrefab;
};

class GDChallengeInfoManager : public GDRecord {
public:
    // Emptied first, whether or not "arrChallengeInfo" is present.
    void JsonDecode() override;
    std::vector<std::shared_ptr<GDChallengeInfo>> m_listEventInfo;
};

class GDChampionLeagueInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "gameChampionLeague"; }
    void JsonDecode() override;

    int32_t m_nStageIndex = 0;
    const qlData::rtDataStageChampionLeague* m_dataStageChampionLeague = nullptr;
};

class GDUserChampionLeagueInfo : public GDRecord {
public:
    std::string GetRootPropety() override { return "userChampionLeague"; }
    void JsonDecode() override;
    // An attendance reward row reached and not yet claimed, else the server's notice flag.
    bool IsRewardable() const;

    int32_t m_nChallengeId = 0;
    int32_t m_nDayEnterCount = 0;
    eng::DateTime m_dateDayEnterRefreshTime;
    int32_t m_nPlayCount = 0;
    int32_t m_nRewardedPlayCount = 0;
    int32_t m_nShuffleState = 0;
    int32_t m_nShufflePayCount = 0;
    bool m_bNotiLeagueReward = false;
};

// Made by the league result step from the result reply object itself.
class GDChampionLeagueResultInfo : public GDRecord {
public:
    void JsonDecode() override;

    uint64_t m_ulDamageDealtPoint = 0;
    uint64_t m_ulDestroyedNormalPoint = 0;
    uint64_t m_ulDestroyedElitePoint = 0;
    uint64_t m_ulSurvivedTimePoint = 0;
    uint64_t m_ulTotalPoint = 0;
};

class GDRankInfo : public GDRecord {
public:
    // A "profileItemIdx" without character row ends the entry's decode there.
    void JsonDecode() override;

    std::string m_strLoginId;
    int32_t m_nRank = 0;
    std::string m_strNickname;
    uint64_t m_ulScore = 0;
    // The icon of the character row of "profileItemIdx" (0: the table's first row).
    std::string m_strProfile;
};

class GDRankChampionLeagueInfo : public GDRankInfo {};

class GDRankChampionLeagueHOFInfo : public GDRankInfo {
public:
    void JsonDecode() override;
    int32_t m_nRank_1 = 0;
    int32_t m_nRank_2 = 0;
    int32_t m_nRank_3 = 0;
};

class GDRankChampionLeagueInfoManager {
public:
    // "rankHOFList" and "rankList" replace their lists when present; "myRank" re-decodes the own entry.
    void SetInfo(const JsonPtr& data);
    // "rankChampion" / "rankChampionHOF" (with a "loginId") re-decode the
    // first entry of their list whose login id is empty; "rankChampion" also
    // the own entry, and only when such an entry exists.
    void EditRankInfo(const JsonPtr& data);

    std::vector<std::shared_ptr<GDRankChampionLeagueHOFInfo>> m_listRankHOFInfo;
    std::vector<std::shared_ptr<GDRankChampionLeagueInfo>> m_listRankInfo;
    GDRankChampionLeagueInfo m_myRankInfo;
};

// Made by the league screen from the league reward reply.
class GDRankChampionLeagueRewardInfo : public GDRecord {
public:
    void JsonDecode() override;

    int32_t m_nEventId = 0;
    int32_t m_nEventIndex = 0;
    int32_t m_nTurnCount = 0;
    int32_t m_nRank = 0;
};
