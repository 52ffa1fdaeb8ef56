/*
 * Fills the Shop tab's category panels, moves their timers on and starts the currency flights
 * after a purchase. SetInfo reads the configured rows from QLDataManager and, where a panel needs
 * it, the player's GDUserShopInfo, then sets m_bShow and hands the offer widgets their rows.
 * PanelHeight of the ruby and gold panels counts those same lists, so it follows what SetInfo put
 * on screen. OnUpdate carries what depends on time: the daily countdown, the supply crates' free
 * buttons and the gold reset request, whose reply updates the shared shop record before the panel
 * is filled again. OnShowBuyResult takes a bought row and sends its gold or rubies to the top bar.
 */
#include "Script/Lobby/Shop/UIShopPanels.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/ShopFunctions.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShopDailyItem.h"
#include "Script/Lobby/Shop/UIShopEventCrateItem.h"
#include "Script/Lobby/Shop/UIShopGoldItem.h"
#include "Script/Lobby/Shop/UIShopRubyFreeItem.h"
#include "Script/Lobby/Shop/UIShopRubyItem.h"
#include "Script/Lobby/Shop/UIShopSpecialCrateItem.h"
#include "Script/Lobby/Shop/UIShopSupplyCrateItem.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Device.h"
#include "platform/Engine.h"

using namespace shopui;
using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::ShopSupplyType;

// An exact, case-sensitive match on the platform's language name; every other value gives false.
bool ShopShowsProbability() { return eng::Engine::Get().device().systemLanguage == "Korean"; }

// ---- stage packages ----

void UIShopCategoryStagePackage::SetInfo() {
    // The open list has to be rebuilt from the player's record before it is tested below. Without
    // a record the list stays as it was last built.
    if (const GDUserShopInfo* shop = ShopInfo()) QLDataManager::UpdateStagePackageList(shop->StagePackageList());
    m_bShow = !QLDataManager::m_listShopStagePackageOpen.empty();
    if (!m_bShow) return;
    // Each refill starts again at the first package, since the rebuilt list may hold other
    // packages at the old index.
    m_nShowIndex = 0;
    ShowPackage();
}

void UIShopCategoryStagePackage::ShowPackage() {
    const auto& open = QLDataManager::m_listShopStagePackageOpen;
    // This test must stay ahead of the clamp: with an empty list the upper bound would be -1,
    // below the lower bound 0, which std::clamp does not allow.
    if (open.empty()) return;
    // The arrows work on an index kept between calls while the list can shrink, so the index is
    // brought back into range here. With 3 packages open, an index of 5 becomes 2.
    m_nShowIndex = std::clamp(m_nShowIndex, 0, static_cast<int32_t>(open.size()) - 1);
    const auto& row = open[static_cast<size_t>(m_nShowIndex)];
    UIShopItem* item = m_UIShopItem.Get();
    if (!item) return;
    item->SetText(0, L(row->m_strViewName));
    item->SetText(1,
                  textformat::Format(L("$strKey_Shop_Category_Stage_Package_Name"), row->m_nStageNum) + "   " +
                      textformat::Format(L("$strKey_Shop_Category_Stage_Package_Buy_Limit_Count"), row->m_nLimitCount));
    std::string items;
    const std::pair<const qlData::rtDataItem*, int32_t> cells[] = {{row->linkBuyItem, row->m_nBuyItemCount},
                                                                   {row->linkBuyItem_2, row->m_nBuyItemCount_2},
                                                                   {row->linkBuyItem_3, row->m_nBuyItemCount_3},
                                                                   {row->linkBuyItem_4, row->m_nBuyItemCount_4}};
    // Cells without an item or with a count of 0 are passed over, and the two-space separator is
    // added only once something stands before it. If only cells 1 and 3 are filled, the text has
    // two entries and no gap for cell 2.
    for (const auto& [item, count] : cells)
        if (item && count > 0)
            items += (items.empty() ? "" : "  ") + ItemName(item) + " x" + UIFunction::GetNumberUnitString(count);
    item->SetText(2, items);
    const bool cash = TypeOf(row->linkPaymentItem) == ItemType::IT_Cash;
    // The row's own price text wins when it has one; only without it is the text built from
    // m_fPaymentItemCount, in the cash or the unit format.
    const std::string price = !row->m_strPrice.empty() ? row->m_strPrice
                              : cash                   ? CashText(row->m_fPaymentItemCount)
                                                       : UIFunction::GetNumberUnitString(row->m_fPaymentItemCount);
    // The price number is read back from its text (group separators left out).
    std::string digits;
    for (char ch : price)
        if ((ch >= '0' && ch <= '9') || ch == '.') digits += ch;
    // A text such as "1,200.50" leaves "1200.50" and gives 1200.5; a text without any digit gives
    // 0, as atof does for an empty string.
    m_dPayCount = std::atof(digits.c_str());
    // The dollar sign stands in only for a cash row without a currency code. For other payment
    // items the code is not used, because PriceText builds both prices.
    const std::string code = row->m_strPriceCurrencyCode.empty() && cash ? "$" : row->m_strPriceCurrencyCode;
    const double full = shoprules::PackageFullPrice(m_dPayCount, row->m_nOff);
    item->SetText(3, textformat::Format("{0}% OFF", shoprules::PackageOff(row->m_nOff)));
    // Slot 4 holds the price before the discount and slot 5 the price to pay; both start from
    // m_dPayCount, so they stay consistent with the percentage in slot 3.
    item->SetText(4, cash ? code + " " + CashText(full) : PriceText(row->linkPaymentItem, full));
    item->SetText(5, cash ? code + " " + price : PriceText(row->linkPaymentItem, m_dPayCount));
    item->SetRowPrice(row, m_dPayCount);
    // Each arrow shows only while there is a package on its side. With 3 packages, index 0 shows
    // the right arrow, 1 shows both and 2 the left; a single package shows neither.
    if (eng::SceneObject* l = m_objLeft.Get()) l->SetActive(m_nShowIndex > 0);
    if (eng::SceneObject* r = m_objRight.Get()) r->SetActive(m_nShowIndex < static_cast<int32_t>(open.size()) - 1);
}

