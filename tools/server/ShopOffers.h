#pragma once
// The Shop tab's offers on the server: the day's offers, the free rubies,
// the crates, the ruby, gold and stage package rows, and the player's shop
// record as the client reads it ("userShop"). The shop record is kept in the
// account's state ("shop"); its day values start over at the UTC midnight.

#include <cstdint>
#include <string>

#include "tools/server/ServerConfig.h"

namespace server {

struct GameCall;
class Player;

// The player's shop record as "userShop" (read only: a record of an earlier
// day shows the day values started over).
Json UserShopRoot(const Json* shop, const ServerConfig& config, int64_t accountId, int64_t now);

// The indexes of the stage packages the account's progress has opened and
// that are under their purchase limit ("shopStagePackageOpen").
Json OpenStagePackages(const Json* shop, const ServerConfig& config, int32_t stageNum);

// Clears the day values of the shop record (called at the day's reset).
void StartShopDayOver(Json& shop);

// An ad row's daily count and wait, kept per row in the record: refuses a
// row past either, else counts this one. The ad itself is taken at the
// client's word; the request carries no ad-free claim to check.
void CheckShopAdRow(const ServerConfig& config, Json& shop, int64_t idx, int64_t now);

// Sells one row of a Shop tab category after the common checks (known row,
// one at a time, no money row without a receipt). Refusals raise. Returns
// false when the category is none of the tab's.
bool SellShopTabRow(GameCall& call, const std::string& category, const Json& row, Json& shop);

}  // namespace server
