// The guided tutorials run by the lobby's first visit through the real
// screens against the local server: their request sequence, their analytics
// step numbers, and a refused request leaving the lobby usable.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIResultItemChest.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataShop.h"
#include "Script/Equip/UIEquip.h"
#include "Script/Equip/UIEquipItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/UIPatrolEarning.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/Shop/UIShopPanels.h"
#include "Script/Lobby/Shop/UIShopSupplyCrateItem.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Lobby/Upgrade/UIUpgrade.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"
#include "Script/Lobby/Upgrade/UIUpgradeSkillItemInfo.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "Script/Tutorial/TutorialEquip.h"
#include "Script/Tutorial/TutorialPatrol.h"
#include "Script/Tutorial/TutorialShop.h"
#include "Script/Tutorial/TutorialUpgrade.h"
#include "Script/Tutorial/UITutorial.h"
#include "TitleTestSupport.h"
#include "platform/UI.h"
#include "platform/UIRect.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::TutorialType;
constexpr int kOverlay = PopupId(GAME_UI_ID::UI_TUTORIAL);
constexpr int kPatrol = PopupId(GAME_UI_ID::UI_PATROL_EARNING);
constexpr int kReward = PopupId(GAME_UI_ID::UI_REWARD_ITEM);
constexpr int kMessageBox = 1;
constexpr int kCrate = PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST);
constexpr int kEquipInfo = PopupId(GAME_UI_ID::UI_EQUIP_ITEM_INFO);
constexpr int64_t kUpgradeContent = 1 << 2, kShopContent = 1 << 3, kEquipContent = 1 << 4;

int64_t Bit(int n) { return int64_t{1} << n; }

