#pragma once
// The daily panel's free rubies: the next gift of the day with how many are
// taken, the wait before it may be taken, and the toasts of a gift taken too
// early or once all are gone.

#include <cstdint>

#include "Script/Lobby/Shop/UIShopItem.h"

class UIShopRubyFreeItem : public UIShopItem {
public:
    // Gifts left today.
    int32_t m_nRemainCount = 0;

    using UIShopItem::SetInfo;
    // The next gift after the last one taken.
    void SetInfo();
    // The wait before the next gift.
    void UpdateRemainTime();
    void OnClickBuyItem() override;
    // A gift is left and may be taken now.
    bool IsNotiNormal() const override;
};
