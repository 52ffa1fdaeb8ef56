/*
 * Joins the trials rows of each reachable stage with the player's records and works out what each
 * difficulty button shows. CreateStageList walks the stage table and makes one group per stage
 * that has trials rows. A group then answers from its own list, where a row's state is read
 * through the shared record each time, not stored. Looks turns those states into lock, reward and
 * claimed marks.
 */
#include "Script/Lobby/Trials/TrialsMainStageGroupInfo.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "platform/Log.h"

using tamrelData::CommDefine::TrialsMainState;

namespace {
// A missing record matches no state, so a row never played is neither rewardable nor done.
bool StateIs(const std::shared_ptr<GDTrialsMainStageInfo>& info, TrialsMainState state) {
    return info && info->m_eState == state;
}
}  // namespace

bool TrialsMainStageInfo::IsRewardable() const { return StateIs(m_infoTrialsMainStage, TrialsMainState::TMS_Success); }
bool TrialsMainStageInfo::IsDone() const { return StateIs(m_infoTrialsMainStage, TrialsMainState::TMS_Rewarded); }
bool TrialsMainStageInfo::IsWon() const { return IsRewardable() || IsDone(); }

std::vector<TrialsMainStageGroupInfo> TrialsMainStageGroupInfo::CreateStageList() {
    std::vector<TrialsMainStageGroupInfo> groups;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    // Without a player or loaded tables the result is an empty list, not an error.
    if (!player || !method) return groups;
    const GDUserGameStageInfo* progress = player->GetUserGameStageInfo();
    const qlData::rtDataStage* current = progress ? progress->GetDataStage() : nullptr;
    const bool lastClear = progress && progress->IsLastStageClear();
    const auto* records = player->GetTrialsMainStageInfo();
    const auto* table = method->GetTable(tamrelData::rtDataEnum::TABLE::ModeStage);
    if (!table) return groups;
    for (const auto& [index, row] : *table) {
        const auto* stage = dynamic_cast<const qlData::rtDataStage*>(row);
        if (!stage) continue;
        // With stage 5 current, stages 1 to 4 pass; with no current stage none do, unless the last
        // stage is cleared.
        if (!lastClear && (!current || stage->m_nStageNum >= current->m_nStageNum)) continue;
        const auto* rows = QLDataManager::GetDataTrialsMainStages(stage->Index);
        if (!rows || rows->empty()) continue;
        std::vector<TrialsMainStageInfo> list;
        // A row without a record is still listed, with a null record, so its button can be shown.
        for (const auto* trials : *rows) list.push_back({trials, records ? records->Get(trials->Index) : nullptr});
        groups.emplace_back(stage, std::move(list));
    }
    return groups;
}

// Returns the first match, or null. The pointer leads into this group's own list, so it must not
// outlive the group.
const TrialsMainStageInfo* TrialsMainStageGroupInfo::GetTrialsMainStageInfo(int difficulty) const {
    for (const auto& info : m_listTrialsMainStageInfo)
        if (info.m_dataTrialsMainStage && static_cast<int>(info.m_dataTrialsMainStage->m_eDifficulty) == difficulty)
            return &info;
    return nullptr;
}

// One row not yet rewarded makes this false. An empty list would give true, but CreateStageList
// leaves out stages without rows.
bool TrialsMainStageGroupInfo::IsAllDifficultyDone() const {
    for (const auto& info : m_listTrialsMainStageInfo)
        if (!info.IsDone()) return false;
    return true;
}

bool TrialsMainStageGroupInfo::IsRewardable() const {
    for (const auto& info : m_listTrialsMainStageInfo)
        if (info.IsRewardable()) return true;
    return false;
}

std::vector<std::pair<const TrialsMainStageInfo*, TrialsDifficultyLook>> TrialsMainStageGroupInfo::Looks() const {
    std::vector<std::pair<const TrialsMainStageInfo*, TrialsDifficultyLook>> looks;
    for (const auto& info : m_listTrialsMainStageInfo) {
        const int d = info.m_dataTrialsMainStage ? static_cast<int>(info.m_dataTrialsMainStage->m_eDifficulty) : 0;
        // The loop below stops at kDifficulties, so a higher row would vanish unnoticed; the
        // warning names it. A row without data counts as 0 and is passed over.
        if (d > kDifficulties)
            eng::Log::Warning("[Trials] trials row " + std::to_string(info.m_dataTrialsMainStage->Index) +
                              " has difficulty " + std::to_string(d) + ", which no button shows");
    }
    int next = 1;
    for (int d = 1; d <= kDifficulties; ++d) {
        const TrialsMainStageInfo* info = GetTrialsMainStageInfo(d);
        if (!info) {
            // The empty entry keeps positions fixed, so difficulty d is always at d - 1. It does
            // not raise next: with no row for 2, difficulty 3 stays locked.
            looks.emplace_back(nullptr, TrialsDifficultyLook{});
            continue;
        }
        TrialsDifficultyLook look;
        look.lock = d > next;
        look.reward = info->IsRewardable();
        look.claimed = info->IsDone();
        // next is 1 + the won difficulties below d: the won ones and the first not won are open.
        look.active = d == next;
        looks.emplace_back(info, look);
        // Raised after the look is taken, so a record opens only the difficulty above it. If 1 is
        // rewarded and 2 has no record, next is 1 then 2: 1 and 2 are unlocked, and at 3 it is
        // still 2, so 3 is locked.
        if (info->m_infoTrialsMainStage && info->m_infoTrialsMainStage->m_eState != TrialsMainState::TMS_None) ++next;
    }
    return looks;
}
