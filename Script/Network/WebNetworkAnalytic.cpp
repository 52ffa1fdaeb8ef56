/*
 * Records gameplay events and sends them to the analytics address one at a time, in the order they
 * were queued. Each sendAnalytic method takes a record from the pool of its type, overwrites the
 * fields and hands it to Queue; Update later starts a coroutine for the oldest one. That coroutine
 * retries until the event is answered or given up, then puts the record back in its pool. While it
 * runs, m_bSendingForAE holds back the rest, so during an outage events pile up in the queue and
 * the oldest are dropped once it is full.
 */
#include "Script/Network/WebNetworkAnalytic.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "Script/Data/Engine/rtDataEnum.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Network/ND_Analytic.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using tamrelData::CommDefine::BonusZoneGroupType;
using tamrelData::CommDefine::SkillCategory;
using tamrelData::CommDefine::TutorialType;

// The skill row of the index when it is a player skill, else null.
const qlData::rtDataSkillPlayer* PlayerSkillRow(int32_t index) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    if (!method) return nullptr;
    // A missing row and a row of another class both come out of the cast as null. The category is
    // tested as well, because the class alone does not make the row a player skill.
    const auto* row =
        dynamic_cast<const qlData::rtDataSkillPlayer*>(method->GetData(tamrelData::rtDataEnum::GROUP::Skill, index));
    return row && row->m_eSkillCategory == SkillCategory::SC_Player ? row : nullptr;
}

// Appends without clearing, so callers reusing a pooled record must empty the list first. Null
// rows leave no gap: 101, null, 103 adds 101 and 103.
void AddRowIndexes(std::vector<int32_t>& list, const WebNetworkAnalytic::SkillRowList& rows) {
    for (const qlData::rtDataSkill* row : rows)
        if (row) list.push_back(row->Index);
}

// The player-category skills of the list, each with its level.
void AddPlayerSkills(std::vector<ND_GameResultActiveSkill>& list, const ActiveSkillList& skills) {
    for (const IActiveSkillInfo* skill : skills)
        if (skill && skill->GetSkillCategory() == SkillCategory::SC_Player) list.emplace_back().SetInfo(*skill);
}

// The player-category rows of the list, each with its level (0 for a row without one).
void AddPlayerSkillRows(std::vector<ND_GameResultActiveSkill>& list, const WebNetworkAnalytic::SkillRowList& rows) {
    for (const qlData::rtDataSkill* row : rows) {
        if (!row || row->m_eSkillCategory != SkillCategory::SC_Player) continue;
        ND_GameResultActiveSkill& entry = list.emplace_back();
        // SetInfo is given the player row class here. A row that has the player category but
        // another class gets its index and level 0 written by hand, so it is still reported.
        if (const auto* player = dynamic_cast<const qlData::rtDataSkillPlayer*>(row)) {
            entry.SetInfo(*player);
        } else {
            entry.m_nSkillIndex = row->Index;
            entry.m_nUpgradeCount = 0;
        }
    }
}

}  // namespace

// The address comes from the engine's settings, so without a current engine Init is not called
// here.
WebNetworkAnalytic::WebNetworkAnalytic() {
    if (eng::Engine* engine = eng::Engine::Current()) Init(engine->settings().GetString("/network/analyticsAddress"));
}

// Starts at most one send per call, and none while an earlier event is still being sent or
// retried. The event leaves the queue before its send begins, so the overflow handling in Queue
// cannot drop it.
void WebNetworkAnalytic::Update() {
    if (m_bSendingForAE || m_listPacketDataPool.empty()) return;
    std::shared_ptr<iWebNetworkData> packet = std::move(m_listPacketDataPool.front());
    m_listPacketDataPool.pop_front();
    StartRoutine(coSendAnalytic(std::move(packet)));
}

// Takes the most recently returned record of the type, or makes a new one when none is left.
// Nothing is reset here: a reused record still holds the values and lists of its last event, so
// each caller has to set every field and clear or replace every list.
template <class R>
std::shared_ptr<R> WebNetworkAnalytic::GetPacket() {
    auto& stack = m_dicWebPacketDataPool[R::kType];
    while (!stack.empty()) {
        std::shared_ptr<iWebNetworkData> top = std::move(stack.back());
        stack.pop_back();
        // A record of another class found under this key is released, and the loop tries the next
        // one.
        if (auto record = std::dynamic_pointer_cast<R>(top)) return record;
    }
    return std::make_shared<R>();
}