struct TutorialLobby {
    // The account has every tutorial done but `type`, and the contents given unlocked.
    TutorialLobby(TutorialType type, int64_t contents, std::function<void(Json&)> config = {}) : f(std::move(config)) {
        f.doneTutorials = TitleFixture::kAllTutorials & ~Bit(static_cast<int>(type));
        f.unlockedContents = contents;
        RegisterGamePopupTemplates(f.t->engine().resources());
    }
    void Start() {
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
    }
    // Runs, closing unlock cards and level-ups as they come, until the predicate holds.
    bool Until(const std::function<bool()>& pred, int frames = 3000) {
        return f.RunUntil(
            [&] {
                if (GamePopupManager* popups = GamePopupManager::Instance())
                    for (int id : {PopupId(GAME_UI_ID::UI_UNLOCK_CONTENTS), PopupId(GAME_UI_ID::UI_ACCOUNT_LEVEL_UP),
                                   PopupId(GAME_UI_ID::UI_STARTER_PACK), PopupId(GAME_UI_ID::UI_PREMIUM_PACK)})
                        if (UIPopup* p = popups->GetPopup(id); p && popups->IsOpenedPopup(id)) p->Close();
                return pred();
            },
            frames);
    }
    UITutorial* Overlay() const {
        GamePopupManager* popups = GamePopupManager::Instance();
        return popups && popups->IsOpenedPopup(kOverlay) ? dynamic_cast<UITutorial*>(popups->GetPopup(kOverlay))
                                                         : nullptr;
    }
    bool AtStep(int step) const {
        UITutorial* o = Overlay();
        return o && o->GetTutorial() && o->GetTutorial()->GetCurStep() == step;
    }
    UIPopup* Opened(int id) const {
        GamePopupManager* popups = GamePopupManager::Instance();
        return popups && popups->IsOpenedPopup(id) ? popups->GetPopup(id) : nullptr;
    }
    // The analytics tutorial step numbers the server received, in order.
    std::vector<int> AnalyticsSteps() {
        auto& db = f.server->server().database();
        std::lock_guard<std::mutex> lock(db.Lock());
        std::vector<int> out;
        for (const auto& row : db.Query("SELECT body FROM analytics WHERE event = 'client_tutorial' ORDER BY id"))
            out.push_back(Json::parse(row.Text(0))["nth_tutorial_step"]);
        return out;
    }
    // What the test saw, for a failure's message.
    std::string Seen() const {
        std::string out;
        for (const std::string& p : f.GamePaths()) out += p + " ";
        if (GamePopupManager* popups = GamePopupManager::Instance())
            for (UIPopup* p : popups->GetOpenedPopup()) out += " popup " + std::to_string(p->GetPopupID());
        if (UITutorial* o = Overlay(); o && o->GetTutorial())
            out += " step " + std::to_string(o->GetTutorial()->GetCurStep()) + " aborted " +
                   std::to_string(o->GetTutorial()->IsAborted()) + " closing " + std::to_string(o->IsClosing());
        return out;
    }
    // The tutorial requests and the given others, in order.
    std::vector<std::string> TutorialPaths(const std::vector<std::string>& others = {}) const {
        std::vector<std::string> out;
        for (const std::string& p : f.GamePaths())
            if ((p.rfind("tutorial/", 0) == 0 && p != "tutorial/unlock_contents") ||
                std::find(others.begin(), others.end(), p) != others.end())
                out.push_back(p);
        return out;
    }
    void Frames(int n) {
        int i = 0;
        f.RunUntil([&] { return ++i >= n; });
    }
    // The shown click area covers the target's place in the overlay.
    void ExpectClickOn(const eng::Transform* target, const eng::Camera* camera = nullptr) {
        ASSERT_TRUE(target);
        eng::SceneObject* click = Overlay()->m_rectTranClickNext.Get();
        ASSERT_TRUE(click->activeSelf());
        const eng::UIRect* rect = eng::UIRect::Of(click);
        // A lifted target sits in the overlay at its overlay position; another is seen through its camera.
        const eng::Vector2 at = target->parent() == Overlay()->m_tranItems.Get()
                                    ? eng::Vector2{target->localPosition().x, target->localPosition().y}
                                    : Tutorial::OverlayPosition(camera ? camera : Manager()->m_UICamera.Get(), target);
        const eng::Vector2 d = at - rect->anchoredPosition();
        EXPECT_LE(std::abs(d.x), rect->size().x / 2) << target->sceneObject()->name();
        EXPECT_LE(std::abs(d.y), rect->size().y / 2) << target->sceneObject()->name();
    }
    UILobbyManager* Manager() const { return f.t->engine().FindObjectOfType<UILobbyManager>(); }
    // The overlay has gone and the first visit has run to its end.
    void FinishTutorial() {
        ASSERT_TRUE(Until([&] { return !Overlay(); })) << Seen();
        ASSERT_TRUE(Until([&] { return Manager()->IsFirstProcessDone(); })) << Seen();
    }
    int64_t StoredTutorials() {
        auto& db = f.server->server().database();
        std::lock_guard<std::mutex> lock(db.Lock());
        int64_t bits = 0;
        for (const auto& row : db.Query("SELECT tutorial FROM accounts")) bits |= row.Int(0);
        return bits;
    }
    void ExpectLobbyFree(UILobbyManager* manager) {
        EXPECT_FALSE(Overlay());
        EXPECT_FALSE(manager->m_objLobbyManagerBlock->activeSelf());
        EXPECT_FALSE(UIScreenBlock::Instance() && UIScreenBlock::Instance()->IsShown());
    }
    TitleFixture f;
};

std::vector<int> Steps(TutorialType type, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(WebNetworkAnalytic::calTotalTutorialStep(type, i));
    return out;
}

