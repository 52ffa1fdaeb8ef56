// The Shop tab in the real lobby scene against the local server: the panel
// layout and scroll, the wallet check before a purchase, the daily offers,
// the free rubies, the supply crates, the odds list and the gold ladder's
// reset; and the tab's figures as tables.

#include <gtest/gtest.h>

#include <algorithm>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Common/UIResultItem.h"
#include "Script/Common/UIResultItemChest.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop/ShopRules.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/Shop/UIShopBuyRandomBoxItemButton.h"
#include "Script/Lobby/Shop/UIShopDailyItem.h"
#include "Script/Lobby/Shop/UIShopEventCrateItem.h"
#include "Script/Lobby/Shop/UIShopGoldItem.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "Script/Lobby/Shop/UIShopPopups.h"
#include "Script/Lobby/Shop/UIShopProbabilityList.h"
#include "Script/Lobby/Shop/UIShopRubyFreeItem.h"
#include "Script/Lobby/Shop/UIShopSpecialCrateItem.h"
#include "Script/Lobby/Shop/UIShopSupplyCrateItem.h"
#include "Script/Lobby/UILobbyManager.h"
#include "TitleTestSupport.h"
#include "platform/Engine.h"
#include "platform/RichText.h"
#include "platform/UI.h"
#include "platform/UIRect.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::ShopCategoryType;

constexpr int kToast = PopupId(GAME_UI_ID::UI_TOAST_MESSAGE);
constexpr int kNotEnough = PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM);
constexpr int kRuby = 2, kSilverKey = 10;

TEST(ShopRules, TheTabsFigures) {
    using namespace shoprules;
    // Daily prices round halves up; badges by the discount's band.
    EXPECT_EQ(DailyPrice(150, 3), 105);
    EXPECT_EQ(DailyPrice(125, 1), 113);
    EXPECT_EQ(DailyPrice(500, 0), 500);
    const std::pair<int, int> badges[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}};
    for (auto [off, badge] : badges) EXPECT_EQ(DailyBadge(off), badge) << off;
    // The missing count: the price cut to whole, never 0 while short.
    EXPECT_EQ(MissingCount(150.7, 100), 50);
    EXPECT_EQ(MissingCount(150.7, 150), 1);
    EXPECT_EQ(MissingCount(150, 150), 0);
    // The package labels: 200,000 with 4.99 shows 200 and 9.98.
    EXPECT_EQ(PackageOff(200000), 200);
    EXPECT_NEAR(PackageFullPrice(4.99, 200000), 9.98, 1e-9);
    EXPECT_EQ(PackageOff(50000), 50);
    // Scrolling to a panel: its top at the view's top, or the content's end when less is left below.
    EXPECT_EQ(MoveShopY(3000, 1000, -500), 500);
    EXPECT_EQ(MoveShopY(3000, 1000, -2500), 2000);
    // The free ruby state, the flight split, the retry waits.
    EXPECT_EQ(RubyFreeState(3), 0);
    EXPECT_EQ(RubyFreeState(0), 3);
    EXPECT_EQ(FlightSplit(5), 1);
    EXPECT_EQ(FlightSplit(30), 3);
    EXPECT_EQ(RetryWaitSeconds(1), 5);
    EXPECT_EQ(RetryWaitSeconds(2), 10);
    EXPECT_EQ(RetryWaitSeconds(9), 60);
    // Grid slots and heights: the daily panel's two rows, a single-row grid.
    EXPECT_EQ(GridX(4), 0);
    EXPECT_EQ(GridY(5), -310);
    EXPECT_EQ(GridPanelHeight(-255, GridY(5), 150), 715);
    EXPECT_EQ(GridPanelHeight(-215, LowestRow(3), 170), 385);
}

