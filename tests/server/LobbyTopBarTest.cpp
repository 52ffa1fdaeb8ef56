// The lobby's top bar, the shop's purchase road and the energy purchase, in
// the real lobby scene against the local server: the energy counter's charge
// step, the experience gauge's walk, the purchase dispatch by payment kind and
// ad outcome, and the energy ladders with their flights.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIGetItemManager.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Shop.h"
#include "Script/Lobby/UICountEnergy.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UIPurchaseEnergy.h"
#include "Script/Lobby/UIPurchaseEnergyItem.h"
#include "Script/Lobby/UIUserExpLevel.h"
#include "Script/Network/WebNetworkGame.h"
#include "TitleTestSupport.h"
#include "framework/ui/UICountAnimation.h"
#include "platform/AdMediation.h"
#include "platform/testing/ScriptedAdMediation.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::ItemType;

constexpr int kEnergyIdx = 5;
constexpr int kRubyIdx = 2;
constexpr int kBox = PopupId(UI_ID::UI_MESSAGEBOX);
constexpr int kToast = PopupId(GAME_UI_ID::UI_TOAST_MESSAGE);
constexpr int kNotEnough = PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM);
constexpr int kEnergyPopup = PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY);
constexpr const char* kAdPlacement = "shop_energy_ad";