TEST(LobbyTutorial, ThePatrolTutorialClaimsTheTutorialEarningsThroughPopup140) {
    TutorialLobby l(TutorialType::TT_Patrol, Bit(8));
    l.Start();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialPatrol::TS_ClickPatrol); }));
    UITutorial* overlay = l.Overlay();
    l.ExpectClickOn(l.Manager()->m_UILobby->GetPatrolIconTransform());
    // The catcher does not move a click-area step on; the click area does.
    overlay->OnClickNext();
    EXPECT_TRUE(l.AtStep(TutorialPatrol::TS_ClickPatrol));
    overlay->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialPatrol::TS_ClickPatrolClame); }));
    auto* patrol = dynamic_cast<UIPatrolEarning*>(l.Opened(kPatrol));
    ASSERT_TRUE(patrol);
    // The claim button is lifted into the overlay, which is above popup 140.
    EXPECT_EQ(patrol->GetPatrolClameOnTransform()->parent(), overlay->m_tranItems.Get());
    EXPECT_GT(overlay->GetDepth(), patrol->GetDepth());
    l.ExpectClickOn(patrol->GetPatrolClameOnTransform());
    overlay->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.Opened(kReward) != nullptr; }));
    // Put back in popup 140 once the claim step is over.
    EXPECT_NE(patrol->GetPatrolClameOnTransform()->parent(), overlay->m_tranItems.Get());
    l.Opened(kReward)->Close();
    ASSERT_TRUE(l.Until([&] { return !l.Overlay(); }));
    auto* manager = l.f.t->engine().FindObjectOfType<UILobbyManager>();
    ASSERT_TRUE(l.Until([&] {
        if (UIPopup* p = l.Opened(kPatrol)) p->Close();
        return manager->IsFirstProcessDone();
    })) << l.Seen()
        << [&] {
               std::string o;
               for (auto& x : l.f.t->log().Lines())
                   if (x.text.find("tutorial") != std::string::npos) o += x.text + "\n";
               return o;
           }();
    EXPECT_EQ(l.TutorialPaths(), (std::vector<std::string>{"tutorial/patrol/get", "tutorial/patrol/complete",
                                                           "tutorial/complete", "tutorial/complete"}));
    EXPECT_TRUE(PlayerGameInfo::Instance()->IsTutorialComplete(TutorialType::TT_Patrol));
    ASSERT_TRUE(l.Until([&] { return l.AnalyticsSteps().size() >= 7; }));
    EXPECT_EQ(l.AnalyticsSteps(), Steps(TutorialType::TT_Patrol, 7));
    l.ExpectLobbyFree(manager);
}

TEST(LobbyTutorial, TheStartTutorialRecordsItselfTwiceAndPlaysTheFirstStage) {
    TutorialLobby l(TutorialType::TT_Start, 0);
    l.Start();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(0); }));
    l.ExpectClickOn(l.Manager()->m_UILobby->GetPlayButtonTransform());
    l.Overlay()->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.f.t->engine().ActiveSceneName() != "Lobby"; }));
    ASSERT_TRUE(l.Until([&] { return l.f.Count("tutorial/complete") == 2 && l.AnalyticsSteps().size() >= 3; }));
    EXPECT_EQ(l.TutorialPaths(), (std::vector<std::string>{"tutorial/complete", "tutorial/complete"}));
    EXPECT_EQ(l.AnalyticsSteps(), Steps(TutorialType::TT_Start, 3));
}