struct ShopTabFixture {
    ShopTabFixture() {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        f.t->Step(2);
        EXPECT_TRUE(f.FinishArrival());
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        popups->AllCloseOpenPopup();
        Frames(10);
        shop = manager->m_UIShop.Get();
    }
    void Merge(const Json& data) {
        PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(data));
        shop->SetInfo();
    }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    // The client's total of a currency (its first record holds it).
    void SetClientItem(int idx, int64_t count) {
        Json items = Json::array();
        auto rows =
            f.server->server().database().Query("SELECT id FROM items WHERE idx = ?1 ORDER BY id", {int64_t{idx}});
        if (rows.empty()) items.push_back({{"itemType", 3}, {"id", 900000 + idx}, {"idx", idx}, {"count", count}});
        for (const auto& row : rows)
            items.push_back({{"itemType", 3},
                             {"id", row.Int(0)},
                             {"idx", idx},
                             {"count", items.empty() ? count : 0},
                             {"level", 0},
                             {"equiped", false}});
        Merge({{"items", items}});
    }
    template <class P>
    P* Panel(ShopCategoryType type) {
        return dynamic_cast<P*>(shop->GetUIShopCategory(type));
    }
    bool Open(int id) const { return popups->IsOpenedPopup(id); }
    void CloseAll() {
        popups->AllCloseOpenPopup();
        Frames(5);
    }
    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
    UIShop* shop = nullptr;
};

std::string Text(const UIShopItem* card, size_t slot) {
    return card && slot < card->m_arrText.size() && card->m_arrText[slot] ? card->m_arrText[slot]->text()
                                                                          : std::string();
}

TEST(ShopTab, AHiddenPanelLeavesNoGapAndTheLastPanelsScrollStopsAtTheEnd) {
    ShopTabFixture s;
    ASSERT_TRUE(s.shop);
    auto* event = s.Panel<UIShopCategoryEventCrate>(ShopCategoryType::SCT_EventChest);
    auto* special = s.Panel<UIShopCategorySpecialCrate>(ShopCategoryType::SCT_SpecialChest);
    ASSERT_TRUE(event && special);
    s.shop->SetInfo();
    ASSERT_TRUE(event->m_bShow);
    // Each crate panel fills its own crate: the event crate shows its featured item's button, the special one not.
    ASSERT_TRUE(event->m_UIShopEventCrateItem && special->m_UIShopSpecialCrateItem);
    EXPECT_FALSE(Text(event->m_UIShopEventCrateItem.Get(), 0).empty());
    EXPECT_FALSE(Text(special->m_UIShopSpecialCrateItem.Get(), 0).empty());
    EXPECT_TRUE(event->m_UIShopEventCrateItem->m_objItemInfo->activeSelf());
    EXPECT_FALSE(special->m_UIShopSpecialCrateItem->m_objItemInfo->activeSelf());
    const float eventTop = event->m_rect->anchoredPosition().y;
    const float contentHeight = s.shop->m_rectTransScrollRect->size().y;

    // No event crate rows: the special crate starts where the event crate did.
    auto rows = QLDataManager::m_listShopEventChest;
    QLDataManager::m_listShopEventChest.clear();
    s.shop->SetInfo();
    EXPECT_FALSE(event->m_bShow);
    EXPECT_EQ(special->m_rect->anchoredPosition().y, eventTop);
    EXPECT_EQ(s.shop->m_rectTransScrollRect->size().y, contentHeight - event->PanelHeight() - shoprules::kPanelGap);
    QLDataManager::m_listShopEventChest = rows;
    s.shop->SetInfo();

    // The content ends with the last panel: its height is minus the last position.
    UIShopCategory* last = s.shop->m_arrUIShopCategory.back().Get();
    EXPECT_EQ(s.shop->m_rectTransScrollRect->size().y, -last->GetLastPosition().y);
    // Scrolling to the gold panel stops at the content's end; to the daily panel, its top.
    s.shop->OnMoveShop(ShopCategoryType::SCT_Gold);
    const float view = s.shop->m_rectTransScroll->size().y;
    EXPECT_EQ(s.shop->m_rectTransScrollRect->anchoredPosition().y, s.shop->m_rectTransScrollRect->size().y - view);
    s.shop->OnMoveShop(ShopCategoryType::SCT_Daily);
    EXPECT_EQ(s.shop->m_rectTransScrollRect->anchoredPosition().y,
              -s.Panel<UIShopCategoryDaily>(ShopCategoryType::SCT_Daily)->m_rect->anchoredPosition().y);
}

