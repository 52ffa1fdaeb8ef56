/*
 * Fills a crate's buy button from a shop row, or lets the caller set a different payment through
 * SetPayment; in both cases m_nPayCount is the price cut to a whole number.
 */
#include "Script/Lobby/Shop/UIShopBuyRandomBoxItemButton.h"

#include <cmath>

#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "framework/core/TextFormat.h"

void UIShopBuyRandomBoxItemButton::SetInfo(const ShopRowRef& row) {
    // Clearing first means a row without a random box leaves no earlier offer behind, so a tap
    // buys nothing.
    SetRowPrice(nullptr, 0);
    m_nPayCount = 0;
    const auto* box = shopui::BoxOf(row);
    if (!box) return;
    m_nPayCount = static_cast<int32_t>(std::trunc(row->m_fPaymentItemCount));
    SetRowPrice(row, std::trunc(row->m_fPaymentItemCount));
    SetText(0, textformat::Format(shopui::L("$strKey_Shop_Crate_Open_Count"), box->m_nOpenCount));
    SetText(1, shopui::PriceText(row->linkPaymentItem, m_dPayCount));
}

void UIShopBuyRandomBoxItemButton::SetPayment(const ShopRowRef& row, const qlData::rtDataItem* payItem, double price) {
    SetPayInfo(row, payItem, price);
    m_nPayCount = static_cast<int32_t>(std::trunc(price));
}
