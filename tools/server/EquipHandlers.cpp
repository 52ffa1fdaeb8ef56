// Equipment the player owns: wearing and taking off, levelling up (one level
// or as many as the balance pays), and the two ways back (level down to 1
// with the level costs returned, downgrade to the lower grade of the grade
// group). Every rule is read from the template rows the client reads, and
// every request names its item by the record id, which must be the
// player's own equipment; a client that reports anything else is refused.

#include <limits>

#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "tools/server/EquipRules.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

using TABLE = tamrelData::rtDataEnum::TABLE;
using EquipGrade = tamrelData::CommDefine::EquipGrade;
using EquipType = tamrelData::CommDefine::EquipType;
using EquipClass = tamrelData::CommDefine::EquipClass;

constexpr int kItemTypeEquip = 6;
constexpr int kEquipTypeFirst = 1;
constexpr int kEquipTypeLast = 6;

struct OwnedEquip {
    ItemRecord* item;
    const qlData::rtDataItemEquip* row;
};

// The body's "itemId" as one of the player's own equipment records.
OwnedEquip FindOwnedEquip(GameCall& call) {
    const auto id = call.body.UInt("itemId", static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    ItemRecord* item = call.player->FindById(static_cast<int64_t>(id));
    if (item == nullptr || item->type != kItemTypeEquip)
        throw RequestError(code::kItemInvalid, "no such equipment of the player");
    const auto* row = dynamic_cast<const qlData::rtDataItemEquip*>(call.services.content.Item(item->idx));
    if (row == nullptr) throw RequestError(code::kItemInvalid, "the equipment has no template row");
    const int type = static_cast<int>(row->m_eEquipType);
    Require(type >= kEquipTypeFirst && type <= kEquipTypeLast, code::kItemInvalid, "the equipment has no slot");
    return {item, row};
}

// The highest level of the class and grade; 0 when the tables give none.
int32_t MaxLevel(const qlData::rtDataItemEquip& row) {
    int32_t most = 0;
    ForEachRow<qlData::rtDataEquipLevelUpCost>(TABLE::EquipLevelUpCost, [&](const qlData::rtDataEquipLevelUpCost& c) {
        if (c.m_eClass == row.m_eEquipClass && c.m_eGrade == row.m_eEquipGrade) most = std::max(most, c.m_nLevel);
    });
    return most;
}

// What leaving `level` for the next one costs: the first row of the class for that level.
const qlData::rtDataEquipLevelUpCost* CostRow(EquipClass cls, int32_t level) {
    const qlData::rtDataEquipLevelUpCost* found = nullptr;
    ForEachRow<qlData::rtDataEquipLevelUpCost>(TABLE::EquipLevelUpCost, [&](const qlData::rtDataEquipLevelUpCost& c) {
        if (!found && c.m_eClass == cls && c.m_nLevel == level) found = &c;
    });
    return found;
}

int32_t ChipIndex(EquipType type) {
    int32_t found = 0;
    ForEachRow<qlData::rtDataItemChip>(TABLE::ItemChip, [&](const qlData::rtDataItemChip& c) {
        if (found == 0 && c.m_eEquipType == type) found = c.Index;
    });
    return found;
}

// A cost summed over levels, refused rather than wrapped.
struct LevelCost {
    int32_t payIdx = 0;
    int64_t pay = 0;
    int64_t chips = 0;

    // False when the row's pay item differs from the one summed so far, or a sum would overflow.
    bool Add(const qlData::rtDataEquipLevelUpCost& row) {
        const int32_t idx = row.linkPayItem1.GetDataIndex();
        if (payIdx != 0 && idx != payIdx) return false;
        if (row.m_nPayItemCount_1 < 0 || row.m_nPayChipItemCount < 0) return false;
        if (pay > std::numeric_limits<int64_t>::max() - row.m_nPayItemCount_1) return false;
        if (chips > std::numeric_limits<int64_t>::max() - row.m_nPayChipItemCount) return false;
        payIdx = idx;
        pay += row.m_nPayItemCount_1;
        chips += row.m_nPayChipItemCount;
        return true;
    }
};

[[noreturn]] void NotEnough(int32_t idx, int64_t missing) {
    throw RequestError(code::kItemNotEnough, "not enough of item " + std::to_string(idx),
                       Json{{"item_idx", idx}, {"item_count", missing}});
}

Json Equip(GameCall& call) {
    Player& player = *call.player;
    OwnedEquip e = FindOwnedEquip(call);
    if (e.item->equiped) return ItemsReply(player);  // a retried request: nothing left to do
    const int64_t id = e.item->id;
    const auto type = e.row->m_eEquipType;
    // Whatever the slot holds comes off; there is one item to a slot.
    for (const ItemRecord& other : player.items()) {
        if (other.type != kItemTypeEquip || !other.equiped || other.id == id) continue;
        const auto* row = dynamic_cast<const qlData::rtDataItemEquip*>(call.services.content.Item(other.idx));
        if (!row || row->m_eEquipType != type) continue;
        ItemRecord* held = player.FindById(other.id);
        held->equiped = false;
        player.MarkChanged(*held);
    }
    ItemRecord* item = player.FindById(id);
    item->equiped = true;
    player.MarkChanged(*item);
    return ItemsReply(player);
}

Json Unequip(GameCall& call) {
    OwnedEquip e = FindOwnedEquip(call);
    Require(e.item->equiped, code::kItemInvalid, "the equipment is not worn");
    e.item->equiped = false;
    call.player->MarkChanged(*e.item);
    return ItemsReply(*call.player);
}

// Level up by one (`all` false) or by as many levels as the owned items pay for, up to the grade's most.
Json LevelUp(GameCall& call, bool all) {
    Player& player = *call.player;
    OwnedEquip e = FindOwnedEquip(call);
    const int32_t most = MaxLevel(*e.row);
    Require(e.item->level < most, code::kItemLevelMax, "the equipment is at its most level");
    const int32_t chipIdx = ChipIndex(e.row->m_eEquipType);
    Require(chipIdx != 0, code::kItemInvalid, "the equipment's type has no chip row");
    const int64_t chipsOwned = player.Count(chipIdx);

    LevelCost taken;
    int32_t level = e.item->level;
    while (level < most) {
        const auto* row = CostRow(e.row->m_eEquipClass, level);
        if (row == nullptr) throw RequestError(code::kItemInvalid, "the level has no cost row");
        LevelCost next = taken;
        Require(next.Add(*row), code::kItemInvalid, "the level costs cannot be summed");
        const int64_t payOwned = player.Count(next.payIdx);
        if (payOwned < next.pay || chipsOwned < next.chips) {
            // The first level not paid for: refused with what it misses, unless levels were already paid.
            if (level == e.item->level) {
                if (payOwned < next.pay) NotEnough(next.payIdx, next.pay - payOwned);
                NotEnough(chipIdx, next.chips - chipsOwned);
            }
            break;
        }
        taken = next;
        ++level;
        if (!all) break;
    }
    player.Spend(taken.payIdx, taken.pay);
    player.Spend(chipIdx, taken.chips);
    ItemRecord* item = player.FindById(e.item->id);
    CountEquipLevelUps(player, level - item->level);
    item->level = level;
    player.MarkChanged(*item);
    return ItemsReply(player);
}

Json LevelDown(GameCall& call) {
    Player& player = *call.player;
    OwnedEquip e = FindOwnedEquip(call);
    Require(e.item->level >= 2, code::kItemInvalid, "the equipment is at level 1");
    const int32_t level = e.item->level;
    const int64_t id = e.item->id;
    RefundLevels(player, *e.row, level, false);
    ItemRecord* item = player.FindById(id);
    item->level = 1;
    player.MarkChanged(*item);
    return ItemsReply(player);
}

Json DownGrade(GameCall& call) {
    Player& player = *call.player;
    OwnedEquip e = FindOwnedEquip(call);
    const qlData::rtDataEquipDownGrade* rule = nullptr;
    ForEachRow<qlData::rtDataEquipDownGrade>(TABLE::EquipDownGrade, [&](const qlData::rtDataEquipDownGrade& r) {
        if (!rule && r.m_eEquipType == e.row->m_eEquipType && r.m_eEquipGrade == e.row->m_eEquipGrade) rule = &r;
    });
    if (rule == nullptr || rule->m_eLimitDownGrade == EquipGrade::EG_None)
        throw RequestError(code::kItemInvalid, "the equipment has no downgrade");
    const qlData::rtDataItemEquip* lower = nullptr;
    ForEachRow<qlData::rtDataItemEquip>(TABLE::ItemEquip, [&](const qlData::rtDataItemEquip& r) {
        if (!lower && r.m_nGradeGroupId == e.row->m_nGradeGroupId && r.m_eEquipGrade == rule->m_eLimitDownGrade)
            lower = &r;
    });
    if (lower == nullptr) throw RequestError(code::kItemInvalid, "the grade group has no row of the lower grade");
    const int64_t id = e.item->id;
    const int32_t level = e.item->level;
    const bool worn = e.item->equiped;
    // The lower item takes the slot the old one held.
    player.Remove(id);
    player.Grant(lower->Index, 1, 1, worn);
    if (rule->m_nMaterialCount > 0) player.Grant(rule->m_nIndexMaterial, rule->m_nMaterialCount);
    RefundLevels(player, *e.row, level, true);
    return ItemsReply(player, Json::array({Json{{"id", id}}}));
}

}  // namespace

