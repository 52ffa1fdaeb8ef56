/*
 * Sells products to an account and keeps the resulting receipts in store_receipts. Each request
 * first resolves its access token to a session and answers 401 without one. Purchase tries the
 * sale, then signs and stores a receipt; Pending lists those still charged; Finish moves a charged
 * one to "finished" or "refunded", after which it no longer changes. Purchase and Finish hold the
 * database lock throughout, so their checks and writes aren't interleaved with other holders of
 * it.
 */
#include "tools/server/StoreRole.h"

#include <mutex>

#include "platform/Log.h"
#include "tools/server/CashRowRules.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/StoreReceipt.h"

namespace server {

namespace {

// 128 random bits.
constexpr size_t kReceiptIdBytes = 16;

// A gameCode of 0 means the refusal has no game code, and "code" is then left out of the body.
StoreRole::Answer Refuse(int status, const std::string& text, int gameCode = 0) {
    Json body{{"error", text}};
    if (gameCode != 0) body["code"] = gameCode;
    return {status, std::move(body)};
}

}  // namespace

// The public half is derived from the member, since the parameter has been moved from by then.
// This relies on m_signingKey being declared before m_publicKey. `services` is kept by reference
// and must outlive the role.
StoreRole::StoreRole(const GameServices& services, Pkey signingKey)
    : m_services(services), m_signingKey(std::move(signingKey)), m_publicKey(PublicOf(m_signingKey.get())) {}

StoreRole::Answer StoreRole::Purchase(const std::string& accessToken, const std::string& productId) {
    const int64_t now = m_services.clock.Now();
    std::lock_guard<std::mutex> lock(m_services.db.Lock());
    auto session = m_services.FindSession(accessToken, now);
    if (!session) return Refuse(401, "unknown or expired access token");
    ShopRowRef row = FindProductRow(m_services.config.shopInfo, productId);
    if (!row.row) return Refuse(404, "no shop row sells that product");
    // Declared outside the block because the receipt needs it after the probe's Player is gone.
    std::string loginId;
    {
        // The purchase request's own sale, tried and rolled back: the account is never saved.
        DbTransaction probe(m_services.db);
        Player player(m_services.db, m_services.config, m_services.content, now);
        if (!player.Load(session->accountId)) return Refuse(401, "the token's account is gone");
        loginId = player.account().loginId;
        const Json empty = Json::object();
        RequestBody body(empty);
        GameCall call{body, m_services, now, now * 1000, &player, accessToken};
        try {
            SellCashRow(call, row);
        } catch (const RequestError& e) {
            // The rule's own code goes out with the 409, so the client can tell which rule
            // refused. Nothing has been stored at this point.
            return Refuse(409, e.what(), e.code);
        }
    }
    // Opened only after the probe's block has closed, so the trial sale's rollback can't take the
    // receipt with it.
    DbTransaction tx(m_services.db);
    StoreReceipt receipt;
    receipt.receiptId = RandomToken(kReceiptIdBytes);
    receipt.productId = productId;
    receipt.loginId = loginId;
    receipt.shopIndex = row.Index();
    receipt.purchasedAt = now;
    // A row without "paymentItemCount" is priced "0.00".
    receipt.price = PriceText(row.row->value("paymentItemCount", 0.0));
    receipt.currency = m_services.config.storeCurrency;
    Json signed_ = receipt.Sign(m_signingKey.get());
    // The signed JSON is stored whole, so Pending can hand out the same receipt without signing
    // again. The state column isn't named here and takes its default.
    m_services.db.Query(
        "INSERT INTO store_receipts (receipt_id, account_id, product_id, shop_index, purchased_at, receipt) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        {receipt.receiptId, session->accountId, productId, receipt.shopIndex, now, signed_.dump()});
    tx.Commit();
    eng::Log::Info("[Server] store: receipt " + receipt.receiptId + " charged");
    return {200, Json{{"receipt", std::move(signed_)}}};
}

StoreRole::Answer StoreRole::Pending(const std::string& accessToken) {
    const int64_t now = m_services.clock.Now();
    DbSnapshot snapshot(m_services.db);
    auto session = m_services.FindSession(accessToken, now);
    if (!session) return Refuse(401, "unknown or expired access token");
    Json receipts = Json::array();
    // Oldest first; purchased_at counts whole seconds, so receipts of the same second come in no
    // fixed order.
    for (const DbRow& r : m_services.db.Query(
             "SELECT receipt FROM store_receipts WHERE account_id = ?1 AND state = 'charged' ORDER BY purchased_at",
             {session->accountId}))
        receipts.push_back(ParseBoundedJson(r.Text(0)));
    return {200, Json{{"receipts", std::move(receipts)}}};
}

StoreRole::Answer StoreRole::Finish(const std::string& accessToken, const std::string& receiptId, bool refund) {
    const int64_t now = m_services.clock.Now();
    std::lock_guard<std::mutex> lock(m_services.db.Lock());
    DbTransaction tx(m_services.db);
    auto session = m_services.FindSession(accessToken, now);
    if (!session) return Refuse(401, "unknown or expired access token");
    // Matching on the account too makes another account's receipt answer 404, just like an unknown
    // id.
    auto row = m_services.db.QueryOne("SELECT state FROM store_receipts WHERE receipt_id = ?1 AND account_id = ?2",
                                      {receiptId, session->accountId});
    if (!row) return Refuse(404, "no receipt of the account has that id");
    // Repeating a finish is harmless: it reports the stored state and changes nothing. A refund
    // asked for after "finished" still answers "finished".
    if (row->Text(0) != "charged") return {200, Json{{"state", row->Text(0)}}};
    // A receipt the game granted is never refunded, whatever the client says.
    const bool redeemed =
        m_services.db.QueryOne("SELECT 1 FROM store_redeemed WHERE receipt_id = ?1", {receiptId}).has_value();
    // Only refund with no redeemed row gives "refunded"; a refund of a redeemed receipt, or no
    // refund asked, gives "finished".
    const std::string state = refund && !redeemed ? "refunded" : "finished";
    m_services.db.Query("UPDATE store_receipts SET state = ?1 WHERE receipt_id = ?2", {state, receiptId});
    tx.Commit();
    eng::Log::Info("[Server] store: receipt " + receiptId + " " + state);
    return {200, Json{{"state", state}}};
}

}  // namespace server
