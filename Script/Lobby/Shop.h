#pragma once
// The lobby's one road for buying a shop row: the ad first when the row is
// paid by watching one (unless the membership waives it), then the purchase
// request, the reply merged, and the gained items handed to the caller. One
// purchase runs at a time in the whole app: a call while one runs is ignored
// and its callback dropped. The busy mark clears only after the caller's
// result callback, so a purchase started from inside it is ignored too.
//
// Rows paid with money go through the store first (CashPurchase.h); a row
// without a store product gets a "not available" toast and no request. A
// refusal other than "not enough" shows the default error popup.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/core/ComponentSingleton.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataShop;
}

class Shop : public ComponentSingleton<Shop> {
public:
    using ShopRow = QLDataManager::Record<qlData::rtDataShop>;
    using BuyDone = std::function<void(const ShopRow&, const std::vector<ChangeItemInfo>&)>;

    ShopRow m_dataShop;
    bool m_bDoing = false;
    BuyDone EventBuyItemDone;
    ShortCutCallback EventShortCut;

    void OnBuyShopItem(ShopRow dataShop, int32_t nBuyCount, bool bAdFree, BuyDone evtBuyItemDone);
    void SetEvent(ShortCutCallback evtShortCut) { EventShortCut = std::move(evtShortCut); }
    void OnBuyItemDone(const ShopRow& dataShop, const std::vector<ChangeItemInfo>& listResultItemInfo);
    eng::Routine coBuyShopItem(ShopRow dataShop, int32_t nBuyCount);
    // Merges a purchase reply into the player model and returns the gained items.
    static std::vector<ChangeItemInfo> MergeBuyReply(const JsonPtr& data);

    // Purchase requests sent so far (each one through the request queue).
    int32_t GetSentCount() const { return m_nSentCount; }
    void CountSent() { ++m_nSentCount; }

private:
    void OnAdRoad(const ShopRow& dataShop, int32_t nBuyCount);
    int32_t m_nSentCount = 0;
};
