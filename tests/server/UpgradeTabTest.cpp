// The Upgrade tab in the real lobby against the local server: which nodes can
// be bought, the buy flow (short price, success, refusals of both kinds) and
// the scroll rules of the level-change presentation.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/Upgrade/UIUpgrade.h"
#include "Script/Lobby/Upgrade/UIUpgradeList.h"
#include "Script/Lobby/Upgrade/UIUpgradeListItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItemInfo.h"
#include "Script/Lobby/Upgrade/UpgradeRules.h"
#include "TitleTestSupport.h"
#include "platform/UIRect.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::ShopCategoryType;
using tamrelData::CommDefine::UnlockContentsType;
using tamrelData::CommDefine::UpgradeType;

constexpr int kNotEnough = PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM);
// The message box id comes from the UI_ID enum and the other from GAME_UI_ID; PopupId turns both
// into the plain ints that GamePopupManager is asked with.
constexpr int kErrorBox = PopupId(UI_ID::UI_MESSAGEBOX);

// Takes an account through the real title start-up into the lobby, closes what the arrival opened
// and keeps pointers to the Upgrade tab and its list. The raw pointers refer to scene objects of
// the engine that `f` owns, so they hold only while `f` lives and the lobby stays loaded.
struct UpgradeFixture {
    // The tweak has to go in here because the account is created against the finished server
    // configuration; a test that wants other starter items cannot change them after construction.
    explicit UpgradeFixture(std::function<void(Json&)> tweak = {}) : f(std::move(tweak)) {
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        // EXPECT rather than ASSERT, since a fatal gtest assertion returns from its function and
        // cannot be used in a constructor. A timeout is recorded and construction goes on.
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        f.t->Step(2);
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        Merge({{"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}});
        popups->AllCloseOpenPopup();
        Frames(30);
        tab = manager->m_UIUpgrade.Get();
        list = tab->m_UIUpgradeList.Get();
    }
    // Changes the client's model only. The server keeps its own record, so levels and bought nodes
    // set this way steer what the tab shows, not what the server accepts. Fields left out of the
    // document keep their values, which lets SetLevel and SetBought be combined.
    void Merge(const Json& data) { PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(data)); }
    // The predicate never holds, so RunUntil spends all n frames; its false result is expected and
    // dropped.
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }
    // The node of row `slot` (lowest level first): normal slots 0-3, 4 the special node.
    UIUpgradeSkillItem* Node(size_t row, size_t slot) {
        UIUpgradeListItem* item = list->GetRow(row);
        if (!item) return nullptr;
        return slot < 4 ? item->GetUIUpgradeSkillItemNormal(slot) : item->m_UIUpgradeSkillItemSpecial.Get();
    }
    // Each index is the last node bought in its own chain, 0 for none. Special nodes count in a
    // separate range: 101 is the first one. The list must be refreshed afterwards, as the merge
    // alone is not relied on to redraw the nodes.
    void SetBought(int normal, int special) {
        Merge({{"userUpgrade", {{"upgradeNormalIdx", normal}, {"upgradeSpecialIdx", special}}}});
        list->OnRefreshList();
    }
    void SetLevel(int level) {
        Merge({{"user", {{"level", level}}}});
        list->OnRefreshList();
    }

    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
    UIUpgrade* tab = nullptr;
    UIUpgradeList* list = nullptr;
};

// A node is buyable when its predecessor in the same chain is the last one bought and the account
// has reached the node's level. With normal index 3, the first node of row 1 is next in the chain,
// yet it stays closed at level 1 and opens at level 2.
TEST(UpgradeTab, WhichNodesCanBeBought) {
    UpgradeFixture u;
    ASSERT_NE(u.list, nullptr);
    ASSERT_GE(u.list->RowCount(), 2u);
    struct Case {
        const char* name;
        int normal, special, level;
        size_t row, slot;
        bool buyable;
    };
    const Case cases[] = {
        {"nothing bought: the first normal node", 0, 0, 1, 0, 0, true},
        {"nothing bought: the lowest special node", 0, 0, 1, 0, 4, true},
        {"nothing bought: the second normal node", 0, 0, 1, 0, 1, false},
        {"bought nodes are not buyable", 1, 0, 1, 0, 0, false},
        {"the next in the chain", 1, 0, 1, 0, 1, true},
        {"level too low for the next level's first node", 3, 0, 1, 1, 0, false},
        {"predecessor across levels, level reached", 3, 0, 2, 1, 0, true},
        {"predecessor across levels not bought", 2, 0, 2, 1, 0, false},
        {"the special chain ignores normal nodes", 15, 0, 2, 1, 4, false},
        {"the next special node", 0, 101, 2, 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are set again for each case, so no case depends on what the one before
        // it left in the model.
        u.SetLevel(c.level);
        u.SetBought(c.normal, c.special);
        UIUpgradeSkillItem* node = u.Node(c.row, c.slot);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->IsBuyable(), c.buyable);
        // The dot: buyable and the price held.
        EXPECT_EQ(node->IsNotiShown(),
                  c.buyable && upgrade::HeldForPrice(*node->GetData()) >= node->GetData()->m_nPayItemCount);
    }
}

TEST(UpgradeTab, APanelOfANodeAboveTheLevelShowsNoBuyLook) {
    UpgradeFixture u;
    // With normal index 3 the predecessor of node (1, 0) is bought, which leaves the level as the
    // one thing holding it back.
    u.SetBought(3, 0);
    u.list->OnOpenConvertItemInfo(u.Node(1, 0)->GetData());
    UIUpgradeSkillItemInfo* info = u.tab->GetUIUpgradeSkillItemInfo();
    ASSERT_TRUE(info->IsShown());
    EXPECT_FALSE(info->m_objBuyButtonOn->activeSelf());
    EXPECT_FALSE(info->m_objBuyButtonOff->activeSelf());
    EXPECT_EQ(info->GetRectTransformFrame()->size().y, 157);
    EXPECT_TRUE(info->m_textPrice->sceneObject()->activeSelf());  // the price stands alone
    u.list->OnOpenConvertItemInfo(u.Node(0, 4)->GetData());       // 100 rubies, held
    EXPECT_TRUE(info->m_objBuyButtonOn->activeSelf());
    EXPECT_EQ(info->GetRectTransformFrame()->size().y, 260);
    // The buy button itself reads the price, beside the pay item's icon.
    EXPECT_FALSE(info->m_textPrice->sceneObject()->activeSelf());
    ASSERT_EQ(info->m_arrTextPayItemCount.size(), 2u);
    EXPECT_EQ(info->m_arrTextPayItemCount[0]->text(), "x100");
    EXPECT_TRUE(info->m_arrImgPayItemIcon[0]->sceneObject()->activeSelf());
}

TEST(UpgradeTab, AShortPriceOpensTheNotEnoughPopupAndSendsNothing) {
    UpgradeFixture u([](Json& config) {
        for (auto& item : config["starterItems"])
            if (item["idx"] == 4) item["count"] = 150;
    });
    // The data row goes straight to the tab, so the purchase path runs without a tap on the node
    // or its panel.
    const auto* row = u.Node(0, 0)->GetData();
    u.tab->OnBuyUpgradeItem(row);
    u.Frames(5);
    EXPECT_EQ(u.f.Count("upgrade/normal"), 0);
    ASSERT_TRUE(u.popups->IsOpenedPopup(kNotEnough));
    // The popup is already open; opening it again is the way to get at the instance, and its count
    // must survive that.
    auto* popup = dynamic_cast<UINotEnoughItem*>(u.popups->OpenPopup(kNotEnough));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCount(), 50);  // price 200 - held 150
}