TEST(LobbyTutorial, TheUpgradeTutorialBuysTheFirstNodeThroughItsInformationPanel) {
    TutorialLobby l(TutorialType::TT_Upgrade, kUpgradeContent);
    l.Start();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialUpgrade::TS_ClickUpgrade); })) << l.Seen();
    UIUnderMenu* menu = l.Manager()->m_UIUnderMenu.Get();
    UIUpgrade* upgrade = l.Manager()->m_UIUpgrade.Get();
    // The tab's icon is lifted above the backdrop.
    eng::Transform* icon = menu->GetUnderMenuIconTransform(static_cast<int>(UnderMenuType::UMT_Upgrade))->transform();
    EXPECT_EQ(icon->parent(), l.Overlay()->m_tranItems.Get());
    l.ExpectClickOn(icon);
    l.Overlay()->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialUpgrade::TS_ClickUpgradeSkill); }));
    l.ExpectClickOn(upgrade->GetUpgradeFirstSkillItem()->GetTapTransform());
    EXPECT_EQ(menu->GetCurUnderMenuType(), UnderMenuType::UMT_Upgrade);
    EXPECT_NE(icon->parent(), l.Overlay()->m_tranItems.Get());
    // The node step leaves the real screen visible: no backdrop, nothing lifted.
    EXPECT_FALSE(l.Overlay()->m_objBack->activeSelf());
    EXPECT_TRUE(l.Overlay()->m_listTranItems.empty());
    const qlData::rtDataUpgrade* node = upgrade->GetUpgradeFirstSkillItem()->GetData();
    ASSERT_TRUE(node);
    EXPECT_FALSE(upgrade->GetUpgradeFirstSkillItem()->IsActive());
    l.Overlay()->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialUpgrade::TS_ClickRewardItem); }));
    EXPECT_TRUE(upgrade->GetUIUpgradeSkillItemInfo()->IsShown());
    EXPECT_EQ(upgrade->GetUIUpgradeSkillItemInfo()->GetData(), node);
    l.ExpectClickOn(upgrade->GetUIUpgradeSkillItemInfo()->GetBuyButtonObject()->transform());
    l.Overlay()->OnFingerClickNext();
    l.FinishTutorial();
    EXPECT_EQ(l.TutorialPaths({"upgrade/normal"}),
              (std::vector<std::string>{"upgrade/normal", "tutorial/complete", "tutorial/complete"}));
    EXPECT_TRUE(PlayerGameInfo::Instance()->IsTutorialComplete(TutorialType::TT_Upgrade));
    EXPECT_NE(l.StoredTutorials() & Bit(3), 0);
    EXPECT_TRUE(l.Until([&] { return upgrade->GetUpgradeFirstSkillItem()->IsActive(); }));
    ASSERT_TRUE(l.Until([&] { return l.AnalyticsSteps().size() >= 6; }));
    EXPECT_EQ(l.AnalyticsSteps(), Steps(TutorialType::TT_Upgrade, 6));
    l.ExpectLobbyFree(l.Manager());
}

// The node costs more gold than the account holds: the tab's price check
// opens the not-enough prompt and sends no purchase, and the tutorial ends
// rather than waiting for one behind its overlay.
TEST(LobbyTutorial, AnUpgradeTheAccountCannotPayEndsTheTutorialOverTheNotEnoughPrompt) {
    TutorialLobby l(TutorialType::TT_Upgrade, kUpgradeContent, [](Json& config) {
        for (Json& item : config["starterItems"])
            if (item["idx"] == 4) item["count"] = 10;
    });
    l.Start();
    for (int step : {TutorialUpgrade::TS_ClickUpgrade, TutorialUpgrade::TS_ClickUpgradeSkill,
                     TutorialUpgrade::TS_ClickRewardItem}) {
        ASSERT_TRUE(l.Until([&] { return l.AtStep(step); })) << step << l.Seen();
        l.Overlay()->OnFingerClickNext();
    }
    ASSERT_TRUE(l.Until([&] { return !l.Overlay(); })) << l.Seen();
    EXPECT_TRUE(l.Opened(PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM)));
    ASSERT_TRUE(l.Until([&] {
        if (UIPopup* p = l.Opened(PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM))) p->Close();
        return l.Manager()->IsFirstProcessDone();
    })) << l.Seen();
    EXPECT_EQ(l.TutorialPaths({"upgrade/normal"}),
              (std::vector<std::string>{"tutorial/complete", "tutorial/complete"}));
    EXPECT_FALSE(l.Manager()->m_UIUpgrade->GetUpgradeFirstSkillItem()->IsActive());
    l.ExpectLobbyFree(l.Manager());
}

