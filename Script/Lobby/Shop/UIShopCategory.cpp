#include "Script/Lobby/Shop/UIShopCategory.h"

#include "Script/Lobby/Shop/ShopRules.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

void UIShopCard::SetText(size_t slot, const std::string& text) const {
    if (slot < m_texts.size()) IUITools::SetLabelText(m_texts[slot], text);
}

void UIShopCard::SetShow(bool show) const {
    if (eng::SceneObject* o = m_obj.Get()) o->SetActive(show);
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

void UIShopCategory::Buy(const UIShopCard& card) const {
    if (card.m_onClick) {
        card.m_onClick();
        return;
    }
    if (card.m_dataShop && EventBuyItem) EventBuyItem(card.m_dataShop, card.m_dataPayItem, card.m_dPayCount);
}