TEST(UpgradeTab, ABuyMergesTheReplyAndARefusalShowsTheErrorBox) {
    // Rubies enough for the second special node, so the server is the one to refuse it.
    UpgradeFixture u([](Json& config) {
        for (auto& item : config["starterItems"])
            if (item["idx"] == 2) item["count"] = 1000;
    });
    // The fixture starts with no contents unlocked. The mask has one bit per content type, and the
    // shortcut below needs the Upgrade bit to reach the tab.
    u.Merge({{"user", {{"unlockContents", int64_t{1} << static_cast<int>(UnlockContentsType::UCT_Upgrade)}}}});
    u.manager->OnShortCut(UnderMenuType::UMT_Upgrade, ShopCategoryType::SCT_None, UpgradeType::UT_Normal, 0);
    u.Frames(5);
    ASSERT_EQ(u.manager->GetCurrentTab(), UnderMenuType::UMT_Upgrade);
    u.tab->OnBuyUpgradeItem(u.Node(0, 0)->GetData());
    // Stops on the first frame where the reply has been merged, so the checks that follow catch
    // the presentation while it is still running.
    ASSERT_TRUE(u.f.RunUntil([&] { return PlayerGameInfo::Instance()->GetOpenedUpgradeNormalIndex() == 1; }, 600));
    // The presentation: the node lights and, its next node being on screen, draws the line to it.
    ASSERT_TRUE(u.tab->IsBuyProcess());
    UIUpgradeSkillItem* bought = u.Node(0, 0);
    EXPECT_TRUE(bought->IsPlayingAni());
    EXPECT_EQ(bought->GetNextUpgradeItem(), u.Node(0, 1));
    EXPECT_TRUE(bought->m_ani->IsPlaying("Skill_On"));
    ASSERT_TRUE(u.f.RunUntil([&] { return !u.tab->IsBuyProcess(); }, 300));
    EXPECT_FALSE(bought->IsPlayingAni());
    EXPECT_FALSE(bought->m_objOff->activeSelf());
    // The line between two nodes has two halves: the top one belongs to the lower node, the bottom
    // one to its successor. Both must be on.
    EXPECT_TRUE(bought->m_imgLineTop->activeSelf());
    EXPECT_TRUE(u.Node(0, 1)->m_imgLineBottom->activeSelf());
    EXPECT_TRUE(u.Node(0, 0)->IsActive());
    EXPECT_TRUE(u.Node(0, 1)->IsBuyable());
    // The red dot's loop plays while the next node can be bought and paid for.
    EXPECT_EQ(u.Node(0, 1)->IsNotiShown(), u.Node(0, 1)->m_aniNoti->IsPlaying("Icon_LevelUp_On_Loop"));

    // Refusals of both kinds (the server checks the chain the client skipped here).
    struct Case {
        const char* name;
        size_t row, slot;
        const char* path;
    };
    // Only normal node 1 is bought: slot 2 skips the second node, and the special node of row 1
    // lacks the first special one.
    const Case refused[] = {{"normal out of order", 0, 2, "upgrade/normal"},
                            {"special out of order", 1, 4, "upgrade/special"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // A difference is needed because the successful purchase above already counts under
        // "upgrade/normal".
        const int before = u.f.Count(c.path);
        u.tab->OnBuyUpgradeItem(u.Node(c.row, c.slot)->GetData());
        ASSERT_TRUE(u.f.RunUntil([&] { return u.popups->IsOpenedPopup(kErrorBox); }, 600));
        EXPECT_EQ(u.f.Count(c.path), before + 1);
        EXPECT_FALSE(u.tab->IsBuyProcess());
        EXPECT_EQ(PlayerGameInfo::Instance()->GetOpenedUpgradeNormalIndex(), 1);
        // The box must be gone before the next case, or its wait would end at once on the old one.
        u.popups->AllCloseOpenPopup();
        u.Frames(10);
    }
}

TEST(UpgradeRules, ScrollTimesAndTheCurrentPosition) {
    // The samples sit on both sides of each step: the time changes between jumps of 1 and 2 and
    // again between 5 and 6.
    const std::pair<int, float> durations[] = {{1, 0.7f}, {2, 1.4f}, {5, 1.4f}, {6, 2.1f}, {9, 2.1f}};
    for (auto [jump, seconds] : durations) EXPECT_FLOAT_EQ(upgrade::LevelChangeScrollSeconds(jump), seconds) << jump;
    // k = 0: -240 + 251 - V / 2 is below 0 and clamps to 0.
    EXPECT_FLOAT_EQ(upgrade::CurrentScrollOffset(0, 1, 240, 1060, 1430), 0);
    // k = 6 on level 2: (6 - 4 - 1) x 240 + 251 + 240 - 100 = 631.
    EXPECT_FLOAT_EQ(upgrade::CurrentScrollOffset(6, 2, 240, 200, 5000), 631);
    // Clamped to the content's end.
    EXPECT_FLOAT_EQ(upgrade::CurrentScrollOffset(15, 5, 240, 600, 1000), 1000 - 600);
}

TEST(UpgradeTab, OpeningAfterALevelRisePlaysTheScrollForTheJump) {
    UpgradeFixture u;
    // Merged without refreshing the list, so the level rise is still unshown when the tab opens.
    u.Merge({{"user", {{"level", 4}}}});
    ASSERT_NE(PlayerGameInfo::Instance()->GetMyLevel(), PlayerGameInfo::Instance()->GetOrgMyLevel());
    // Read before the tab opens: the shown level then catches up with the real one, and the
    // difference would be 0.
    const int jump = PlayerGameInfo::Instance()->GetOrgMyLevel() - PlayerGameInfo::Instance()->GetMyLevel();
    u.tab->SetActive(true);
    ASSERT_TRUE(u.f.RunUntil(
        [] { return PlayerGameInfo::Instance()->GetMyLevel() == PlayerGameInfo::Instance()->GetOrgMyLevel(); }, 600));
    EXPECT_FLOAT_EQ(u.tab->LastLevelChangeSeconds(), upgrade::LevelChangeScrollSeconds(jump));
}

}  // namespace
}  // namespace server_test
