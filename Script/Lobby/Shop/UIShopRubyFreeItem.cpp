/*
 * Offers the free rubies step by step, following how many the player has already taken. SetInfo
 * picks the row and the remaining count, UpdateRemainTime keeps the waiting text current, and
 * IsNotiNormal and OnClickBuyItem test the same count and time before showing the mark or buying.
 */
#include "Script/Lobby/Shop/UIShopRubyFreeItem.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "framework/core/TextFormat.h"

using namespace shopui;

void UIShopRubyFreeItem::SetInfo() {
    const GDUserShopInfo* shop = ShopInfo();
    const int32_t taken = shop ? shop->RubyFreeIndex() : 0;
    const auto current = QLDataManager::GetDataShopRubyFree(taken);
    const auto [next, left] = QLDataManager::GetDataShopRubyFreeNext(taken);
    m_nRemainCount = left;
    // Once no step is left, the current row is still shown, so the widget stays visible after the
    // last one was taken.
    const auto& shown = next ? next : current;
    // Takes next, not shown: after the last step the widget displays a row but holds none to buy.
    SetRowPrice(next, next ? next->m_fPaymentItemCount : 0);
    SetShow(shown != nullptr);
    if (!shown) return;
    SetText(0, ItemName(shown->linkBuyItem));
    SetText(1, "X" + UIFunction::GetNumberUnitString(shown->m_nBuyItemCount));
    SetText(2, textformat::Format("{0}/3", shoprules::RubyFreeState(left)));
    SetText(4, next ? PriceText(next->linkPaymentItem, 0) : "");
}

void UIShopRubyFreeItem::UpdateRemainTime() {
    const GDUserShopInfo* shop = ShopInfo();
    if (!shop) return;
    const double wait = SecondsUntil(shop->RubyFreeNextDateTime());
    // Slot 3 belongs to this method alone; SetInfo does not write it.
    SetText(3, wait > 0 ? UIFunction::FormatRemainTimeDefault(wait) : "");
}

bool UIShopRubyFreeItem::IsNotiNormal() const {
    const GDUserShopInfo* shop = ShopInfo();
    return shop && m_nRemainCount > 0 && SecondsUntil(shop->RubyFreeNextDateTime()) <= 0;
}

void UIShopRubyFreeItem::OnClickBuyItem() {
    const GDUserShopInfo* shop = ShopInfo();
    if (m_nRemainCount == 0) {
        GamePopupManager::OnToastMessage(L("$strKey_Shop_Aready_Bought_Shop_Item"), ToastMessageType::TMT_Center);
        return;
    }
    // With a row at hand the message asks to wait, also when the shop record is absent; without a
    // row it says the offer was already taken.
    if (!m_dataShopItem || !shop || SecondsUntil(shop->RubyFreeNextDateTime()) > 0) {
        GamePopupManager::OnToastMessage(
            L(m_dataShopItem ? "$strKey_Shop_Buy_Wait_Remain_Time" : "$strKey_Shop_Aready_Bought_Shop_Item"),
            ToastMessageType::TMT_Center);
        return;
    }
    if (EventBuyItem) EventBuyItem(m_dataShopItem, m_dataPayItem, m_dPayCount);
}
