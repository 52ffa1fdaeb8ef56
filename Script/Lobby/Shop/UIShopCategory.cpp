/*
 * Base behaviour of a shop panel: it takes its handlers from the window, passes the buy handler to
 * its widgets, and places itself below the previous panel. The window reads GetLastPosition after
 * each SetInfo to place the next one.
 */
#include "Script/Lobby/Shop/UIShopCategory.h"

#include "Script/Common/UIGetItemManager.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShopItem.h"
#include "platform/UIRect.h"

void UIShopCategory::SetEvent(std::function<void()> refresh, ShopBuyHandler buy, std::function<void()> update) {
    EventShopInfoRefresh = std::move(refresh);
    EventBuyItem = std::move(buy);
    EventUpdateUI = std::move(update);
    // Only widgets already in the list get the handler, so the list must be filled before this
    // call.
    for (auto& ref : m_listUIShopItem)
        if (UIShopItem* item = ref.Get()) item->SetEvent(EventBuyItem);
}

void UIShopCategory::SetInfo(const eng::Vector3& vLastPos) {
    m_vLastPos = vLastPos;
    if (eng::UIRect* rect = m_rect.Get()) rect->SetAnchoredPosition({vLastPos.x, vLastPos.y});
    // Must come before SetActive and PanelHeight: filling the panel is where a derived class can
    // settle m_bShow and the contents its height depends on.
    SetInfo();
    sceneObject()->SetActive(m_bShow);
    if (!m_bShow) return;
    const float height = PanelHeight();
    if (eng::UIRect* rect = m_rect.Get()) rect->SetSize({rect->size().x, height});
    // A panel 260 high placed at y -100 leaves -400 for the next: 260 plus the gap of 40.
    m_vLastPos.y -= height + shoprules::kPanelGap;
}

void UIShopCategory::ShopInfoRefresh() {
    // The flag is never cleared here, so repeated calls, for instance from OnUpdate, send a single
    // request.
    if (m_bRefreshInfo) return;
    m_bRefreshInfo = true;
    if (EventShopInfoRefresh) EventShopInfoRefresh();
}

bool UIShopCategory::OffersRow(const ShopRowRef& row) const {
    if (!row) return false;
    for (const auto& ref : m_listUIShopItem)
        if (const UIShopItem* item = ref.Get(); item && item->GetDataShop() && item->GetDataShop()->Index == row->Index)
            return true;
    return false;
}

// Every currency other than the two ruby types flies as gold. EventUpdateUI is handed to the
// flights, or called directly when there is no flight manager, so the lobby's refresh is not lost.
void UIShopCategory::FlyToTopBar(int currencyType, const std::string& iconName, int64_t amount) const {
    using tamrelData::CommDefine::CurrencyType;
    const bool ruby = currencyType == static_cast<int>(CurrencyType::CT_Ruby) ||
                      currencyType == static_cast<int>(CurrencyType::CT_RubyFree);
    // Whole units per icon: a pack of fewer than ten flies no icon and refreshes at once.
    const int64_t perIcon = amount / 10;
    UIGetItemManager* flights = UIGetItemManager::Instance();
    if (!flights) {
        if (EventUpdateUI) EventUpdateUI();
        return;
    }
    flights->OnShowGetItems(ruby ? GetItemType::GIT_Ruby : GetItemType::GIT_Gold,
                            ruby ? GetItemTargetType::GITT_LobbyTopInfoRuby : GetItemTargetType::GITT_LobbyTopInfoGold,
                            iconName, amount, EventUpdateUI, eng::Vector3{0, 0, 0}, static_cast<double>(perIcon), 100,
                            0.1f, 0.8f, 1.1f, 1.0f, 0.4f);
}
