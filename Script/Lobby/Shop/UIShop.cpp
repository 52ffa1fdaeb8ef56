/*
 * Stacks the shop's category panels into one scroll and carries a purchase from a card's tap to
 * its result. SetEvent must run first: it gives the panels the handlers that lead back here. A tap
 * then passes the wallet check in OnBuyShopItem, goes to Shop, and returns through
 * OnBuyShopItemResult, which shows the items and lays the panels out again with SetInfo. Callbacks
 * hold a Ref to the window and check it when they run, because a purchase or refresh can answer
 * later.
 */
#include "Script/Lobby/Shop/UIShop.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIResultItemChest.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "framework/ui/IUITools.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::ShopCategoryType;

namespace {
// Paired by index with m_textLocalize, so the order here must match the order in which the title
// labels are bound.
constexpr const char* kTitleKeys[] = {
    "$strKey_Shop_Category_Stage_Package_Title", "$strKey_Shop_Category_Daily_Shop_Title",
    "$strKey_Shop_Category_Event_Crate_Title",   "$strKey_Shop_Category_Special_Crate_Title",
    "$strKey_Shop_Category_Supply_Crate_Title",  "$strKey_Shop_Category_Gems_Title",
    "$strKey_Shop_Category_Coins_Title"};
}  // namespace

void UIShop::SetLocalize() {
    ++m_nLocalizeCount;
    // Both lengths bound the loop: surplus labels keep their text and surplus keys are ignored.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(kTitleKeys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(kTitleKeys[i]));
    for (auto& panel : m_arrUIShopCategory)
        if (UIShopCategory* p = panel.Get()) p->SetLocalize();
}

// SetLocalize covers the fixed texts; SetChangeLocalize by default also refills the panel, since
// card texts are built as strings during SetInfo and would otherwise stay in the old language.
void UIShop::OnLanguageChange() {
    SetLocalize();
    for (auto& panel : m_arrUIShopCategory)
        if (UIShopCategory* p = panel.Get()) p->SetChangeLocalize();
}

void UIShop::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    // Copied here before the argument is moved into Shop below; the other order would store an
    // emptied callback. OnBuyShopItem needs this copy for its shortage popup.
    EventShortCut = evtShortCut;
    if (Shop* shop = Shop::Instance()) shop->SetEvent(std::move(evtShortCut));
    eng::Ref<UIShop> self(this);
    for (auto& panel : m_arrUIShopCategory)
        if (UIShopCategory* p = panel.Get())
            p->SetEvent(
                [self] {
                    if (UIShop* s = self.Get()) s->RefreshShopInfo();
                },
                [self](const ShopRowRef& row, const qlData::rtDataItem* pay, double count) {
                    if (UIShop* s = self.Get()) s->OnBuyShopItem(row, pay, count);
                },
                EventUpdateUI);
}

// Each panel starts where the previous one ended. With panels 300 and 200 high and a gap of 40, y
// runs 0, -340, -580, and the content becomes 580 high, the last gap included. A hidden panel
// hands back the position it was given.
void UIShop::SetInfo() {
    eng::Vector3 at{0, 0, 0};
    for (auto& panel : m_arrUIShopCategory) {
        UIShopCategory* p = panel.Get();
        if (!p) continue;
        p->SetInfo(at);
        at = p->GetLastPosition();
    }
    // y grows downwards as a negative number, hence the sign change for the height.
    if (eng::UIRect* content = m_rectTransScrollRect.Get()) content->SetSize({content->size().x, -at.y});
    UpdateNoti();
}

// Relies on an earlier SetInfo, which sets both the panel's position and the content height used
// here. The category is recorded even when no panel matches and the scroll stays put.
void UIShop::OnMoveShop(ShopCategoryType eCategory) {
    m_eMovedCategory = eCategory;
    UIShopCategory* panel = GetUIShopCategory(eCategory);
    eng::UIRect* view = m_rectTransScroll.Get();
    eng::UIRect* content = m_rectTransScrollRect.Get();
    if (!panel || !view || !content || !panel->m_rect) return;
    const eng::Vector2 p = panel->m_rect->anchoredPosition();
    content->SetAnchoredPosition({0, shoprules::MoveShopY(content->size().y, view->size().y, p.y)});
}

UIShopCategory* UIShop::GetUIShopCategory(ShopCategoryType eType) const {
    for (const auto& panel : m_arrUIShopCategory)
        if (UIShopCategory* p = panel.Get(); p && p->GetShopCategoryType() == eType) return p;
    return nullptr;
}

UIShopCategorySupplyCrate* UIShop::GetUISupplyCrateItem() const {
    return dynamic_cast<UIShopCategorySupplyCrate*>(GetUIShopCategory(ShopCategoryType::SCT_SupplyChest));
}

