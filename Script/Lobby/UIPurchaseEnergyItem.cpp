/*
 * Shows one ladder's offer and plays the result of buying it. SetInfo stores the rows that the
 * price, the click and the result check all rely on, so it has to run before any of them. The
 * ladder buys nothing itself: a click passes the offer to EventBuyItem, and the answer returns
 * through OnShowBuyResult, which ends by running EventUpdateUI.
 */
#include "Script/Lobby/UIPurchaseEnergyItem.h"

#include <cmath>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::ShopEnergyType;

namespace {
// The energy flight: one icon per unit, from the centre of the screen.
constexpr double kUnitsPerIcon = 1;
constexpr float kStartRadius = 100, kFlyDelay = 0.1f, kFlyTime = 0.8f, kStartScale = 1.1f, kEndScale = 1.0f,
                kAngleRate = 0.4f;

// Whole prices are written without decimals, so 30.0 becomes "30"; a price such as 1.5 goes
// through Format instead.
std::string PriceOf(float price) {
    if (price == std::floor(price)) return std::to_string(static_cast<int64_t>(price));
    return TamrelFunction::Format("{0}", price);
}
}  // namespace

void UIPurchaseEnergyItem::SetEvent(BuyItem evtBuyItem, std::function<void()> evtUpdateUI) {
    EventBuyItem = std::move(evtBuyItem);
    EventUpdateUI = std::move(evtUpdateUI);
}

// The rows are stored first because GetPriceText reads m_eType and both row members.
void UIPurchaseEnergyItem::SetInfo(ShopEnergyType eType, EnergyRow current, EnergyRow next, int32_t nRemainCount) {
    m_eType = eType;
    m_dataShopEnergy = std::move(current);
    m_dataShopEnergyNext = std::move(next);
    m_nRemainCount = nRemainCount;
    IUITools::SetLabelText(m_textTitle, TamrelDataManager::ToLocalize("$strKey_Item_Energy"));
    // Exactly one of the two buttons is visible: with 1 left the buy button, with 0 the disabled
    // one.
    IUITools::SetActive(m_objBuyButton, nRemainCount > 0);
    IUITools::SetActive(m_objBuyOffButton, nRemainCount <= 0);
    IUITools::SetLabelText(
        m_textRemainBuyCount,
        TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_Purchase_Energy_Chance_Today"), nRemainCount));
    const std::string price = GetPriceText();
    IUITools::SetLabelText(m_textPaymentCount, price);
    // Both buttons carry the price, so it stays readable when the ladder is used up.
    IUITools::SetLabelText(m_textPaymentCountOff, price);
    // The amount of the offered pack (of the last one when none is offered).
    const qlData::rtDataShopEnergy* shown = m_dataShopEnergyNext ? m_dataShopEnergyNext.get() : m_dataShopEnergy.get();
    // A pack of 5 reads "x5"; with neither row the label is emptied.
    IUITools::SetLabelText(m_textBuyCount, shown ? "x" + std::to_string(shown->m_nBuyItemCount) : std::string());
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // An ad-free membership changes the icon only; the line below decides whether it is visible at
    // all, which is on the free ladder.
    IUITools::SetSpriteAtlas(m_imgAdsIcon, player && player->IsMembershipAdFree() ? "icon_ad_stop" : "icon_ad");
    IUITools::SetActive(m_imgAdsIcon, eType == ShopEnergyType::SET_Free);
    IUITools::SetActive(m_objPayIcon, eType == ShopEnergyType::SET_Pay);
}

std::string UIPurchaseEnergyItem::GetPriceText() const {
    if (m_eType == ShopEnergyType::SET_Free) return TamrelDataManager::ToLocalize("$strKey_UI_Free");
    // Once the ladder has no next pack the current row still supplies a price, and with no row at
    // all the text is empty.
    const qlData::rtDataShopEnergy* row = m_dataShopEnergyNext ? m_dataShopEnergyNext.get() : m_dataShopEnergy.get();
    return row ? PriceOf(row->m_fPaymentItemCount) : std::string();
}

void UIPurchaseEnergyItem::OnClickBuyItem() {
    // Covers a click that reaches the buy handler with nothing left: it gets the same toast as the
    // disabled button.
    if (m_nRemainCount == 0) {
        OnClickBuyOff();
        return;
    }
    // With no next pack this sends an empty row, a null payment and price 0; the popup must test
    // the row before using it, and does.
    if (EventBuyItem)
        EventBuyItem(m_dataShopEnergyNext, m_dataShopEnergyNext ? m_dataShopEnergyNext->linkPaymentItem : nullptr,
                     m_dataShopEnergyNext ? m_dataShopEnergyNext->m_fPaymentItemCount : 0.0f);
}

void UIPurchaseEnergyItem::OnClickBuyOff() {
    GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Purchase_Energy_Try_Again_Tomorrow"),
                                     ToastMessageType::TMT_Center);
}

void UIPurchaseEnergyItem::OnShowBuyResult(const QLDataManager::Record<qlData::rtDataShop>& row,
                                           const std::vector<ChangeItemInfo>&) {
    // Cleared before the checks, so a ladder whose pack was not the one bought reports 0 icons and
    // not an earlier count.
    m_nFlownIcons = 0;
    // The popup sends each result to both ladders. Comparing the index with the stored offer picks
    // the right one, so this must happen before a refresh replaces that offer.
    if (!m_dataShopEnergyNext || !row || row->Index != m_dataShopEnergyNext->Index) return;
    const std::string icon = row->linkBuyItem ? row->linkBuyItem->m_strIconName : std::string();
    UIGetItemManager* flights = UIGetItemManager::Instance();
    if (!flights) {
        // With no manager there is no flight to wait for, so the refresh runs straight away and
        // the ladder still moves on.
        if (EventUpdateUI) EventUpdateUI();
        return;
    }
    // The manager runs the refresh at once when no icon can fly, so a small pack still refreshes.
    m_nFlownIcons = flights->OnShowGetItems(GetItemType::GIT_Energy, GetItemTargetType::GITT_LobbyTopInfoEnergy, icon,
                                            row->m_nBuyItemCount, EventUpdateUI, eng::Vector3{0, 0, 0}, kUnitsPerIcon,
                                            kStartRadius, kFlyDelay, kFlyTime, kStartScale, kEndScale, kAngleRate);
}
