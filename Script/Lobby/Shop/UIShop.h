#pragma once
// The lobby's Shop tab: one vertical scroll of category panels laid out top
// to bottom, 40 apart, a hidden panel taking no room. It checks the wallet
// before a purchase (keys short: a toast; anything else short: popup 136),
// hands the purchase to Shop, shows the result by category, refreshes the
// shop data when a panel asks, and answers the tab's red dot.

#include <functional>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Lobby/Shop/UIShopCategory.h"
#include "Script/Lobby/UIMenuWindow.h"

namespace eng {
class ScrollView;
}
class UIShopCategorySupplyCrate;

class UIShop : public UIMenuWindow {
public:
    UIShop() { m_eUnderMenuType = UnderMenuType::UMT_Shop; }
    eng::Ref<eng::UIRect> m_rectTransScroll;
    eng::Ref<eng::UIRect> m_rectTransScrollRect;
    std::vector<eng::Ref<UIShopCategory>> m_arrUIShopCategory;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;
    tamrelData::CommDefine::ShopCategoryType m_eMovedCategory = tamrelData::CommDefine::ShopCategoryType::SCT_None;
    // How often the lobby refreshed and re-localised it.
    int m_nRefreshCount = 0;
    int m_nLocalizeCount = 0;

    void SetLocalize() override;
    bool IsNotiNormal() override;
    bool IsNotiLevelup() override { return false; }
    void OnLanguageChange() override;
    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut = {});
    void SetInfo();
    void OnUpdateUI() {
        ++m_nRefreshCount;
        SetInfo();
    }
    void OnMoveShop(tamrelData::CommDefine::ShopCategoryType eCategory);
    UIShopCategory* GetUIShopCategory(tamrelData::CommDefine::ShopCategoryType eType) const;
    // The supply crate panel; its crate [0] is the normal crate the shop tutorial opens.
    UIShopCategorySupplyCrate* GetUISupplyCrateItem() const;
    void OnBuyShopItem(const ShopRowRef& dataShop, const qlData::rtDataItem* dataPayItem, double dPayCount);
    void OnBuyShopItemResult(const ShopRowRef& dataShop, const std::vector<ChangeItemInfo>& listResultItemInfo);
    void RefreshShopInfo();

protected:
    void Update() override;
};