TEST(ShopTab, ACratesGuaranteeKeepsItsGradeColourForTheLabelToDraw) {
    ShopTabFixture s;
    auto* event = s.Panel<UIShopCategoryEventCrate>(ShopCategoryType::SCT_EventChest);
    ASSERT_TRUE(event);
    s.shop->SetInfo();
    ASSERT_TRUE(event->m_bShow && event->m_UIShopEventCrateItem);
    // The grade is drawn in its colour: the card passes the run on instead of dropping it.
    const std::string guarantee = Text(event->m_UIShopEventCrateItem.Get(), 1);
    EXPECT_NE(guarantee.find("<color=#"), std::string::npos) << guarantee;
    const std::string shown = eng::PlainRichText(guarantee);
    EXPECT_EQ(shown.find('<'), std::string::npos) << shown;
    EXPECT_NE(shown.find("guaranteed"), std::string::npos) << shown;
}

TEST(ShopTab, TheWalletCheckComesBeforeAnyRequest) {
    ShopTabFixture s;
    const auto* ruby = QLDataManager::GetShopData(3201) ? QLDataManager::GetShopData(3201)->linkBuyItem : nullptr;
    const auto keyRow = QLDataManager::GetShopData(3602);
    ASSERT_TRUE(ruby && keyRow);
    struct Case {
        const char* name;
        int row;
        int64_t keys, rubies;
        double price;
        bool toast;
        int64_t missing;  // popup 136's count, 0 for none
        bool sent;
    };
    const Case cases[] = {
        {"too few keys: the toast alone", 3602, 0, 0, 1, true, 0, false},
        {"150.7 rubies against 100", 3811, 0, 100, 150.7, false, 50, false},
        {"150.7 rubies against 150", 3811, 0, 150, 150.7, false, 1, false},
        {"a free row is never compared", 3001, 0, 0, 1e9, false, 0, true},
        // The store is asked instead; its answer comes after these frames.
        {"a money row is never compared", 3201, 0, 0, 1e9, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.CloseAll();
        s.SetClientItem(kSilverKey, c.keys);
        s.SetClientItem(kRuby, c.rubies);
        // Free ruby rows are not in the shop dictionary.
        const ShopRowRef row =
            c.row == 3001 ? ShopRowRef(QLDataManager::GetDataShopRubyFree(c.row)) : QLDataManager::GetShopData(c.row);
        ASSERT_TRUE(row);
        const int sends = s.f.Count("shop/buy");
        const qlData::rtDataItem* pay = c.row == 3811 ? ruby : row->linkPaymentItem;
        s.shop->OnBuyShopItem(row, pay, c.price);
        s.Frames(30);
        EXPECT_EQ(s.Open(kToast), c.toast);
        EXPECT_EQ(s.Open(kNotEnough), c.missing > 0);
        if (c.missing > 0) {
            auto* popup = dynamic_cast<UINotEnoughItem*>(s.popups->OpenPopup(kNotEnough));
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->GetCount(), c.missing);
        }
        EXPECT_EQ(s.f.Count("shop/buy"), sends + (c.sent ? 1 : 0));
    }
}

