/*
 * Buys money rows through the device's store and has the game server grant them against the
 * store's receipt. Start writes the receipt to the pending file and coBuy sends it;
 * coRedeemPending later sends whatever was left over. Both go through coSend, which sorts the
 * answer into four outcomes, and Settle, which drops the file entry and finishes the store's
 * charge unless the reply was lost. A lost reply starts coRetryLater, which leads back to
 * coRedeemPending. The shop's m_bDoing flag keeps these flows from overlapping, so each path must
 * clear it when it ends.
 */
#include "Script/Lobby/CashPurchase.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Store.h"

namespace CashPurchase {

namespace {

using Json = nlohmann::json;

constexpr char kPendingFileName[] = "store_pending_receipts.json";
// 262144 bytes. A larger file is not read at all and is treated like a damaged one.
constexpr size_t kMaxPendingFileBytes = size_t{256} * 1024;
// The one refusal code that coSend does not report as Refused.
constexpr int kRedeemedAlready = 80001;
// After a lost reply the pending receipts are tried again this often, until the server answers.
constexpr float kRetrySeconds = 5.0f;

// A missing file, or no engine to give its folder, reads as no receipts.
std::vector<Json> ReadFile() {
    std::vector<Json> receipts;
    const std::filesystem::path file = PendingFile();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return receipts;
    const auto size = std::filesystem::file_size(file, ec);
    std::string text;
    if (!ec && size <= kMaxPendingFileBytes) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // Parsing without exceptions: damaged text, or the empty text left by an oversized or
    // unreadable file, gives a value that is not an object and falls into the branch below.
    Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("receipts") || !doc["receipts"].is_array()) {
        // Kept aside, never overwritten: the receipts in it may still be recovered by hand.
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, ec);
        eng::Log::Error("[Store] the pending receipts cannot be read; kept aside as " + aside.filename().string());
        return receipts;
    }
    // Entries that are not objects are dropped here, because the value() lookups made on the
    // result throw on anything else.
    for (const Json& r : doc["receipts"])
        if (r.is_object()) receipts.push_back(r);
    return receipts;
}

bool WriteFile(const std::vector<Json>& receipts) {
    Json doc{{"receipts", receipts}};
    std::string error;
    // Mode 0600 lets only the file's owner read or write the receipts.
    if (eng::WriteFileAtomically(PendingFile(), doc.dump(), &error, 0600)) return true;
    eng::Log::Error("[Store] the pending receipts cannot be written: " + error);
    return false;
}

bool RewardOpen() {
    const GamePopupManager* popups = GamePopupManager::Instance();
    return popups && popups->IsOpenedPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM));
}

// With no price text and no currency code, an amount of 4.99 gives "$ 4.99"; with "EUR" and "4,99"
// it gives "EUR 4,99".
std::string PriceText(const qlData::rtDataShop& row) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(row.m_fPaymentItemCount));
    const std::string price = row.m_strPrice.empty() ? std::string(amount) : row.m_strPrice;
    // As the shop's price label shows it: the currency code, else the dollar sign.
    return (row.m_strPriceCurrencyCode.empty() ? std::string("$") : row.m_strPriceCurrencyCode) + " " + price;
}

// How one send of a receipt ended.
enum class Sent { Granted, RedeemedAlready, Refused, Lost };

// Filled in by the request's callbacks and read by the routine that waits for it, hence held by
// shared pointer. It starts as Lost, so a send that gets no answer keeps its receipt.
struct Exchange {
    Sent sent = Sent::Lost;
    int code = 0;
    JsonPtr error;
    std::vector<ChangeItemInfo> gained;
    bool ended = false;
};

// Without a client nothing is sent and the outcome stays Lost, so the receipt is kept for a later
// try.
eng::Routine coSend(Shop& shop, int32_t shopIndex, int32_t buyCount, std::string receipt,
                    std::shared_ptr<Exchange> out) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) {
        out->ended = true;
        co_return;
    }
    shop.CountSent();
    co_await client->coSendShopBuyItem(
        shopIndex, buyCount,
        [out](const JsonPtr& data) {
            out->sent = Sent::Granted;
            out->gained = Shop::MergeBuyReply(data);
        },
        [out](int code, const JsonPtr& error) {
            // No data object: the transport failed and the server may not have seen it.
            out->code = code;
            out->error = error;
            // The order of the tests matters: the code means something only when an error object
            // came with it. A null error is Lost whatever the code, 80001 with an object is
            // RedeemedAlready, and any other code with an object is Refused.
            out->sent = !error ? Sent::Lost : code == kRedeemedAlready ? Sent::RedeemedAlready : Sent::Refused;
        },
        [out] { out->ended = true; }, std::move(receipt));
    out->ended = true;
}

