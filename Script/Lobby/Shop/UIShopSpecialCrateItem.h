#pragma once
// The special crate: its description and its guarantees, a grade and a
// class, each with the boxes left to it.

#include "Script/Lobby/Shop/UIShopCrateItem.h"

class UIShopSpecialCrateItem : public UIShopCrateItem {
protected:
    void SetCrateText(const ShopRowRef& row, const GDUserShopInfo* shop) override;
    bool HasItemInfo() const override { return false; }
};
