#pragma once
// One of the day's offers: the item, its count, its discount badge and the
// discounted price, or its sold-out mark. A tap opens the item offer (the
// equipment offer for equipment), or a toast once it is bought.

#include <cstddef>

#include "Script/Info/GDShopInfo.h"
#include "Script/Lobby/Shop/UIShopItem.h"

class UIShopDailyItem : public UIShopItem {
public:
    // The day's slot this widget shows.
    size_t m_nSlot = 0;
    GDUserShopInfo::DailyShopItem m_infoShopItem;

    using UIShopItem::SetInfo;
    // The slot's offer; hidden for an empty slot.
    void SetInfo(const GDUserShopInfo::DailyShopItem* entry);
    void OnClickBuyItem() override;
};
