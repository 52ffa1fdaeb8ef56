// The starter pack in the real lobby against the local server: its merge
// preview over the sample content, its closing at a limit already past, and
// the premium pack offered after a purchase only from the automatic opening.
// A purchase here is the shop's answer handed to the popup as the shop hands
// it (the store road has its own tests).

#include <gtest/gtest.h>

#include <ctime>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/LobbyIcons.h"
#include "Script/Lobby/Offer/UIBMContentsMergeItem.h"
#include "Script/Lobby/Offer/UIStarterPack.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "TitleTestSupport.h"
#include "framework/core/SerializerJson.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::BMType;
using tamrelData::CommDefine::ItemType;

// The starter pack's first item, and an equipment row at the top grade.
constexpr int32_t kStarterItem = 101003;
constexpr int32_t kLegendItem = 101011;
constexpr int32_t kGoldIdx = 4;

struct OfferLobby {
    // `bm` is the account's stored offer record; the starter pack's first item is held `held` times.
    explicit OfferLobby(const Json& bm, int64_t held = 1) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        // A first start-up makes the client's account; the second logs in again with it as set here.
        EnterLobby();
        auto& db = f.server->server().database();
        const std::string login = f.identity->m_userId;
        db.Query("UPDATE accounts SET state = json_set(state, '$.bm', json(?1)) WHERE login_id = ?2",
                 {bm.dump(), login});
        // Each copy of an equipment item is a record of its own.
        for (int64_t i = 0; i < held; ++i)
            db.Query(
                "INSERT INTO items (account_id, idx, item_type, count, level, equiped) "
                "SELECT id, ?1, 6, 1, 1, 0 FROM accounts WHERE login_id = ?2",
                {int64_t{kStarterItem}, login});
        EnterLobby();
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        home = manager ? manager->m_UILobby.Get() : nullptr;
    }

    void EnterLobby() {
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        EXPECT_TRUE(f.FinishArrival());
        popups = GamePopupManager::Instance();
        popups->AllCloseOpenPopup();
        f.t->Step(30);
    }

    bool IsOpen(GAME_UI_ID id) const { return popups->IsOpenedPopup(PopupId(id)); }
    UIStarterPack* Starter() const {
        return IsOpen(GAME_UI_ID::UI_STARTER_PACK)
                   ? dynamic_cast<UIStarterPack*>(popups->GetPopup(PopupId(GAME_UI_ID::UI_STARTER_PACK)))
                   : nullptr;
    }
    UIStarterPack* OpenStarterFromIcon() {
        home->OnClickLobbyIcon(LobbyIconType::LIT_StarterPack);
        return Starter();
    }

    // The shop's answer to the pack's purchase: the pack's gold, then the
    // reward popup closed by the player and the gold flights landing.
    void Bought(UIStarterPack* pack) {
        const std::vector<ChangeItemInfo> changes = {{0, kGoldIdx, 10000, ItemType::IT_Currency}};
        pack->OnBuyShopItemResult(QLDataManager::m_dataShopStarterPack, changes);
        ASSERT_TRUE(f.RunUntil([&] { return IsOpen(GAME_UI_ID::UI_REWARD_ITEM); }, 600));
        f.t->Step(30);
        // Until the reward effect ends the pack stays in the stack, drawn no more.
        EXPECT_TRUE(IsOpen(GAME_UI_ID::UI_STARTER_PACK));
        EXPECT_FALSE(pack->m_objWindow->activeSelf());
        popups->GetPopup(PopupId(GAME_UI_ID::UI_REWARD_ITEM))->Close();
        ASSERT_TRUE(f.RunUntil([&] { return !IsOpen(GAME_UI_ID::UI_STARTER_PACK); }, 900));
    }

    TitleFixture f;
    GamePopupManager* popups = nullptr;
    UILobbyManager* manager = nullptr;
    UILobby* home = nullptr;
};

Json OpenStarter(int64_t limit) { return Json{{"open", 4}, {"use", 0}, {"starterLimit", limit}, {"premiumLimit", 0}}; }
int64_t InThreeDays() { return std::time(nullptr) + 259200; }

