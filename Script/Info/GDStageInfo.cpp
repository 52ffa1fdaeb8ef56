/*
 * Decodes the player's stage progress, saved runs and trials stage states from server replies, and
 * picks the stage prize to show next. The progress record resolves its index to a table row and
 * then searches the prize table from there, so the stage is read before the claimed prize. Saved
 * runs share one decode that clears first and leaves the stage index to the subclass. The trials
 * map is filled by a full decode and afterwards changed one record at a time.
 */
#include "Script/Info/GDStageInfo.h"

#include "platform/Log.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"

using tamrelData::rtDataEnum::TABLE;

void GDUserGameStageInfo::JsonDecode() {
    // A reply without "stageIdx" keeps the row found earlier. With it, the row becomes null when
    // no table data is loaded or the row is of another type.
    if (GetJsonValue("stageIdx", m_nStageIndex)) {
        auto* method = QLDataManager::GetMethod();
        m_dataStage = method
                          ? dynamic_cast<const qlData::rtDataStage*>(method->GetData(TABLE::ModeStage, m_nStageIndex))
                          : nullptr;
    }
    GetJsonValue("zoneCount", m_nZoneCount);
    GetJsonValue("playCount", m_nPlayCount);
    GetJsonValue("rebirthState", m_nRebirthStage);
    GetJsonValue("rebirthCount", m_nRebirthCount);
    GetJsonValue("shuffleState", m_nShuffleState);
    GetJsonValue("shufflePayCount", m_nShufflePayCount);
    GetJsonValue("newStage", m_bNewStage);
    // The search compares against m_dataStage, so it has to come after the stage lookup above.
    if (GetJsonValue("rewardedStagePrizeIdx", m_nRewardedStagePrizeIndex)) UpdateStagePrize();
    GetJsonValue("lastClear", m_bLastStageClear);
    GetJsonValue("ads_gold_2x", m_bRewardGold2X);
}

// Takes the first row in table order that is past the claimed index and whose stage number is not
// above the current one. With prize 3 claimed and rows 4 and 5 both reached, row 4 is taken. When
// none qualifies, the claimed row itself is kept, which IsRewardedStagePrize detects.
void GDUserGameStageInfo::UpdateStagePrize() {
    m_dataStagePrize = nullptr;
    auto* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* table = method ? method->GetTable(TABLE::StagePrize) : nullptr;
    if (!table) return;
    if (m_dataStage) {
        for (const auto& [index, row] : *table) {
            const auto* prize = dynamic_cast<const qlData::rtDataStagePrize*>(row);
            if (!prize || prize->Index <= m_nRewardedStagePrizeIndex) continue;
            const qlData::rtDataStage* stage = prize->linkStage.m_linkData;
            if (stage && stage->m_nStageNum <= m_dataStage->m_nStageNum) {
                m_dataStagePrize = prize;
                return;
            }
        }
    }
    m_dataStagePrize =
        dynamic_cast<const qlData::rtDataStagePrize*>(method->GetData(TABLE::StagePrize, m_nRewardedStagePrizeIndex));
}

// For a prize at zone 10 of the current stage, a zone count of 9 gives false and 10 gives true.
// The already claimed row can pass too, so IsRewardedStagePrize is needed to tell the two apart.
bool GDUserGameStageInfo::IsRewardableStagePrize() const {
    if (!m_dataStagePrize) return false;
    const qlData::rtDataStage* stage = m_dataStagePrize->linkStage.m_linkData;
    if (!stage) return false;
    if (stage->Index < m_nStageIndex) return true;
    if (stage->Index == m_nStageIndex) return m_nZoneCount >= m_dataStagePrize->m_nZone;
    return false;
}

bool GDUserGameStageInfo::IsRewardedStagePrize() const {
    return m_dataStagePrize && m_dataStagePrize->Index == m_nRewardedStagePrizeIndex;
}

void GDStageSaveInfo::Init() {
    m_bExist = false;
    m_nZoneNum = m_nLevel = m_nExp = m_nGold = m_nHp = m_nUltimate = 0;
    m_listSkillPlayerIndex.clear();
}

void GDStageSaveInfo::JsonDecode() {
    // Init is virtual, so this also zeroes the subclass's stage index before the early return
    // below can skip reading it.
    Init();
    GetJsonValue("exist", m_bExist);
    if (!m_bExist) return;
    GetJsonValue("zoneNum", m_nZoneNum);
    GetJsonValue("level", m_nLevel);
    GetJsonValue("exp", m_nExp);
    GetJsonValue("gold", m_nGold);
    GetJsonValue("hp", m_nHp);
    GetJsonValue("ultimate", m_nUltimate);
    std::vector<int32_t> skills;
    if (GetJsonIntList("arrSkillPlayer", skills)) m_listSkillPlayerIndex = std::move(skills);
    DecodeStageIndex();
}

void GDStageSaveGameInfo::Init() {
    GDStageSaveInfo::Init();
    m_nStageIndex = 0;
}

void GDStageSaveTrialsInfo::Init() {
    GDStageSaveInfo::Init();
    m_nTiralsMainStageIndex = 0;
}

void GDTrialsMainStageInfo::JsonDecode() {
    GetJsonValue("trialsMainStageIdx", m_nTrialsMainStageIndex);
    GetJsonValue("zone", m_nZone);
    // Reset first, so that a re-decode without "state" does not keep the old state.
    m_eState = {};
    GetJsonValue("state", m_eState);
}

bool GDTrialsMainStageInfo::EditTrialsMainStageInfo(const JsonPtr& object, int32_t index) {
    if (index != m_nTrialsMainStageIndex) return false;
    Decode(object);
    return true;
}

void GDTrialsMainStageInfoManager::JsonDecode() {
    m_dicTrialsMainStageInfo.Clear();
    JsonPtr array = GetJsonArrayValue("arrGameTrialsMainStage");
    if (!array) return;
    for (const auto& part : *array) {
        auto record = std::make_shared<GDTrialsMainStageInfo>();
        record->Decode(ShareJsonPart(array, part));
        // Copied out because the record is moved into the map before the error message needs the
        // index.
        const int32_t index = record->m_nTrialsMainStageIndex;
        if (!m_dicTrialsMainStageInfo.Add(index, std::move(record))) {
            throw JsonValueError("trials stage " + std::to_string(index) + " is listed twice");
        }
    }
}

bool GDTrialsMainStageInfoManager::EditTrialsMainStageInfo(const JsonPtr& data) {
    JsonPtr object = GetJsonObjectValue(data, "gameTrialsMainStage");
    // A reply without the object has nothing to edit and counts as success.
    if (!object) return true;
    int32_t edited = 0;
    try {
        GetJsonValue(object, "trialsMainStageIdx", edited);
    } catch (const JsonValueError& e) {
        eng::Log::Warning(std::string("[GDTrialsMainStageInfoManager] the trials edit is not read: ") + e.what());
        return false;
    }
    for (const auto& [index, record] : m_dicTrialsMainStageInfo) {
        if (record->EditTrialsMainStageInfo(object, edited)) return true;
    }
    // No record accepted the index, so the object describes a stage the map does not hold yet.
    auto record = std::make_shared<GDTrialsMainStageInfo>();
    record->Decode(object);
    m_dicTrialsMainStageInfo.Add(record->m_nTrialsMainStageIndex, record);
    return true;
}
