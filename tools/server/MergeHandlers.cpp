// Equipment merges: one main item and the sub items its merge rule accepts
// make the main item the next grade of its grade group (request 1406), or the
// server merges by itself everything it can at the low grades (1407). The
// rule rows decide what merges into what; the client only names ids, and
// every id, count and rule is checked here before anything changes. Consumed
// sub items give back what their levels cost, as a level-down would.

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Script/Data/EquipMergeRule.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "tools/server/EquipRules.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

using TABLE = tamrelData::rtDataEnum::TABLE;
using EquipGrade = tamrelData::CommDefine::EquipGrade;

constexpr int kItemTypeEquip = 6;
constexpr int kItemTypeMaterial = 7;
constexpr int kMergeConditionInvalid = 2100;
constexpr int kMergeAllDone = 2101;
constexpr int kMergeOnlyEquip = 2102;
constexpr int kMergeGradeNotFit = 2103;
constexpr int kMergeCountNotFit = 2104;
// Merge-all takes the grades up to this one as main items.
constexpr EquipGrade kMergeAllTopGrade = EquipGrade::EG_Rare;
// A body naming more ids than this is not read at all; fewer but wrong is refused by the rule.
constexpr size_t kMaxSubIds = 16;

// The merge rules by (type, grade) and the equipment rows by (grade group,
// grade), read once per request.
class MergeTables {
public:
    MergeTables() {
        ForEachRow<qlData::rtDataEquipMerge>(TABLE::EquipMerge, [&](const qlData::rtDataEquipMerge& r) {
            m_rules.try_emplace({static_cast<int>(r.m_eEquipType), static_cast<int>(r.m_eEquipGrade)}, &r);
        });
        ForEachRow<qlData::rtDataItemEquip>(TABLE::ItemEquip, [&](const qlData::rtDataItemEquip& r) {
            if (r.m_nGradeGroupId > 0)
                m_groupRows.try_emplace({r.m_nGradeGroupId, static_cast<int>(r.m_eEquipGrade)}, &r);
        });
    }

    const qlData::rtDataEquipMerge* Rule(const qlData::rtDataItemEquip& row) const {
        const auto it = m_rules.find({static_cast<int>(row.m_eEquipType), static_cast<int>(row.m_eEquipGrade)});
        return it == m_rules.end() ? nullptr : it->second;
    }

    // The row one grade higher in the row's grade group; none at the top grade.
    const qlData::rtDataItemEquip* Next(const qlData::rtDataItemEquip& row) const {
        if (row.m_eEquipGrade >= EquipGrade::EG_Legend || row.m_nGradeGroupId <= 0) return nullptr;
        const auto it = m_groupRows.find({row.m_nGradeGroupId, static_cast<int>(row.m_eEquipGrade) + 1});
        return it == m_groupRows.end() ? nullptr : it->second;
    }

private:
    std::map<std::pair<int, int>, const qlData::rtDataEquipMerge*> m_rules;
    std::map<std::pair<int, int>, const qlData::rtDataItemEquip*> m_groupRows;
};

const qlData::rtDataItemEquip* EquipRow(const ServerContent& content, const ItemRecord& item) {
    return item.type == kItemTypeEquip ? dynamic_cast<const qlData::rtDataItemEquip*>(content.Item(item.idx)) : nullptr;
}

// The rule of a main item that the merge machine can serve, with the row it becomes.
struct MainRule {
    const qlData::rtDataEquipMerge* rule = nullptr;
    const qlData::rtDataItemEquip* next = nullptr;
};

MainRule RuleOf(const MergeTables& tables, const qlData::rtDataItemEquip& row) {
    const qlData::rtDataEquipMerge* rule = tables.Rule(row);
    if (!rule || !qlData::IsMergeRuleUsable(*rule)) return {};
    const qlData::rtDataItemEquip* next = tables.Next(row);
    return next ? MainRule{rule, next} : MainRule{};
}

struct ConsumedSub {
    int64_t id;
    const qlData::rtDataItemEquip* row;
    int32_t level;
};

// Takes the consumed sub items and material units away, gives back what the
// subs' levels cost, and answers the changed records with "delItems".
Json ApplyConsumed(Player& player, const std::vector<ConsumedSub>& subs,
                   const std::map<int32_t, int64_t>& materialUnits) {
    std::vector<int64_t> ids;
    Json deleted = Json::array();
    ids.reserve(subs.size());
    for (const ConsumedSub& sub : subs) {
        ids.push_back(sub.id);
        deleted.push_back(Json{{"id", sub.id}});
    }
    player.Remove(ids);
    for (const auto& [idx, count] : materialUnits) player.Spend(idx, count);
    for (const ConsumedSub& sub : subs) RefundLevels(player, *sub.row, sub.level, true);
    return ItemsReply(player, std::move(deleted));
}

