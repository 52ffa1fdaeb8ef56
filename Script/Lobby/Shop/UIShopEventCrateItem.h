#pragma once
// The event crate: its guaranteed grade with the boxes left to it, and the
// featured equipment, whose button opens its detail.

#include "Script/Lobby/Shop/UIShopCrateItem.h"

class UIShopEventCrateItem : public UIShopCrateItem {
public:
    // Bound to the featured item's button.
    void OnClickItemInfo();

protected:
    void SetCrateText(const ShopRowRef& row, const GDUserShopInfo* shop) override;
    bool HasItemInfo() const override { return true; }
};
