#include "Script/Lobby/Shop/UIShopCategory.h"

#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShopItem.h"
#include "platform/UIRect.h"

void UIShopCategory::SetEvent(std::function<void()> refresh, ShopBuyHandler buy, std::function<void()> update) {
    EventShopInfoRefresh = std::move(refresh);
    EventBuyItem = std::move(buy);
    EventUpdateUI = std::move(update);
    for (auto& ref : m_listUIShopItem)
        if (UIShopItem* item = ref.Get()) item->SetEvent(EventBuyItem);
}

void UIShopCategory::SetInfo(const eng::Vector3& vLastPos) {
    m_vLastPos = vLastPos;
    if (eng::UIRect* rect = m_rect.Get()) rect->SetAnchoredPosition({vLastPos.x, vLastPos.y});
    SetInfo();
    sceneObject()->SetActive(m_bShow);
    if (!m_bShow) return;
    const float height = PanelHeight();
    if (eng::UIRect* rect = m_rect.Get()) rect->SetSize({rect->size().x, height});
    m_vLastPos.y -= height + shoprules::kPanelGap;
}

void UIShopCategory::ShopInfoRefresh() {
    if (m_bRefreshInfo) return;
    m_bRefreshInfo = true;
    if (EventShopInfoRefresh) EventShopInfoRefresh();
}
