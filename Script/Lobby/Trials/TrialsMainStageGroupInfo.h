#pragma once
// The trials tab's data: a trials row with the player's record of it, and a
// stage's group of such rows (up to three difficulties). Built once per lobby
// visit; the records are the player model's own, so later merges show.

#include <cstdint>
#include <memory>
#include <vector>

namespace qlData {
class rtDataStage;
class rtDataTrialsMainStage;
}  // namespace qlData
class GDTrialsMainStageInfo;

struct TrialsMainStageInfo {
    const qlData::rtDataTrialsMainStage* m_dataTrialsMainStage = nullptr;
    std::shared_ptr<GDTrialsMainStageInfo> m_infoTrialsMainStage;  // null: never played
    bool IsRewardable() const;
    bool IsDone() const;
    // Played and won (reward waiting or taken).
    bool IsWon() const;
};

// What a difficulty button shows: open difficulties are the lowest one not
// yet won and every one below it.
struct TrialsDifficultyLook {
    bool lock = false;
    bool reward = false;
    bool claimed = false;
    bool active = false;
};

class TrialsMainStageGroupInfo {
public:
    // Difficulties the row has buttons for; a row of a higher difficulty is not shown.
    static constexpr int kDifficulties = 3;

    TrialsMainStageGroupInfo(const qlData::rtDataStage* stage, std::vector<TrialsMainStageInfo> list)
        : m_dataStage(stage), m_listTrialsMainStageInfo(std::move(list)) {}

    // The groups of the lobby: stages below the current one (every stage once
    // the last is cleared) that have trials rows, in stage-table order.
    static std::vector<TrialsMainStageGroupInfo> CreateStageList();

    const qlData::rtDataStage* GetDataStage() const { return m_dataStage; }
    const std::vector<TrialsMainStageInfo>& GetTrialsMainStageInfo() const { return m_listTrialsMainStageInfo; }
    const TrialsMainStageInfo* GetTrialsMainStageInfo(int difficulty) const;
    bool IsAllDifficultyDone() const;
    bool IsRewardable() const;
    // The look of difficulty 1 to kDifficulties; none for a difficulty the group lacks.
    std::vector<std::pair<const TrialsMainStageInfo*, TrialsDifficultyLook>> Looks() const;

private:
    const qlData::rtDataStage* m_dataStage = nullptr;
    std::vector<TrialsMainStageInfo> m_listTrialsMainStageInfo;
};