TEST(LobbyTutorial, TheShopTutorialOpensTheTutorialCrateAndWaitsForItsPopup) {
    TutorialLobby l(TutorialType::TT_Shop, kShopContent);
    l.Start();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialShop::TS_ClickShop); })) << l.Seen();
    UIShop* shop = l.Manager()->m_UIShop.Get();
    l.Overlay()->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialShop::TS_ClickSupplyCrate); }));
    EXPECT_EQ(l.Manager()->m_UIUnderMenu->GetCurUnderMenuType(), UnderMenuType::UMT_Shop);
    EXPECT_EQ(shop->m_eMovedCategory, tamrelData::CommDefine::ShopCategoryType::SCT_SupplyChest);
    UIShopCategorySupplyCrate* crate = shop->GetUISupplyCrateItem();
    eng::Transform* key = crate->GetPayKeyButtonTransform(0);
    eng::Transform* card = crate->m_UIShopSupplyCrateNormalItem->transform();
    // The normal crate's key button is lifted, and the crate's per-frame layout leaves it there.
    ASSERT_TRUE(l.Until([&] { return key->parent() == l.Overlay()->m_tranItems.Get(); }));
    l.ExpectClickOn(key);
    const eng::Vector3 lifted = key->localPosition();
    l.Frames(5);
    EXPECT_EQ(key->localPosition().y, lifted.y);
    EXPECT_TRUE(key->sceneObject()->activeInHierarchy());
    l.Overlay()->OnFingerClickNext();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialShop::TS_BuySupplyCrateEffect); })) << l.Seen();
    EXPECT_EQ(key->parent(), card);
    auto* chest = dynamic_cast<UIResultItemChest*>(l.Opened(kCrate));
    ASSERT_TRUE(chest);
    // The crate of the normal crate's key row, with what the server drew, above the overlay.
    EXPECT_EQ(static_cast<const qlData::rtDataItem*>(chest->GetRandomBox()),
              crate->m_UIShopSupplyCrateNormalItem->m_dataShopSupplyChest->linkBuyItem);
    EXPECT_EQ(chest->GetItems().size(), 1u);
    EXPECT_GT(chest->GetDepth(), l.Overlay()->GetDepth());
    // The overlay does not move on while the crate shows.
    l.Frames(30);
    EXPECT_TRUE(l.AtStep(TutorialShop::TS_BuySupplyCrateEffect));
    // A tap on the crate lists what it gave; closing the list closes the crate, and the tutorial ends.
    chest->OnOpenRandomBox();
    ASSERT_TRUE(l.Until([&] { return l.Opened(kReward) != nullptr; }));
    // The list takes its close once its tiles have appeared.
    ASSERT_TRUE(l.Until([&] {
        if (UIPopup* list = l.Opened(kReward)) list->Close();
        return !l.Opened(kReward);
    }));
    l.FinishTutorial();
    EXPECT_EQ(l.TutorialPaths({"shop/buy"}),
              (std::vector<std::string>{"tutorial/shop_buy_item", "tutorial/complete", "tutorial/complete"}));
    // The server took the body's row and market (anything else is refused): the crate is recorded.
    EXPECT_NE(l.StoredTutorials() & Bit(4), 0);
    // No key is held: the crate's own fill hides the key button the tutorial showed.
    EXPECT_FALSE(key->sceneObject()->activeSelf());
    ASSERT_TRUE(l.Until([&] { return l.AnalyticsSteps().size() >= 7; }));
    EXPECT_EQ(l.AnalyticsSteps(), Steps(TutorialType::TT_Shop, 7));
    l.ExpectLobbyFree(l.Manager());
}

