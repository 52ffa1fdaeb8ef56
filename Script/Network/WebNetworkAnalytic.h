#pragma once
// The game's own analytics events (tab presses, tutorial steps, skill
// choices and shuffles, bonus-zone picks), posted to the analytics address
// ("/network/analyticsAddress") with the game server's body format and
// cipher. The client has its own queue, record pools and in-flight flag, so
// an event may be on the wire while a game request is too.
//
// Fire and forget: senders queue and return; the reply is never read.
// - One event at a time, in the order queued; the next leaves only after the
//   one before has been answered (or dropped).
// - Without an address nothing is queued or sent.
// - The queue holds at most kMaxQueuedEvents; a new event past that drops the
//   oldest waiting one, so a dead endpoint cannot fill memory.
// - A connection error or a server error (HTTP 5xx) is retried with the same
//   body after 1 s, then 2, 4, ... up to 60 s of real time, as long as the
//   process runs; an HTTP 4xx will not change on a retry, so that event is
//   dropped and the ones behind it go on.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/UnderMenuType.h"
#include "Script/Network/WebNetworkServices.h"
#include "framework/core/iWebNetwork.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataSkill;
class rtDataBonusZone;
}  // namespace qlData
namespace eng {
struct Guid;
}

class AE_ClientUpgradeSkill;

// An offered or chosen bonus of a bonus zone: its row and the quantity shown.
struct AnalyticBonusItem {
    const qlData::rtDataBonusZone* row = nullptr;
    int32_t count = 0;
};

class WebNetworkAnalytic : public iWebNetwork<WebNetworkAnalytic> {
public:
    using SkillRowList = std::vector<const qlData::rtDataSkill*>;
    using TutorialType = tamrelData::CommDefine::TutorialType;
    using GameModeType = tamrelData::CommDefine::GameModeType;

    static constexpr size_t kMaxQueuedEvents = 200;
    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kMaxRetrySeconds = 60.0f;

    // Takes the analytics address from the settings.
    WebNetworkAnalytic();

    // Whether events are sent at all: an analytics address is set.
    bool IsUsableAE() const { return !GetAddress().empty(); }

    void sendAnalyticClientEnter(UnderMenuType eLocation, UnderMenuType eTargetLocation);
    void sendAnalyticClientTutorial(TutorialType eTutorialType, int32_t nTutorialStep);
    // A skill choice in a stage (video-ad flag false, double-up as granted) or
    // the extra skill of a double level-up (video-ad flag true, no offered rows).
    void sendAnalyticClientUpgradeSkill(GameModeType eGameMode, int32_t nStageNum, int32_t nZoneNum, int32_t nLevel,
                                        int32_t nSelectedSkillIndex, int32_t nShuffleCount, bool bVideoAd,
                                        bool bDoubleUp, const SkillRowList& offered, const ActiveSkillList& skills,
                                        const SkillRowList& recommended);
    // A league start-skill choice: the player's skills are the start rows.
    void sendAnalyticClientUpgradeSkill(GameModeType eGameMode, int32_t nStageNum, int32_t nZoneNum, int32_t nLevel,
                                        int32_t nSelectedSkillIndex, int32_t nShuffleCount, const SkillRowList& offered,
                                        const SkillRowList& startSkills, int32_t nChampionId);
    void sendAnalyticClientSelectBonusZone(GameModeType eGameMode, int32_t nStageNum,
                                           const std::vector<AnalyticBonusItem>& offered,
                                           const AnalyticBonusItem& chosen, int32_t nAdMultiplier);
    void sendAnalyticClientShuffleSkill(GameModeType eGameMode, int32_t nChallengeId, int32_t nStageNum,
                                        int32_t nZoneNum, int32_t nLevel, int32_t eUseContent, int32_t ePayType,
                                        const std::vector<int32_t>& offeredIndexes, const ActiveSkillList& skills,
                                        const SkillRowList& shuffled, const SkillRowList& recommended);
    void sendAnalyticClientVideoAd(const std::string& type, const std::string& provider, const std::string& placement,
                                   const eng::Guid& contextId, double dRevenue);

    // "gold", "hp", "chip_random", else "unknown" (also for no row).
    static std::string GetBonusZoneItemKindToString(const qlData::rtDataBonusZone* row);
    // The step's number counted over all tutorials (step from 0).
    static int32_t calTotalTutorialStep(TutorialType eTutorialType, int32_t nTutorialStep);
    // The standard text form of an identifier: 8-4-4-4-12 lower-case hexadecimal digits.
    static std::string GuidText(const eng::Guid& guid);

    size_t GetQueuedCount() const { return m_listPacketDataPool.size(); }
    bool IsSendingForAE() const { return m_bSendingForAE; }
    // Events dropped since start (queue full, or refused with an HTTP 4xx).
    size_t GetDroppedCount() const { return m_nDropped; }

protected:
    // Starts the oldest waiting event when none is in flight.
    void Update() override;

private:
    template <class R>
    std::shared_ptr<R> GetPacket();
    void Queue(std::shared_ptr<iWebNetworkData> packet);
    void ReturnToPool(const std::shared_ptr<iWebNetworkData>& packet);
    void FillSkillLists(AE_ClientUpgradeSkill& record, int32_t nSelectedSkillIndex, const SkillRowList& offered);
    eng::Routine coSendAnalytic(std::shared_ptr<iWebNetworkData> packet);
    eng::Routine coSendEvent(std::shared_ptr<iWebNetworkData> packet);

    std::deque<std::shared_ptr<iWebNetworkData>> m_listPacketDataPool;
    std::map<int, std::vector<std::shared_ptr<iWebNetworkData>>> m_dicWebPacketDataPool;
    bool m_bSendingForAE = false;
    bool m_bWarnedNoAddress = false;
    bool m_bWarnedDrop = false;
    size_t m_nDropped = 0;
};
