/*
 * Fills one ruby offer's card from its shop row, reading the user's shop info to decide whether
 * the bonus text is shown; a null row is stored but leaves the card's texts as they were.
 */
#include "Script/Lobby/Shop/UIShopRubyItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Lobby/Shop/ShopFunctions.h"

using namespace shopui;

void UIShopRubyItem::SetInfo(const QLDataManager::Record<qlData::rtDataShopRuby>& row) {
    m_dataShopRuby = row;
    if (!row) return;
    const GDUserShopInfo* shop = ShopInfo();
    UIShopItem::SetInfo(row);
    SetText(0, L(row->m_strViewName));
    SetText(1, "X" + UIFunction::GetNumberUnitString(row->m_nBuyItemCount));
    // Without shop info the bonus still shows; only a set bit for this row's m_nDoubleId hides it.
    const bool bonus = !shop || !IsServerBitSet(shop->RubyDoubleBit(), row->m_nDoubleId);
    SetText(2, bonus ? "+" + UIFunction::GetNumberUnitString(row->m_nBonusItemCount) + " " +
                           L("$strKey_Shop_Ruby_Bonus_Description")
                     : "");
    SetText(4, PriceText(row->linkPaymentItem, row->m_fPaymentItemCount));
}
