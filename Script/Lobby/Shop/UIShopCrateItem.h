#pragma once
// What the event and the special crate share: one card with its texts from
// the first crate row, one buy button per row, the odds button (shown on a
// device language that shows odds) and the featured item's button of the
// crate kind that has one.

#include <vector>

#include "Script/Lobby/Shop/UIShopItem.h"

class GDUserShopInfo;
class UIShopBuyRandomBoxItemButton;

class UIShopCrateItem : public UIShopItem {
public:
    std::vector<eng::Ref<UIShopBuyRandomBoxItemButton>> m_arrUIShoBuyRandomBoxItemButton;
    eng::Ref<eng::SceneObject> m_objItemProbability;
    eng::Ref<eng::SceneObject> m_objItemInfo;

    void SetEvent(ShopBuyHandler evtBuyItem) override;
    using UIShopItem::SetInfo;
    // The crate's rows, the first one naming the crate.
    void SetInfo(const std::vector<ShopRowRef>& rows);
    void OnClickProbability();

protected:
    // The name and description texts of the crate's first row.
    virtual void SetCrateText(const ShopRowRef& row, const GDUserShopInfo* shop) = 0;
    // Whether the crate has a featured item to show.
    virtual bool HasItemInfo() const = 0;
};
