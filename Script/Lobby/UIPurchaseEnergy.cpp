/*
 * Connects the two ladders to the shop. A ladder's buy tap arrives in OnBuyShopItem, which checks
 * the offer and the balance before asking Shop to buy. The result goes back to both ladders, and
 * the one that sold the pack starts the icon flight. When that ends, OnUpdatePurchaseEnergy
 * refreshes the lobby and reads both offers again.
 */
#include "Script/Lobby/UIPurchaseEnergy.h"

#include <cmath>

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop.h"
#include "Script/Lobby/UIPurchaseEnergyItem.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::ShopEnergyType;

void UIPurchaseEnergy::SetLocalize() {
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_Purchase_Energy_Title"));
}

void UIPurchaseEnergy::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventShortCut = std::move(evtShortCut);
    // The callbacks outlive this call, so they look the popup up through the reference and do
    // nothing once it is gone.
    eng::Ref<UIPurchaseEnergy> self(this);
    auto buy = [self](const UIPurchaseEnergyItem::EnergyRow& row, const qlData::rtDataItem* payment, float price) {
        if (UIPurchaseEnergy* p = self.Get()) p->OnBuyShopItem(row, payment, price);
    };
    auto refresh = [self] {
        if (UIPurchaseEnergy* p = self.Get()) p->OnUpdatePurchaseEnergy();
    };
    for (UIPurchaseEnergyItem* item : {m_UIEnergyPay.Get(), m_UIEnergyFree.Get()})
        if (item) item->SetEvent(buy, refresh);
}

void UIPurchaseEnergy::SetInfo() {
    SetLocalize();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserShopInfo* shop = player ? player->GetShopInfo() : nullptr;
    auto fill = [](UIPurchaseEnergyItem* item, ShopEnergyType type, int32_t index) {
        if (!item) return;
        auto [current, next, left] = QLDataManager::GetDataShopEnergyNext(type, index);
        item->SetInfo(type, current, next, left);
    };
    // Each ladder has its own progress index in the player's shop info; without that info both
    // start from index 0.
    fill(m_UIEnergyPay.Get(), ShopEnergyType::SET_Pay, shop ? shop->EnergyPayIndex() : 0);
    fill(m_UIEnergyFree.Get(), ShopEnergyType::SET_Free, shop ? shop->EnergyFreeIndex() : 0);
}

void UIPurchaseEnergy::OnBuyShopItem(const QLDataManager::Record<qlData::rtDataShopEnergy>& row,
                                     const qlData::rtDataItem* payment, float price) {
    // An empty row means the ladder has no next pack, so there is nothing to buy and only a toast
    // is shown.
    if (!row) {
        GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Purchase_Energy_Try_Again_Tomorrow"),
                                         ToastMessageType::TMT_Center);
        return;
    }
    // A missing payment item is treated as currency, so the balance check still applies. Cash, ad
    // and free packs skip it because no held item pays for them.
    const ItemType pay = payment ? payment->m_eItemType : ItemType::IT_Currency;
    const bool compared = pay != ItemType::IT_Cash && pay != ItemType::IT_AD && pay != ItemType::IT_Free;
    if (compared && !row->IsPayableCount()) {
        const PlayerGameInfo* player = PlayerGameInfo::Instance();
        const int64_t held = player && payment ? player->GetItemCount(payment->m_eItemType, payment->Index) : 0;
        // Reports only the shortfall: a price of 30 with 12 held gives 18. With no player or
        // payment item, held is 0 and the full price is reported.
        GamePopupManager::OnItemNowEnoughError(payment, static_cast<int64_t>(std::trunc(price)) - held, EventShortCut);
        return;
    }
    Shop* shop = Shop::Instance();
    if (!shop) return;
    shop->SetEvent(EventShortCut);
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    eng::Ref<UIPurchaseEnergy> self(this);
    shop->OnBuyShopItem(
        row, 1, player && player->IsMembershipAdFree(),
        [self](const QLDataManager::Record<qlData::rtDataShop>& bought, const std::vector<ChangeItemInfo>& items) {
            // The popup may be closed before the purchase answers; the result is then dropped
            // here.
            if (UIPurchaseEnergy* p = self.Get()) p->OnBuyShopItemResult(bought, items);
        });
}

void UIPurchaseEnergy::OnBuyShopItemResult(const QLDataManager::Record<qlData::rtDataShop>& row,
                                           const std::vector<ChangeItemInfo>& items) {
    // Both ladders get the result, and each compares the row with its own offer.
    for (UIPurchaseEnergyItem* item : {m_UIEnergyPay.Get(), m_UIEnergyFree.Get()})
        if (item) item->OnShowBuyResult(row, items);
}

void UIPurchaseEnergy::OnUpdatePurchaseEnergy() {
    // The lobby goes first, then SetInfo moves the ladders to their next packs.
    if (EventUpdateUI) EventUpdateUI();
    SetInfo();
}