Json ItemsReply(Player& player, Json deleted) {
    Json data{{"user", player.UserRoot()}, {"items", player.ChangedItems()}};
    if (!deleted.empty()) data["delItems"] = std::move(deleted);
    return data;
}

void RefundLevels(Player& player, const qlData::rtDataItemEquip& row, int32_t level, bool chipsWhenAny) {
    LevelCost paid;
    for (int32_t l = 1; l < level; ++l) {
        const auto* cost = CostRow(row.m_eEquipClass, l);
        if (cost == nullptr) throw RequestError(code::kItemInvalid, "a level below has no cost row");
        Require(paid.Add(*cost), code::kItemInvalid, "the level costs cannot be summed");
    }
    if (paid.pay > 0) player.Refund(paid.payIdx, paid.pay);
    if (paid.chips > 0 || !chipsWhenAny) {
        const int32_t chipIdx = ChipIndex(row.m_eEquipType);
        Require(chipIdx != 0, code::kItemInvalid, "the equipment's type has no chip row");
        if (paid.chips > 0) player.Refund(chipIdx, paid.chips);
    }
}

void AddEquipRoutes(GameRoutes& routes) {
    routes.Add("inventory/equip", "NPDT_EquipItemEquip", Equip);
    routes.Add("inventory/unequip", "NPDT_EquipItemUnquip", Unequip);
    routes.Add("equip/levelUp", "NPDT_EquipItemLevelUp", [](GameCall& call) { return LevelUp(call, false); });
    routes.Add("equip/levelUpAll", "NPDT_EquipItemLevelUpAll", [](GameCall& call) { return LevelUp(call, true); });
    routes.Add("equip/levelDown", "NPDT_EquipItemLevelDown", LevelDown);
    routes.Add("equip/downGrade", "NPDT_EquipItemDowngrade", DownGrade);
    AddMergeRoutes(routes);
}

}  // namespace server
