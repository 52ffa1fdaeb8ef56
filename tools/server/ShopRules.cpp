/*
 * Holds the shop's arithmetic: the mixing function behind the draws, the odds tables, the
 * configuration check and the choice of the day's offers. Odds are kept as whole units of 0.001%,
 * so sums and draws are exact. ProbabilityGroup reads a group's entries and DrawFromGroup picks
 * one from a mixed value. Both rely on what CheckShopConfiguration demands: valid percentages that
 * add up to exactly 100%. The functions keep no state, so equal input gives equal results.
 */
#include "tools/server/ShopRules.h"

#include <algorithm>
#include <map>

namespace server {

// One step of the SplitMix64 generator. Unsigned arithmetic wraps by definition, and different
// seeds give different results.
uint64_t ShopMix(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Turns a percentage text into units, or -1 when it is malformed or has no digit. "12.5" gives
// whole 12 and fraction 5, padded to 500, so 12500.
int64_t ProbabilityUnits(const std::string& text) {
    // Digits, at most one point, at most three decimals (1/100,000 of the whole is 0.001%).
    int64_t whole = 0;
    int64_t fraction = 0;
    // -1 means no point was seen yet; from 0 on it counts the decimals.
    int decimals = -1;
    bool digits = false;
    for (char c : text) {
        if (c == '.') {
            if (decimals >= 0) return -1;
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9') return -1;
        digits = true;
        if (decimals < 0) {
            whole = whole * 10 + (c - '0');
            // Stopping above 100 also keeps a long row of digits from overflowing.
            if (whole > 100) return -1;
        } else {
            if (++decimals > 3) return -1;
            fraction = fraction * 10 + (c - '0');
        }
    }
    if (!digits) return -1;
    for (int d = std::max(decimals, 0); d < 3; ++d) fraction *= 10;
    return whole * 1000 + fraction;
}

// An unknown group gives an empty list, which the caller has to handle. An unreadable probability
// stays in the list with -1 units.
std::vector<ProbabilityEntry> ProbabilityGroup(const ServerConfig& config, int32_t groupId) {
    std::vector<ProbabilityEntry> group;
    const Json& shop = config.shopInfo;
    auto list = shop.find("randomBoxProbability");
    if (list == shop.end() || !list->is_array()) return group;
    for (const Json& element : *list) {
        if (!element.is_object() || element.value("key", 0) != groupId) continue;
        for (const Json& info : element.value("infos", Json::array()))
            group.push_back({info.value("idx", 0), ProbabilityUnits(info.value("probability", std::string()))});
        break;
    }
    return group;
}

int32_t DrawFromGroup(const std::vector<ProbabilityEntry>& group, uint64_t value) {
    // With entries of 70000 and 30000 units, a roll of 85000 passes the first with 15000 left and
    // picks the second.
    int64_t roll = static_cast<int64_t>(value % static_cast<uint64_t>(kProbabilityWhole));
    for (const ProbabilityEntry& e : group) {
        if (roll < e.units) return e.idx;
        roll -= e.units;
    }
    // Reached only when the units add up to less than the whole. The group must not be empty.
    return group.back().idx;
}

// Returns the first problem as text, or an empty text when none is found.
std::string CheckShopConfiguration(const Json& shopInfo) {
    if (!shopInfo.is_object()) return "not an object";
    std::map<int64_t, std::string> seen;
    // Row indexes must be unique across categories, not just within one. A row without idx is
    // passed over; an idx that is no integer counts as 0, so two of those clash.
    auto note = [&](const std::string& category, const Json& row) -> std::string {
        if (!row.is_object() || !row.contains("idx")) return {};
        const int64_t idx = row["idx"].is_number_integer() ? row["idx"].get<int64_t>() : 0;
        auto [at, added] = seen.emplace(idx, category);
        if (added) return {};
        return "the shop row index " + std::to_string(idx) + " is given twice (\"" + at->second + "\" and \"" +
               category + "\"); every row needs its own index";
    };
    for (const auto& [category, value] : shopInfo.items()) {
        if (category == "randomBoxProbability" || category == "shopPlacement" || category == "shopStagePackageOpen")
            continue;
        std::string error;
        if (value.is_object()) error = note(category, value);
        if (value.is_array())
            for (const Json& row : value)
                if (error.empty()) error = note(category, row);
        if (!error.empty()) return error;
    }
    auto odds = shopInfo.find("randomBoxProbability");
    if (odds == shopInfo.end()) return {};
    if (!odds->is_array()) return "\"randomBoxProbability\" is not an array";
    std::map<int64_t, bool> groups;
    for (const Json& element : *odds) {
        const int64_t key = element.is_object() ? element.value("key", int64_t{0}) : 0;
        const std::string name = "the random box odds group " + std::to_string(key);
        if (!groups.emplace(key, true).second) return name + " is given twice";
        int64_t total = 0;
        const Json infos = element.is_object() ? element.value("infos", Json::array()) : Json::array();
        if (infos.empty()) return name + " has no entries";
        for (const Json& info : infos) {
            // The "?" stands in for a missing probability and is read as -1, so the entry is
            // reported.
            const int64_t units =
                info.is_object() ? ProbabilityUnits(info.value("probability", std::string("?"))) : int64_t{-1};
            if (units < 0 || !info.contains("idx"))
                return name + " has an entry that is no index with a \"probability\" percentage text";
            total += units;
        }
        // Adding 1000 and dropping the first digit keeps leading zeros: 99005 units are shown as
        // 99.005%.
        if (total != kProbabilityWhole)
            return name + " sums to " + std::to_string(total / 1000) + "." +
                   std::to_string(total % 1000 + 1000).substr(1) + "%, not 100%";
    }
    return {};
}

// Picks the day's offers by weight, without repeating a row. Slots stay at their defaults when the
// rows run out.
std::vector<DailySlot> DailyOffers(const ServerConfig& config, int64_t accountId, int64_t day) {
    std::vector<DailySlot> slots(kDailySlots);
    auto list = config.shopInfo.find("shopDaily");
    if (list == config.shopInfo.end() || !list->is_array()) return slots;
    std::vector<const Json*> pool;
    for (const Json& row : *list)
        if (row.is_object() && row.value("appearRate", int64_t{0}) > 0) pool.push_back(&row);
    uint64_t state = ShopMix(static_cast<uint64_t>(config.shopSeed) ^ ShopMix(static_cast<uint64_t>(accountId)) ^
                             ShopMix(static_cast<uint64_t>(day) * 31u + 7u));
    // The calls per slot come in a fixed order: row, count, discount. Changing it would change the
    // offers of a running day.
    auto next = [&state] {
        state = ShopMix(state);
        return state;
    };
    for (DailySlot& slot : slots) {
        if (pool.empty()) break;
        int64_t total = 0;
        for (const Json* row : pool) total += (*row)["appearRate"].get<int64_t>();
        if (total <= 0) break;
        // Weights 50, 30 and 20 with a roll of 85 leave 35, then 5, and pick the third row. The
        // roll is below the total, so the walk ends inside the pool.
        int64_t roll = static_cast<int64_t>(next() % static_cast<uint64_t>(total));
        size_t pick = 0;
        while (roll >= (*pool[pick])["appearRate"].get<int64_t>()) roll -= (*pool[pick++])["appearRate"].get<int64_t>();
        const Json& row = *pool[pick];
        const int32_t low = std::max(1, row.value("randomMinCount", 1));
        const int32_t high = std::max(low, row.value("randomMaxCount", low));
        slot.idx = row.value("idx", 0);
        // Both ends are included: 2 to 5 gives low plus a remainder of 0 to 3.
        slot.count = low + static_cast<int32_t>(next() % static_cast<uint64_t>(high - low + 1));
        // 0 to 9 steps, which SellDaily reads as 0 to 90 percent off.
        slot.off = static_cast<int32_t>(next() % 10);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return slots;
}

}  // namespace server
