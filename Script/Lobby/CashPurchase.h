#pragma once
// The money road of the shop: a row paid with money is bought from the
// device's store, and the game server grants it only against the store's
// signed receipt. A receipt is written to the pending-receipt file before it
// is sent, and stays there until the server has granted or refused it, so a
// crash or a lost reply never loses what was paid for nor grants it twice.
// Pending receipts are sent again at the next lobby arrival, before any other
// purchase, and after a transport failure once the server answers:
//   granted             -> the reward popup, the entry dropped, the receipt finished;
//   redeemed already    -> the entry dropped, the shop state reloaded;
//   any other refusal   -> the entry dropped, the refusal shown, the receipt refunded.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Script/Lobby/Shop.h"
#include "platform/Routine.h"

namespace CashPurchase {

// The pending-receipt file: {"receipts": [<signed receipt>, ...]}, in the persistent folder.
std::filesystem::path PendingFile();
// The receipts (JSON texts) in the file; a file that cannot be read is kept aside and reads as none.
std::vector<std::string> LoadPending();
// Adds the receipt (write to a temporary file, flush, rename); false, logged, when it cannot.
bool AddPending(const std::string& receipt);
void RemovePending(const std::string& receiptId);
// The receipt's "receiptId"; "" when it has none.
std::string ReceiptId(const std::string& receipt);

// The store purchase of a money row, then its request; `shop.m_bDoing` is set throughout.
void Start(Shop& shop, const Shop::ShopRow& row, int32_t buyCount);
// Sends every pending receipt (the file's and the store's), one at a time.
eng::Routine coRedeemPending(Shop& shop);

}  // namespace CashPurchase