TEST(LobbyOffers, TheMergePreviewTicksOwnedCopiesFromTheRightAndShowsTheNextGrade) {
    OfferLobby lobby(OpenStarter(InThreeDays()), 2);
    UIStarterPack* pack = lobby.OpenStarterFromIcon();
    ASSERT_TRUE(pack);
    ASSERT_EQ(pack->m_arrUIMergeItem.size(), 3u);
    auto ticks = [&] {
        std::vector<bool> on;
        for (auto& slot : pack->m_arrUIMergeItem) on.push_back(slot->m_objCheck->activeSelf());
        return on;
    };
    // The result slot shows a tile exactly when the merge gives something.
    auto result = [&]() -> const qlData::rtDataItemEquip* {
        UIItemEquip* slot = pack->m_uiMergeItemResult.Get();
        return slot->m_imgItemIcon->sceneObject()->activeSelf() ? slot->m_dataItemEquip : nullptr;
    };
    const auto* rare = dynamic_cast<const qlData::rtDataItemEquip*>(QLDataManager::m_dataShopStarterPack->linkBuyItem);
    ASSERT_TRUE(rare);
    // As opened: the two held copies fill the two right-hand slots.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, true}));
    const auto* next = QLDataManager::GetDataNextGradeItemEquip(rare);
    ASSERT_TRUE(next);
    EXPECT_EQ(result(), next);
    EXPECT_EQ(static_cast<int>(next->m_eEquipGrade), static_cast<int>(rare->m_eEquipGrade) + 1);

    const struct {
        int64_t owned;
        std::vector<bool> ticks;
    } cases[] = {{0, {false, false, false}}, {2, {false, true, true}}, {7, {true, true, true}}};
    for (const auto& c : cases) {
        pack->SetMergeItem(rare, c.owned);
        EXPECT_EQ(ticks(), c.ticks) << c.owned << " owned";
    }
    // The top grade merges into nothing: the result slot stays empty.
    const auto* legend = dynamic_cast<const qlData::rtDataItemEquip*>(
        QLDataManager::GetMethod()->GetData(tamrelData::rtDataEnum::TABLE::ItemEquip, kLegendItem));
    ASSERT_TRUE(legend);
    pack->SetMergeItem(legend, 3);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(result(), nullptr);
    // No equipment at all: every slot empty and unticked, no result.
    pack->SetMergeItem(nullptr, 3);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(result(), nullptr);
}

TEST(LobbyOffers, APackPastItsLimitClosesOnItsFirstFrameRefreshingTheLobbyOnceAndItsIconHides) {
    OfferLobby lobby(OpenStarter(InThreeDays()));
    UILobbyIcon* icon = lobby.home->GetUILobbyIcon(LobbyIconType::LIT_StarterPack);
    ASSERT_TRUE(icon && icon->IsShown());
    // The limit passes while the lobby stands (a record refreshed from elsewhere), and the icon is tapped at once.
    PlayerGameInfo::Instance()->UpdateGameInfo(SerializerJson::ParseJson(
        R"({"userBM":{"bmOpen":4,"bmUse":0,"starterPackBuyLimitedAt":"2000-01-01T00:00:00Z"}})"));
    UIStarterPack* pack = lobby.OpenStarterFromIcon();
    ASSERT_TRUE(pack);
    int refreshes = 0;
    auto lobbyRefresh = pack->EventUpdateUI;
    pack->EventUpdateUI = [&refreshes, lobbyRefresh] {
        ++refreshes;
        if (lobbyRefresh) lobbyRefresh();
    };
    lobby.f.t->Step(1);
    EXPECT_EQ(refreshes, 1);
    lobby.f.t->Step(60);  // past the close animation
    EXPECT_FALSE(lobby.IsOpen(GAME_UI_ID::UI_STARTER_PACK));
    EXPECT_EQ(refreshes, 1) << "the lobby refreshes once, not on every frame of the close";
    EXPECT_FALSE(icon->IsShown());
    EXPECT_FALSE(icon->m_objNoti->activeSelf());
}

TEST(LobbyOffers, TheAutomaticOpeningOffersThePremiumPackAfterAPurchaseAndAnIconTapDoesNot) {
    // Opened from its icon, the pack carries no premium route.
    {
        OfferLobby lobby(OpenStarter(InThreeDays()));
        UIStarterPack* pack = lobby.OpenStarterFromIcon();
        ASSERT_TRUE(pack);
        EXPECT_FALSE(pack->EventPremiumPack);
        lobby.Bought(pack);
    }
    // Opened by the lobby: the server records the opening once and the purchase leads to the premium route.
    OfferLobby lobby(Json{{"open", 0}, {"use", 0}, {"starterLimit", 0}, {"premiumLimit", 0}});
    ASSERT_FALSE(PlayerGameInfo::Instance()->IsBMOpen(BMType::BMT_StarterPack));
    lobby.home->OnOpenStarterPack();
    ASSERT_TRUE(lobby.f.RunUntil([&] { return lobby.Starter() != nullptr; }, 600));
    EXPECT_EQ(lobby.f.Count("bm/starter_pack/open"), 1);
    EXPECT_TRUE(PlayerGameInfo::Instance()->IsBMOpen(BMType::BMT_StarterPack));
    UIStarterPack* pack = lobby.Starter();
    ASSERT_TRUE(pack->EventPremiumPack);
    int offered = 0;
    auto premiumRoute = pack->EventPremiumPack;
    pack->EventPremiumPack = [&offered, premiumRoute] {
        ++offered;
        premiumRoute();
    };
    lobby.Bought(pack);
    EXPECT_EQ(offered, 1);
}

}  // namespace
}  // namespace server_test
