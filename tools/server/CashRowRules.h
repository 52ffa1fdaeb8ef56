#pragma once
// Shop rows paid with money, sold as store product "sku". The store role
// tries the sale before it charges, in a transaction it rolls back; the
// purchase request, holding a verified and unused receipt, sells the row in
// the same transaction that records the receipt as redeemed.
//
// Per category: the starter and premium packs sell once, while opened and
// before their limit time; a membership opens or extends by its days; a
// growth-fund track sells once (its bit of the fund's "grade"); ruby rows and
// stage packages by the shop tab's rules (the ruby bonus once per
// "doubleId", a stage package while open and under its limit).

#include <cstdint>
#include <string>

#include "tools/server/ServerConfig.h"

namespace server {

struct GameCall;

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

// Sells the row to the call's player (no payment: the store was paid);
// RequestError with the row's refusal code when it may not be bought now.
void SellCashRow(GameCall& call, const ShopRowRef& row);

// The purchase request for a money row: the body's "receipt" verified and
// unused, the row's rules, then the grant, the redeemed record and the count.
Json BuyCashRow(GameCall& call, const ShopRowRef& row);

}  // namespace server
