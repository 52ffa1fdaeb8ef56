/*
 * Loads the template data into the process-wide store and answers the server's questions about its
 * rows. Load runs once through the tables, keeps sorted or filtered lists of row pointers, and
 * reads the stage file of each mode row into a timeline. Lookups then use either those lists or
 * the store directly. The rows belong to the store, so the pointers kept and returned here depend
 * on it staying loaded and unchanged. Tables are walked as base rows, and a dynamic_cast picks out
 * the wanted type and drops the rest.
 */
#include "tools/server/ServerContent.h"

#include <algorithm>
#include <functional>
#include <map>

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMission.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Data/rtDataUnlockContents.h"

namespace server {

using TABLE = tamrelData::rtDataEnum::TABLE;
using GROUP = tamrelData::rtDataEnum::GROUP;

namespace {
// Null until a store has been installed, which Load sees to before its first table is read. The
// lookups below use the result without a test, so they need a Load before them.
const tamrelData::rtDataMethod* Store() { return tamrelData::theManagerData::Method(); }
}  // namespace

// Hands over the content only when each step has succeeded; otherwise it returns null with `error`
// set. The template store itself is shared by the process and stays filled even when a later step
// fails.
std::unique_ptr<ServerContent> ServerContent::Load(const std::filesystem::path& folder, const std::string& fileKey,
                                                   std::string& error) {
    std::filesystem::path file = folder / "TemplateData.bytes";
    auto& manager = tamrelData::theManagerData::Instance();
    // A store that is already installed is kept and loaded into, not replaced.
    if (!tamrelData::theManagerData::Method()) manager.Init(std::make_unique<tamrelData::rtDataMethod>());
    if (!manager.Load(file, false)) {
        error = "the template data does not load from " + file.string();
        return nullptr;
    }
    // Plain new, because the constructor is private and make_unique cannot reach it.
    std::unique_ptr<ServerContent> content(new ServerContent());
    if (const auto* table = Store()->GetTable(TABLE::ModeStage)) {
        for (const auto& [index, row] : *table) {
            // The table also holds rows of other game modes. They are left out of m_stages but
            // still get a timeline further down.
            const auto* stage = dynamic_cast<const qlData::rtDataStage*>(row);
            if (stage && stage->m_eGameMode == tamrelData::CommDefine::GameModeType::GM_Stage)
                content->m_stages.push_back(stage);
        }
    }
    // Stable, so stages that share a number keep their table order and StageByNumber returns the
    // first of them.
    std::stable_sort(content->m_stages.begin(), content->m_stages.end(),
                     [](auto* a, auto* b) { return a->m_nStageNum < b->m_nStageNum; });
    if (const auto* table = Store()->GetTable(TABLE::TrialsMainStage)) {
        for (const auto& [index, row] : *table)
            if (const auto* t = dynamic_cast<const qlData::rtDataTrialsMainStage*>(row)) content->m_trials.push_back(t);
    }
    if (const auto* table = Store()->GetTable(TABLE::ModeStageChampionLeague)) {
        for (const auto& [index, row] : *table) {
            // The first row of the right type becomes the league stage; later rows get a timeline
            // but are not reachable through LeagueStage.
            content->m_league = dynamic_cast<const qlData::rtDataStageChampionLeague*>(row);
            if (content->m_league) break;
        }
    }
    content->LoadUpgradeChains();
    if (const auto* table = Store()->GetTable(TABLE::AccountLevel)) {
        for (const auto& [index, row] : *table)
            if (const auto* l = dynamic_cast<const qlData::rtDataAccountLevel*>(row))
                content->m_levels.emplace_back(l->m_nLevel, l->m_nAccrueExp);
    }
    // Pairs compare by level first, which puts the highest level last, where LevelForExp and
    // MaxLevel look for it.
    std::sort(content->m_levels.begin(), content->m_levels.end());
    // The account-level test also guards LevelForExp and MaxLevel, which call back() on the list
    // without checking that it has an entry.
    if (content->m_stages.empty() || content->m_levels.empty()) {
        error = "the template data has no stages or no account levels";
        return nullptr;
    }
    // A zone's kills are bounded by the monsters its spawns bring, of the kinds their rows give;
    // each AI file is read once to see whether its monsters summon more.
    std::map<std::string, bool> summoning;
    // The summons callback holds references to locals of Load, so `kinds` must not be used after
    // Load returns.
    MonsterKinds kinds;
    // -1 stands for an index with no monster row, which keeps it apart from a kind whose value is
    // 0.
    kinds.kind = [](int32_t idx) {
        const auto* row = dynamic_cast<const qlData::rtDataUnitMonster*>(Store()->GetData(TABLE::UnitMonster, idx));
        return row ? static_cast<int32_t>(row->m_eMosnterType) : -1;
    };
    // Answers are kept by AI name, negative ones too, so stages that share a monster AI do not
    // read and decipher its file again.
    kinds.summons = [&](const std::string& ai) {
        auto found = summoning.find(ai);
        if (found == summoning.end())
            found = summoning.emplace(ai, AISummons(folder / "Info" / "AI" / (ai + ".bytes"), fileKey)).first;
        return found->second;
    };
    // Goes through the mode rows without filtering by game mode, so a row that m_stages leaves out
    // can still be passed to Timeline.
    for (TABLE id : {TABLE::ModeStage, TABLE::ModeStageChampionLeague}) {
        const auto* table = Store()->GetTable(id);
        if (!table) continue;
        for (const auto& [index, row] : *table) {
            const auto* mode = dynamic_cast<const qlData::rtDataMode*>(row);
            if (!mode) continue;
            auto timeline = LoadStageTimeline(folder / "Info" / "Stage" / (mode->m_strStageInfoFileName + ".bytes"),
                                              fileKey, error, kinds);
            // One stage file that does not load fails the whole content; the reason was left in
            // `error` by the call above.
            if (!timeline) return nullptr;
            // Keyed by the row's address, not its index, so rows of the two tables cannot collide
            // even if their indexes are equal.
            content->m_timelines.emplace(mode, std::move(*timeline));
        }
    }
    if (const auto* table = Store()->GetTable(TABLE::BonusZone)) {
        using Group = tamrelData::CommDefine::BonusZoneGroupType;
        for (const auto& [index, row] : *table) {
            const auto* bonus = dynamic_cast<const qlData::rtDataBonusZone*>(row);
            if (!bonus) continue;
            // Keeps the largest amount over the gold rows: 300 and then 500 leaves 500. Without
            // gold rows it stays 0.
            if (bonus->m_eGroupType == Group::BZGT_Gold)
                content->m_bonusGoldMax = std::max<int64_t>(content->m_bonusGoldMax, bonus->m_nMaxCount);
            // Rows without a linked item or with no positive count are skipped. Items are not
            // merged, so one offered by two rows appears twice, each time with its own maximum.
            if (bonus->m_eGroupType == Group::BZGT_Item && bonus->linkItem.m_linkData && bonus->m_nMaxCount > 0)
                content->m_bonusItems.push_back({bonus->linkItem.m_linkData->Index, bonus->m_nMaxCount});
        }
    }
    return content;
}

// Needs the row pointer that came from the store; a copy of the row has another address and finds
// nothing.
const StageTimeline* ServerContent::Timeline(const qlData::rtDataMode* mode) const {
    auto found = m_timelines.find(mode);
    return found == m_timelines.end() ? nullptr : &found->second;
}

// Asks by group, not by single table, so one index space covers the different item tables. A
// missing index gives null, since a dynamic_cast of null is null.
const qlData::rtDataItem* ServerContent::Item(int32_t idx) const {
    return dynamic_cast<const qlData::rtDataItem*>(Store()->GetData(GROUP::Item, idx));
}

int32_t ServerContent::ItemType(int32_t idx) const {
    const auto* row = Item(idx);
    return row ? static_cast<int32_t>(row->m_eItemType) : 0;
}

// The narrower cast makes an item that is not a currency answer 0, just like an index with no row.
int32_t ServerContent::CurrencyType(int32_t idx) const {
    const auto* row = dynamic_cast<const qlData::rtDataItemCurrency*>(Item(idx));
    return row ? static_cast<int32_t>(row->m_eCurrencyType) : 0;
}

// Either flag is enough. An unknown index or an item of another kind gives false.
bool ServerContent::IsFreeCharacter(int32_t idx) const {
    const auto* row = dynamic_cast<const qlData::rtDataItemCharacter*>(Item(idx));
    return row && (row->m_nIsFree != 0 || row->m_nIsBase != 0);
}

bool ServerContent::IsRateUsOpenKind(int64_t kind) const {
    const auto* table = Store()->GetTable(TABLE::RateUs);
    if (!table) return false;
    for (const auto& [index, row] : *table)
        if (const auto* rateUs = dynamic_cast<const qlData::rtDataRateUs*>(row))
            if (static_cast<int64_t>(rateUs->m_eOpenType) == kind) return true;
    return false;
}

// Searches stage-mode rows only, so the number of another mode's row is not found here.
const qlData::rtDataStage* ServerContent::StageByNumber(int32_t stageNum) const {
    for (const auto* s : m_stages)
        if (s->m_nStageNum == stageNum) return s;
    return nullptr;
}

const qlData::rtDataStage* ServerContent::StageByIndex(int32_t idx) const {
    for (const auto* s : m_stages)
        if (s->Index == idx) return s;
    return nullptr;
}

// Fills both purchase orders during Load. For rows A (level 1), B (level 3), C (level 1) and D
// (level 2), the normal chain is A, C, B, D. The special chain is A, B, D, because C repeats a
// level already met.
void ServerContent::LoadUpgradeChains() {
    // Levels in the order they are first met; rows of one level in table order.
    auto chain = [](TABLE id, bool firstPerLevel) {
        // The map below sorts its keys, so the order of first meeting has to be kept separately.
        std::vector<int32_t> levels;
        std::map<int32_t, std::vector<const qlData::rtDataUpgrade*>> byLevel;
        if (const auto* table = Store()->GetTable(id)) {
            for (const auto& [index, row] : *table) {
                const auto* upgrade = dynamic_cast<const qlData::rtDataUpgrade*>(row);
                if (!upgrade) continue;
                auto& rows = byLevel[upgrade->m_nLevel];
                // Must run before the push below: an empty list is the sign that this level is
                // new.
                if (rows.empty()) levels.push_back(upgrade->m_nLevel);
                if (!firstPerLevel || rows.empty()) rows.push_back(upgrade);
            }
        }
        std::vector<const qlData::rtDataUpgrade*> out;
        for (int32_t level : levels) out.insert(out.end(), byLevel[level].begin(), byLevel[level].end());
        return out;
    };
    m_upgradeNormal = chain(TABLE::UpgradeNormal, false);
    m_upgradeSpecial = chain(TABLE::UpgradeSpecial, true);
}

const qlData::rtDataTrialsMainStage* ServerContent::Trials(int32_t idx) const {
    for (const auto* t : m_trials)
        if (t->Index == idx) return t;
    return nullptr;
}

// Built anew from the store on each call; the caller owns the vector but not the rows. A missing
// table gives an empty list.
std::vector<const qlData::rtDataStagePrize*> ServerContent::StagePrizes() const {
    std::vector<const qlData::rtDataStagePrize*> out;
    if (const auto* table = Store()->GetTable(TABLE::StagePrize))
        for (const auto& [index, row] : *table)
            if (const auto* prize = dynamic_cast<const qlData::rtDataStagePrize*>(row)) out.push_back(prize);
    return out;
}

// If several rows carry the type, the first in table order answers.
const qlData::rtDataUnlockContents* ServerContent::UnlockRow(int32_t type) const {
    if (const auto* table = Store()->GetTable(TABLE::UnlockContents)) {
        for (const auto& [index, row] : *table) {
            const auto* u = dynamic_cast<const qlData::rtDataUnlockContents*>(row);
            if (u && static_cast<int32_t>(u->m_eUnlockContentsType) == type) return u;
        }
    }
    return nullptr;
}

std::vector<const qlData::rtDataMission*> ServerContent::Missions(int32_t missionType) const {
    std::vector<const qlData::rtDataMission*> out;
    if (const auto* table = Store()->GetTable(GROUP::Mission)) {
        for (const auto& [index, row] : *table) {
            const auto* m = dynamic_cast<const qlData::rtDataMission*>(row);
            if (m && static_cast<int32_t>(m->m_eMissionType) == missionType) out.push_back(m);
        }
    }
    return out;
}

namespace {
// Collects the rows of one table that `keep` accepts. The sort is stable, so rows of the same day
// stay in table order. Days are neither filled in nor made unique: a position in the list is not a
// day number.
template <typename Row>
std::vector<const Row*> RowsByDay(TABLE tableId, const std::function<bool(const Row&)>& keep) {
    std::vector<const Row*> out;
    if (const auto* table = Store()->GetTable(tableId)) {
        for (const auto& [index, row] : *table) {
            const auto* r = dynamic_cast<const Row*>(row);
            if (r && keep(*r)) out.push_back(r);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Row* a, const Row* b) { return a->m_nRewardDay < b->m_nRewardDay; });
    return out;
}

// Index 0 counts as an empty place, and a place also needs a positive count. Places (101, 5), (0,
// 3), (102, 0), (103, 2) give (101, 5) and (103, 2), so the result is packed and no longer shows
// which place an item came from.
template <typename Row>
std::vector<ServerContent::RewardItem> LinkedItems(const Row& row) {
    std::vector<ServerContent::RewardItem> out;
    const std::pair<int32_t, int32_t> places[] = {{row.linkRewardItem1.GetDataIndex(), row.m_nRewardItemCount1},
                                                  {row.linkRewardItem2.GetDataIndex(), row.m_nRewardItemCount2},
                                                  {row.linkRewardItem3.GetDataIndex(), row.m_nRewardItemCount3},
                                                  {row.linkRewardItem4.GetDataIndex(), row.m_nRewardItemCount4}};
    for (auto [idx, count] : places)
        if (idx != 0 && count > 0) out.push_back({idx, count});
    return out;
}
}  // namespace

std::vector<const qlData::rtDataWelcomeBonus*> ServerContent::WelcomeRows() const {
    return RowsByDay<qlData::rtDataWelcomeBonus>(TABLE::WelcomeBonus, [](const auto&) { return true; });
}

std::vector<ServerContent::RewardItem> ServerContent::RewardItems(const qlData::rtDataWelcomeBonus& row) {
    return LinkedItems(row);
}

// The filter runs before the sort, so days of different reward types never mix in one list. A type
// without rows gives an empty list.
std::vector<const qlData::rtDataDailyBonus*> ServerContent::DailyRows(int32_t rewardType) const {
    return RowsByDay<qlData::rtDataDailyBonus>(TABLE::DailyBonus, [rewardType](const qlData::rtDataDailyBonus& r) {
        return static_cast<int32_t>(r.m_eDailyBonusRewardType) == rewardType;
    });
}

std::vector<ServerContent::RewardItem> ServerContent::RewardItems(const qlData::rtDataDailyBonus& row) {
    return LinkedItems(row);
}

// Takes the first level whose end lies above `exp`, which relies on accrued experience rising with
// the level. With ends of 100, 250 and 500 for levels 1 to 3, 99 is level 1, exactly 100 is
// already level 2, and 500 or more stays at level 3.
int32_t ServerContent::LevelForExp(int64_t exp) const {
    for (const auto& [level, accrued] : m_levels)
        if (exp < accrued) return level;
    return m_levels.back().first;
}

int32_t ServerContent::MaxLevel() const { return m_levels.back().first; }

// Looks for an exact row, so a gap in the table answers false even below MaxLevel.
bool ServerContent::HasLevel(int32_t level) const {
    return std::any_of(m_levels.begin(), m_levels.end(), [level](const auto& l) { return l.first == level; });
}

}  // namespace server
