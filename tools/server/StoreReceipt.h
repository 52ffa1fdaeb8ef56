#pragma once
// A store receipt: what the store role signed when it charged a purchase.
//   {"receiptId", "productId", "loginId", "shopIndex", "purchasedAt", "price",
//    "currency", "signature"}
// The signature (Ed25519, base64url) covers a canonical text of the other
// members in that order, one "name=value" line each, so a receipt that went
// through any JSON writer still checks.

#include <cstdint>
#include <optional>
#include <string>

#include "tools/server/ServerConfig.h"
#include "tools/server/ServerCrypto.h"

namespace server {

struct StoreReceipt {
    std::string receiptId;
    std::string productId;
    std::string loginId;
    int64_t shopIndex = 0;
    int64_t purchasedAt = 0;  // server clock, UTC seconds
    std::string price;        // decimal text, as the row's price with two decimals
    std::string currency;

    // The signed object.
    Json Sign(EVP_PKEY* key) const;
    // The receipt when the value has every member with its type and the
    // signature checks with the public key; nullopt with the reason otherwise.
    static std::optional<StoreReceipt> Verify(const Json& value, EVP_PKEY* publicKey, std::string& why);
    std::string CanonicalText() const;
};

// A price in money as the receipt writes it ("4.99").
std::string PriceText(double price);

}  // namespace server
