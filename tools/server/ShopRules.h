#pragma once
// The shop's figures the server decides by itself: the seeded picks (the
// day's offers, crate draws), the published odds of the random boxes and the
// checks the shop configuration must pass before the server starts.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/server/ServerConfig.h"

namespace server {

// One step of a seeded generator: the same seed always gives the same value.
uint64_t ShopMix(uint64_t seed);

// A chance written as a percentage text ("12.5", "0.001") in 1/100,000
// units (100% is 100,000); -1 when the text is no such number.
int64_t ProbabilityUnits(const std::string& text);
constexpr int64_t kProbabilityWhole = 100'000;

// The odds of one random box group as "randomBoxProbability" publishes them.
struct ProbabilityEntry {
    int32_t idx = 0;
    int64_t units = 0;
};
std::vector<ProbabilityEntry> ProbabilityGroup(const ServerConfig& config, int32_t groupId);

// One weighted pick over a group from a seeded value; the group must not be empty.
int32_t DrawFromGroup(const std::vector<ProbabilityEntry>& group, uint64_t value);

// The shop configuration's own checks: every row index given once across
// all categories, every odds group summing to 100%. Empty when it passes,
// else the reason naming the index or the group.
std::string CheckShopConfiguration(const Json& shopInfo);

// One daily slot as the player's shop record shows it.
struct DailySlot {
    int32_t idx = 0;
    int32_t count = 0;
    int32_t off = 0;
};
constexpr size_t kDailySlots = 5;
// The day's offers of an account: rows picked without repeats by their
// "appearRate", the count in the row's [min, max], the discount 0 to 9; the
// same account and day always give the same slots.
std::vector<DailySlot> DailyOffers(const ServerConfig& config, int64_t accountId, int64_t day);

}  // namespace server
