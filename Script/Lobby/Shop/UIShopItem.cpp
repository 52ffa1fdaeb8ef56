/*
 * Common base of the shop's cards and buttons: SetPayInfo stores the row, pay item and price
 * together, and OnClickBuyItem hands those three to the buy handler.
 */
#include "Script/Lobby/Shop/UIShopItem.h"

#include "Script/Data/rtDataShop.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

namespace {
// Card labels are plain text: the colour tags of the guarantee texts are left out.
std::string Plain(std::string text) {
    // After an erase the search resumes at the same position, so adjacent tags are both found; any
    // other tag is stepped over to keep the loop moving. "<color=red>Rare</color> <b>" becomes
    // "Rare <b>". An unclosed '<' ends the loop and stays in the text.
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

void UIShopItem::SetText(size_t slot, const std::string& text) const {
    // A slot the card has no label for is ignored.
    if (slot < m_arrText.size()) IUITools::SetLabelText(m_arrText[slot], Plain(text));
}

void UIShopItem::SetShow(bool show) const {
    if (eng::SceneObject* o = sceneObject()) o->SetActive(show);
}

void UIShopItem::SetInfo(const ShopRowRef& row) {
    SetPayInfo(row, row ? row->linkPaymentItem : nullptr, row ? row->m_fPaymentItemCount : 0);
}

void UIShopItem::SetPayInfo(const ShopRowRef& row, const qlData::rtDataItem* payItem, double price) {
    m_dataShopItem = row;
    m_dataPayItem = payItem;
    m_dPayCount = price;
}

// Keeps the row's own pay item but lets the caller replace the price, as the daily discount does.
void UIShopItem::SetRowPrice(const ShopRowRef& row, double price) {
    SetPayInfo(row, row ? row->linkPaymentItem : nullptr, price);
}

void UIShopItem::OnClickBuyItem() {
    if (m_dataShopItem && EventBuyItem) EventBuyItem(m_dataShopItem, m_dataPayItem, m_dPayCount);
}
