/*
 * Fills a supply crate's card and keeps its three buttons in step with the keys held and the free
 * open's time. SetInfo sorts the rows into a key-paid one and an ad one, records the held count,
 * sets up the buttons and ends in UpdateFreeButton, which can also be run alone to refresh the
 * wait. IsNotiNormal answers from the values those two left behind. The normal and high crates
 * supply their own free time through virtual calls, and the high one adds a guarantee text.
 */
#include "Script/Lobby/Shop/UIShopSupplyCrateItem.h"

#include <cmath>

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "Script/Lobby/Shop/UIShopBuyRandomBoxItemButton.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using namespace shopui;
using tamrelData::CommDefine::ItemType;

// The three buttons get copies of the handler, and the base gets the original last because moving
// it earlier would leave nothing to copy.
void UIShopSupplyCrateItem::SetEvent(ShopBuyHandler evtBuyItem) {
    for (auto* button : {m_objAds.Get(), m_objPayKey.Get(), m_UIShopPayItemButton.Get()})
        if (button) button->SetEvent(evtBuyItem);
    UIShopItem::SetEvent(std::move(evtBuyItem));
}

void UIShopSupplyCrateItem::SetInfo(const QLDataManager::RecordList<qlData::rtDataShopSupplyChest>* rows) {
    SetShow(rows && !rows->empty());
    // Both rows are cleared before the early return, so an emptied crate does not keep offering
    // rows from an earlier fill.
    m_dataShopSupplyChest = nullptr;
    m_dataShopSupplyChestForAds = nullptr;
    if (!rows || rows->empty()) return;
    // If several rows are of the same kind, the last one in the list wins.
    for (const auto& row : *rows) {
        if (TypeOf(row->linkPaymentItem) == ItemType::IT_AD)
            m_dataShopSupplyChestForAds = row;
        else
            m_dataShopSupplyChest = row;
    }
    if (!m_dataShopSupplyChest) return;
    const auto* key = dynamic_cast<const qlData::rtDataShopSupplyChest*>(m_dataShopSupplyChest.get());
    SetText(0, L(m_dataShopSupplyChest->m_strViewName));
    SetText(1, L(m_dataShopSupplyChest->m_strViewDescription));
    SetGuaranteeText(ShopInfo());
    // This is a snapshot: IsNotiNormal compares against it, so a change in held keys counts only
    // after the next SetInfo.
    m_nHeld = Held(m_dataShopSupplyChest->linkPaymentItem);
    // The price is cut to a whole number for the label and the alarm, so 1.0 with 3 keys held
    // reads 3/1.
    const auto price = static_cast<int64_t>(std::trunc(m_dataShopSupplyChest->m_fPaymentItemCount));
    const bool keyCondition = IsPayKeyConditionActive();
    if (UIShopBuyRandomBoxItemButton* button = m_objPayKey.Get()) {
        button->SetPayment(m_dataShopSupplyChest, m_dataShopSupplyChest->linkPaymentItem,
                           m_dataShopSupplyChest->m_fPaymentItemCount);
        // This condition and the one for the spare button exclude each other. With 0 keys the
        // normal crate hides this button, while the high crate, which has no key condition, still
        // shows it as 0/1 for a price of 1.
        button->SetShow(m_nHeld > 0 || !keyCondition);
        button->SetText(
            0, ItemName(m_dataShopSupplyChest->linkPaymentItem) + " " + textformat::Format("{0}/{1}", m_nHeld, price));
    }
    IUITools::SetActive(m_objPayKeyAlarm, price <= m_nHeld);
    const bool spare = m_nHeld == 0 && keyCondition && key && key->linkSparePaymentItem;
    if (UIShopBuyRandomBoxItemButton* button = m_UIShopPayItemButton.Get()) {
        button->SetShow(spare);
        if (spare) {
            button->SetPayment(m_dataShopSupplyChest, key->linkSparePaymentItem, key->m_nSparePaymentItemCount);
            button->SetText(0, ItemName(key->linkSparePaymentItem) + " x" +
                                   UIFunction::GetNumberUnitString(key->m_nSparePaymentItemCount));
        }
    }
    // An ad has no amount to pay, so the price is 0; without an ad row the button's payment is
    // cleared to null.
    if (UIShopBuyRandomBoxItemButton* button = m_objAds.Get())
        button->SetPayment(m_dataShopSupplyChestForAds,
                           m_dataShopSupplyChestForAds ? m_dataShopSupplyChestForAds->linkPaymentItem : nullptr, 0);
    IUITools::SetActive(m_objItemProbability, ShopShowsProbability());
    UpdateFreeButton();
}