// Cash, ad and free offers skip the wallet check, as does a row without a pay item. For the rest
// the comparison is strict: a price of 300 with 300 held goes through, while 301 stops here and
// nothing reaches Shop.
void UIShop::OnBuyShopItem(const ShopRowRef& dataShop, const qlData::rtDataItem* dataPayItem, double dPayCount) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!dataShop || !player) return;
    const ItemType type = dataPayItem ? dataPayItem->m_eItemType : ItemType::IT_Currency;
    if (dataPayItem && type != ItemType::IT_Cash && type != ItemType::IT_AD && type != ItemType::IT_Free) {
        const int64_t held = player->GetItemCount(type, dataPayItem->Index);
        if (dPayCount > static_cast<double>(held)) {
            const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(dataPayItem);
            if (currency && (currency->m_eCurrencyType == CurrencyType::CT_SilverKey ||
                             currency->m_eCurrencyType == CurrencyType::CT_GoldKey)) {
                GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Not_Enough_Currency_Key"),
                                                 ToastMessageType::TMT_Center);
                return;
            }
            // EventShortCut goes along with the missing amount, for the popup's use.
            GamePopupManager::OnItemNowEnoughError(dataPayItem, shoprules::MissingCount(dPayCount, held),
                                                   EventShortCut);
            return;
        }
    }
    Shop* shop = Shop::Instance();
    if (!shop) return;
    eng::Ref<UIShop> self(this);
    shop->OnBuyShopItem(dataShop, 1, player->IsMembershipAdFree(),
                        [self](const ShopRowRef& row, const std::vector<ChangeItemInfo>& items) {
                            if (UIShop* s = self.Get()) s->OnBuyShopItemResult(row, items);
                        });
}

void UIShop::OnBuyShopItemResult(const ShopRowRef& dataShop, const std::vector<ChangeItemInfo>& listResultItemInfo) {
    if (!dataShop) return;
    eng::Ref<UIShop> self(this);
    // The panel is told of the result before SetInfo refills the cards. Afterwards a card may
    // already offer another row, as the gold ladder does, and OffersRow would no longer find the
    // bought one.
    auto refill = [self](ShopCategoryType type, const ShopRowRef& row, const std::vector<ChangeItemInfo>& items) {
        UIShop* s = self.Get();
        UIShopCategory* panel = s ? s->GetUIShopCategory(type) : nullptr;
        if (!panel) return;
        panel->OnShowBuyResult(row, items);
        s->SetInfo();
        if (s->EventUpdateUI) s->EventUpdateUI();
    };
    switch (dataShop->m_eShopCategoryType) {
        case ShopCategoryType::SCT_RubyFree:
            // The row and items are captured by value because the parameters are references that
            // may be gone when the popup calls back. The refill goes to the daily panel, not to
            // one of the row's own category.
            GamePopupManager::OnRewardItemShop(listResultItemInfo, [refill, dataShop, listResultItemInfo] {
                refill(ShopCategoryType::SCT_Daily, dataShop, listResultItemInfo);
            });
            break;
        case ShopCategoryType::SCT_Daily:
            GamePopupManager::OnRewardItemShop(listResultItemInfo, nullptr);
            SetInfo();
            if (EventUpdateUI) EventUpdateUI();
            break;
        case ShopCategoryType::SCT_EventChest:
        case ShopCategoryType::SCT_SpecialChest:
        case ShopCategoryType::SCT_SupplyChest: {
            // A crate is opened on its own popup; the tap on it lists what it held.
            GamePopupManager* popups = GamePopupManager::Instance();
            UIPopup* popup = popups ? popups->OpenPopup(PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST)) : nullptr;
            // If the popup did not open or is of another type, the cast gives null and the plain
            // reward list is shown instead, so the player still sees the items.
            if (auto* chest = dynamic_cast<UIResultItemChest*>(popup))
                chest->SetInfo(dataShop.get(), listResultItemInfo);
            else
                GamePopupManager::OnRewardItemShop(listResultItemInfo, nullptr);
            SetInfo();
            if (EventUpdateUI) EventUpdateUI();
            break;
        }
        case ShopCategoryType::SCT_StagePackage:
        case ShopCategoryType::SCT_Ruby:
        case ShopCategoryType::SCT_Gold: refill(dataShop->m_eShopCategoryType, dataShop, listResultItemInfo); break;
        default: break;
    }
}

// The player's shop data is updated before SetInfo, because the cards read from it. The update
// happens even if the window is gone; only the redraw depends on it.
void UIShop::RefreshShopInfo() {
    GamePopupManager::ShowLoading(true);
    eng::Ref<UIShop> self(this);
    StartRoutine(QLDataManager::coStartShopInfo(
        [self](const JsonPtr& data) {
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateUserShop(data);
            if (UIShop* s = self.Get()) s->SetInfo();
        },
        [] { GamePopupManager::HideLoading(); }));
}

bool UIShop::IsNotiNormal() {
    // Hidden panels are left out, so the red dot never points at something the player cannot find
    // in the scroll.
    for (auto& panel : m_arrUIShopCategory)
        if (UIShopCategory* p = panel.Get(); p && p->m_bShow && p->IsNotiNormal()) return true;
    return false;
}

void UIShop::Update() {
    if (!GetActive()) return;
    for (auto& panel : m_arrUIShopCategory)
        if (UIShopCategory* p = panel.Get(); p && p->m_bShow) p->OnUpdate();
}