void UIShopCategoryStagePackage::OnClickLeft() {
    m_nShowIndex = std::max(0, m_nShowIndex - 1);
    ShowPackage();
}

void UIShopCategoryStagePackage::OnClickRight() {
    // Stops at the last package instead of wrapping round. On an empty list the index becomes -1,
    // which ShowPackage never uses because it returns first.
    m_nShowIndex =
        std::min(static_cast<int32_t>(QLDataManager::m_listShopStagePackageOpen.size()) - 1, m_nShowIndex + 1);
    ShowPackage();
}

// ---- daily offers and free rubies ----

// The free ruby and the five daily widgets fill two grid rows.
float UIShopCategoryDaily::PanelHeight() const {
    return shoprules::GridPanelHeight(m_fListY, shoprules::GridY(5), 150);
}

void UIShopCategoryDaily::SetInfo() {
    const GDUserShopInfo* shop = ShopInfo();
    if (UIShopRubyFreeItem* free = m_UIShopRubyFreeItem.Get()) free->SetInfo();
    // Widgets and records are matched by position. With 3 records, widgets 0 to 2 receive a
    // pointer into the player's record and widgets 3 and 4 receive null.
    for (size_t k = 0; k < m_listUIShopDailyItem.size(); ++k)
        if (UIShopDailyItem* item = m_listUIShopDailyItem[k].Get())
            item->SetInfo(shop && k < shop->DailyShopItemList().size() ? &shop->DailyShopItemList()[k] : nullptr);
    m_bShow = true;
    // Run once at once, so the countdown texts match the new record without waiting for the next
    // update.
    OnUpdate();
}

void UIShopCategoryDaily::OnUpdate() {
    // Without a shop record there is no time to count towards, so the texts keep their last state.
    if (const GDUserShopInfo* shop = ShopInfo()) {
        const double remaining = SecondsUntil(shop->DailyNextDateTime());
        // This branch is taken on each update until the record carries a DailyNextDateTime that
        // lies ahead again.
        if (remaining <= 0) {
            IUITools::SetLabelText(m_textRefreshTime, "");
            ShopInfoRefresh();
        } else {
            IUITools::SetLabelText(m_textRefreshTime,
                                   textformat::Format(L("$strKey_Shop_Daily_Shop_Refresh"),
                                                      UIFunction::FormatRemainTimeDefault(remaining)));
        }
        // The free ruby has its own waiting time, so it is updated whether or not the daily offers
        // have run out.
        if (UIShopRubyFreeItem* free = m_UIShopRubyFreeItem.Get()) free->UpdateRemainTime();
    }
}

// Only the free ruby raises the panel's mark; the five daily offers have no part in it.
bool UIShopCategoryDaily::IsNotiNormal() const {
    const UIShopRubyFreeItem* free = m_UIShopRubyFreeItem.Get();
    return free && free->IsNotiNormal();
}

// ---- event and special crates ----

void UIShopCategoryCrate::SetInfo() {
    const std::vector<ShopRowRef> rows = GetCrateRows();
    // A panel without rows is hidden and its crate widget is left untouched, so SetInfo of the
    // widget gets at least one row.
    m_bShow = !rows.empty();
    if (!m_bShow) return;
    if (UIShopCrateItem* item = GetCrateItem()) item->SetInfo(rows);
}

float UIShopCategoryCrate::PanelHeight() const { return shoprules::CratePanelHeight(m_fListY, m_fItemHeight); }

