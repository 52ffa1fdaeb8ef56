#pragma once
// One buy button of a crate: the number of boxes it opens and its price, or
// empty when its row sells no random box.

#include <cstdint>

#include "Script/Lobby/Shop/UIShopItem.h"

class UIShopBuyRandomBoxItemButton : public UIShopItem {
public:
    int32_t m_nPayCount = 0;

    void SetInfo(const ShopRowRef& row) override;
    // Pays for `row` with another item or price than a box button's (a crate's key, ad or spare button).
    void SetPayment(const ShopRowRef& row, const qlData::rtDataItem* payItem, double price);
};
