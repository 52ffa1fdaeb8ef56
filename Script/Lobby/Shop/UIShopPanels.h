#pragma once
// The Shop tab's category panels: stage packages, the daily offers with the
// free rubies, the event, special and supply crates, rubies and gold. Each
// fills its offer widgets from the shop configuration and the player's shop
// record on every SetInfo.

#include <array>
#include <vector>

#include "Script/Lobby/Shop/UIShopCategory.h"

class UIShopItem;
class UIShopRubyFreeItem;
class UIShopDailyItem;
class UIShopCrateItem;
class UIShopEventCrateItem;
class UIShopSpecialCrateItem;
class UIShopSupplyCrateItem;
class UIShopSupplyCrateNormalItem;
class UIShopSupplyCrateHighItem;
class UIShopRubyItem;
class UIShopGoldItem;

// Whether the device's language shows the crates' probability buttons.
bool ShopShowsProbability();

class UIShopCategoryStagePackage : public UIShopCategory {
public:
    eng::Ref<UIShopItem> m_UIShopItem;
    eng::Ref<eng::SceneObject> m_objLeft;
    eng::Ref<eng::SceneObject> m_objRight;
    int32_t m_nShowIndex = 0;
    double m_dPayCount = 0;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_StagePackage;
    }
    void SetInfo() override;
    float PanelHeight() const override { return m_fItemHeight; }
    void OnClickLeft();
    void OnClickRight();
    void ShowPackage();
    // A bought package lists what it gave; its gold and rubies fly to the top bar once the list closes.
    void OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>& items) override;
};

class UIShopCategoryDaily : public UIShopCategory {
public:
    eng::Ref<UIShopRubyFreeItem> m_UIShopRubyFreeItem;
    std::array<eng::Ref<UIShopDailyItem>, 5> m_listUIShopDailyItem{};
    eng::Ref<eng::TextLabel> m_textRefreshTime;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_Daily;
    }
    void SetInfo() override;
    float PanelHeight() const override;
    bool IsNotiNormal() const override;
    void OnUpdate() override;
    // The free rubies fly to the top bar (after their reward list has closed).
    void OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>& items) override;
};

// What the event and the special crate panels share: one crate widget over the panel's crate rows.
class UIShopCategoryCrate : public UIShopCategory {
public:
    void SetInfo() override;
    float PanelHeight() const override;

protected:
    virtual std::vector<ShopRowRef> GetCrateRows() const = 0;
    virtual UIShopCrateItem* GetCrateItem() const = 0;
};

class UIShopCategoryEventCrate : public UIShopCategoryCrate {
public:
    eng::Ref<UIShopEventCrateItem> m_UIShopEventCrateItem;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_EventChest;
    }

protected:
    std::vector<ShopRowRef> GetCrateRows() const override;
    UIShopCrateItem* GetCrateItem() const override;
};

class UIShopCategorySpecialCrate : public UIShopCategoryCrate {
public:
    eng::Ref<UIShopSpecialCrateItem> m_UIShopSpecialCrateItem;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_SpecialChest;
    }

protected:
    std::vector<ShopRowRef> GetCrateRows() const override;
    UIShopCrateItem* GetCrateItem() const override;
};

class UIShopCategorySupplyCrate : public UIShopCategory {
public:
    eng::Ref<UIShopSupplyCrateNormalItem> m_UIShopSupplyCrateNormalItem;
    eng::Ref<UIShopSupplyCrateHighItem> m_UIShopSupplyCrateHighItem;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_SupplyChest;
    }
    void SetInfo() override;
    float PanelHeight() const override;
    bool IsNotiNormal() const override;
    void OnUpdate() override;
    // A crate's key button ([0] the normal crate; the shop tutorial lifts it), none before it is built.
    eng::Transform* GetPayKeyButtonTransform(size_t i = 0) const;

private:
    // [0] the normal crate, [1] the high crate.
    std::array<UIShopSupplyCrateItem*, 2> Crates() const;
};

class UIShopCategoryRuby : public UIShopCategory {
public:
    std::vector<eng::Ref<UIShopRubyItem>> m_listUIShopRubyItem;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_Ruby;
    }
    void SetInfo() override;
    float PanelHeight() const override;
    // A bought ruby pack shows no list: its rubies fly to the top bar.
    void OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>& items) override;
};

class UIShopCategoryGold : public UIShopCategory {
public:
    std::vector<eng::Ref<UIShopGoldItem>> m_listUIShopGoldItem;
    bool m_bRefresh = false;
    int m_nFailures = 0;
    double m_dRetryAt = 0;
    double m_dClock = 0;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_Gold;
    }
    void SetInfo() override;
    float PanelHeight() const override;
    bool IsNotiNormal() const override;
    void OnUpdate() override;
    // Bought gold flies to the top bar.
    void OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>& items) override;
};