std::vector<ShopRowRef> UIShopCategoryEventCrate::GetCrateRows() const {
    // The braces hold a pair of iterators, which selects the vector's range constructor: the
    // result is a copy of the whole list in its order.
    return {QLDataManager::m_listShopEventChest.begin(), QLDataManager::m_listShopEventChest.end()};
}

UIShopCrateItem* UIShopCategoryEventCrate::GetCrateItem() const { return m_UIShopEventCrateItem.Get(); }

std::vector<ShopRowRef> UIShopCategorySpecialCrate::GetCrateRows() const {
    return {QLDataManager::m_listShopSpecialChest.begin(), QLDataManager::m_listShopSpecialChest.end()};
}

UIShopCrateItem* UIShopCategorySpecialCrate::GetCrateItem() const { return m_UIShopSpecialCrateItem.Get(); }

// ---- supply crates ----

std::array<UIShopSupplyCrateItem*, 2> UIShopCategorySupplyCrate::Crates() const {
    // Either entry can be null, so each caller tests it before use.
    return {m_UIShopSupplyCrateNormalItem.Get(), m_UIShopSupplyCrateHighItem.Get()};
}

void UIShopCategorySupplyCrate::SetInfo() {
    // The order must match Crates(): kinds[i] picks the row for crates[i], normal first and high
    // second. Swapping one without the other would put each row on the wrong crate.
    const ShopSupplyType kinds[] = {ShopSupplyType::SST_Normal, ShopSupplyType::SST_High};
    const auto crates = Crates();
    for (size_t i = 0; i < crates.size(); ++i)
        if (crates[i]) crates[i]->SetInfo(QLDataManager::m_dicShopSupplyChest.Find(kinds[i]));
    m_bShow = true;
}

float UIShopCategorySupplyCrate::PanelHeight() const { return shoprules::CratePanelHeight(m_fListY, m_fItemHeight); }

void UIShopCategorySupplyCrate::OnUpdate() {
    for (UIShopSupplyCrateItem* crate : Crates())
        if (crate) crate->UpdateFreeButton();
}

bool UIShopCategorySupplyCrate::IsNotiNormal() const {
    for (const UIShopSupplyCrateItem* crate : Crates())
        if (crate && crate->IsNotiNormal()) return true;
    return false;
}

eng::Transform* UIShopCategorySupplyCrate::GetPayKeyButtonTransform(size_t i) const {
    const auto crates = Crates();
    // The index is tested before the array is read, so an index of 2 or more gives null just as a
    // crate that is not set does.
    return i < crates.size() && crates[i] ? crates[i]->GetPayKeyButtonTransform() : nullptr;
}

// ---- rubies ----

void UIShopCategoryRuby::SetInfo() {
    const auto& rows = QLDataManager::m_listShopRuby;
    for (size_t i = 0; i < m_listUIShopRubyItem.size(); ++i) {
        UIShopRubyItem* item = m_listUIShopRubyItem[i].Get();
        if (!item) continue;
        // With 6 widgets and 4 rows, widgets 4 and 5 are hidden; rows beyond the last widget are
        // not shown. A widget hidden earlier comes back when the list grows.
        item->SetShow(i < rows.size());
        if (i < rows.size()) item->SetInfo(rows[i]);
    }
    m_bShow = true;
}

float UIShopCategoryRuby::PanelHeight() const {
    // The smaller of the two sizes is the number of offers on screen, so hidden widgets add no
    // height.
    const size_t n = std::min(m_listUIShopRubyItem.size(), QLDataManager::m_listShopRuby.size());
    return shoprules::GridPanelHeight(m_fListY, shoprules::LowestRow(static_cast<int>(n)), 150);
}

// ---- gold ----

void UIShopCategoryGold::SetInfo() {
    // Each entry is itself a list of rows, and one gold widget takes a whole list rather than a
    // single row.
    const auto& lists = QLDataManager::m_listShopGold;
    for (size_t i = 0; i < m_listUIShopGoldItem.size(); ++i) {
        UIShopGoldItem* item = m_listUIShopGoldItem[i].Get();
        if (!item) continue;
        item->SetShow(i < lists.size());
        if (i < lists.size()) item->SetInfo(lists[i]);
    }
    m_bShow = true;
}

float UIShopCategoryGold::PanelHeight() const {
    const size_t n = std::min(m_listUIShopGoldItem.size(), QLDataManager::m_listShopGold.size());
    return shoprules::GridPanelHeight(m_fListY, shoprules::LowestRow(static_cast<int>(n)), 170);
}

bool UIShopCategoryGold::IsNotiNormal() const {
    for (const auto& ref : m_listUIShopGoldItem)
        if (const UIShopGoldItem* item = ref.Get(); item && item->IsNotiNormal()) return true;
    return false;
}