// The caller must be finished with the record, since the next GetPacket of that type may hand it
// out and overwrite it. GetNetworkDataType() has to match the class's kType for the record to be
// found again.
void WebNetworkAnalytic::ReturnToPool(const std::shared_ptr<iWebNetworkData>& packet) {
    m_dicWebPacketDataPool[packet->GetNetworkDataType()].push_back(packet);
}

void WebNetworkAnalytic::Queue(std::shared_ptr<iWebNetworkData> packet) {
    // Without an address the event is discarded, but its record is kept for reuse. The flag limits
    // the log line to the first such event.
    if (!IsUsableAE()) {
        if (!m_bWarnedNoAddress)
            eng::Log::Info("[WebNetworkAnalytic] no analytics address is set; events are not sent");
        m_bWarnedNoAddress = true;
        ReturnToPool(packet);
        return;
    }
    // Makes room by giving up the oldest waiting event, so the newest is always accepted.
    // m_nDropped counts each loss, while the warning appears once until a later delivery clears
    // m_bWarnedDrop.
    if (m_listPacketDataPool.size() >= kMaxQueuedEvents) {
        if (!m_bWarnedDrop)
            eng::Log::Warning("[WebNetworkAnalytic] the event queue is full; the oldest events are dropped");
        m_bWarnedDrop = true;
        ++m_nDropped;
        // This must come before pop_front, because the argument refers to the queue's front
        // element.
        ReturnToPool(m_listPacketDataPool.front());
        m_listPacketDataPool.pop_front();
    }
    m_listPacketDataPool.push_back(std::move(packet));
}

// Owns the record for the whole send, since the parameter is held by value across the waits. The
// token is the one current when sending starts, not when the event was queued, and it is set
// before coSendEvent builds the body from the record. Giving the record back and lowering the flag
// come last, so the next event waits for this one's end.
eng::Routine WebNetworkAnalytic::coSendAnalytic(std::shared_ptr<iWebNetworkData> packet) {
    m_bSendingForAE = true;
    packet->SetAccessTokenKey(GetAccessToken());
    co_await coSendEvent(packet);
    ReturnToPool(packet);
    m_bSendingForAE = false;
}

