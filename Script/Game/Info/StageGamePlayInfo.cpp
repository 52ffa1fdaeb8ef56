/*
 * Adds to the common record what a stage run needs: its skill group rows, bonus winnings and a
 * double level-up chance that changes with each roll and answer. Init fetches the rule row and
 * sets the starting chance. IsSkillDoubleLevelUpable then rolls, and
 * OnUpdateSkillDoubleLevelUpProbability lowers the chance once the player has answered an offer.
 * Both work on the same stored chance, so the order of calls shapes later rolls.
 */
#include "Script/Game/Info/StageGamePlayInfo.h"

#include <algorithm>
#include <limits>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataSkill.h"
#include "platform/Engine.h"

using tamrelData::rtDataEnum::TABLE;

namespace {

constexpr int32_t kChanceRange = 100000;

// Chance arithmetic in 64 bits, kept inside the 32-bit range a chance is sent in.
int32_t ClampChance(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The rule is the first row of the right type in table order; later rows are not read.
const qlData::rtDataSkillDoubleLevelUp* FirstDoubleLevelUpRow() {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const tamrelData::rtDataRowMap* rows = method ? method->GetTable(TABLE::SkillDoubleLevelUp) : nullptr;
    if (!rows) return nullptr;
    for (const auto& entry : *rows)
        if (const auto* row = dynamic_cast<const qlData::rtDataSkillDoubleLevelUp*>(entry.second)) return row;
    return nullptr;
}

}  // namespace

void StageGamePlayInfo::Init(UnitPlayer* player, const qlData::rtDataMode* mode) {
    GamePlayInfo::Init(player, mode);
    // A null mode or a row of another kind gives null here, and then no skill groups are fetched
    // either.
    m_dataStage = dynamic_cast<const qlData::rtDataStage*>(mode);
    m_listDataStageSkillGroup =
        m_dataStage ? QLDataManager::GetDataStageSkillGroup(m_dataStage->m_nFTUESkillGroupId) : nullptr;
    m_dataSkillDoubleLevelUp = FirstDoubleLevelUpRow();
    m_nSkillDoubleLevelUpProbability = m_dataSkillDoubleLevelUp ? m_dataSkillDoubleLevelUp->m_nBaseProbability : 0;
    m_nSkillDoubleLevelUpNoCount = 0;
}

const qlData::rtDataStageSkillGroup* StageGamePlayInfo::GetDataStageSkillGroup(int32_t skillGroupId) const {
    if (!m_dataStage || !m_listDataStageSkillGroup) return nullptr;
    for (const qlData::rtDataStageSkillGroup* row : *m_listDataStageSkillGroup)
        if (row && row->m_nSkillPlayerGroupId == skillGroupId) return row;
    return nullptr;
}

void StageGamePlayInfo::AddBonusItem(int32_t itemIndex, int32_t count) {
    if (int32_t* held = m_dicBonusItem.Find(itemIndex))
        *held += count;
    else
        m_dicBonusItem.Add(itemIndex, count);
}

// This changes state despite its name: a miss raises the stored chance, so asking twice for one
// offer rolls twice.
bool StageGamePlayInfo::IsSkillDoubleLevelUpable(int32_t zoneIndex) {
    const qlData::rtDataSkillDoubleLevelUp* rule = m_dataSkillDoubleLevelUp;
    // Zones before the start zone neither draw nor raise the chance.
    if (!rule || zoneIndex < rule->m_nStartZoneNumber) return false;
    if (eng::Random().Range(0, kChanceRange) < m_nSkillDoubleLevelUpProbability) return true;
    // With a chance of 10000, a step of 5000 and a maximum of 18000, misses give 15000, then
    // 18000.
    m_nSkillDoubleLevelUpProbability = ClampChance(std::min<int64_t>(
        static_cast<int64_t>(m_nSkillDoubleLevelUpProbability) + rule->m_nAddProbability, rule->m_nMaxProbability));
    return false;
}

void StageGamePlayInfo::OnUpdateSkillDoubleLevelUpProbability(bool used) {
    const qlData::rtDataSkillDoubleLevelUp* rule = m_dataSkillDoubleLevelUp;
    if (!rule) return;
    int64_t chance = m_nSkillDoubleLevelUpProbability;
    if (used) {
        chance -= rule->m_nSubProbability1;
    } else {
        // Declines add up over the run and an accepted offer does not reset them. With a second
        // step of 1000, the first decline takes 1000 and the third takes 3000.
        ++m_nSkillDoubleLevelUpNoCount;
        chance -= static_cast<int64_t>(m_nSkillDoubleLevelUpNoCount) * rule->m_nSubProbability2;
    }
    m_nSkillDoubleLevelUpProbability = ClampChance(std::max<int64_t>(chance, rule->m_nMinProbability));
}