void UIShopCategoryGold::OnUpdate() {
    // Kept in a member because the failure callback below counts its waiting time from it.
    // Unscaled time goes on when the game's time scale is changed or set to 0.
    m_dClock = eng::Time().unscaledTime;
    const GDUserShopInfo* shop = ShopInfo();
    bool ladder = false;
    // A reset is asked for only if some gold offer has two rows or more; with single-row lists the
    // request is never sent.
    for (const auto& list : QLDataManager::m_listShopGold) ladder = ladder || list.size() >= 2;
    // m_bRefresh keeps a second request from going out while one is under way, and m_dRetryAt
    // holds back the next try after a failure.
    if (!shop || !ladder || m_bRefresh || m_dClock < m_dRetryAt) return;
    if (SecondsUntil(shop->GoldFreeRefreshDateTime()) > 0) return;
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    // The reply can come when the panel is gone, so the callbacks hold this Ref, not a plain
    // pointer, and test Get() before touching the panel.
    eng::Ref<UIShopCategoryGold> self(this);
    // A failed reset clears the mark and retries after a growing wait.
    const bool sent = client->sendShopSimpleInfo(
        1,
        [self](const JsonPtr& data) {
            // The player's record and the shop configuration are updated even if the panel no
            // longer exists. Both come before SetInfo, which fills the widgets from them.
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->UpdateUserShop(data);
            QLDataManager::SetShopInfo(data);
            if (UIShopCategoryGold* gold = self.Get()) {
                gold->m_nFailures = 0;
                gold->SetInfo();
            }
        },
        [self](int, const JsonPtr&) {
            if (UIShopCategoryGold* gold = self.Get()) {
                ++gold->m_nFailures;
                gold->m_dRetryAt = gold->m_dClock + shoprules::RetryWaitSeconds(gold->m_nFailures);
            }
        },
        [self] {
            GamePopupManager::HideLoading();
            if (UIShopCategoryGold* gold = self.Get()) gold->m_bRefresh = false;
        });
    // A request that was not sent leaves m_bRefresh false and shows no loading sign, so the next
    // update tries again.
    if (!sent) return;
    GamePopupManager::ShowLoading(false);
    m_bRefresh = true;
}

// ---- purchase results ----

void UIShopCategoryStagePackage::OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>& items) {
    if (!row) return;
    struct Flight {
        int currency;
        std::string icon;
        int64_t count;
    };
    std::vector<Flight> flights;
    for (const ChangeItemInfo& item : items) {
        const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(FindItemRow(item.nIndex));
        // Rows that are not currency, and counts of 0 or less, fly nowhere; they still reach the
        // reward list, which is given all items.
        if (!currency || item.lCount <= 0) continue;
        const CurrencyType type = currency->m_eCurrencyType;
        if (type == CurrencyType::CT_Gold || type == CurrencyType::CT_Ruby)
            flights.push_back({static_cast<int>(type), currency->m_strIconName, item.lCount});
    }
    eng::Ref<UIShopCategoryStagePackage> self(this);
    // The flights are captured by value because the callback runs after this method has returned,
    // when items may no longer exist.
    GamePopupManager::OnRewardItemShop(items, [self, flights] {
        if (const UIShopCategoryStagePackage* panel = self.Get())
            for (const Flight& f : flights) panel->FlyToTopBar(f.currency, f.icon, f.count);
    });
}

void UIShopCategoryDaily::OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>&) {
    const UIShopRubyFreeItem* free = m_UIShopRubyFreeItem.Get();
    // Rows are compared by Index, not by pointer, so a buy of one of the daily offers ends here
    // without a flight.
    if (!row || !free || !free->GetDataShop() || free->GetDataShop()->Index != row->Index) return;
    FlyToTopBar(static_cast<int>(CurrencyType::CT_Ruby), row->linkBuyItem ? row->linkBuyItem->m_strIconName : "",
                row->m_nBuyItemCount);
}

void UIShopCategoryRuby::OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>&) {
    // Results for rows this panel does not offer are ignored, so another category's purchase sets
    // off no ruby flight here.
    if (!OffersRow(row)) return;
    FlyToTopBar(static_cast<int>(CurrencyType::CT_Ruby), row->linkBuyItem ? row->linkBuyItem->m_strIconName : "",
                row->m_nBuyItemCount);
}

void UIShopCategoryGold::OnShowBuyResult(const ShopRowRef& row, const std::vector<ChangeItemInfo>&) {
    if (!OffersRow(row)) return;
    // The icon comes from the gold currency's own row, not from the bought item as in the ruby
    // panel; the amount is still the row's buy count.
    const auto* gold = QLDataManager::GetDataItemCurrency(CurrencyType::CT_Gold);
    FlyToTopBar(static_cast<int>(CurrencyType::CT_Gold), gold ? gold->m_strIconName : "", row->m_nBuyItemCount);
}
