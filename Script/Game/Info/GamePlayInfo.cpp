/*
 * Counts what a run earns and places its experience on the level table. Experience arrives as a
 * pending amount, SetExpApply moves it into the run total, and GetLevelExp measures that total
 * against the current level row. The row moves only through Init and OnSkillLevelUp, so applying
 * experience never raises the level by itself. The getters answer 0 or an empty text while their
 * row is missing.
 */
#include "Script/Game/Info/GamePlayInfo.h"

#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "framework/core/TimeManager.h"

using tamrelData::rtDataEnum::TABLE;

void GamePlayInfo::Init(UnitPlayer* player, const qlData::rtDataMode* mode) {
    m_UnitPlayer = player;
    m_dataMode = mode;
    m_dataSkillLevel = GetSkillLevelGaugeData(1);
}

// Scans the whole table because it matches on the row's level field, not on the map key. Without
// loaded data, the table or a matching row the result is null, which callers must handle.
const qlData::rtDataSkillLevelGauge* GamePlayInfo::GetSkillLevelGaugeData(int32_t level) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(TABLE::SkillLevelGauge) : nullptr;
    if (!rows) return nullptr;
    for (const auto& entry : *rows) {
        const auto* row = dynamic_cast<const qlData::rtDataSkillLevelGauge*>(entry.second);
        if (row && row->m_nLevel == level) return row;
    }
    return nullptr;
}

void GamePlayInfo::OnSkillLevelUp() {
    const int32_t next = m_dataSkillLevel ? m_dataSkillLevel->m_nLevel + 1 : 1;
    // A missing next row keeps the old one, so the getters still describe the top level.
    if (const qlData::rtDataSkillLevelGauge* row = GetSkillLevelGaugeData(next)) m_dataSkillLevel = row;
}

int32_t GamePlayInfo::GetLevel() const { return m_dataSkillLevel ? m_dataSkillLevel->m_nLevel : 0; }
int32_t GamePlayInfo::GetNeedExp() const { return m_dataSkillLevel ? m_dataSkillLevel->m_nExp : 0; }
int32_t GamePlayInfo::GetMaxExp() const { return m_dataSkillLevel ? m_dataSkillLevel->m_nAccrueExp : 0; }

// With 120 run experience, a need of 50 and an accrued 150, the level began at 100 and the result
// is 120 + 50 - 150 = 20. The sum is widened first so that it cannot overflow 32 bits.
int64_t GamePlayInfo::GetLevelExp() const { return static_cast<int64_t>(m_nExp) + GetNeedExp() - GetMaxExp(); }

void GamePlayInfo::SetExpApply() {
    // The copy must come before the pending amount is cleared. A second call with nothing pending
    // sets the copy to 0.
    m_nGetExpForAE = m_nGetExp;
    m_nExp += m_nGetExp;
    m_nGetExp = 0;
}

void GamePlayInfo::AddMonsterKillCount(MonsterType type) {
    if (int32_t* count = m_dicMonsterKillCount.Find(type))
        ++*count;
    else
        m_dicMonsterKillCount.Add(type, 1);
    ++m_nZoneMonsterKillCount;
}

int32_t GamePlayInfo::GetMonsterKillCount(MonsterType type) const {
    const int32_t* count = m_dicMonsterKillCount.Find(type);
    return count ? *count : 0;
}

// Ten kills of a type worth 3 and two of a type worth 50 give 30 + 100 = 130.
int64_t GamePlayInfo::GetAddUserExp() const {
    const std::vector<int32_t>& values = QLDataManager::m_GameSetting.m_arrGameAddUserExpMonsterTypeValue;
    int64_t total = 0;
    for (const auto& [type, count] : m_dicMonsterKillCount) {
        // The enum's number is the index into the setting's values.
        const auto at = static_cast<int64_t>(type);
        // A type the setting has no value for (none, walls, a type added later) earns nothing.
        if (at >= 0 && at < static_cast<int64_t>(values.size()))
            total += static_cast<int64_t>(count) * values[static_cast<size_t>(at)];
    }
    return total;
}

void GamePlayInfo::OnChangeZone(int32_t zoneIndex) {
    m_nZoneIndex = zoneIndex;
    // Only the zone's count restarts; the counts by type run on for the whole run.
    m_nZoneMonsterKillCount = 0;
}

void GamePlayInfo::StartZonePlayTime() {
    TimeManager* clock = TimeManager::Instance();
    if (clock) m_dataPlayTime = clock->GetCurUtcTime();
}

std::string GamePlayInfo::GetStageBGM() const { return m_dataMode ? m_dataMode->m_strBGM : std::string(); }
int32_t GamePlayInfo::GetStageNumber() const { return m_dataMode ? m_dataMode->m_nStageNum : 0; }
