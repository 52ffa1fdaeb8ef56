/*
 * Fills a crate card from its list of rows: the first row gives the texts and is kept for the odds
 * and item buttons, while each row drives the buy button of the same index.
 */
#include "Script/Lobby/Shop/UIShopCrateItem.h"

#include "Script/Data/rtDataShop.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "Script/Lobby/Shop/UIShopBuyRandomBoxItemButton.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "framework/ui/IUITools.h"

void UIShopCrateItem::SetEvent(ShopBuyHandler evtBuyItem) {
    // The buttons get copies; the base call comes last because it moves the handler away.
    for (auto& ref : m_arrUIShoBuyRandomBoxItemButton)
        if (UIShopBuyRandomBoxItemButton* button = ref.Get()) button->SetEvent(evtBuyItem);
    UIShopItem::SetEvent(std::move(evtBuyItem));
}

void UIShopCrateItem::SetInfo(const std::vector<ShopRowRef>& rows) {
    if (rows.empty()) return;
    const ShopRowRef& row0 = rows.front();
    SetText(0, shopui::L(row0->m_strViewName));
    SetCrateText(row0, shopui::ShopInfo());
    for (size_t i = 0; i < m_arrUIShoBuyRandomBoxItemButton.size(); ++i) {
        UIShopBuyRandomBoxItemButton* button = m_arrUIShoBuyRandomBoxItemButton[i].Get();
        if (!button) continue;
        // With two rows and three buttons the third is hidden and given a null row, which clears
        // the offer it held from an earlier fill.
        button->SetShow(i < rows.size());
        // A row that sells no random box leaves its button empty.
        button->SetInfo(i < rows.size() ? rows[i] : nullptr);
    }
    IUITools::SetActive(m_objItemProbability, ShopShowsProbability());
    IUITools::SetActive(m_objItemInfo, HasItemInfo());
    // Set directly, without a pay item: purchases go through the buttons, and this row only serves
    // the detail popups.
    m_dataShopItem = row0;
}

void UIShopCrateItem::OnClickProbability() { shopui::OpenProbability(m_dataShopItem); }
