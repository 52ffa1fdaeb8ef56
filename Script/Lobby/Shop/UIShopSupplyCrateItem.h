#pragma once
// A supply crate: its key-paid row and its ad row, the key button (with its
// alarm once enough keys are held), the ad button while the free open is
// ready (else the wait before it), and, for the normal crate, the spare
// payment button in place of the key button while no key is held.

#include <cstdint>
#include <vector>

#include "Script/Lobby/Shop/UIShopItem.h"
#include "platform/Math.h"

class GDUserShopInfo;
class UIShopBuyRandomBoxItemButton;
namespace eng {
class DateTime;
class Transform;
}  // namespace eng
namespace qlData {
class rtDataShopSupplyChest;
}

class UIShopSupplyCrateItem : public UIShopItem {
public:
    ShopRowRef m_dataShopSupplyChest;
    ShopRowRef m_dataShopSupplyChestForAds;
    // The ad button, the key button and the spare payment button.
    eng::Ref<UIShopBuyRandomBoxItemButton> m_objAds;
    eng::Ref<UIShopBuyRandomBoxItemButton> m_objPayKey;
    eng::Ref<UIShopBuyRandomBoxItemButton> m_UIShopPayItemButton;
    eng::Ref<eng::SceneObject> m_objPayKeyAlarm;
    eng::Ref<eng::SceneObject> m_objItemProbability;
    // Where the key button sits without the ad button beside it.
    eng::Vector2 m_vBtnPos;
    // Keys held at the last fill, and whether the ad is offered now.
    int64_t m_nHeld = 0;
    bool m_bAds = false;

    void SetEvent(ShopBuyHandler evtBuyItem) override;
    using UIShopItem::SetInfo;
    // The crate's rows; hidden without any.
    void SetInfo(const QLDataManager::RecordList<qlData::rtDataShopSupplyChest>* rows);
    // The ad button or the wait before the free open, and the buttons' places.
    void UpdateFreeButton();
    bool IsNotiNormal() const override;
    void OnClickProbability();
    eng::Transform* GetPayKeyButtonTransform() const;

protected:
    virtual const eng::DateTime& GetSupplyChestFreeDateTime(const GDUserShopInfo& shop) const = 0;
    // The key button shows only while keys are held (the spare button stands in).
    virtual bool IsPayKeyConditionActive() const { return false; }
    // The kind's own text below the description.
    virtual void SetGuaranteeText(const GDUserShopInfo*) {}
};

// The normal supply crate: its key button gives way to the spare payment button while no key is held.
class UIShopSupplyCrateNormalItem : public UIShopSupplyCrateItem {
protected:
    const eng::DateTime& GetSupplyChestFreeDateTime(const GDUserShopInfo& shop) const override;
    bool IsPayKeyConditionActive() const override { return true; }
};

// The high supply crate: its guaranteed grade with the boxes left to it.
class UIShopSupplyCrateHighItem : public UIShopSupplyCrateItem {
protected:
    const eng::DateTime& GetSupplyChestFreeDateTime(const GDUserShopInfo& shop) const override;
    void SetGuaranteeText(const GDUserShopInfo* shop) override;
};