void ShowRefusal(const Exchange& exchange) {
    if (const auto& popup = WebNetworkServices::Popup())
        popup->OnNetworkErrorMessage(exchange.code, exchange.error ? exchange.error->dump() : std::string(), nullptr,
                                     nullptr);
}

// What a settled receipt leaves behind: the file entry and the store's charge.
void Settle(const std::string& receipt, Sent sent) {
    const std::string id = ReceiptId(receipt);
    // Lost leaves both the file entry and the charge alone, so the retry can find them. Without an
    // id neither could be looked up.
    if (sent == Sent::Lost || id.empty()) return;
    // The file entry goes first. After a crash between these two steps the store still lists the
    // charge, and coRedeemPending picks it up from there.
    RemovePending(id);
    // The flag is true only for a refusal, where the player got nothing and the money goes back.
    if (auto store = eng::Store::Current()) store->Finish(id, sent == Sent::Refused);
}

// For a receipt the server had already granted: this reply brings no items, so the shop and player
// data are fetched anew to show what the earlier grant changed.
void ReloadShopState(Shop& shop) {
    if (WebNetworkGame* client = WebNetworkGame::Instance())
        shop.StartRoutine(client->coSendShopSimpleInfo(
            static_cast<int32_t>(tamrelData::CommDefine::ShopMarketType::SMT_AOS), [](const JsonPtr& data) {
                QLDataManager::SetShopInfo(data);
                if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateGameInfo(data);
            }));
}

// coRedeemPending returns at once while the shop is busy, so the retry first waits for m_bDoing to
// clear; otherwise this attempt would be dropped without sending anything.
eng::Routine coRetryLater(Shop& shop) {
    co_await eng::WaitSeconds(kRetrySeconds);
    while (shop.m_bDoing) co_await eng::NextFrame{};
    co_await coRedeemPending(shop);
}

// Runs with m_bDoing already set by Start and clears it at the end, for all four outcomes.
eng::Routine coBuy(Shop& shop, Shop::ShopRow row, int32_t buyCount, std::string receipt) {
    GamePopupManager::ShowLoading(false);
    auto exchange = std::make_shared<Exchange>();
    co_await coSend(shop, row->Index, buyCount, receipt, exchange);
    // Settled before anything is shown, so closing the game at the popup does not leave a granted
    // receipt in the file.
    Settle(receipt, exchange->sent);
    switch (exchange->sent) {
        case Sent::Granted: shop.OnBuyItemDone(row, exchange->gained); break;
        case Sent::RedeemedAlready: ReloadShopState(shop); break;
        case Sent::Refused: ShowRefusal(*exchange); break;
        case Sent::Lost:
            // The transport has shown its error box; the receipt waits in the file.
            shop.StartRoutine(coRetryLater(shop));
            break;
    }
    shop.m_bDoing = false;
    GamePopupManager::HideLoading();
}

}  // namespace

std::filesystem::path PendingFile() {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return {};
    std::filesystem::path folder = engine->settings().GetPath("/folders/persistentData", "persistent");
    return folder / kPendingFileName;
}

std::vector<std::string> LoadPending() {
    std::vector<std::string> out;
    for (const Json& r : ReadFile()) out.push_back(r.dump());
    return out;
}

// Unparsable text, a value that is not an object and an id that is not a string all give "".
std::string ReceiptId(const std::string& receipt) {
    Json r = Json::parse(receipt, nullptr, false);
    return r.is_object() && r.contains("receiptId") && r["receiptId"].is_string() ? r["receiptId"].get<std::string>()
                                                                                  : std::string();
}

bool AddPending(const std::string& receipt) {
    Json r = Json::parse(receipt, nullptr, false);
    if (!r.is_object()) return false;
    std::vector<Json> receipts = ReadFile();
    // A receipt already in the file counts as added and nothing is written, so the same purchase
    // is not listed twice.
    for (const Json& old : receipts)
        if (old.value("receiptId", std::string()) == r.value("receiptId", std::string())) return true;
    receipts.push_back(std::move(r));
    return WriteFile(receipts);
}

void RemovePending(const std::string& receiptId) {
    std::vector<Json> receipts = ReadFile();
    const size_t before = receipts.size();
    std::erase_if(receipts, [&](const Json& r) { return r.value("receiptId", std::string()) == receiptId; });
    // The file is rewritten only when an entry was really removed.
    if (receipts.size() != before) WriteFile(receipts);
}