// Builds the body once and sends that same form on every attempt. It ends when the event is
// answered, when the server refuses it with a 4xx code, or when the body cannot be built; other
// failures are retried with no limit on the number of attempts.
eng::Routine WebNetworkAnalytic::coSendEvent(std::shared_ptr<iWebNetworkData> packet) {
    WebRequestBody body;
    try {
        // A failure to encode would repeat on each try, so the event is dropped instead of holding
        // up the queue.
        body = MakeFrom(*packet, nullptr);
    } catch (const std::exception& e) {
        eng::Log::Error("[WebNetworkAnalytic] cannot build the body of " + packet->GetNetworkDataTypeString() + ": " +
                        e.what());
        ++m_nDropped;
        co_return;
    }
    DebugLog("[WebNetworkAnalytic] " + SerializerJson::HideSecretsForLog(packet->GetJsonString()));

    // Result of one attempt: the first callback sets answered, the second fills the other fields.
    // It is reset before each attempt, so a retry does not read the previous one's status. The
    // callbacks share ownership, which keeps it alive as long as they exist.
    struct Outcome {
        bool answered = false;
        eng::WebResult result = eng::WebResult::InProgress;
        long status = 0;
        std::string error;
    };
    // Shared with the transport's callbacks.
    auto outcome = std::make_shared<Outcome>();
    const eng::DateTime start = eng::Engine::Get().clock().NowLocal();
    float pause = kFirstRetrySeconds;
    while (true) {
        *outcome = Outcome{};
        eng::Routine exchange = iWebNetworkCore::coSendWebRequest(
            packet->GetNetworkUrl(), body.form, std::nullopt, nullptr,
            [outcome](const eng::WebRequest&) { outcome->answered = true; },
            [outcome](const eng::WebRequest& request) {
                outcome->result = request.result();
                outcome->status = request.responseCode();
                outcome->error = request.error();
            });
        co_await std::move(exchange);
        if (outcome->answered) {
            // A delivery arms the full-queue warning again, so a later outage is reported anew.
            m_bWarnedDrop = false;
            co_return;
        }
        // Sending the same body again is not expected to help after a 4xx, so a 404 drops the
        // event. A 503, or a connection failure with no HTTP code, goes on to the retry below.
        if (outcome->result == eng::WebResult::ProtocolError && outcome->status >= 400 && outcome->status < 500) {
            eng::Log::Warning("[WebNetworkAnalytic] " + packet->GetNetworkDataTypeString() + " refused with HTTP " +
                              std::to_string(outcome->status) + "; dropped");
            ++m_nDropped;
            co_return;
        }
        // Warns while the pause still has its starting value; once it has grown, further failures
        // write just the debug line. A status of 0 means there is no HTTP code, so the error text
        // is shown instead.
        if (pause == kFirstRetrySeconds)
            eng::Log::Warning("[WebNetworkAnalytic] " + packet->GetNetworkDataTypeString() + " not delivered (" +
                              (outcome->status ? "HTTP " + std::to_string(outcome->status) : outcome->error) +
                              "); retrying");
        co_await eng::WaitRealSeconds(pause);
        // The wait doubles after each failure up to the cap: the first value, then two, four and
        // eight times it, until kMaxRetrySeconds is reached.
        pause = std::min(pause * 2, kMaxRetrySeconds);
        DebugLog("[WebNetworkAnalytic] retry after " +
                 std::to_string((eng::Engine::Get().clock().NowLocal() - start).TotalSeconds()) + " s");
    }
}

void WebNetworkAnalytic::sendAnalyticClientEnter(UnderMenuType eLocation, UnderMenuType eTargetLocation) {
    auto record = GetPacket<AE_ClientEnter>();
    record->m_eLocation = eLocation;
    record->m_eTargetLocation = eTargetLocation;
    Queue(record);
}

// Reports the step twice, as a name and as a running number over all tutorials. An enum value 99
// without a name at step 2 gives "99_2" and the number 31.
void WebNetworkAnalytic::sendAnalyticClientTutorial(TutorialType eTutorialType, int32_t nTutorialStep) {
    auto record = GetPacket<AE_ClientTutorial>();
    std::string_view name = EnumToName(eTutorialType);
    record->m_strTutorialName = (name.empty() ? std::to_string(static_cast<int>(eTutorialType)) : std::string(name)) +
                                "_" + std::to_string(nTutorialStep);
    record->m_nTutorialStep = calTotalTutorialStep(eTutorialType, nTutorialStep);
    Queue(record);
}

// Shared by both upgrade events, and tied to a place in their order. It clears the offered and
// recommended lists but not m_listActiveSkill, which the caller must have cleared and filled
// already, so that the selected skill lands last. Recommendations must be added after this call,
// or they would be wiped. A selected index that is not a player skill adds no entry.
void WebNetworkAnalytic::FillSkillLists(AE_ClientUpgradeSkill& record, int32_t nSelectedSkillIndex,
                                        const SkillRowList& offered) {
    record.m_listSelectableSkill.clear();
    record.m_listRecommendSkillIndex.clear();
    AddRowIndexes(record.m_listSelectableSkill, offered);
    if (const qlData::rtDataSkillPlayer* selected = PlayerSkillRow(nSelectedSkillIndex))
        record.m_listActiveSkill.emplace_back().SetInfo(*selected);
}