// At level 1 the detail popup shows its equip button; at the item's most
// level (20) its max-level equip button, which the tutorial lifts instead.
TEST(LobbyTutorial, TheEquipTutorialEquipsTheGridsFirstItemThroughItsDetailPopup) {
    for (int level : {1, 20}) {
        SCOPED_TRACE(level);
        // A spare weapon in the grid besides the worn starter set.
        TutorialLobby l(TutorialType::TT_Equip, kEquipContent, [level](Json& config) {
            config["starterItems"].push_back({{"idx", 101004}, {"count", 1}, {"level", level}});
        });
        l.Start();
        ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialEquip::TS_ClickEquip); })) << l.Seen();
        UIEquip* equip = l.Manager()->m_UIEquip.Get();
        l.Overlay()->OnFingerClickNext();
        ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialEquip::TS_ClickEquipItem); })) << l.Seen();
        UIEquipListItem* item = equip->GetUIEquipItemForTutorial();
        ASSERT_TRUE(item->m_ItemInfo);
        EXPECT_EQ(item->m_ItemInfo->GetItemIndex(), 101004);
        EXPECT_EQ(item->transform()->parent(), l.Overlay()->m_tranItems.Get());
        l.ExpectClickOn(item->transform());
        l.Overlay()->OnFingerClickNext();
        ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialEquip::TS_ClickEquipItemEquip); })) << l.Seen();
        auto* info = dynamic_cast<UIEquipItemInfo*>(l.Opened(kEquipInfo));
        ASSERT_TRUE(info);
        // The shown equip button is lifted into the overlay, which is above the popup.
        eng::Button* shown = level == 1 ? info->m_btnEquip.Get() : info->m_btnEquipMaxLevel.Get();
        EXPECT_EQ(shown->transform()->parent(), l.Overlay()->m_tranItems.Get());
        EXPECT_GT(l.Overlay()->GetDepth(), info->GetDepth());
        l.ExpectClickOn(shown->transform(), info->GetCamera());
        l.Overlay()->OnFingerClickNext();
        l.FinishTutorial();
        EXPECT_EQ(l.TutorialPaths({"inventory/equip"}),
                  (std::vector<std::string>{"tutorial/complete", "inventory/equip", "tutorial/complete"}));
        EXPECT_NE(l.StoredTutorials() & Bit(5), 0);
        {
            auto& db = l.f.server->server().database();
            std::lock_guard<std::mutex> lock(db.Lock());
            EXPECT_EQ(db.Query("SELECT MAX(equiped) FROM items WHERE idx = 101004")[0].Int(0), 1);
        }
        ASSERT_TRUE(l.Until([&] { return l.AnalyticsSteps().size() >= 7; }));
        EXPECT_EQ(l.AnalyticsSteps(), Steps(TutorialType::TT_Equip, 7));
        l.ExpectLobbyFree(l.Manager());
    }
}

// Only the worn starter set: the grid has nothing to equip, so the tutorial
// shows the tab and ends, recorded, instead of pointing at an empty slot.
TEST(LobbyTutorial, WithNothingInTheGridTheEquipTutorialShowsTheTabAndEnds) {
    TutorialLobby l(TutorialType::TT_Equip, kEquipContent);
    l.Start();
    ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialEquip::TS_ClickEquip); })) << l.Seen();
    l.Overlay()->OnFingerClickNext();
    l.FinishTutorial();
    EXPECT_EQ(l.Manager()->m_UIUnderMenu->GetCurUnderMenuType(), UnderMenuType::UMT_Equip);
    EXPECT_EQ(l.TutorialPaths({"inventory/equip"}),
              (std::vector<std::string>{"tutorial/complete", "tutorial/complete"}));
    EXPECT_NE(l.StoredTutorials() & Bit(5), 0);
    l.ExpectLobbyFree(l.Manager());
}

// After the first stage clear the upgrade, shop and equip contents unlock
// together: one visit runs their three tutorials in that order, each through
// its own tab, as a player tapping every pointed-at place would.
TEST(LobbyTutorial, ThreeTutorialsPendingRunOneAfterTheOtherInOneVisit) {
    TutorialLobby l(TutorialType::TT_Upgrade, kUpgradeContent | kShopContent | kEquipContent, [](Json& config) {
        config["starterItems"].push_back({{"idx", 101004}, {"count", 1}});
    });
    l.f.doneTutorials &= ~(Bit(4) | Bit(5));
    l.Start();
    ASSERT_TRUE(l.Until(
        [&] {
            if (UITutorial* o = l.Overlay()) {
                const TutorialStep* step = o->GetTutorial()->GetCurTutorialStep();
                if (step && step->m_eInteractionType == UserInteractType::UIT_FingerClick) o->OnFingerClickNext();
            }
            if (auto* chest = dynamic_cast<UIResultItemChest*>(l.Opened(kCrate)); chest && !l.Opened(kReward))
                chest->OnOpenRandomBox();
            if (UIPopup* list = l.Opened(kReward)) list->Close();
            return l.Manager()->IsFirstProcessDone();
        },
        6000))
        << l.Seen();
    EXPECT_EQ(l.Manager()->GetTutorialRuns(),
              (std::vector<TutorialType>{TutorialType::TT_Upgrade, TutorialType::TT_Shop, TutorialType::TT_Equip}));
    EXPECT_EQ(l.TutorialPaths({"upgrade/normal", "inventory/equip"}),
              (std::vector<std::string>{"upgrade/normal", "tutorial/complete", "tutorial/complete",
                                        "tutorial/shop_buy_item", "tutorial/complete", "tutorial/complete",
                                        "tutorial/complete", "inventory/equip", "tutorial/complete"}));
    EXPECT_EQ(l.StoredTutorials() & (Bit(3) | Bit(4) | Bit(5)), Bit(3) | Bit(4) | Bit(5));
    l.ExpectLobbyFree(l.Manager());
}