struct TopBarFixture {
    TopBarFixture() {
        eng::AdMediation::Install(ads);
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        // The arrival's own requests and popups end before a test acts.
        EXPECT_TRUE(f.FinishArrival());
        f.t->Step(2);
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        // No pack offer when popups close.
        Merge({{"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}});
        popups->AllCloseOpenPopup();
        Frames(30);
        // The ad SDK reports itself ready once the app has set it up.
        ads->FinishInitialize();
        top = manager->m_UILobbyTopInfo.Get();
        energy = top->m_UICountEnergy.Get();
    }
    void Merge(const Json& data) { PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(data)); }
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    server::ServerDatabase& Db() { return f.server->server().database(); }
    int64_t ServerNow() { return f.server->server().clock().Now(); }
    // The server's energy and next charge, and the client's copy of both.
    void SetEnergy(int64_t serverCount, int64_t serverNextCharge, int64_t clientCount, eng::DateTime clientNext) {
        Db().Query("UPDATE items SET count = ?1 WHERE idx = ?2", {serverCount, int64_t{kEnergyIdx}});
        Db().Query("UPDATE accounts SET energy_next_charge = ?1", {serverNextCharge});
        SetClientItem(kEnergyIdx, clientCount);
        PlayerGameInfo::Instance()->GetGameData()->m_infoMy.m_dateEnergyChargeTime = clientNext;
    }
    // The client's total of a currency (its first record holds it, any other none).
    void SetClientItem(int idx, int64_t count) {
        Json items = Json::array();
        for (const auto& row : Db().Query("SELECT id FROM items WHERE idx = ?1 ORDER BY id", {int64_t{idx}})) {
            items.push_back({{"itemType", 3},
                             {"id", row.Int(0)},
                             {"idx", idx},
                             {"count", items.empty() ? count : 0},
                             {"level", 0},
                             {"equiped", false}});
        }
        Merge({{"items", items}});
    }
    void SetServerItem(int idx, int64_t count) {
        Db().Query("UPDATE items SET count = ?1 WHERE idx = ?2", {count, int64_t{idx}});
    }
    // The server's shop record as a new account has it.
    // Waits for every request in flight first: one that read the account before the
    // reset would write its old shop record back after it.
    void ResetServerShop() {
        f.RunUntil([&] { return f.t->engine().webBackend().ActiveCount() == 0; }, 600);
        Db().Query("UPDATE accounts SET state = json_remove(state, '$.shop')");
    }
    bool Open(int id) const { return popups->IsOpenedPopup(id); }
    bool ErrorBoxShown() const { return f.boxes->Has("error "); }

    std::shared_ptr<eng::test::ScriptedAdMediation> ads = std::make_shared<eng::test::ScriptedAdMediation>();
    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
    UILobbyTopInfo* top = nullptr;
    UICountEnergy* energy = nullptr;
};

TEST(LobbyTopBar, TheEnergyCounterChargesWhenDue) {
    TopBarFixture l;
    ASSERT_TRUE(l.energy);
    const eng::DateTime due = ServerUtcNow() - eng::TimeSpan(0, 0, 5);
    const int before = l.f.Count("item/energyCharge");

    // One below the maximum: the label shows the maximum at once, no countdown follows, one request.
    l.SetEnergy(29, l.ServerNow() - 1, 29, due);
    l.energy->SetInfo(29);
    EXPECT_EQ(l.energy->m_textEnergyCount->text(), "30/30");
    EXPECT_EQ(l.energy->m_nAddChargeTimeForPreShow, 0);
    ASSERT_TRUE(l.f.RunUntil([&] { return !l.energy->m_bSending; }, 300));
    l.Frames(200);
    EXPECT_EQ(l.f.Count("item/energyCharge"), before + 1);
    EXPECT_EQ(l.energy->m_textEnergyCount->text(), "30/30");
    EXPECT_FALSE(l.energy->m_objEnergyChargeNextTime->activeSelf());

    // Three below: one more at once, and the countdown runs on from the charge interval while the request is out.
    l.SetEnergy(27, l.ServerNow() - 1, 27, due);
    l.energy->SetInfo(27);
    EXPECT_EQ(l.energy->m_textEnergyCount->text(), "28/30");
    EXPECT_EQ(l.energy->m_nAddChargeTimeForPreShow, QLDataManager::m_GameSetting.m_nEnergyChargeTime);
    l.energy->OnStep(0);  // the next frame, the request still out
    EXPECT_TRUE(l.energy->m_objEnergyChargeNextTime->activeSelf());
    EXPECT_EQ(l.energy->m_textEnergyChargeNextTime->text().substr(0, 3), "09m");
    ASSERT_TRUE(l.f.RunUntil([&] { return !l.energy->m_bSending; }, 300));
    EXPECT_EQ(l.energy->m_textEnergyCount->text(), "28/30");
    EXPECT_EQ(l.energy->m_nAddChargeTimeForPreShow, 0);
    EXPECT_EQ(PlayerGameInfo::Instance()->GetEnergyChargeNextTime(),
              eng::DateTime::FromUnixSeconds(static_cast<double>(l.ServerNow() - 1 + 600)));

    // At the maximum: no countdown and no request.
    const int atMax = l.f.Count("item/energyCharge");
    l.SetEnergy(30, 0, 30, due);
    l.energy->SetInfo(30);
    l.Frames(120);
    EXPECT_FALSE(l.energy->m_objEnergyChargeNextTime->activeSelf());
    EXPECT_EQ(l.f.Count("item/energyCharge"), atMax);
    EXPECT_FALSE(l.ErrorBoxShown());
}

TEST(LobbyTopBar, ANotDueChargeIsQuietAndWaitsLongerEachTime) {
    TopBarFixture l;
    // The client believes a charge is due; the server does not.
    l.SetEnergy(27, l.ServerNow() + 600, 27, ServerUtcNow() - eng::TimeSpan(0, 0, 5));
    const int before = l.f.Count("item/energyCharge");
    l.energy->SetInfo(27);
    ASSERT_TRUE(l.f.RunUntil([&] { return !l.energy->m_bSending; }, 300));
    EXPECT_EQ(l.f.Count("item/energyCharge"), before + 1);
    EXPECT_FALSE(l.ErrorBoxShown());
    EXPECT_FALSE(l.Open(kBox));
    EXPECT_NEAR(l.energy->m_fRefreshTime, 2.0f, 0.1f);
    // The next try comes after two seconds, and the one after it waits four.
    ASSERT_TRUE(l.f.RunUntil([&] { return l.f.Count("item/energyCharge") == before + 2; }, 400));
    ASSERT_TRUE(l.f.RunUntil([&] { return !l.energy->m_bSending; }, 300));
    EXPECT_NEAR(l.energy->m_fRefreshTime, 4.0f, 0.1f);
    EXPECT_FALSE(l.ErrorBoxShown());
}

TEST(LobbyTopBar, ACounterWaitsForAnotherCountersChargeAndMembersSeeTheirMaximumInGreen) {
    TopBarFixture l;
    l.SetEnergy(27, l.ServerNow() + 600, 27, ServerUtcNow() - eng::TimeSpan(0, 0, 5));
    l.energy->m_fRefreshTime = 10;  // keep the bar's own step out of the way
    ASSERT_TRUE(WebNetworkGame::Instance()->sendItemEnergyCharge());
    l.energy->m_fRefreshTime = 0;
    const int sends = l.energy->m_nSendCount;
    l.energy->OnStep(0);
    EXPECT_FALSE(l.energy->m_bSending);
    EXPECT_EQ(l.energy->m_nSendCount, sends);

    // A membership with 10 extra energy over a base of 30.
    auto row = std::make_shared<qlData::rtDataMembership>();
    row->Index = 1;
    row->m_eAbilityType_1 = tamrelData::CommDefine::MembershipAbilityType::MAT_MaxEnergy;
    row->m_nAbilityValue_1 = 10;
    const auto kept = QLDataManager::m_listMembership;
    QLDataManager::m_listMembership = {row};
    PlayerGameInfo::Instance()->SetBMInfo(
        std::make_shared<Json>(Json{{"arrMembership", Json::array({{{"indexMembership", 1}}})}}));
    l.energy->m_fRefreshTime = 100;
    l.energy->SetInfo(30);
    EXPECT_EQ(l.energy->m_textEnergyCount->text(), "30/<color=#87e81c>40</color>");
    EXPECT_TRUE(l.energy->m_bCharging);
    QLDataManager::m_listMembership = kept;
}

TEST(LobbyTopBar, TheGaugeWalksThroughLevelsAndStopsAtTheLastOne) {
    TopBarFixture l;
    UIUserExpLevel* exp = l.top->m_UIUserExpLevel.Get();
    ASSERT_TRUE(exp);
    l.Merge({{"user", {{"level", 1}, {"exp", 0}}}});
    exp->SetInfo();
    EXPECT_EQ(exp->m_textLevel->text(), "Lv. 1");
    // 650 in all crosses levels 1 (100) and 2 (to 300) and 3 (to 600): level 4, 50 of its 400.
    exp->SetCount(650);
    l.Frames(60);
    EXPECT_EQ(exp->GetLevel(), 4);
    EXPECT_EQ(exp->m_textLevel->text(), "Lv. 4");
    EXPECT_NEAR(exp->GetFill(), 50.0f / 400.0f, 1e-3);
    // Far past the last level: the walk stops there with a full gauge.
    exp->SetCount(10'000'000);
    l.Frames(60);
    EXPECT_EQ(exp->GetLevel(), QLDataManager::m_nUserMaxAccountLevel);
    EXPECT_GE(exp->GetFill(), 1.0f);
    // A level the table lacks draws with the last row.
    EXPECT_EQ(UIUserExpLevel::FindLevelRow(999)->m_nLevel, QLDataManager::m_nUserMaxAccountLevel);
}

TEST(LobbyTopBar, TheUpgradeTabShowsMithrilInPlaceOfEnergy) {
    TopBarFixture l;
    l.top->OnChangeTopInfo(true);
    EXPECT_TRUE(l.top->m_UICountMithril->sceneObject()->activeSelf());
    EXPECT_FALSE(l.energy->sceneObject()->activeSelf());
    l.top->OnChangeTopInfo(false);
    EXPECT_FALSE(l.top->m_UICountMithril->sceneObject()->activeSelf());
    EXPECT_TRUE(l.energy->sceneObject()->activeSelf());
}

// A shop row of the server's configuration as the client holds it.
QLDataManager::Record<qlData::rtDataShop> Row(int idx) { return QLDataManager::GetShopData(idx); }

TEST(LobbyShop, PurchasesDispatchByPaymentAndAdOutcome) {
    enum class Ad { None, Rewarded, Closed, NotReady };
    struct Case {
        const char* name;
        int row;
        bool adFree;
        Ad ad;
        bool sent;
        bool box;
        bool toast;
    };
    const Case cases[] = {
        {"rubies", 3402, false, Ad::None, true, false, false},
        {"ad row, ad-free", 3401, true, Ad::None, true, false, false},
        {"ad row, rewarded", 3401, false, Ad::Rewarded, true, false, false},
        {"ad row, closed early", 3401, false, Ad::Closed, false, false, false},
        {"ad row, no ad ready", 3401, false, Ad::NotReady, false, true, false},
    };
    TopBarFixture l;
    Shop* shop = Shop::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        l.ResetServerShop();
        l.popups->AllCloseOpenPopup();
        l.Frames(5);
        l.ads->readyRewarded.clear();
        if (c.ad != Ad::NotReady) l.ads->readyRewarded.push_back(kAdPlacement);
        const size_t shows = l.ads->shows.size();
        const int sends = l.f.Count("shop/buy");
        int results = 0;
        ASSERT_TRUE(Row(c.row)) << c.row;
        shop->OnBuyShopItem(Row(c.row), 1, c.adFree, [&](auto&, auto&) { ++results; });
        if (c.ad == Ad::Rewarded || c.ad == Ad::Closed) {
            ASSERT_EQ(l.ads->shows.size(), shows + 1);
            if (c.ad == Ad::Rewarded) l.ads->callbacks.onRewardedReceived(kAdPlacement, {});
            l.ads->callbacks.onRewardedHidden(kAdPlacement);
        } else {
            EXPECT_EQ(l.ads->shows.size(), shows) << "no ad for this row";
        }
        l.f.RunUntil([&] { return !shop->m_bDoing; }, 300);
        l.Frames(5);
        EXPECT_FALSE(shop->m_bDoing);
        EXPECT_EQ(l.f.Count("shop/buy"), sends + (c.sent ? 1 : 0));
        EXPECT_EQ(results, c.sent ? 1 : 0);
        EXPECT_EQ(l.Open(kBox), c.box);
        EXPECT_EQ(l.Open(kToast), c.toast);
        EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
    }
    EXPECT_FALSE(l.ErrorBoxShown());
}

TEST(LobbyShop, OnePurchaseAtATimeAndRefusalsAreShown) {
    TopBarFixture l;
    Shop* shop = Shop::Instance();
    int results = 0, nested = 0;
    const int sends = l.f.Count("shop/buy");
    // Two taps in one frame, and a purchase started from the result callback.
    shop->OnBuyShopItem(Row(3402), 1, false, [&](auto&, auto&) {
        ++results;
        shop->OnBuyShopItem(Row(3401), 1, true, [&](auto&, auto&) { ++nested; });
    });
    shop->OnBuyShopItem(Row(3402), 1, false, [&](auto&, auto&) { results += 100; });
    l.f.RunUntil([&] { return !shop->m_bDoing; }, 300);
    l.Frames(5);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(l.f.Count("shop/buy"), sends + 1);

    // Too few rubies on the server: popup 136 for exactly the missing rubies.
    l.SetServerItem(kRubyIdx, 10);
    shop->OnBuyShopItem(Row(3404), 1, false, [&](auto&, auto&) { ++results; });
    l.f.RunUntil([&] { return !shop->m_bDoing; }, 300);
    l.Frames(5);
    ASSERT_TRUE(l.Open(kNotEnough));
    auto* popup = dynamic_cast<UINotEnoughItem*>(l.popups->GetPopup(kNotEnough));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetItemIndex(), kRubyIdx);
    EXPECT_EQ(popup->GetCount(), 30);
    EXPECT_FALSE(l.ErrorBoxShown());

