#pragma once
// The built template data as the server reads it: the same TemplateData.bytes
// the client loads, through the project's own template-data engine, so every
// item, stage, trials and mission index the server accepts is one the client
// knows. Read-only after loading; requests on any thread read it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/server/StageTimeline.h"

namespace qlData {
class rtDataItem;
class rtDataMode;
class rtDataStage;
class rtDataStagePrize;
class rtDataStageChampionLeague;
class rtDataTrialsMainStage;
class rtDataMission;
class rtDataUnlockContents;
class rtDataUpgrade;
class rtDataWelcomeBonus;
class rtDataDailyBonus;
}  // namespace qlData

namespace server {

class ServerContent {
public:
    // Loads "TemplateData.bytes" of the folder into the process's template
    // store, and the stage file ("Info/Stage/<name>.bytes", deciphered with
    // the file key) of every stage, trials and league row. Null with the
    // reason when any of it does not load.
    static std::unique_ptr<ServerContent> Load(const std::filesystem::path& folder, const std::string& fileKey,
                                               std::string& error);

    // The zones and bonus zones of a mode row's stage file; null for a row without one.
    const StageTimeline* Timeline(const qlData::rtDataMode* mode) const;
    // What a bonus zone can give: the item rewards (item row, largest count
    // offered) and the largest gold amount. The ad doubles either.
    struct BonusItem {
        int32_t idx = 0;
        int64_t maxCount = 0;
    };
    const std::vector<BonusItem>& BonusItems() const { return m_bonusItems; }
    int64_t BonusGoldMax() const { return m_bonusGoldMax; }

    // An item row of any item table, or null.
    const qlData::rtDataItem* Item(int32_t idx) const;
    // The item kind of the row (ItemType value), 0 when there is no row.
    int32_t ItemType(int32_t idx) const;
    // The currency kind of a currency row (CurrencyType value), 0 otherwise.
    int32_t CurrencyType(int32_t idx) const;
    // Whether a character row is free to wear without owning it.
    bool IsFreeCharacter(int32_t idx) const;
    // Whether a rate-us row of that opening kind exists.
    bool IsRateUsOpenKind(int64_t kind) const;

    // Stage-mode stages, ordered by stage number.
    const std::vector<const qlData::rtDataStage*>& Stages() const { return m_stages; }
    const qlData::rtDataStage* StageByNumber(int32_t stageNum) const;
    const qlData::rtDataStage* StageByIndex(int32_t idx) const;
    const qlData::rtDataTrialsMainStage* Trials(int32_t idx) const;
    const std::vector<const qlData::rtDataTrialsMainStage*>& TrialsRows() const { return m_trials; }
    const qlData::rtDataStageChampionLeague* LeagueStage() const { return m_league; }
    // The upgrade chains, in the order their rows must be bought: the normal
    // rows grouped by level in the order the levels first appear in the table,
    // and one special row per level (the first one met) in that same order.
    const std::vector<const qlData::rtDataUpgrade*>& UpgradeChain(bool special) const {
        return special ? m_upgradeSpecial : m_upgradeNormal;
    }
    // The stage prize rows, in table order (the order they are claimed in).
    std::vector<const qlData::rtDataStagePrize*> StagePrizes() const;
    // The unlock row of an UnlockContentsType value, or null.
    const qlData::rtDataUnlockContents* UnlockRow(int32_t type) const;
    // Mission rows of one MissionType value, in table order.
    std::vector<const qlData::rtDataMission*> Missions(int32_t missionType) const;

    // A reward row's items: (item index, count) for each linked place.
    struct RewardItem {
        int32_t idx = 0;
        int64_t count = 0;
    };
    // The welcome bonus rows, by day.
    std::vector<const qlData::rtDataWelcomeBonus*> WelcomeRows() const;
    static std::vector<RewardItem> RewardItems(const qlData::rtDataWelcomeBonus& row);
    // The daily bonus rows of one DailyBonusRewardType value, by day.
    std::vector<const qlData::rtDataDailyBonus*> DailyRows(int32_t rewardType) const;
    static std::vector<RewardItem> RewardItems(const qlData::rtDataDailyBonus& row);

    // The account level reached with `exp` experience in all, by the
    // account-level table (each row's accrued experience ends its level).
    int32_t LevelForExp(int64_t exp) const;
    int32_t MaxLevel() const;
    // Whether the AccountLevel table has a row of that level.
    bool HasLevel(int32_t level) const;

private:
    ServerContent() = default;
    void LoadUpgradeChains();
    std::vector<const qlData::rtDataStage*> m_stages;
    std::vector<const qlData::rtDataTrialsMainStage*> m_trials;
    const qlData::rtDataStageChampionLeague* m_league = nullptr;
    std::vector<const qlData::rtDataUpgrade*> m_upgradeNormal;
    std::vector<const qlData::rtDataUpgrade*> m_upgradeSpecial;
    std::vector<std::pair<int32_t, int64_t>> m_levels;  // (level, accrued experience that ends it)
    std::map<const qlData::rtDataMode*, StageTimeline> m_timelines;
    std::vector<BonusItem> m_bonusItems;
    int64_t m_bonusGoldMax = 0;
};

}  // namespace server