// The start tutorial's own 1201, the patrol tutorial's 1206 and the shop
// tutorial's 1204 refused by the server: the error box shows, the overlay
// goes, the first visit ends with the lobby free, and nothing is recorded, so
// the tutorial comes again.
TEST(LobbyTutorial, ARefusedTutorialRequestClosesTheOverlayAndLeavesTheLobbyFree) {
    const struct {
        TutorialType type;
        int64_t contents;
        const char* refuse;  // the SQL condition on the account's new row that the server cannot write
    } cases[] = {{TutorialType::TT_Start, 0, "(NEW.tutorial & 2) != 0"},
                 {TutorialType::TT_Patrol, Bit(8), "(NEW.tutorial & 64) != 0"},
                 {TutorialType::TT_Shop, kShopContent, "(NEW.tutorial & 16) != 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TutorialLobby l(c.type, c.contents);
        {
            auto& db = l.f.server->server().database();
            std::lock_guard<std::mutex> lock(db.Lock());
            db.Query(std::string("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON accounts WHEN ") + c.refuse +
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        l.Start();
        ASSERT_TRUE(l.Until([&] { return l.AtStep(0); }));
        l.Overlay()->OnFingerClickNext();
        if (c.type == TutorialType::TT_Patrol) {
            ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialPatrol::TS_ClickPatrolClame); }));
            l.Overlay()->OnFingerClickNext();
        }
        if (c.type == TutorialType::TT_Shop) {
            ASSERT_TRUE(l.Until([&] { return l.AtStep(TutorialShop::TS_ClickSupplyCrate); }));
            l.Overlay()->OnFingerClickNext();
        }
        ASSERT_TRUE(l.Until([&] { return !l.Overlay(); })) << l.Seen() << [&] {
            std::string o;
            for (auto& x : l.f.t->log().Lines())
                if (x.text.find("tutorial") != std::string::npos) o += x.text + "\n";
            return o;
        }();
        auto* manager = l.f.t->engine().FindObjectOfType<UILobbyManager>();
        // The player closes the error box (and popup 140 of the patrol tutorial).
        EXPECT_TRUE(l.Opened(kMessageBox));
        ASSERT_TRUE(l.Until([&] {
            for (int id : {kPatrol, kMessageBox})
                if (UIPopup* p = l.Opened(id)) p->Close();
            return manager->IsFirstProcessDone();
        })) << l.Seen();
        EXPECT_EQ(l.f.t->engine().ActiveSceneName(), "Lobby");
        EXPECT_FALSE(PlayerGameInfo::Instance()->IsTutorialComplete(c.type));
        // No reward list and no empty crate popup; the shop's key button is hidden again (no key held).
        EXPECT_FALSE(l.Opened(kReward));
        EXPECT_FALSE(l.Opened(kCrate));
        if (c.type == TutorialType::TT_Shop)
            EXPECT_FALSE(
                manager->m_UIShop->GetUISupplyCrateItem()->GetPayKeyButtonTransform(0)->sceneObject()->activeSelf());
        l.ExpectLobbyFree(manager);
        // The next lobby visit offers the same tutorial again.
        l.f.t->engine().LoadScene("Lobby");
        l.f.t->Step();
        ASSERT_TRUE(l.Until([&] { return l.AtStep(0); })) << l.Seen();
        EXPECT_EQ(l.Overlay()->GetTutorial()->GetTutorialType(), c.type);
    }
}

}  // namespace
}  // namespace server_test