Json Merge(GameCall& call) {
    Player& player = *call.player;
    const ServerContent& content = call.services.content;
    constexpr auto kMaxId = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    const auto mainId = static_cast<int64_t>(call.body.UInt("mainItemId", kMaxId));
    const Json& subIds = call.body.Array("arrSubEquipId", kMaxSubIds);
    const auto materialIdx = static_cast<int32_t>(
        call.body.Int("subMaterialIndex", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    const int64_t materialCount = call.body.Int("subMaterialCount", 0, std::numeric_limits<int32_t>::max());
    std::vector<int64_t> subs;
    for (const Json& id : subIds) {
        if (!id.is_number_unsigned() && !(id.is_number_integer() && id.get<int64_t>() >= 0))
            throw RequestError(code::kBadRequest, "\"arrSubEquipId\" holds a value that is not an id");
        subs.push_back(static_cast<int64_t>(std::min(id.get<uint64_t>(), kMaxId)));
    }

    // The player's records by id, once: each id below is one look-up.
    std::unordered_map<int64_t, const ItemRecord*> byId;
    byId.reserve(player.items().size());
    for (const ItemRecord& item : player.items()) byId.emplace(item.id, &item);
    const auto own = [&](int64_t id) -> const ItemRecord* {
        const auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    };

    const ItemRecord* main = own(mainId);
    const qlData::rtDataItemEquip* mainRow = main ? EquipRow(content, *main) : nullptr;
    if (mainRow == nullptr) throw RequestError(code::kItemInvalid, "the main item is not the player's equipment");
    const MergeTables tables;
    const qlData::rtDataEquipMerge* rule = tables.Rule(*mainRow);
    if (rule == nullptr)
        throw RequestError(kMergeConditionInvalid, "the main item's type and grade have no merge rule");
    Require(qlData::IsMergeRuleUsable(*rule), kMergeConditionInvalid,
            "the merge rule asks for more sub items than the machine has slots");
    const qlData::rtDataItemEquip* next = tables.Next(*mainRow);
    if (next == nullptr) throw RequestError(kMergeConditionInvalid, "the main item's grade group has no next grade");

    std::vector<ConsumedSub> consumed;
    std::unordered_set<int64_t> seen{mainId};
    for (int64_t id : subs) {
        Require(seen.insert(id).second, code::kItemInvalid, "a sub item is the main item or named twice");
        const ItemRecord* sub = own(id);
        if (sub == nullptr) throw RequestError(code::kItemInvalid, "a sub item is not the player's");
        const qlData::rtDataItemEquip* row = EquipRow(content, *sub);
        if (row == nullptr) throw RequestError(kMergeOnlyEquip, "a sub item id names no equipment");
        Require(qlData::IsMergeSubCandidate(*rule, *mainRow, *row), kMergeGradeNotFit,
                "a sub item does not fit the merge rule");
        consumed.push_back({id, row, sub->level});
    }
    std::map<int32_t, int64_t> units;
    if (materialCount > 0) {
        const auto* row = dynamic_cast<const qlData::rtDataItemMaterial*>(content.Item(materialIdx));
        if (row == nullptr || content.ItemType(materialIdx) != kItemTypeMaterial)
            throw RequestError(kMergeOnlyEquip, "the sub material index names no material");
        Require(qlData::IsMergeSubCandidate(*rule, *mainRow, *row), kMergeGradeNotFit,
                "the sub material does not fit the merge rule");
        const int64_t held = player.Count(materialIdx);
        if (held < materialCount)
            throw RequestError(code::kItemNotEnough, "not enough of the sub material",
                               Json{{"item_idx", materialIdx}, {"item_count", materialCount - held}});
        units[materialIdx] = materialCount;
    }
    Require(static_cast<int64_t>(consumed.size()) + materialCount == rule->m_nSubEquipCount, kMergeCountNotFit,
            "the sub items do not number what the merge rule asks");

    // The main item keeps its record, level and slot; only its template row moves up.
    ItemRecord* merged = player.FindById(mainId);
    merged->idx = next->Index;
    player.MarkChanged(*merged);
    return ApplyConsumed(player, consumed, units);
}

// ---- merge-all ----

struct Candidate {
    ItemRecord* item;
    const qlData::rtDataItemEquip* row;
    bool consumed = false;
    bool main = false;  // taken as a main item in the current round
};

// Main items first: worn, then higher level, then older record; subs are taken from the other end.
bool MainFirst(const Candidate& a, const Candidate& b) {
    if (a.item->equiped != b.item->equiped) return a.item->equiped;
    if (a.item->level != b.item->level) return a.item->level > b.item->level;
    return a.item->id < b.item->id;
}

// One pool of sub items (entries into the candidate list, main-first order)
// and how far from its end the subs have been taken.
struct Pool {
    std::vector<size_t> entries;
    size_t taken = 0;  // entries past the end that are used up
};

// Every owned item of grade up to the top merge-all grade, in rounds of
// ascending grade, is a main item in main-first order. Its subs come from the
// far end of its pool (same type and sub grade, or same grade group and sub
// grade under the set rule) and are never worn; the rule's material fills the
// rest when it fits. A main that cannot be filled is left as it is. Items
// merged in one round are main items again in the next while their grade
// still allows.
Json MergeAll(GameCall& call) {
    Player& player = *call.player;
    const ServerContent& content = call.services.content;
    const MergeTables tables;
    // The records are edited in place here and only removed at the end, so the pointers hold.
    std::vector<Candidate> list;
    std::unordered_map<int32_t, int64_t> materialHeld;
    for (ItemRecord& item : player.items()) {
        if (const qlData::rtDataItemEquip* row = EquipRow(content, item))
            list.push_back({&item, row});
        else if (item.type == kItemTypeMaterial)
            materialHeld[item.idx] += item.count;
    }
    std::sort(list.begin(), list.end(), MainFirst);

    std::vector<ConsumedSub> consumed;
    std::map<int32_t, int64_t> units;
    bool mergedAny = false;
    for (int g = static_cast<int>(EquipGrade::EG_Basic); g <= static_cast<int>(kMergeAllTopGrade); ++g) {
        // The round's pools over what is left, keyed by (type, grade) and by (grade group, grade).
        std::map<std::pair<int, int>, Pool> byType;
        std::map<std::pair<int, int>, Pool> byGroup;
        std::vector<size_t> mains;
        for (size_t i = 0; i < list.size(); ++i) {
            Candidate& c = list[i];
            if (c.consumed) continue;
            c.main = false;
            const int grade = static_cast<int>(c.row->m_eEquipGrade);
            if (grade == g) mains.push_back(i);
            if (c.item->equiped) continue;
            byType[{static_cast<int>(c.row->m_eEquipType), grade}].entries.push_back(i);
            byGroup[{c.row->m_nGradeGroupId, grade}].entries.push_back(i);
        }
        for (size_t m : mains) {
            Candidate& main = list[m];
            if (main.consumed) continue;
            const MainRule r = RuleOf(tables, *main.row);
            if (!r.rule) continue;
            main.main = true;
            const bool set = r.rule->m_eUseSetId == tamrelData::CommDefine::MergeUseSetIdType::MUST_Use;
            auto& pools = set ? byGroup : byType;
            const int subGrade = static_cast<int>(r.rule->m_eSubEquipGrade);
            const std::pair<int, int> key = set ? std::pair{main.row->m_nGradeGroupId, subGrade}
                                                : std::pair{static_cast<int>(r.rule->m_eEquipType), subGrade};
            Pool* pool = nullptr;
            if (auto it = pools.find(key); it != pools.end()) pool = &it->second;
            // Take from the far end, passing over what is used up or taken as a main item.
            std::vector<size_t> picked;
            size_t taken = pool ? pool->taken : 0;
            size_t beforeFirstPick = taken;
            while (pool && static_cast<int>(picked.size()) < r.rule->m_nSubEquipCount && taken < pool->entries.size()) {
                const size_t at = pool->entries[pool->entries.size() - 1 - taken];
                ++taken;
                const Candidate& c = list[at];
                if (c.consumed || c.main || !qlData::IsMergeSubCandidate(*r.rule, *main.row, *c.row)) continue;
                if (picked.empty()) beforeFirstPick = taken - 1;
                picked.push_back(at);
            }
            int64_t fromMaterial = r.rule->m_nSubEquipCount - static_cast<int64_t>(picked.size());
            if (fromMaterial > 0) {
                const int32_t idx = r.rule->m_IndexItemMaterial;
                const auto* row = dynamic_cast<const qlData::rtDataItemMaterial*>(content.Item(idx));
                const int64_t left = materialHeld[idx] - units[idx];
                if (!row || !qlData::IsMergeSubCandidate(*r.rule, *main.row, *row) || left < fromMaterial) {
                    // What was passed over before the first usable sub is of no use to this round's later
                    // mains either (the pool's key is their rule's test); the usable ones stay.
                    if (pool) pool->taken = picked.empty() ? taken : beforeFirstPick;
                    continue;
                }
                units[idx] += fromMaterial;
            }
            if (pool) pool->taken = taken;
            for (size_t at : picked) {
                Candidate& c = list[at];
                c.consumed = true;
                consumed.push_back({c.item->id, c.row, c.item->level});
            }
            main.row = r.next;
            main.item->idx = r.next->Index;
            player.MarkChanged(*main.item);
            mergedAny = true;
        }
    }
    Require(mergedAny, kMergeAllDone, "nothing the player owns can be merged");
    std::erase_if(units, [](const auto& entry) { return entry.second <= 0; });
    return ApplyConsumed(player, consumed, units);
}

}  // namespace

void AddMergeRoutes(GameRoutes& routes) {
    routes.Add("equip/merge", "NPDT_EquipMerge", Merge);
    routes.Add("equip/merge_all", "NPDT_EquipMergeAll", MergeAll);
}

}  // namespace server
