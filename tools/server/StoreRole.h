#pragma once
// The store role of the local server (plain JSON under "/store/"): it stands
// where the device's store would, charging a product and signing a receipt
// with its own Ed25519 key. The game role checks receipts with the public
// half only. A purchase names a store product sold by a shop row and the
// account of an access token; the row's own rules are asked first, so the
// role never charges what the purchase request would refuse.
//
// Receipts are kept as "charged" until the client finishes them ("finished")
// or reports that the game refused them ("refunded"); the charged ones are
// the account's pending purchases.

#include <cstdint>
#include <string>

#include "tools/server/ServerConfig.h"
#include "tools/server/ServerCrypto.h"

namespace server {

struct GameServices;

class StoreRole {
public:
    StoreRole(const GameServices& services, Pkey signingKey);

    struct Answer {
        int status = 200;
        Json body;
    };
    // POST /store/purchase accessToken, productId -> {"receipt"}; a refusal of
    // the row's rules answers 409 with its game code.
    Answer Purchase(const std::string& accessToken, const std::string& productId);
    // POST /store/pending accessToken -> {"receipts": [...]}, the charged ones.
    Answer Pending(const std::string& accessToken);
    // POST /store/finish accessToken, receiptId, refund ("1": the game refused it).
    Answer Finish(const std::string& accessToken, const std::string& receiptId, bool refund);

    EVP_PKEY* publicKey() const { return m_publicKey.get(); }
    EVP_PKEY* signingKey() const { return m_signingKey.get(); }

private:
    const GameServices& m_services;
    Pkey m_signingKey;
    Pkey m_publicKey;
};

}  // namespace server