    // Any other refusal (a skipped ladder row) shows the error popup.
    shop->OnBuyShopItem(Row(3405), 1, false, [&](auto&, auto&) { ++results; });
    l.f.RunUntil([&] { return !shop->m_bDoing; }, 300);
    EXPECT_TRUE(l.ErrorBoxShown());
    EXPECT_EQ(results, 1);
}

UIPurchaseEnergy* OpenEnergyPopup(TopBarFixture& l) {
    l.top->OnClickBuyEnergy();
    l.Frames(10);
    return dynamic_cast<UIPurchaseEnergy*>(l.popups->GetPopup(kEnergyPopup));
}

TEST(LobbyEnergyPurchase, TheLaddersShowTheirOfferPriceAndWhatIsLeft) {
    struct Case {
        const char* name;
        int payIdx;
        bool buyShown;
        std::string price;
        int left;
    };
    const Case cases[] = {
        {"none bought", 0, true, "30", 3},
        {"middle", 3404, true, "60", 1},
        {"last", 3405, false, "60", 0},
        {"unknown", 999, false, "", 0},
    };
    TopBarFixture l;
    UIPurchaseEnergy* popup = OpenEnergyPopup(l);
    ASSERT_TRUE(popup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        l.Merge({{"userShop", {{"energyPayIdx", c.payIdx}, {"energyFreeIdx", 0}}}});
        popup->SetInfo();
        UIPurchaseEnergyItem* pay = popup->m_UIEnergyPay.Get();
        EXPECT_EQ(pay->m_objBuyButton->activeSelf(), c.buyShown);
        EXPECT_EQ(pay->m_objBuyOffButton->activeSelf(), !c.buyShown);
        EXPECT_EQ(pay->m_textPaymentCountOff->text(), c.price);
        EXPECT_EQ(pay->GetRemainCount(), c.left);
        EXPECT_EQ(pay->m_textRemainBuyCount->text(), std::to_string(c.left) + " purchases left today");
        if (c.left == 0) {
            l.popups->ClosePopup(kToast);
            pay->OnClickBuyItem();
            l.Frames(2);
            EXPECT_TRUE(l.Open(kToast));
        }
    }
    EXPECT_EQ(popup->m_UIEnergyFree->m_textPaymentCount->text(), "Free");
}