// Without a store nothing happens and m_bDoing stays clear.
void Start(Shop& shop, const Shop::ShopRow& row, int32_t buyCount) {
    std::shared_ptr<eng::IStore> store = eng::Store::Current();
    if (!store) return;
    shop.m_bDoing = true;
    eng::Ref<Shop> self(&shop);
    // A row without a view name goes by its SKU in the store's dialog.
    const std::string title =
        row->m_strViewName.empty() ? row->m_strSKU : TamrelDataManager::ToLocalize(row->m_strViewName);
    store->Purchase({row->m_strSKU, title, PriceText(*row)}, [self, row, buyCount](const eng::StoreOutcome& outcome) {
        Shop* s = self.Get();
        // With the shop gone there is nobody to run the request; the charge stays with the store,
        // whose pending list coRedeemPending reads.
        if (!s) return;
        switch (outcome.kind) {
            case eng::StoreOutcome::Kind::Receipt:
                // Written down before it is sent: a crash from here on finds it at the next arrival.
                AddPending(outcome.receipt);
                s->StartRoutine(coBuy(*s, row, buyCount, outcome.receipt));
                return;
            // The player's own cancel is not an error, so it frees the shop without a message.
            case eng::StoreOutcome::Kind::Cancelled: s->m_bDoing = false; return;
            case eng::StoreOutcome::Kind::Failed:
                s->m_bDoing = false;
                eng::Log::Warning("[Shop] the store purchase of " + row->m_strSKU + " failed: " + outcome.reason);
                GamePopupManager::OnMessageBox(
                    TamrelDataManager::ToLocalize("$strKey_UI_NOTICE"),
                    TamrelDataManager::ToLocalize("$strKey_Store_Purchase_Failed") + "\n" + outcome.reason, "", nullptr,
                    MessageBoxType::MBT_Normal);
                return;
        }
    });
}

eng::Routine coRedeemPending(Shop& shop) {
    if (shop.m_bDoing) co_return;
    // Taken before the first wait, so no purchase or second redeem can start while receipts are
    // under way.
    shop.m_bDoing = true;
    // The file's receipts, then any the store still holds as charged (a crash before the file was written).
    std::vector<std::string> receipts = LoadPending();
    if (std::shared_ptr<eng::IStore> store = eng::Store::Current()) {
        auto listed = std::make_shared<std::vector<std::string>>();
        auto answered = std::make_shared<bool>(false);
        // The answer may come in a later frame, so the list and the flag are shared with the
        // callback and the routine polls the flag.
        store->ListPending([listed, answered](const std::vector<std::string>& list) {
            *listed = list;
            *answered = true;
        });
        while (!*answered) co_await eng::NextFrame{};
        for (const std::string& r : *listed) {
            const std::string id = ReceiptId(r);
            bool known = false;
            // A receipt usually sits in both the file and the store's list; comparing ids keeps it
            // from being sent twice. One without an id is passed over, as Settle could not finish
            // it.
            for (const std::string& own : receipts) known = known || ReceiptId(own) == id;
            if (!known && !id.empty()) {
                AddPending(r);
                receipts.push_back(r);
            }
        }
    }
    bool lost = false;
    for (const std::string& receipt : receipts) {
        Json r = Json::parse(receipt, nullptr, false);
        // The row comes from the receipt itself, since the shop row that was clicked is no longer
        // known; a receipt without "shopIndex" gives 0.
        const int64_t index = r.is_object() ? r.value("shopIndex", int64_t{0}) : 0;
        eng::Log::Info("[Shop] redeeming the pending receipt " + ReceiptId(receipt));
        auto exchange = std::make_shared<Exchange>();
        co_await coSend(shop, static_cast<int32_t>(index), 1, receipt, exchange);
        Settle(receipt, exchange->sent);
        if (exchange->sent == Sent::Granted) {
            auto closed = std::make_shared<bool>(false);
            // Holds the next receipt until this reward popup is closed, so popups do not pile up.
            // The wait also ends when the popup is no longer open, in case its callback does not
            // come.
            if (GamePopupManager::OnRewardItemShop(exchange->gained, [closed] { *closed = true; }))
                while (!*closed && RewardOpen()) co_await eng::NextFrame{};
        } else if (exchange->sent == Sent::RedeemedAlready) {
            ReloadShopState(shop);
        } else if (exchange->sent == Sent::Refused) {
            ShowRefusal(*exchange);
        } else {
            // One lost reply ends the round: with three receipts and the second lost, the first is
            // settled and the other two stay for the retry.
            lost = true;
            break;
        }
    }
    // Cleared before the retry is started, because the retry waits for it.
    shop.m_bDoing = false;
    if (lost) shop.StartRoutine(coRetryLater(shop));
}

}  // namespace CashPurchase
