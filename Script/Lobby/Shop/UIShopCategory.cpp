#include "Script/Lobby/Shop/UIShopCategory.h"

#include "Script/Lobby/Shop/ShopRules.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

namespace {
// Card labels are plain text: the colour tags of the guarantee texts are left out.
std::string Plain(std::string text) {
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        if (text.compare(at, 6, "<color") == 0 || text.compare(at, end - at + 1, "</color>") == 0)
            text.erase(at, end - at + 1);
        else
            ++at;
    }
    return text;
}
}  // namespace

void UIShopCard::SetText(size_t slot, const std::string& text) const {
    if (slot < m_texts.size()) IUITools::SetLabelText(m_texts[slot], Plain(text));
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