TEST(ShopTab, DailyOffersShowTheSlotsCountDiscountAndState) {
    ShopTabFixture s;
    auto* daily = s.Panel<UIShopCategoryDaily>(ShopCategoryType::SCT_Daily);
    ASSERT_TRUE(daily);
    // A chip slot of 3 at 100 gold each, 30% off; an equipment slot at 150 rubies, 10% off; two empty slots.
    s.Merge({{"userShop",
              {{"dailyShop",
                {{{"dailyItemIdx", 3101}, {"dailyItemCount", 3}, {"dailyOff", 3}, {"dailyBuy", false}},
                 {{"dailyItemIdx", 3103}, {"dailyItemCount", 1}, {"dailyOff", 4}, {"dailyBuy", true}},
                 {{"dailyItemIdx", 3104}, {"dailyItemCount", 1}, {"dailyOff", 9}, {"dailyBuy", false}},
                 {{"dailyItemIdx", 0}, {"dailyItemCount", 0}, {"dailyOff", 0}, {"dailyBuy", false}},
                 {{"dailyItemIdx", 0}, {"dailyItemCount", 0}, {"dailyOff", 0}, {"dailyBuy", false}}}}}}});
    EXPECT_EQ(Text(daily->m_listUIShopDailyItem[0].Get(), 1), "X3");
    EXPECT_EQ(Text(daily->m_listUIShopDailyItem[0].Get(), 2), "-30%");
    EXPECT_EQ(daily->m_listUIShopDailyItem[0]->m_dPayCount, 210);  // 300 less 30%
    EXPECT_EQ(Text(daily->m_listUIShopDailyItem[1].Get(), 2), "-40% !");
    EXPECT_EQ(Text(daily->m_listUIShopDailyItem[2].Get(), 2), "-90% !!");
    EXPECT_EQ(daily->m_listUIShopDailyItem[2]->m_dPayCount, 13);  // 125 less 90%, 12.5 rounded up
    EXPECT_FALSE(daily->m_listUIShopDailyItem[3]->sceneObject()->activeSelf());
    EXPECT_FALSE(daily->m_listUIShopDailyItem[4]->sceneObject()->activeSelf());

    // A bought slot only toasts; a chip opens 133 with the slot's count and the discounted price.
    daily->m_listUIShopDailyItem[1]->OnClickBuyItem();
    s.Frames(5);
    EXPECT_TRUE(s.Open(kToast));
    s.CloseAll();
    daily->m_listUIShopDailyItem[0]->OnClickBuyItem();
    s.Frames(5);
    auto* info = dynamic_cast<UIShopItemInfo*>(s.popups->OpenPopup(PopupId(GAME_UI_ID::UI_SHOP_ITEM_INFO)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_textCount->text(), "X3");
    EXPECT_NE(info->m_textPayCount->text().find("x210"), std::string::npos);
    s.CloseAll();
    daily->m_listUIShopDailyItem[2]->OnClickBuyItem();
    s.Frames(5);
    EXPECT_TRUE(s.Open(PopupId(GAME_UI_ID::UI_SHOP_EQUIP_ITEM_INFO)));
}

TEST(ShopTab, FreeRubyStatesFollowTheLadder) {
    ShopTabFixture s;
    auto* daily = s.Panel<UIShopCategoryDaily>(ShopCategoryType::SCT_Daily);
    ASSERT_TRUE(daily);
    s.Merge({{"userShop", {{"rubyFreeIdx", 0}}}});
    EXPECT_EQ(daily->m_UIShopRubyFreeItem->m_nRemainCount, 3);
    EXPECT_EQ(Text(daily->m_UIShopRubyFreeItem.Get(), 2), "0/3");
    EXPECT_EQ(daily->m_UIShopRubyFreeItem->m_dataShopItem->Index, 3001);
    EXPECT_TRUE(daily->IsNotiNormal());
    // All three taken: the last row shown, state 3, the bought toast on tap.
    s.Merge({{"userShop", {{"rubyFreeIdx", 3003}}}});
    EXPECT_EQ(daily->m_UIShopRubyFreeItem->m_nRemainCount, 0);
    EXPECT_EQ(Text(daily->m_UIShopRubyFreeItem.Get(), 2), "3/3");
    EXPECT_EQ(Text(daily->m_UIShopRubyFreeItem.Get(), 1), "X30");
    EXPECT_FALSE(daily->IsNotiNormal());
    const int sends = s.f.Count("shop/buy");
    daily->m_UIShopRubyFreeItem->OnClickBuyItem();
    s.Frames(5);
    EXPECT_TRUE(s.Open(kToast));
    EXPECT_EQ(s.f.Count("shop/buy"), sends);
}

TEST(ShopTab, SupplyCratesShowKeysTheSpareAndTheAdLayout) {
    ShopTabFixture s;
    auto* supply = s.Panel<UIShopCategorySupplyCrate>(ShopCategoryType::SCT_SupplyChest);
    ASSERT_TRUE(supply);
    UIShopSupplyCrateNormalItem& normal = *supply->m_UIShopSupplyCrateNormalItem.Get();
    const std::string later = "2099-01-01T00:00:00Z";
    s.Merge({{"userShop", {{"supplyNormalChestFreeNextAt", later}}}});
    // No key: the key button hidden, the spare shown; no ad before its free time, the key at x 0.
    s.SetClientItem(kSilverKey, 0);
    EXPECT_FALSE(normal.m_objPayKey->sceneObject()->activeSelf());
    EXPECT_TRUE(normal.m_UIShopPayItemButton->sceneObject()->activeSelf());
    EXPECT_FALSE(normal.m_objAds->sceneObject()->activeSelf());
    // One key: "1/1" with the alarm, the spare hidden.
    s.SetClientItem(kSilverKey, 1);
    EXPECT_TRUE(normal.m_objPayKey->sceneObject()->activeSelf());
    EXPECT_NE(Text(normal.m_objPayKey.Get(), 0).find("1/1"), std::string::npos);
    EXPECT_TRUE(normal.m_objPayKeyAlarm->activeSelf());
    EXPECT_FALSE(normal.m_UIShopPayItemButton->sceneObject()->activeSelf());
    EXPECT_EQ(eng::UIRect::Of(normal.m_objPayKey->sceneObject())->anchoredPosition().x, 0);
    // The free time due: the ad button, the key moved to x 60.
    s.Merge({{"userShop", {{"supplyNormalChestFreeNextAt", "2000-01-01T00:00:00Z"}}}});
    EXPECT_TRUE(normal.m_objAds->sceneObject()->activeSelf());
    EXPECT_EQ(eng::UIRect::Of(normal.m_objPayKey->sceneObject())->anchoredPosition().x, 60);
    EXPECT_TRUE(supply->IsNotiNormal());
    // The probability button only on a Korean device.
    EXPECT_FALSE(normal.m_objItemProbability->activeSelf());
    s.f.t->engine().device().systemLanguage = "Korean";
    s.shop->SetInfo();
    EXPECT_TRUE(normal.m_objItemProbability->activeSelf());
    s.f.t->engine().device().systemLanguage = "English";
}

// A crate bought with rubies opens the crate popup first (not the list), the
// crate the server drew; a tap on the crate lists what it gave, and closing
// the list closes the crate.
TEST(ShopTab, ABoughtCrateOpensAndATapOnItListsWhatItGave) {
    ShopTabFixture s;
    constexpr int kCrate = PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST), kList = PopupId(GAME_UI_ID::UI_REWARD_ITEM);
    auto* supply = s.Panel<UIShopCategorySupplyCrate>(ShopCategoryType::SCT_SupplyChest);
    ASSERT_TRUE(supply);
    ASSERT_TRUE(supply->m_UIShopSupplyCrateNormalItem);
    UIShopBuyRandomBoxItemButton* rubies = supply->m_UIShopSupplyCrateNormalItem->m_UIShopPayItemButton.Get();
    ASSERT_TRUE(rubies && rubies->sceneObject()->activeSelf()) << "no key: the crate is paid in rubies";
    rubies->OnClickBuyItem();
    ASSERT_TRUE(s.f.RunUntil([&] { return s.Open(kCrate) || s.Open(kList); }, 600));
    EXPECT_FALSE(s.Open(kList)) << "the list waits for the tap on the crate";
    auto* chest = dynamic_cast<UIResultItemChest*>(s.popups->GetPopup(kCrate));
    ASSERT_TRUE(chest);
    EXPECT_EQ(static_cast<const qlData::rtDataItem*>(chest->GetRandomBox()), rubies->m_dataShopItem->linkBuyItem);
    ASSERT_FALSE(chest->GetItems().empty());
    s.Frames(30);
    EXPECT_TRUE(chest->m_textTitleName->sceneObject()->activeInHierarchy());
    ASSERT_TRUE(s.f.t->Tap(chest->m_imgBox->sceneObject()));
    ASSERT_TRUE(s.f.RunUntil([&] { return s.Open(kList); }, 120));
    // The opened crate's name and hint no longer read through the list over it.
    EXPECT_FALSE(chest->m_textTitleName->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(chest->m_textLocalize[0]->sceneObject()->activeInHierarchy());
    auto* list = dynamic_cast<UIRewardItem*>(s.popups->GetPopup(kList));
    ASSERT_TRUE(list);
    // Every gain is listed; the rubies paid are not a gain.
    const auto gains = std::count_if(chest->GetItems().begin(), chest->GetItems().end(),
                                     [](const ChangeItemInfo& c) { return c.lCount > 0; });
    EXPECT_GT(gains, 0);
    EXPECT_EQ(static_cast<long>(list->GetRows().size()), static_cast<long>(gains));
    ASSERT_TRUE(s.f.RunUntil(
        [&] {
            if (s.Open(kList)) list->Close();
            return !s.Open(kList) && !s.Open(kCrate);
        },
        600));
}

TEST(ShopTab, BoughtRubiesAndGoldFlyToTheTopBarAndAPackageListsWhatItGave) {
    constexpr int kList = PopupId(GAME_UI_ID::UI_REWARD_ITEM);
    struct Case {
        const char* what;
        int row;
        bool listed;  // a reward list first; its currencies fly once it closes
    } cases[] = {
        {"a ruby pack", 3201, false},
        {"a gold offer", 3302, false},
        {"a stage package", 3701, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopTabFixture s;
        UIGetItemManager* flights = UIGetItemManager::Instance();
        ASSERT_TRUE(flights);
        auto row = QLDataManager::GetShopData(c.row);
        ASSERT_TRUE(row);
        const std::vector<ChangeItemInfo> gained = {
            {1, 2, 500, tamrelData::CommDefine::ItemType::IT_Currency, false},
            {2, 4, 20000, tamrelData::CommDefine::ItemType::IT_Currency, false}};
        s.shop->OnBuyShopItemResult(row, gained);
        EXPECT_EQ(s.Open(kList), c.listed);
        EXPECT_EQ(flights->IsShowGetItems(), !c.listed);
        if (c.listed) {
            s.Frames(30);
            s.popups->GetPopup(kList)->Close();
            ASSERT_TRUE(s.f.RunUntil([&] { return !s.Open(kList); }, 120));
            EXPECT_TRUE(flights->IsShowGetItems());
        }
        // The icons land and the flights end.
        EXPECT_TRUE(s.f.RunUntil([&] { return !flights->IsShowGetItems(); }, 600));
    }
}

TEST(ShopTab, TheOddsListPutsHigherGradesFirstAndKeepsOthersInPlace) {
    ShopTabFixture s;
    // Rare weapon, a chip, Legend weapon, Epic shield (type 2), Epic weapon (type 1).
    Json infos = Json::array();
    for (int idx : {101003, 2001, 101011, 102007, 101007}) infos.push_back({{"idx", idx}, {"probability", "20"}});
    QLDataManager::SetShopInfo(
        std::make_shared<Json>(Json{{"randomBoxProbability", {{{"key", 9}, {"infos", infos}}}}}));
    auto list = *QLDataManager::GetDataRandomBoxProbability(9);
    SortProbability(list);
    std::vector<int> order;
    for (const auto& e : list) order.push_back(e->m_nItemIndex);
    // The chip keeps its place; the equipment is ordered among the other places.
    EXPECT_EQ(order, (std::vector<int>{101011, 2001, 101007, 102007, 101003}));
    auto* popup = dynamic_cast<UIShopProbability*>(s.popups->OpenPopup(PopupId(GAME_UI_ID::UI_SHOP_PROBABILITY)));
    ASSERT_TRUE(popup);
    popup->SetInfo("Crate", *QLDataManager::GetDataRandomBoxProbability(9));
    EXPECT_EQ(popup->m_UIShopProbabilityList->m_listUIShopProbabilityListItem[0]->m_textProbability->text(), "20%");
}

TEST(ShopTab, TheGoldLadderOffersFreeThenAdAndResetsWithOneRequest) {
    ShopTabFixture s;
    auto* gold = s.Panel<UIShopCategoryGold>(ShopCategoryType::SCT_Gold);
    ASSERT_TRUE(gold);
    const std::string later = "2099-01-01T00:00:00Z";
    s.Merge({{"userShop", {{"goldFreeIdx", 0}, {"goldFreeRefreshAt", later}}}});
    EXPECT_EQ(gold->m_listUIShopGoldItem[0]->m_dataShopItem->Index, 3301);
    EXPECT_TRUE(gold->IsNotiNormal());
    s.Merge({{"userShop", {{"goldFreeIdx", 3301}}}});
    EXPECT_EQ(gold->m_listUIShopGoldItem[0]->m_dataShopItem->Index, 3303);
    // The reset time passed: one request while the tab shows, then the server's index.
    s.Merge(
        {{"user",
          {{"unlockContents", int64_t{1} << static_cast<int>(tamrelData::CommDefine::UnlockContentsType::UCT_Shop)}}}});
    s.manager->OnShortCut(UnderMenuType::UMT_Shop, ShopCategoryType::SCT_Gold,
                          tamrelData::CommDefine::UpgradeType::UT_Normal, 0);
    const int before = s.f.Count("shop/getInfo/simple");
    s.Merge({{"userShop", {{"goldFreeRefreshAt", "2000-01-01T00:00:00Z"}}}});
    s.Frames(120);
    EXPECT_EQ(s.f.Count("shop/getInfo/simple"), before + 1);
    EXPECT_EQ(gold->m_listUIShopGoldItem[0]->m_dataShopItem->Index, 3301);
}

}  // namespace
}  // namespace server_test
