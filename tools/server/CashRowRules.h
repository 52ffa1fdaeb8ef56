#pragma once
// Shop rows paid with money. The store role asks CheckCashRow before it
// charges (nothing is written then); the purchase request, holding a verified
// and unused receipt, checks again and applies the row in the same
// transaction that records the receipt as redeemed.
//
// Per category: the starter and premium packs sell once, while opened and
// before their limit time; a membership opens or extends by its days; a
// growth-fund track sells once (its bit of the fund's "grade"); a stage
// package while the player has reached its stage and under its purchase
// limit; a ruby row grants its bonus too the first time its "doubleId" is
// bought.

#include <cstdint>
#include <string>

#include "tools/server/ServerConfig.h"

namespace server {

class Player;
struct GameCall;
struct GameServices;

struct ShopRowRef {
    std::string category;
    const Json* row = nullptr;
    int64_t Index() const;
    std::string ProductId() const;
};

// The row of that index in the shop configuration (arrays of rows and single rows alike).
ShopRowRef FindShopRow(const Json& shopInfo, int64_t idx);
// The row that sells the store product; a null row when none does.
ShopRowRef FindProductRow(const Json& shopInfo, const std::string& productId);

// RequestError with the row's refusal code unless the player may buy it now.
void CheckCashRow(Player& player, const GameServices& services, const ShopRowRef& row, int64_t now);

// The purchase request for a money row: the body's "receipt" verified and
// unused, the row's rules, then the grant, the redeemed record and the count.
Json BuyCashRow(GameCall& call, const ShopRowRef& row);

}  // namespace server
