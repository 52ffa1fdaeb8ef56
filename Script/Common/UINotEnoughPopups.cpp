/*
 * Fills the prompts for a missing item and for missing energy, and sends their go buttons through
 * a shortcut callback. NotEnoughRouteOf is the single source for the item prompt: SetInfo takes
 * its texts from it and OnClickGoTo its destination, so the two cannot disagree for a given row.
 * The callback must be set through SetEvent before a click can lead anywhere.
 */
#include "Script/Common/UINotEnoughPopups.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ShopCategoryType;

// A null item fails the cast like any other non-currency and gets the default route. Its keys are
// empty strings, not null pointers, which lets callers test the first character directly.
NotEnoughRoute NotEnoughRouteOf(const qlData::rtDataItem* item) {
    const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(item);
    if (!currency) return {};
    switch (currency->m_eCurrencyType) {
        case CurrencyType::CT_RubyFree:
        case CurrencyType::CT_Ruby:
            return {"$strKey_Not_Enough_Currency_Gem", "$strKey_Not_Enough_Currency_Gem_Description",
                    UnderMenuType::UMT_Shop, ShopCategoryType::SCT_Ruby};
        case CurrencyType::CT_GoldFree:
        case CurrencyType::CT_Gold:
            return {"$strKey_Not_Enough_Currency_Gold", "$strKey_Not_Enough_Currency_Gold_Descipription",
                    UnderMenuType::UMT_Shop, ShopCategoryType::SCT_Gold};
        // Only the two keys are given, so tab and category keep their None defaults and
        // OnClickGoTo stops there.
        case CurrencyType::CT_Energy:
            return {"$strKey_Not_Enough_Currency_Energy", "$strKey_Not_Enough_Currency_Energy_Description"};
        case CurrencyType::CT_Mithril:
            return {"$strKey_Not_Enough_Currency_Upgrade", "$strKey_Not_Enough_Currency_Upgrade_Description",
                    UnderMenuType::UMT_Trials, ShopCategoryType::SCT_None};
        default: return {};
    }
}

namespace {

// An empty key gives an empty text without a lookup. The key is dereferenced, so it must not be
// null.
std::string Localized(const char* key) { return *key ? TamrelDataManager::ToLocalize(key) : std::string(); }

}  // namespace

void UINotEnoughItem::SetLocalize() {
    const char* keys[] = {"$strKey_Not_Enough_Currency_Acquisition_Method", "$strKey_Not_Enough_Currency_Go"};
    // Bounded by both the list and the keys: a shorter list takes the first keys, and labels
    // beyond the second are left alone.
    for (size_t i = 0; i < m_textLocalize.size() && i < 2; ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UINotEnoughItem::SetInfo(int32_t itemIndex, int64_t count) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const auto* row =
        method
            ? dynamic_cast<const qlData::rtDataItem*>(method->GetData(tamrelData::rtDataEnum::GROUP::Item, itemIndex))
            : nullptr;
    // The row overload sets the index to 0 when there is no row, so the requested index is written
    // after it. Asking for 500 without such a row leaves GetItem null but GetItemIndex at 500.
    SetInfo(row, count);
    m_nItemIndex = itemIndex;
}

void UINotEnoughItem::SetInfo(const qlData::rtDataItem* item, int64_t count) {
    m_dataItem = item;
    m_nItemIndex = item ? item->Index : 0;
    m_lCount = count;
    if (!item) return;
    // The tile is given 0; the missing amount appears in the need text instead.
    if (UISimpleItem* tile = m_UISimpleItem.Get()) tile->SetInfo(item, 0);
    const std::string name = TamrelDataManager::ToLocalize(item->m_strViewName);
    IUITools::SetLabelText(
        m_textTitle, textformat::Format(TamrelDataManager::ToLocalize("$strKey_Not_Enough_Currency_Title"), name));
    // A row without a route still gets its title, while both descriptions are blanked so that a
    // reused prompt does not keep those of the previous item.
    const NotEnoughRoute route = NotEnoughRouteOf(item);
    // The need text's format takes the 64-bit count first and the name second.
    IUITools::SetLabelText(m_textNeedDescription,
                           *route.needKey ? textformat::Format(Localized(route.needKey), count, name) : std::string());
    IUITools::SetLabelText(m_textBuyDescription, Localized(route.buyKey));
}

// The route is worked out again from the stored row, so it follows the last SetInfo. Energy and
// items that are not currencies end at the tab check.
void UINotEnoughItem::OnClickGoTo() {
    if (!m_dataItem || !EventShortCut) return;
    const NotEnoughRoute route = NotEnoughRouteOf(m_dataItem);
    if (route.tab == UnderMenuType::UMT_None) return;
    EventShortCut(route.tab, route.category, tamrelData::CommDefine::UpgradeType::UT_Normal, 0);
}

void UINotEnoughEnergy::SetLocalize() {
    const char* keys[] = {"$strKey_Not_Enough_Energy_Title", "$strKey_Not_Enough_Energy_BuyEnergy",
                          "$strKey_Not_Enough_Energy_GoNow"};
    for (size_t i = 0; i < m_textLocalize.size() && i < 3; ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UINotEnoughEnergy::SetEvent(std::function<void()> updateUI, ShortCutCallback shortCut) {
    EventUpdateUI = std::move(updateUI);
    EventShortCut = std::move(shortCut);
}

void UINotEnoughEnergy::SetInfo(int32_t count) {
    m_nCount = count;
    IUITools::SetLabelText(
        m_textDescription,
        textformat::Format(TamrelDataManager::ToLocalize("$strKey_Not_Enough_Energy_Description"), count));
}

// The callback is copied into a local before it runs, so the callable stays alive even if the call
// replaces EventShortCut. The None tab with a popup id makes the popup the destination, not a menu
// tab.
void UINotEnoughEnergy::OnClickGoBuyEnergy() {
    // Closing comes first, since afterwards it would take the newly opened purchase popup down as
    // well.
    if (GamePopupManager* popups = GamePopupManager::Instance()) popups->AllCloseOpenPopup();
    // The lobby's route to popup 135 hands it the refresh and shortcut callbacks and fills it.
    if (ShortCutCallback go = EventShortCut)
        go(UnderMenuType::UMT_None, ShopCategoryType::SCT_None, tamrelData::CommDefine::UpgradeType::UT_Normal,
           PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY));
}
