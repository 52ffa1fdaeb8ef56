#pragma once
// The Shop tab's category panels: stage packages, the daily offers with the
// free rubies, the event, special and supply crates, rubies and gold. Each
// fills its cards from the shop configuration and the player's shop record
// on every SetInfo.

#include <array>
#include <vector>

#include "Script/Lobby/Shop/UIShopCategory.h"

namespace qlData {
class rtDataShopStagePackage;
class rtDataShopRuby;
class rtDataShopGold;
}  // namespace qlData

// Whether the device's language shows the crates' probability buttons.
bool ShopShowsProbability();

class UIShopCategoryStagePackage : public UIShopCategory {
public:
    UIShopCard m_card;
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
};

class UIShopCategoryDaily : public UIShopCategory {
public:
    UIShopCard m_cardRubyFree;
    std::array<UIShopCard, 5> m_arrDaily;
    eng::Ref<eng::TextLabel> m_textRefreshTime;
    int32_t m_nRubyFreeLeft = 0;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_Daily;
    }
    void CreateUIShopItem() override;
    void SetInfo() override;
    float PanelHeight() const override;
    bool IsNotiNormal() const override;
    void OnUpdate() override;
    void OnClickDaily(size_t k);
    void OnClickRubyFree();
};

// The event and the special crate: one card, one button per row.
class UIShopCategoryCrate : public UIShopCategory {
public:
    explicit UIShopCategoryCrate(bool special) : m_bSpecial(special) {}
    UIShopCard m_card;
    std::vector<UIShopCard> m_arrButtons;
    eng::Ref<eng::SceneObject> m_objItemProbability;
    eng::Ref<eng::SceneObject> m_objItemInfo;
    bool m_bSpecial;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return m_bSpecial ? tamrelData::CommDefine::ShopCategoryType::SCT_SpecialChest
                          : tamrelData::CommDefine::ShopCategoryType::SCT_EventChest;
    }
    void SetInfo() override;
    float PanelHeight() const override;
    void OnClickProbability();
    void OnClickItemInfo();
};

class UIShopCategorySupplyCrate : public UIShopCategory {
public:
    // [0] the normal crate, [1] the high crate.
    struct Crate {
        UIShopCard m_card;
        UIShopCard m_ads;
        UIShopCard m_key;
        UIShopCard m_spare;
        eng::Ref<eng::SceneObject> m_objKeyAlarm;
        eng::Ref<eng::SceneObject> m_objItemProbability;
        ShopRowRef m_dataKey;
        ShopRowRef m_dataAds;
        int64_t m_nHeld = 0;
        bool m_bAds = false;
        eng::Vector2 m_vBtnPos;
    };
    std::array<Crate, 2> m_arrCrate;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_SupplyChest;
    }
    void SetInfo() override;
    float PanelHeight() const override;
    bool IsNotiNormal() const override;
    void OnUpdate() override;
    void UpdateFreeButton(size_t i);
    void OnClickProbability(size_t i);
    // A crate's key button ([0] the normal crate; the shop tutorial lifts it), none before it is built.
    eng::Transform* GetPayKeyButtonTransform(size_t i = 0) const;
};

class UIShopCategoryRuby : public UIShopCategory {
public:
    std::vector<UIShopCard> m_listCards;
    tamrelData::CommDefine::ShopCategoryType GetShopCategoryType() const override {
        return tamrelData::CommDefine::ShopCategoryType::SCT_Ruby;
    }
    void SetInfo() override;
    float PanelHeight() const override;
};

class UIShopCategoryGold : public UIShopCategory {
public:
    std::vector<UIShopCard> m_listCards;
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
};