void WebNetworkAnalytic::sendAnalyticClientUpgradeSkill(GameModeType eGameMode, int32_t nStageNum, int32_t nZoneNum,
                                                        int32_t nLevel, int32_t nSelectedSkillIndex,
                                                        int32_t nShuffleCount, bool bVideoAd, bool bDoubleUp,
                                                        const SkillRowList& offered, const ActiveSkillList& skills,
                                                        const SkillRowList& recommended) {
    auto record = GetPacket<AE_ClientUpgradeSkill>();
    record->m_nGameModeType = static_cast<int32_t>(eGameMode);
    record->m_nStageNumber = nStageNum;
    record->m_nZoneNumber = nZoneNum;
    record->m_nLevel = nLevel;
    record->m_nSelectedSkillIndex = nSelectedSkillIndex;
    record->m_nShuffleCount = nShuffleCount;
    record->m_nChampionId = 0;
    record->m_bVideoAd = bVideoAd;
    record->m_bDoubleUp = bDoubleUp;
    record->m_listActiveSkill.clear();
    AddPlayerSkills(record->m_listActiveSkill, skills);
    FillSkillLists(*record, nSelectedSkillIndex, offered);
    AddRowIndexes(record->m_listRecommendSkillIndex, recommended);

    const qlData::rtDataSkillPlayer* selected = PlayerSkillRow(nSelectedSkillIndex);
    // Becomes true if any recommended row has the selected index or, with bVideoAd set, shares its
    // group. Say skill 205 of group 20 is selected and 201 of group 20 is recommended: the result
    // is true with bVideoAd and false without. When the selected index is not a player skill, just
    // the index comparison can match.
    bool recommendedChoice = false;
    for (const qlData::rtDataSkill* row : recommended) {
        if (!row) continue;
        if (row->Index == nSelectedSkillIndex) recommendedChoice = true;
        // The extra skill of a double level-up counts when it is of a recommended skill's group.
        const auto* player = dynamic_cast<const qlData::rtDataSkillPlayer*>(row);
        if (bVideoAd && selected && player && player->m_nGroupId == selected->m_nGroupId) recommendedChoice = true;
    }
    record->m_bRecommendSkill = recommendedChoice;
    Queue(record);
}

// Variant for the choice made from start skills, which arrive as data rows instead of running
// skills. It takes no recommendations: FillSkillLists leaves that list empty and the flags are set
// to false, so nothing remains from the pooled record's last event.
void WebNetworkAnalytic::sendAnalyticClientUpgradeSkill(GameModeType eGameMode, int32_t nStageNum, int32_t nZoneNum,
                                                        int32_t nLevel, int32_t nSelectedSkillIndex,
                                                        int32_t nShuffleCount, const SkillRowList& offered,
                                                        const SkillRowList& startSkills, int32_t nChampionId) {
    auto record = GetPacket<AE_ClientUpgradeSkill>();
    record->m_nGameModeType = static_cast<int32_t>(eGameMode);
    record->m_nStageNumber = nStageNum;
    record->m_nZoneNumber = nZoneNum;
    record->m_nLevel = nLevel;
    record->m_nSelectedSkillIndex = nSelectedSkillIndex;
    record->m_nShuffleCount = nShuffleCount;
    record->m_nChampionId = nChampionId;
    record->m_bVideoAd = false;
    record->m_bDoubleUp = false;
    record->m_listActiveSkill.clear();
    AddPlayerSkillRows(record->m_listActiveSkill, startSkills);
    FillSkillLists(*record, nSelectedSkillIndex, offered);
    record->m_bRecommendSkill = false;
    Queue(record);
}

void WebNetworkAnalytic::sendAnalyticClientSelectBonusZone(GameModeType eGameMode, int32_t nStageNum,
                                                           const std::vector<AnalyticBonusItem>& offered,
                                                           const AnalyticBonusItem& chosen, int32_t nAdMultiplier) {
    auto record = GetPacket<AE_ClientSelectBonusZone>();
    record->m_nGameModeType = static_cast<int32_t>(eGameMode);
    record->m_nStageNumber = nStageNum;
    record->m_strItemKind = GetBonusZoneItemKindToString(chosen.row);
    record->m_nItemCount = chosen.count;
    record->m_nAdMultiplier = nAdMultiplier;
    // The pooled record may still hold the previous event's offers. The new ones are added in the
    // caller's order, and an item with a null row is kept and named "unknown".
    record->m_listBonusList.clear();
    for (const AnalyticBonusItem& item : offered) {
        ND_SelectBonusList& entry = record->m_listBonusList.emplace_back();
        entry.m_strItemKind = GetBonusZoneItemKindToString(item.row);
        entry.m_nItemCount = item.count;
    }
    Queue(record);
}