TEST(LobbyEnergyPurchase, AShortfallAsksForTheMissingRubiesAndNothingIsSent) {
    TopBarFixture l;
    UIPurchaseEnergy* popup = OpenEnergyPopup(l);
    ASSERT_TRUE(popup);
    // The paid ladder offers its 40-ruby row; 25 are held.
    l.Merge({{"userShop", {{"energyPayIdx", 3402}, {"energyFreeIdx", 0}}}});
    l.SetClientItem(kRubyIdx, 25);
    ASSERT_EQ(PlayerGameInfo::Instance()->GetItemCurrencyCount(tamrelData::CommDefine::CurrencyType::CT_Ruby), 25);
    popup->SetInfo();
    const int sends = l.f.Count("shop/buy");
    popup->m_UIEnergyPay->OnClickBuyItem();
    l.Frames(10);
    auto* notEnough = dynamic_cast<UINotEnoughItem*>(l.popups->GetPopup(kNotEnough));
    ASSERT_TRUE(notEnough && l.Open(kNotEnough));
    EXPECT_EQ(notEnough->GetItemIndex(), kRubyIdx);
    EXPECT_EQ(notEnough->GetCount(), 15);
    EXPECT_EQ(l.f.Count("shop/buy"), sends);
}

TEST(LobbyEnergyPurchase, ABoughtPackFliesOneIconPerUnitAndRefreshesWhenTheyLand) {
    TopBarFixture l;
    UIPurchaseEnergy* popup = OpenEnergyPopup(l);
    ASSERT_TRUE(popup);
    int refreshes = 0;
    popup->SetEvent([&] { ++refreshes; }, nullptr);
    popup->SetInfo();
    // 30 energy for 30 rubies.
    popup->m_UIEnergyPay->OnClickBuyItem();
    ASSERT_TRUE(l.f.RunUntil([&] { return popup->m_UIEnergyPay->GetFlownIcons() > 0; }, 300));
    EXPECT_EQ(popup->m_UIEnergyPay->GetFlownIcons(), 30);
    EXPECT_EQ(refreshes, 0) << "refreshed before the icons landed";
    EXPECT_EQ(popup->m_UIEnergyPay->GetOffer()->Index, 3402);
    ASSERT_TRUE(l.f.RunUntil([&] { return refreshes > 0; }, 600));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(popup->m_UIEnergyPay->GetOffer()->Index, 3404);
    EXPECT_EQ(l.energy->GetCount(), 60);

    // A 5-energy pack (the free ladder's second row, ad-free) still refreshes.
    l.Merge({{"userShop", {{"energyPayIdx", 3402}, {"energyFreeIdx", 3401}}}});
    l.Db().Query("UPDATE accounts SET state = json_set(state, '$.shop.energyFreeIdx', 3401)");
    popup->SetInfo();
    ASSERT_EQ(popup->m_UIEnergyFree->GetOffer()->Index, 3403);
    l.ads->readyRewarded = {kAdPlacement};
    popup->m_UIEnergyFree->OnClickBuyItem();
    ASSERT_EQ(l.ads->shows.size(), 1u);
    l.ads->callbacks.onRewardedReceived(kAdPlacement, {});
    l.ads->callbacks.onRewardedHidden(kAdPlacement);
    ASSERT_TRUE(l.f.RunUntil([&] { return refreshes == 2; }, 600));
    EXPECT_EQ(popup->m_UIEnergyFree->GetFlownIcons(), 5);
}

}  // namespace
}  // namespace server_test