void UIShopSupplyCrateItem::UpdateFreeButton() {
    const GDUserShopInfo* shop = ShopInfo();
    // Without shop info there is no free time to read, so the buttons and m_bAds keep their last
    // state.
    if (!shop) return;
    const double remaining = SecondsUntil(GetSupplyChestFreeDateTime(*shop));
    // The ad is offered only when the crate has an ad row and the wait has run out; a remaining
    // time of exactly 0 already counts as ready.
    m_bAds = m_dataShopSupplyChestForAds && remaining <= 0;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (UIShopBuyRandomBoxItemButton* ads = m_objAds.Get()) {
        ads->SetShow(m_bAds);
        ads->SetText(0, player && player->IsMembershipAdFree() ? "AD FREE" : "AD");
    }
    SetText(3, m_bAds || !m_dataShopSupplyChestForAds
                   ? ""
                   : textformat::Format(L("$strKey_Shop_Free_After"), UIFunction::FormatRemainTimeDefault(remaining)));
    // The key button sits right of the ad button while the ad is offered. A button lifted out of its
    // card (the tutorial overlay shows it above its backdrop) stays where it was put.
    const eng::Transform* card = transform();
    // The parent check is what tells a button still in its card from one that was lifted out; the
    // latter must not be moved by a refresh.
    auto place = [card](const UIShopBuyRandomBoxItemButton* button, eng::Vector2 at) {
        if (button && button->transform()->parent() == card)
            eng::UIRect::Of(button->sceneObject())->SetAnchoredPosition(at);
    };
    // Key and spare button share one place, as they are not shown together: x is 60 beside the ad
    // button at -90, or 0 when alone.
    place(m_objPayKey.Get(), {m_bAds ? 60.0f : 0.0f, m_vBtnPos.y});
    place(m_UIShopPayItemButton.Get(), {m_bAds ? 60.0f : 0.0f, m_vBtnPos.y});
    place(m_objAds.Get(), {-90, m_vBtnPos.y});
}

// An offered ad is enough by itself; otherwise the held keys must cover the price.
bool UIShopSupplyCrateItem::IsNotiNormal() const {
    if (!m_dataShopSupplyChest) return false;
    if (m_bAds) return true;
    const UIShopBuyRandomBoxItemButton* spare = m_UIShopPayItemButton.Get();
    const bool spareShown = spare && spare->sceneObject()->activeSelf();
    return m_dataShopSupplyChest->m_fPaymentItemCount <= static_cast<double>(m_nHeld) && !spareShown;
}

void UIShopSupplyCrateItem::OnClickProbability() { OpenProbability(m_dataShopSupplyChest); }

eng::Transform* UIShopSupplyCrateItem::GetPayKeyButtonTransform() const {
    const UIShopBuyRandomBoxItemButton* key = m_objPayKey.Get();
    return key ? key->transform() : nullptr;
}

const eng::DateTime& UIShopSupplyCrateNormalItem::GetSupplyChestFreeDateTime(const GDUserShopInfo& shop) const {
    return shop.SupplyNormalChestFreeNextDateTime();
}

const eng::DateTime& UIShopSupplyCrateHighItem::GetSupplyChestFreeDateTime(const GDUserShopInfo& shop) const {
    return shop.SupplyHighChestFreeNextDateTime();
}

// SetInfo calls this after it has stored the key-paid row, which is where the grade comes from.
void UIShopSupplyCrateHighItem::SetGuaranteeText(const GDUserShopInfo* shop) {
    const auto* key = dynamic_cast<const qlData::rtDataShopSupplyChest*>(m_dataShopSupplyChest.get());
    if (!key) return;
    SetText(2, textformat::Format(L("$strKey_Shop_Crate_RandomBox_Description"),
                                  UIFunction::GetEquipGradeColorString(static_cast<int>(key->m_eGainEquipGrade)),
                                  GradeText(static_cast<int32_t>(key->m_eGainEquipGrade)),
                                  shop ? shop->SupplyHighChestGainRemainCount() : 0));
}