void WebNetworkAnalytic::sendAnalyticClientShuffleSkill(GameModeType eGameMode, int32_t nChallengeId, int32_t nStageNum,
                                                        int32_t nZoneNum, int32_t nLevel, int32_t eUseContent,
                                                        int32_t ePayType, const std::vector<int32_t>& offeredIndexes,
                                                        const ActiveSkillList& skills, const SkillRowList& shuffled,
                                                        const SkillRowList& recommended) {
    auto record = GetPacket<AE_ClientShuffleSkill>();
    record->m_nGameModeType = static_cast<int32_t>(eGameMode);
    record->m_nChampionId = nChallengeId;
    record->m_nStageNumber = nStageNum;
    record->m_nZoneNumber = nZoneNum;
    record->m_nLevel = nLevel;
    record->m_nUseContent = eUseContent;
    record->m_nPay = ePayType;
    // Assignment replaces whatever the pooled record held, so this list needs no clear() as the
    // appended ones do.
    record->m_listSelectableSkill = offeredIndexes;
    record->m_listActiveSkill.clear();
    AddPlayerSkills(record->m_listActiveSkill, skills);
    record->m_listShuffledSkill.clear();
    AddRowIndexes(record->m_listShuffledSkill, shuffled);
    record->m_listRecommendSkillIndex.clear();
    AddRowIndexes(record->m_listRecommendSkillIndex, recommended);
    Queue(record);
}

void WebNetworkAnalytic::sendAnalyticClientVideoAd(const std::string& type, const std::string& provider,
                                                   const std::string& placement, const eng::Guid& contextId,
                                                   double dRevenue) {
    auto record = GetPacket<AE_ClientVideoAd>();
    record->m_strType = type;
    record->m_strProvider = provider;
    record->m_strPlacement = placement;
    record->m_dRevenue = dRevenue;
    record->m_strContextId = GuidText(contextId);
    Queue(record);
}

std::string WebNetworkAnalytic::GetBonusZoneItemKindToString(const qlData::rtDataBonusZone* row) {
    if (!row) return "unknown";
    switch (row->m_eGroupType) {
        case BonusZoneGroupType::BZGT_Gold: return "gold";
        case BonusZoneGroupType::BZGT_HP: return "hp";
        case BonusZoneGroupType::BZGT_Item: return "chip_random";
    }
    // Reached by a group type without a case above, which is reported with the same word as a
    // missing row.
    return "unknown";
}

// Steps count from 0 and the result from 1: Start gives 1 to 3, Upgrade 4 to 9, Shop 10 to 16,
// Equip 17 to 23, Patrol 24 to 30, and any other type 31 whatever its step. The step is not
// range-checked, so Shop step 7 would give 17, the number of Equip's first step. Changing one
// tutorial's length shifts every later offset and the final 31.
int32_t WebNetworkAnalytic::calTotalTutorialStep(TutorialType eTutorialType, int32_t nTutorialStep) {
    // Each tutorial's steps follow those of the ones before it (3, 6, 7, 7, 7 steps).
    switch (eTutorialType) {
        case TutorialType::TT_Start: return nTutorialStep + 1;
        case TutorialType::TT_Upgrade: return nTutorialStep + 4;
        case TutorialType::TT_Shop: return nTutorialStep + 10;
        case TutorialType::TT_Equip: return nTutorialStep + 17;
        case TutorialType::TT_Patrol: return nTutorialStep + 24;
        default: return 31;
    }
}

// Writes the bytes in stored order, without swapping any, as lower-case hex in groups of
// 8-4-4-4-12 digits. Sixteen bytes make 32 digits and 4 hyphens, the 36 characters reserved.
std::string WebNetworkAnalytic::GuidText(const eng::Guid& guid) {
    std::string text;
    text.reserve(36);
    char digits[3];
    for (size_t i = 0; i < guid.bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        // Two digits and the closing null fill the buffer exactly; the zero padding keeps a byte
        // of 10 as "0a", so the groups keep their width.
        std::snprintf(digits, sizeof digits, "%02x", guid.bytes[i]);
        text += digits;
    }
    return text;
}
