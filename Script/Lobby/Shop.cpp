/*
 * Buys one shop row by a road chosen from its payment type: money rows go to CashPurchase, ad rows
 * through OnAdRoad, and the rest straight to coBuyShopItem. The coroutine sends the request, and
 * its success callback merges the reply into the player before OnBuyItemDone reports the gained
 * items. m_bDoing is the shared lock, set when an ad starts or a request begins and released by
 * the ending that applies. Callbacks that touch the shop hold a Ref and check it, since the shop
 * may be gone when they run.
 */
#include "Script/Lobby/Shop.h"

#include "Script/Common/Ads.h"
#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/CashPurchase.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Network/WebNetworkServices.h"
#include "platform/Log.h"

using tamrelData::CommDefine::ItemType;

namespace {
// The refusal code that coBuyShopItem answers with the shortage popup and its shortcut instead of
// the general error popup.
constexpr int kItemNotEnough = 2001;

// A row with no linked payment item counts as currency, so it goes directly to the purchase
// request.
ItemType PaymentType(const qlData::rtDataShop& row) {
    return row.linkPaymentItem ? row.linkPaymentItem->m_eItemType : ItemType::IT_Currency;
}
}  // namespace

void Shop::OnBuyShopItem(ShopRow dataShop, int32_t nBuyCount, bool bAdFree, BuyDone evtBuyItemDone) {
    // The row and callback members are written only past this check, so a call made while m_bDoing
    // is set cannot replace the running purchase's callback.
    if (m_bDoing || !dataShop) return;
    const ItemType pay = PaymentType(*dataShop);
    // A money row is bought from the store, and its receipt is what the server grants against.
    if (pay == ItemType::IT_Cash) {
        if (dataShop->m_strSKU.empty()) {
            eng::Log::Warning("[Shop] OnBuyShopItem : shop row " + std::to_string(dataShop->Index) +
                              " is paid with money and names no store product");
            GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Shop_Purchase_Not_Available"),
                                             ToastMessageType::TMT_Center);
            return;
        }
        m_dataShop = dataShop;
        EventBuyItemDone = std::move(evtBuyItemDone);
        CashPurchase::Start(*this, dataShop, nBuyCount);
        return;
    }
    m_dataShop = dataShop;
    EventBuyItemDone = std::move(evtBuyItemDone);
    // With bAdFree set, an ad row skips the ad and falls through to the same request as a currency
    // row.
    if (pay == ItemType::IT_AD && !bAdFree) {
        OnAdRoad(dataShop, nBuyCount);
        return;
    }
    StartRoutine(coBuyShopItem(std::move(dataShop), nBuyCount));
}

void Shop::OnAdRoad(const ShopRow& dataShop, int32_t nBuyCount) {
    const std::string placement = dataShop->m_strPlacement;
    if (placement.empty()) {
        eng::Log::Warning("[Shop] OnBuyShopItem : shop row " + std::to_string(dataShop->Index) +
                          " has no ad placement");
        return;
    }
    Ads* ads = Ads::Instance();
    if (ads && ads->IsRewardedAdReady(placement)) {
        // The mark is set before the ad is shown, so a second tap during the ad is ignored. A
        // reward keeps it set for coBuyShopItem; an ad ended without one clears it.
        m_bDoing = true;
        eng::Ref<Shop> self(this);
        const bool showing = ads->OnShowRewardedAd(placement, [self, dataShop, nBuyCount](bool rewarded) {
            Shop* shop = self.Get();
            if (!shop) return;
            if (rewarded)
                shop->StartRoutine(shop->coBuyShopItem(dataShop, nBuyCount));
            else
                shop->m_bDoing = false;
        });
        if (showing) return;
        // The ad refused to show, so the mark is taken back and the player sees the same notice as
        // for an ad that is not ready.
        m_bDoing = false;
    }
    GamePopupManager::OnMessageBox(TamrelDataManager::ToLocalize("$strKey_UI_NOTICE"),
                                   TamrelDataManager::ToLocalize("$strKey_Message_ADS_Preparation"), "", nullptr,
                                   MessageBoxType::MBT_Normal);
}

void Shop::OnBuyItemDone(const ShopRow& dataShop, const std::vector<ChangeItemInfo>& listResultItemInfo) {
    // The argument must not be m_dataShop itself, which is emptied here before the callback reads
    // the row; coBuyShopItem passes its own captured copy.
    m_dataShop.reset();
    if (EventBuyItemDone) EventBuyItemDone(dataShop, listResultItemInfo);
}

// The returned list comes from UpdateGameInfo alone, after the other two updates have read the
// same reply. Without a player nothing is merged and the list is empty.
std::vector<ChangeItemInfo> Shop::MergeBuyReply(const JsonPtr& data) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return {};
    player->SetBMInfo(data);
    player->UpdatePatrolInfo(data);
    return player->UpdateGameInfo(data);
}

eng::Routine Shop::coBuyShopItem(ShopRow dataShop, int32_t nBuyCount) {
    m_bDoing = true;
    GamePopupManager::ShowLoading(false);
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) {
        m_bDoing = false;
        GamePopupManager::HideLoading();
        co_return;
    }
    ++m_nSentCount;
    eng::Ref<Shop> self(this);
    // Shared with the done callback, so the code after the await can tell whether that callback
    // ran.
    auto ended = std::make_shared<bool>(false);
    co_await client->coSendShopBuyItem(
        dataShop->Index, nBuyCount,
        [self, dataShop](const JsonPtr& data) {
            Shop* shop = self.Get();
            if (!shop || !PlayerGameInfo::Instance()) return;
            shop->OnBuyItemDone(dataShop, MergeBuyReply(data));
        },
        [self](int code, const JsonPtr& error) {
            Shop* shop = self.Get();
            // The shortcut comes from the shop; when the shop is gone, an empty callback is passed
            // and the popup call is still made.
            if (code == kItemNotEnough) {
                GamePopupManager::OnItemNowEnoughError(error, shop ? shop->EventShortCut : ShortCutCallback{});
                return;
            }
            // Any other refusal is told, not swallowed.
            if (const auto& popup = WebNetworkServices::Popup())
                popup->OnNetworkErrorMessage(code, error ? error->dump() : std::string(), nullptr, nullptr);
        },
        [self, ended] {
            *ended = true;
            if (Shop* shop = self.Get()) shop->m_bDoing = false;
        });
    // A send the queue refused ends at once without its done callback.
    if (!*ended) m_bDoing = false;
    while (m_bDoing) co_await eng::NextFrame{};
    GamePopupManager::HideLoading();
}
