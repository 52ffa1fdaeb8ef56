// The shop's money road from the lobby: the local store asking the server's
// store role over loopback, scripted store outcomes, and pending receipts
// redeemed once whatever happened to the first send.

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <mutex>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/CashPurchase.h"
#include "Script/Lobby/Shop.h"
#include "Script/Network/WebNetworkGame.h"
#include "TitleTestSupport.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Store.h"
#include "platform/testing/ScriptedStore.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::ItemType;

constexpr int kRuby = 2;
constexpr int kRubyPack = 3201;  // 100 rubies, 100 more the first time
constexpr int kToast = PopupId(GAME_UI_ID::UI_TOAST_MESSAGE);
constexpr int kReward = PopupId(GAME_UI_ID::UI_REWARD_ITEM);
constexpr int kBox = PopupId(UI_ID::UI_MESSAGEBOX);

struct StoreLobby {
    StoreLobby() {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        EXPECT_TRUE(f.FinishArrival());
        shop = Shop::Instance();
    }
    ~StoreLobby() { eng::Store::Install(nullptr); }
    QLDataManager::Record<qlData::rtDataShop> Row(int idx) { return QLDataManager::GetShopData(idx); }
    int64_t Rubies() { return PlayerGameInfo::Instance()->GetItemCount(ItemType::IT_Currency, kRuby); }
    // Read under the connection's lock: the server may be serving the client's request on its own thread.
    int64_t Rows(const char* sql) {
        server::ServerDatabase& db = f.server->server().database();
        std::lock_guard<std::mutex> lock(db.Lock());
        return db.QueryOne(sql)->Int(0);
    }
    // A receipt the store role signs for the client's own account.
    std::string Charge(const std::string& product) {
        httplib::Client client("127.0.0.1", f.server->port());
        auto res = client.Post(
            "/store/purchase",
            httplib::Params{{"accessToken", WebNetworkGame::Instance()->GetAccessToken()}, {"productId", product}});
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body)["receipt"].dump() : std::string();
    }
    void Idle() {
        EXPECT_TRUE(f.RunUntil([&] { return !shop->m_bDoing; }, 600));
    }
    // Runs the arrival's redemption; true when it showed the reward popup (closed here, as the player would).
    bool Redeem() {
        shop->StartRoutine(CashPurchase::coRedeemPending(*shop));
        f.RunUntil([&] { return !shop->m_bDoing || Open(kReward); }, 600);
        const bool rewarded = Open(kReward);
        if (rewarded) GamePopupManager::Instance()->AllCloseOpenPopup();
        Idle();
        return rewarded;
    }
    bool Open(int id) { return GamePopupManager::Instance()->IsOpenedPopup(id); }

    TitleFixture f;
    Shop* shop = nullptr;
};

