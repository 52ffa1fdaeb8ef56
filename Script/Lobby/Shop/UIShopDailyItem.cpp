/*
 * Shows one slot of the daily shop and opens its offer popup on a tap. SetInfo works out the
 * discounted price and keeps it in m_dPayCount; OnClickBuyItem passes that same price and the buy
 * handler to the popup, so the purchase itself starts there.
 */
#include "Script/Lobby/Shop/UIShopDailyItem.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/UIPopupID.h"

using namespace shopui;
using tamrelData::CommDefine::ItemType;

void UIShopDailyItem::SetInfo(const GDUserShopInfo::DailyShopItem* entry) {
    m_infoShopItem = entry ? *entry : GDUserShopInfo::DailyShopItem{};
    // Index 0 marks an empty slot; an index with no matching row hides the card in the same way.
    const auto row =
        entry && entry->m_nDailyItemIndex != 0 ? QLDataManager::GetDataShopDaily(entry->m_nDailyItemIndex) : nullptr;
    SetShow(row != nullptr);
    if (!row) return;
    const ItemType buy = TypeOf(row->linkBuyItem);
    // Stackable offers cost the unit price times the slot's count.
    const double base = buy == ItemType::IT_Equip
                            ? row->m_fPaymentItemCount
                            : static_cast<double>(row->m_fPaymentItemCount) * entry->m_nDailyItemCount;
    const auto price = static_cast<double>(shoprules::DailyPrice(base, entry->m_nDailyOff));
    SetRowPrice(row, price);
    SetText(0, ItemName(row->linkBuyItem));
    SetText(1, "X" + UIFunction::GetNumberUnitString(entry->m_nDailyItemCount));
    static const char* kBadges[] = {"-{0}%", "-{0}% !", "-{0}% !!"};
    // m_nDailyOff counts in steps of ten percent, so 3 reads as -30%.
    SetText(2, textformat::Format(kBadges[shoprules::DailyBadge(entry->m_nDailyOff)], entry->m_nDailyOff * 10));
    SetText(3, entry->m_bDailyBuy ? "SOLD OUT" : "");
    SetText(4, entry->m_bDailyBuy ? "" : PriceText(row->linkPaymentItem, price));
}

void UIShopDailyItem::OnClickBuyItem() {
    const GDUserShopInfo* shop = ShopInfo();
    if (!shop || m_nSlot >= shop->DailyShopItemList().size() || !m_dataShopItem) return;
    // Read afresh from the shop data, not from the copy in m_infoShopItem, so an offer bought
    // since the last fill is caught. The slot is checked above because the list may have become
    // shorter.
    const auto& entry = shop->DailyShopItemList()[m_nSlot];
    if (entry.m_bDailyBuy) {
        GamePopupManager::OnToastMessage(L("$strKey_Shop_Aready_Bought_Shop_Item"), ToastMessageType::TMT_Center);
        return;
    }
    if (TypeOf(m_dataShopItem->linkBuyItem) == ItemType::IT_Equip) {
        if (auto* popup =
                dynamic_cast<UIShopEquipItemInfo*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_EQUIP_ITEM_INFO)))) {
            popup->EventBuyItem = EventBuyItem;
            popup->SetInfo(m_dataShopItem, m_dPayCount);
        }
        return;
    }
    if (auto* popup = dynamic_cast<UIShopItemInfo*>(OpenShopPopup(PopupId(GAME_UI_ID::UI_SHOP_ITEM_INFO)))) {
        popup->EventBuyItem = EventBuyItem;
        popup->SetInfo(m_dataShopItem, entry.m_nDailyItemCount, m_dPayCount);
    }
}