TEST(LobbyStore, TheLocalStoreChargesThenTheRowIsGrantedOnceAndTheReceiptFinished) {
    StoreLobby l;
    const int64_t before = l.Rubies();
    int results = 0;
    l.shop->OnBuyShopItem(l.Row(kRubyPack), 1, false, [&](auto&, auto&) { ++results; });
    // While the store asks: its overlay names the product and its price, and nothing is sent yet.
    l.f.RunUntil([] { return false; }, 10);
    EXPECT_TRUE(l.shop->m_bDoing);
    eng::SceneObject* overlay = l.f.t->engine().Find("StoreOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(l.f.Count("shop/buy"), 0);
    l.Idle();
    EXPECT_EQ(l.f.t->engine().Find("StoreOverlay"), nullptr);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(l.Rubies(), before + 200);
    EXPECT_EQ(l.Rows("SELECT COUNT(*) FROM store_redeemed"), 1);
    // The pending entry is gone and the store is told the receipt is done.
    EXPECT_TRUE(CashPurchase::LoadPending().empty());
    l.f.RunUntil([&] { return l.Rows("SELECT COUNT(*) FROM store_receipts WHERE state = 'finished'") == 1; }, 300);
    EXPECT_EQ(l.Rows("SELECT COUNT(*) FROM store_receipts WHERE state = 'finished'"), 1);
}

TEST(LobbyStore, ScriptedStoreOutcomesLeaveTheShopAsThePlayerExpects) {
    StoreLobby l;
    auto store = std::make_shared<eng::test::ScriptedStore>();
    eng::Store::Install(store);
    int results = 0;
    auto buy = [&](QLDataManager::Record<qlData::rtDataShop> row) {
        l.shop->OnBuyShopItem(std::move(row), 1, false, [&](auto&, auto&) { ++results; });
    };
    // A money row that names no store product: a toast, nothing asked, nothing sent.
    auto bare =
        std::make_shared<qlData::rtDataShopRuby>(dynamic_cast<const qlData::rtDataShopRuby&>(*l.Row(kRubyPack)));
    bare->m_strSKU.clear();
    buy(bare);
    EXPECT_TRUE(store->purchases.empty());
    EXPECT_FALSE(l.shop->m_bDoing);
    EXPECT_TRUE(l.Open(kToast));

    // Cancelled: idle, nothing shown.
    buy(l.Row(kRubyPack));
    ASSERT_EQ(store->purchases.size(), 1u);
    EXPECT_EQ(store->purchases[0].productId, "ruby_pack_100");
    EXPECT_EQ(store->purchases[0].priceText, "$ 0.99");
    EXPECT_EQ(store->purchases[0].title, "Pouch of Rubies");
    const size_t events = l.f.boxes->events.size();
    store->Cancel();
    EXPECT_FALSE(l.shop->m_bDoing);
    EXPECT_EQ(l.f.boxes->events.size(), events);

    // Failed: a message box with the store's reason.
    buy(l.Row(kRubyPack));
    store->Fail("card declined");
    EXPECT_FALSE(l.shop->m_bDoing);
    EXPECT_TRUE(l.Open(kBox));
    GamePopupManager::Instance()->AllCloseOpenPopup();

    // Never answered: the purchase stays in progress and every other one is ignored.
    buy(l.Row(kRubyPack));
    buy(l.Row(3402));
    l.f.RunUntil([] { return false; }, 60);
    EXPECT_TRUE(l.shop->m_bDoing);
    EXPECT_EQ(store->purchases.size(), 3u);
    EXPECT_EQ(l.f.Count("shop/buy"), 0);
    EXPECT_EQ(results, 0);
}

TEST(LobbyStore, APendingReceiptIsRedeemedOnceAndARefusedOneRefunded) {
    StoreLobby l;
    const int64_t before = l.Rubies();
    const std::string receipt = l.Charge("ruby_pack_100");
    // Written before the send, then the send never happened: the arrival's redemption grants it.
    ASSERT_TRUE(CashPurchase::AddPending(receipt));
    EXPECT_TRUE(l.Redeem());
    EXPECT_EQ(l.Rubies(), before + 200);
    EXPECT_TRUE(CashPurchase::LoadPending().empty());

    // Granted, and the reply lost: the resend answers "redeemed already", the entry goes, nothing more is given.
    ASSERT_TRUE(CashPurchase::AddPending(receipt));
    EXPECT_FALSE(l.Redeem());
    EXPECT_EQ(l.Rubies(), before + 200);
    EXPECT_TRUE(CashPurchase::LoadPending().empty());
    EXPECT_EQ(l.Rows("SELECT COUNT(*) FROM store_redeemed"), 1);

    // Refused at redemption (the fund track was bought in between): shown, dropped, refunded.
    const std::string first = l.Charge("fund_premium_1");
    const std::string second = l.Charge("fund_premium_1");
    ASSERT_TRUE(CashPurchase::AddPending(first));
    ASSERT_TRUE(CashPurchase::AddPending(second));
    EXPECT_TRUE(l.Redeem());
    EXPECT_TRUE(CashPurchase::LoadPending().empty());
    EXPECT_TRUE(l.f.boxes->Has("error 80000")) << ::testing::PrintToString(l.f.boxes->events);
    l.f.RunUntil([&] { return l.Rows("SELECT COUNT(*) FROM store_receipts WHERE state = 'refunded'") == 1; }, 300);
    EXPECT_EQ(l.Rows("SELECT COUNT(*) FROM store_receipts WHERE state = 'refunded'"), 1);
}

}  // namespace
}  // namespace server_test
