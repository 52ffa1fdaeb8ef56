// The lobby's shell in the real lobby scene against the local server: the
// shortcut routes, the back key, the refresh and language fan-out, the tab
// bar's locks, red dots and analytics, the side menu, the play label, the
// home window's first process, the pack offers and the polls' back-off.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/UIDragSnapper.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Bonus/UIMembership.h"
#include "Script/Lobby/Shop/UIShop.h"
#include "Script/Lobby/Trials/UITrials.h"
#include "Script/Lobby/UILobby.h"
#include "Script/Lobby/UILobbyManager.h"
#include "Script/Lobby/UILobbyTopInfo.h"
#include "Script/Lobby/UILobbyTopInfoCount.h"
#include "Script/Lobby/UIMenu.h"
#include "Script/Lobby/UIStageProfile.h"
#include "Script/Lobby/UIStageProfileItem.h"
#include "Script/Lobby/UIUnderMenu.h"
#include "Script/Lobby/UIUnderMenuItem.h"
#include "TitleTestSupport.h"
#include "tools/server/ServerClock.h"

#include <ctime>
#include "framework/core/TextFormat.h"
#include "platform/UIRect.h"

namespace server_test {
namespace {

using tamrelData::CommDefine::ShopCategoryType;
using tamrelData::CommDefine::UnlockContentsType;
using tamrelData::CommDefine::UpgradeType;

// Unlocked contents travel as a bit mask with the type's number as the bit position, so a type
// numbered 3 gives 8. The 64-bit one keeps types above 30 from overflowing the shift.
int64_t Bit(UnlockContentsType type) { return int64_t{1} << static_cast<int>(type); }

// Takes one account into the lobby once; after that the tests mostly shape the client's model
// through Merge and leave the server's rows alone. `tweak` is handed on to the title fixture to
// edit the server's configuration. The popups left over from arrival are closed at the end, so a
// test starts with none open.
struct LobbyFixture {
    explicit LobbyFixture(std::function<void(Json&)> tweak = {}) : f(std::move(tweak)) {
        // The real message box and toast, as the client has them.
        RegisterGamePopupTemplates(f.t->engine().resources());
        f.server->SignInAndLogin("title-device-1");
        f.StartTitle();
        EXPECT_TRUE(f.RunUntil([&] { return f.t->engine().ActiveSceneName() == "Lobby"; }, 4000));
        // No pack offer when popups close, unless a test asks for one.
        Merge({{"userBM", {{"bmOpen", 12}, {"bmUse", 0}}}});
        // This follows the merge, so a popup that closes during arrival already finds the pack
        // state set and makes no offer.
        EXPECT_TRUE(f.FinishArrival());
        f.t->Step(2);
        manager = f.t->engine().FindObjectOfType<UILobbyManager>();
        popups = GamePopupManager::Instance();
        // The start-up notices the first process showed.
        popups->AllCloseOpenPopup();
        Frames(30);
    }
    // Feeds JSON shaped like a server reply into the client's model without a request. What the
    // server has stored does not change, so a later real reply can bring its own values back.
    void Merge(const Json& data) { PlayerGameInfo::Instance()->UpdateGameInfo(std::make_shared<Json>(data)); }
    // Takes the whole mask; a caller that needs several contents joins their bits with a bitwise
    // or.
    void Unlock(int64_t bits) { Merge({{"user", {{"unlockContents", bits}}}}); }
    bool Open(int id) const { return popups->IsOpenedPopup(id); }
    UIPopup* OpenPopup(int id) { return popups->OpenPopup(id); }
    // The condition is never met, so RunUntil uses up its whole budget of n frames. Its false
    // result is expected and dropped.
    void Frames(int n) {
        f.RunUntil([] { return false; }, n);
    }

    // Declared first and therefore destroyed last. The two pointers below are not owned and point
    // to objects that live in this fixture's engine.
    TitleFixture f;
    UILobbyManager* manager = nullptr;
    GamePopupManager* popups = nullptr;
};

// A lobby popup the short cuts close.
constexpr int kSettings = PopupId(GAME_UI_ID::UI_SETTING);
constexpr int kToast = PopupId(GAME_UI_ID::UI_TOAST_MESSAGE);
constexpr int kEnergy = PopupId(GAME_UI_ID::UI_PURCHASE_ENERGY);

// Each row opens the settings, fires one short cut and checks what it closed, which tab it left,
// and which popup, toast or shop category followed.
TEST(LobbyShell, ShortCutsFollowTheirTable) {
    struct Case {
        const char* name;
        int64_t unlocked;
        UnderMenuType tab;
        ShopCategoryType category;
        int id;
        // Despite its name this is about the settings popup opened beforehand: true when the short
        // cut must leave it open, which only the row that asks for nothing does.
        bool missionStaysOpen;
        UnderMenuType shownAfter;
        bool toast;
        int openedAfter;  // a popup that must be open afterwards (0: none)
        // The category the shop window is left with, which may be set although the tab did not
        // change.
        ShopCategoryType shopCategory;
    };
    // In the second row both a tab and the energy popup are asked for: the tab changes and no
    // popup may open. The two locked rows differ: trials shows a toast, while the shop shows none
    // but still remembers the ruby category.
    const Case cases[] = {
        {"nothing", 0, UnderMenuType::UMT_None, ShopCategoryType::SCT_None, 0, true, UnderMenuType::UMT_Lobby, false, 0,
         ShopCategoryType::SCT_None},
        {"a tab wins over an id", Bit(UnlockContentsType::UCT_Equip), UnderMenuType::UMT_Equip,
         ShopCategoryType::SCT_None, kEnergy, false, UnderMenuType::UMT_Equip, false, 0, ShopCategoryType::SCT_None},
        {"locked trials", 0, UnderMenuType::UMT_Trials, ShopCategoryType::SCT_None, 0, false, UnderMenuType::UMT_Lobby,
         true, 0, ShopCategoryType::SCT_None},
        {"locked shop keeps its category", 0, UnderMenuType::UMT_Shop, ShopCategoryType::SCT_Ruby, 0, false,
         UnderMenuType::UMT_Lobby, false, 0, ShopCategoryType::SCT_Ruby},
        {"energy purchase", 0, UnderMenuType::UMT_None, ShopCategoryType::SCT_None, kEnergy, false,
         UnderMenuType::UMT_Lobby, false, kEnergy, ShopCategoryType::SCT_None},
        {"unknown id only closes", 0, UnderMenuType::UMT_None, ShopCategoryType::SCT_None, 999, false,
         UnderMenuType::UMT_Lobby, false, 0, ShopCategoryType::SCT_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh lobby for each row, because the tab, the open popups and the shop's category
        // would otherwise carry over into the next.
        LobbyFixture l;
        l.Unlock(c.unlocked);
        ASSERT_TRUE(l.OpenPopup(kSettings));
        l.manager->OnShortCut(c.tab, c.category, UpgradeType::UT_Normal, c.id);
        EXPECT_EQ(l.Open(kSettings), c.missionStaysOpen);
        EXPECT_EQ(l.manager->GetCurrentTab(), c.shownAfter);
        EXPECT_EQ(l.Open(kToast), c.toast);
        if (c.openedAfter) EXPECT_TRUE(l.Open(c.openedAfter));
        EXPECT_EQ(l.manager->m_UIShop->m_eMovedCategory, c.shopCategory);
        // With no popup and no toast expected, the list must hold exactly the settings or nothing.
        // This catches a popup that no other check names, such as the energy popup in the row
        // where the tab wins. The toast is itself tracked as a popup, so rows with one are left
        // out.
        if (!c.openedAfter && !c.toast) EXPECT_EQ(l.popups->GetOpenedPopup().size(), c.missionStaysOpen ? 1u : 0u);
    }
}

// Starts on the equip tab so that the move back to the home tab can be seen. The second short cut
// names no tab, so the move can only come from the popup's id.
TEST(LobbyShell, PopupSeventyOneFortyOpensPatrolOnTheHomeTab) {
    LobbyFixture l;
    l.Unlock(Bit(UnlockContentsType::UCT_Equip));
    l.manager->OnShortCut(UnderMenuType::UMT_Equip, ShopCategoryType::SCT_None, UpgradeType::UT_Normal, 0);
    ASSERT_EQ(l.manager->GetCurrentTab(), UnderMenuType::UMT_Equip);
    l.manager->OnShortCut(UnderMenuType::UMT_None, ShopCategoryType::SCT_None, UpgradeType::UT_Normal,
                          PopupId(GAME_UI_ID::UI_PATROL_EARNING));
    l.Frames(2);
    EXPECT_EQ(l.manager->GetCurrentTab(), UnderMenuType::UMT_Lobby);
    EXPECT_TRUE(l.Open(PopupId(GAME_UI_ID::UI_PATROL_EARNING)));
}

TEST(LobbyShell, TheBackKeyClosesPopupsFirstAndOffersToQuitOnlyWithoutTheBlock) {
    LobbyFixture l;
    l.f.t->engine().device().platform = "EditorWindows";
    // The frames after the key let a popup finish closing or opening before the checks.
    auto back = [&] {
        l.f.t->engine().input().TapKey(eng::KeyCode::Escape);
        l.Frames(30);
    };
    const int quit = PopupId(UI_ID::UI_MESSAGEBOX);
    ASSERT_TRUE(l.OpenPopup(kSettings));
    back();
    EXPECT_FALSE(l.Open(kSettings));
    // One press does one thing: the press that closed the settings must not also raise the quit
    // box.
    EXPECT_FALSE(l.Open(quit));
    // While the first-visit block is shown the key does nothing.
    eng::SceneObject* block = l.manager->m_objLobbyManagerBlock.Get();
    block->SetActive(true);
    back();
    EXPECT_FALSE(l.Open(quit));
    block->SetActive(false);
    // With no popup open and the block hidden again, the same key now reaches the quit offer.
    back();
    EXPECT_TRUE(l.Open(quit));
}

// Counts calls rather than looking at the screen: the windows keep a refresh counter and a
// localise counter, and the test compares them before and after one call of each kind.
TEST(LobbyShell, RefreshSkipsTrialsAndReachesBuiltPopupsLanguageReachesHiddenWindowsNotTheTopBar) {
    LobbyFixture l;
    l.Unlock(Bit(UnlockContentsType::UCT_Trials));
    l.manager->OnShortCut(UnderMenuType::UMT_Trials, ShopCategoryType::SCT_None, UpgradeType::UT_Normal, 0);
    // Trials is the tab on show, so its unchanged counter below means that the refresh leaves it
    // out even when visible.
    ASSERT_EQ(l.manager->GetCurrentTab(), UnderMenuType::UMT_Trials);
    // A built popup hears the refresh-all: the membership popup's copy of the top bar shows the new gold.
    auto* membership = dynamic_cast<UIMembership*>(l.OpenPopup(PopupId(GAME_UI_ID::UI_MEMBERSHIP)));
    ASSERT_TRUE(membership);
    membership->SetInfo();
    l.Frames(30);
    // The popup is closed but stays built, and its pointer is used again below to read the label
    // in its own top bar.
    membership->Close();
    l.Frames(30);
    ASSERT_FALSE(l.Open(PopupId(GAME_UI_ID::UI_MEMBERSHIP)));
    const int shop = l.manager->m_UIShop->m_nRefreshCount, trials = l.manager->m_UITrials->m_nRefreshCount;
    // Changes the gold in the model only; the label must pick it up from the UpdateUI call that
    // follows.
    l.Merge({{"items", Json::array({{{"id", 4}, {"idx", 4}, {"itemType", 3}, {"count", 4321}}})}});
    l.manager->UpdateUI();
    EXPECT_EQ(l.manager->m_UIShop->m_nRefreshCount, shop + 1);
    EXPECT_EQ(l.manager->m_UITrials->m_nRefreshCount, trials);
    const int64_t gold = PlayerGameInfo::Instance()->GetItemCount(tamrelData::CommDefine::ItemType::IT_Currency, 4);
    // If the amount had not changed, the label check below could pass on old text.
    EXPECT_NE(gold, 1000);
    EXPECT_EQ(membership->m_UILobbyTopInfo->m_UILobbyTopInfoCountGold->m_textCount->text(),
              UIFunction::GetNumberUnitString(static_cast<double>(gold)));

    const int hiddenShop = l.manager->m_UIShop->m_nLocalizeCount, top = l.manager->m_UILobbyTopInfo->m_nLocalizeCount;
    // The shop must be hidden here, or the test would not show that hidden windows hear the
    // language change as well.
    ASSERT_FALSE(l.manager->m_UIShop->GetActive());
    l.manager->OnLanguageChange();
    EXPECT_EQ(l.manager->m_UIShop->m_nLocalizeCount, hiddenShop + 1);
    EXPECT_EQ(l.manager->m_UILobbyTopInfo->m_nLocalizeCount, top);
}

// Equip wins over level-up and level-up over normal, and a lock hides all three. With all three
// flags set and no lock, only the equip dot shows.
TEST(LobbyShell, RedDotsFollowTheirPrecedenceAndALockHidesThem) {
    LobbyFixture l;
    UIUnderMenuItem* item = l.manager->m_UIUnderMenu->GetUnderMenuItem(UnderMenuType::UMT_Equip);
    ASSERT_TRUE(item);
    // The first four are what is set on the item, the last three which dots must then be visible.
    struct Case {
        bool normal, levelUp, equip, locked;
        bool shownNormal, shownLevelUp, shownEquip;
    };
    const Case cases[] = {
        {true, false, false, false, true, false, false},   {true, true, false, false, false, true, false},
        {false, true, true, false, false, false, true},    {true, true, true, false, false, false, true},
        {false, false, false, false, false, false, false}, {true, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        // All rows share one item, so the lock is taken off and all three flags are written again
        // before each check.
        item->OnLock(false);
        item->SetNotiNormal(c.normal);
        item->SetNotiLevelUp(c.levelUp);
        item->SetNotiEquip(c.equip);
        // The lock comes after the flags, so it has to hide dots that are already showing.
        if (c.locked) item->OnLock(true);
        EXPECT_EQ(item->m_arrImgNotiNormal[0]->sceneObject()->activeSelf(), c.shownNormal);
        EXPECT_EQ(item->m_arrImgNotiLevelUp[0]->sceneObject()->activeSelf(), c.shownLevelUp);
        EXPECT_EQ(item->m_imgNotiEquip->sceneObject()->activeSelf(), c.shownEquip);
    }
    // Clearing the equip bit brings the level-up dots back.
    item->OnLock(false);
    item->SetNotiLevelUp(true);
    item->SetNotiEquip(true);
    // The level-up flag is not set again, so the item must have kept it while the equip dot
    // covered it.
    item->SetNotiEquip(false);
    EXPECT_TRUE(item->m_arrImgNotiLevelUp[0]->sceneObject()->activeSelf());
}

// Neither tap can change the tab, since one goes to a locked tab and the other to the one on show,
// yet both must reach the server as analytics.
TEST(LobbyShell, EveryTabTapIsReportedEvenWhenNothingChanges) {
    LobbyFixture l;
    UIUnderMenu* bar = l.manager->m_UIUnderMenu.Get();
    // Entering the lobby may already have sent such events, so the test counts from here.
    const int before = l.f.Count("ae/client_enter");
    ASSERT_TRUE(l.f.t->Tap(bar->GetUnderMenuItem(UnderMenuType::UMT_Shop)->sceneObject()));  // locked
    l.f.t->Tap(bar->GetUnderMenuItem(UnderMenuType::UMT_Lobby)->sceneObject());              // shown
    // The events arrive with a delay. The wait's own result is ignored because the exact count
    // below covers both a missing and an extra one.
    l.f.RunUntil([&] { return l.f.Count("ae/client_enter") >= before + 2; }, 600);
    EXPECT_EQ(l.f.Count("ae/client_enter"), before + 2);
    EXPECT_EQ(bar->GetCurUnderMenuType(), UnderMenuType::UMT_Lobby);
    EXPECT_TRUE(bar->GetUnderMenuItem(UnderMenuType::UMT_Shop)->IsLock());
}

// Counts the entries that are active in the side menu, then presses the setting entry and expects
// its popup.
TEST(LobbyShell, TheSideMenuShowsOnlyItsSettingEntry) {
    LobbyFixture l;
    l.manager->m_UILobbyTopInfo->OnClickMenu();
    auto* menu = dynamic_cast<UIMenu*>(l.popups->GetPopup(PopupId(GAME_UI_ID::UI_MENU)));
    ASSERT_TRUE(menu);
    EXPECT_FLOAT_EQ(menu->m_rectTranBG->size().y, 124);
    int shown = 0;
    for (auto& item : menu->m_arrUIMenuItem) shown += item->sceneObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    menu->OnClickSetting();
    EXPECT_TRUE(l.Open(PopupId(GAME_UI_ID::UI_SETTING)));
}

TEST(LobbyShell, ThePlayCostTurnsRedBelowTheCost) {
    LobbyFixture l;
    const int64_t energy =
        PlayerGameInfo::Instance()->GetItemCurrencyCount(tamrelData::CommDefine::CurrencyType::CT_Energy);
    // A reference to a setting shared by the whole process, so writing to cost changes it for all
    // code that reads it.
    int32_t& cost = QLDataManager::m_GameSetting.m_nGameStageEnergyPayCount;
    const int32_t kept = cost;
    UILobby* home = l.manager->m_UILobby.Get();
    // Tries both sides of the limit: a cost equal to the energy held can still be paid, and one
    // more cannot.
    for (int32_t c : {static_cast<int32_t>(energy), static_cast<int32_t>(energy + 1)}) {
        cost = c;
        // Changing the setting notifies nobody, so the window is told to redraw.
        home->OnUpdateUI();
        const eng::Color color = home->m_textGameStageEnergyPayCount->color();
        EXPECT_EQ(home->m_textGameStageEnergyPayCount->text(), "x" + std::to_string(c));
        const bool red = c > energy;
        // The green channel tells the two colours apart: full in the normal colour, about 0.11 in
        // the red one.
        EXPECT_FLOAT_EQ(color.g, red ? 28 / 255.0f : 1.0f) << c;
    }
    // Puts the shared setting back for the tests that run later in this process. The loop uses
    // only EXPECT checks, so a failed one does not return before this line.
    cost = kept;
}

// Nine stages of five zones, and a stage record on one of them.
struct StageRows {
    StageRows() {
        for (int n = 1; n <= 9; ++n) {
            // The indices run from 101 to 109 and the stage numbers from 1 to 9, so a mix-up of
            // the two shows in the results.
            auto row = std::make_unique<qlData::rtDataStage>(tamrelData::rtDataEnum::TABLE::ModeStage, 100 + n);
            row->m_nStageNum = n;
            row->m_nMaxZoneCount = 5;
            row->m_strViewName = "$strKey_Stage_Stage_001";
            rows.push_back(std::move(row));
        }
    }
    // Hands out plain pointers; `rows` keeps ownership, so they are valid only as long as this
    // object lives.
    std::vector<const qlData::rtDataStage*> List() const {
        std::vector<const qlData::rtDataStage*> out;
        for (const auto& r : rows) out.push_back(r.get());
        return out;
    }
    // n is the stage number from 1 to 9, not the table index. Zero would read before the first
    // row, so Record tests for it first.
    const qlData::rtDataStage* Stage(int n) const { return rows[static_cast<size_t>(n - 1)].get(); }
    // A current stage of 0 stands for a player without a record: index 0 and a null stage.
    GDUserGameStageInfo Record(int current, int zones, bool lastClear = false) const {
        GDUserGameStageInfo record;
        record.m_nStageIndex = current ? Stage(current)->Index : 0;
        record.m_dataStage = current ? Stage(current) : nullptr;
        record.m_nZoneCount = zones;
        record.m_bLastStageClear = lastClear;
        return record;
    }
    std::vector<std::unique_ptr<qlData::rtDataStage>> rows;
};

TEST(LobbyShell, TheSelectorShowsUpToFiveCardsAndOneLockedStage) {
    LobbyFixture l;
    StageRows stages;
    UIStageProfile* selector = l.manager->m_UILobby->m_UIStageProfile.Get();
    ASSERT_TRUE(selector);
    // Replaces the selector's own stages with the nine rows, so the expected cards do not depend
    // on the game's tables.
    selector->SetStageRows(stages.List());
    // The scene's distance between cards (400 unless the scene sets another).
    const auto width = static_cast<float>(selector->m_nWidthSize);
    // The middle entry of `cards`, slot 2, is the selected stage; the slots beside it are the
    // stages before and after it.
    struct Case {
        int current, selected;
        std::array<int, 5> cards;  // stage numbers, -1 hidden
        int stageCount;
    };
    // With stage 7 both current and selected, the slots would cover 5 to 9. Stage 8 is shown as
    // the one locked stage and 9 is hidden. With stage 3 selected, all five slots hold open
    // stages, so none is hidden.
    const Case cases[] = {
        {1, 1, {-1, -1, 1, 2, -1}, 1},
        {2, 2, {-1, 1, 2, 3, -1}, 2},
        {7, 7, {5, 6, 7, 8, -1}, 7},
        {7, 3, {1, 2, 3, 4, 5}, 7},
    };
    for (const Case& c : cases) {
        // Both numbers in one: 73 means current stage 7 with stage 3 selected.
        SCOPED_TRACE(c.current * 10 + c.selected);
        GDUserGameStageInfo record = stages.Record(c.current, 1);
        selector->SetInfo(stages.Stage(c.selected), &record);
        EXPECT_EQ(selector->m_nStageCount, c.stageCount);
        for (int i = 0; i < 5; ++i) {
            UIStageProfileItem* card = selector->GetCard(i);
            const bool shown = c.cards[static_cast<size_t>(i)] > 0;
            EXPECT_EQ(card->sceneObject()->activeSelf(), shown) << i;
            EXPECT_EQ(card->GetStageNum(), c.cards[static_cast<size_t>(i)]) << i;
            // The same formula holds for hidden cards. They report stage -1, so they are expected
            // two widths to the left of the first stage.
            EXPECT_FLOAT_EQ(card->GetLocalPosition().x, width * static_cast<float>(card->GetStageNum() - 1)) << i;
            if (shown) EXPECT_EQ(card->m_objLock->activeSelf(), card->GetStageNum() > c.current) << i;
            // The selected card has full size and the shown cards beside it three quarters of it.
            if (shown) EXPECT_FLOAT_EQ(card->GetShownScale(), i == 2 ? 1.0f : 0.75f) << i;
        }
        const auto* content = selector->m_UIDragSnapper->m_scrollRect->content();
        // The content moves left by as much as the selected card lies to the right. For stage 3
        // and a width of 400 the card is at 800 and the content at -800, so the two cancel out.
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, -width * static_cast<float>(c.selected - 1));
    }
}

TEST(LobbyShell, ADragMovesAtMostOneStageAndAShortOneSnapsBack) {
    LobbyFixture l;
    StageRows stages;
    UIStageProfile* selector = l.manager->m_UILobby->m_UIStageProfile.Get();
    selector->SetStageRows(stages.List());
    GDUserGameStageInfo record = stages.Record(7, 1);
    // Starts in the middle with stages 1 to 7 open, so neither an end of the list nor a lock can
    // stop a drag to either side.
    selector->SetInfo(stages.Stage(4), &record);
    std::vector<int> changes;
    // Collects the stages the selector reports. A change made by dragging must ask for the fade.
    selector->EventStageChange = [&](const qlData::rtDataStage* stage, bool fade) {
        EXPECT_TRUE(fade);
        changes.push_back(stage->m_nStageNum);
    };
    // Clears the list first, so that nothing reported between two drags is counted. The 90 frames
    // let the snap come to rest before the result is read.
    auto drag = [&](float dx) {
        changes.clear();
        l.f.t->Drag(selector->sceneObject(), {dx, 0}, 6);
        l.Frames(90);
    };
    // Too short to leave the slot: the selector snaps back and reports no change.
    drag(-100);
    EXPECT_TRUE(changes.empty());
    selector->SetInfo(stages.Stage(4), &record);
    drag(-700);  // almost two slots: still only the next stage
    EXPECT_EQ(changes, std::vector<int>{5});
    selector->SetInfo(stages.Stage(4), &record);
    // A drag to the right goes to the previous stage, so 4 becomes 3.
    drag(300);
    EXPECT_EQ(changes, std::vector<int>{3});
    // A drag blends the centre card toward the side look, the neighbour toward the centre.
    selector->SetInfo(stages.Stage(4), &record);
    // Seven open stages have six steps between them, so this is half of one step. The centre card
    // and its next neighbour meet halfway, at (1 + 0.75) / 2 = 0.875, and the card on the other
    // side keeps its 0.75.
    selector->OnStageMoving(0.5f / 6.0f);
    EXPECT_FLOAT_EQ(selector->GetCard(2)->GetShownScale(), 0.875f);
    EXPECT_FLOAT_EQ(selector->GetCard(3)->GetShownScale(), 0.875f);
    EXPECT_FLOAT_EQ(selector->GetCard(1)->GetShownScale(), 0.75f);
}

TEST(LobbyShell, TheCardRecordFollowsTheStageAgainstTheRecord) {
    LobbyFixture l;
    StageRows stages;
    UIStageProfile* selector = l.manager->m_UILobby->m_UIStageProfile.Get();
    // The card is filled directly through SetInfo, so it does not matter which slot it comes from.
    UIStageProfileItem* card = selector->GetCard(0);
    // The expected texts are built from the localised format, so the test checks the numbers and
    // not the wording.
    const std::string format = TamrelDataManager::ToLocalize("$strKey_Stage_Record");
    struct Case {
        const char* name;
        int current, zones, stage;
        bool lastClear;
        std::string record;
        bool clear, lock;
    };
    // The record says stage 3 with 2 zones. Stage 1 lies behind it and reads 5 of 5 whatever the
    // record holds, stage 3 reads 2 of 5, and stage 4 has no text but a lock. The last row has all
    // zones and the last-clear flag, so the current stage itself counts as cleared.
    const Case cases[] = {
        {"passed", 3, 2, 1, false, textformat::Format(format, 5, 5), true, false},
        {"current", 3, 2, 3, false, textformat::Format(format, 2, 5), false, false},
        {"ahead", 3, 2, 4, false, "", false, true},
        {"first without a record", 0, 0, 1, false, textformat::Format(format, 0, 5), false, false},
        {"current after the last clear", 3, 5, 3, true, textformat::Format(format, 5, 5), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GDUserGameStageInfo record = stages.Record(c.current, c.zones, c.lastClear);
        card->SetInfo(stages.Stage(c.stage), &record, false);
        EXPECT_EQ(card->m_textRecord->text(), c.record);
        EXPECT_EQ(card->m_objClear->activeSelf(), c.clear);
        // The lock is not checked for the row without a record.
        if (c.current) EXPECT_EQ(card->m_objLock->activeSelf(), c.lock);
        EXPECT_EQ(card->m_arrTextStageNum[0]->text(),
                  textformat::Format(TamrelDataManager::ToLocalize("$strKey_Stage_Number"), c.stage));
    }
}

// The popups the home window's first process opens, in order, each closed as it comes.
std::vector<int> RunFirstProcess(LobbyFixture& l) {
    std::vector<int> opened;
    UILobby* home = l.manager->m_UILobby.Get();
    // Activating the window is what sets the process going, so a test can run it again in the same
    // scene by calling this helper again.
    home->SetActive(true);
    const int ids[] = {PopupId(GAME_UI_ID::UI_RATE_US), PopupId(GAME_UI_ID::UI_DAILY_BONUS),
                       PopupId(GAME_UI_ID::UI_WELCOME_BONUS), PopupId(GAME_UI_ID::UI_NOTICE)};
    // At most eight rounds, so a popup that keeps coming back makes the list wrong rather than the
    // loop endless.
    for (int guard = 0; guard < 8; ++guard) {
        int open = 0;
        l.f.RunUntil(
            [&] {
                // A popup closed in the last round still counts as open while it closes. Without
                // the closing check it would be listed twice.
                for (int id : ids)
                    if (l.Open(id) && !l.popups->GetPopup(id)->IsClosing()) open = id;
                return open != 0 || !home->m_objLobbyBlock->activeSelf();
            },
            300);
        // Zero means either that the block went away, so the process is over, or that 300 frames
        // passed. The check after the loop tells the two apart.
        if (!open) break;
        opened.push_back(open);
        l.popups->GetPopup(open)->Close();
    }
    EXPECT_FALSE(home->m_objLobbyBlock->activeSelf());
    return opened;
}

// Runs the process three times in one scene. What is offered in the first two runs depends on
// where the player comes from, and the third must always be empty.
TEST(LobbyShell, TheFirstProcessOffersTheBonusesOncePerSceneAndNoticesOnlyWithTheFlag) {
    const int daily = PopupId(GAME_UI_ID::UI_DAILY_BONUS), welcome = PopupId(GAME_UI_ID::UI_WELCOME_BONUS),
              notice = PopupId(GAME_UI_ID::UI_NOTICE);
    // `first` is what the first run must open, in order, and `again` what the second run opens
    // after the return kind has been reset.
    struct Case {
        const char* name;
        GameToLobbyType from;
        bool notices;
        std::vector<int> first, again;
    };
    // From the title both bonuses and the notices come in one run. After trials or the league only
    // the daily bonus comes at first, and the welcome bonus waits for the next plain visit.
    const Case cases[] = {
        {"from the title", GameToLobbyType::GTLT_None, true, {daily, welcome, notice}, {}},
        {"after trials", GameToLobbyType::GTLT_FromTrialsMainGame, false, {daily}, {welcome}},
        {"after the league", GameToLobbyType::GTLT_FromChampionLeague, false, {daily}, {welcome}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyFixture l;
        const int64_t now = std::time(nullptr);
        l.Unlock(Bit(UnlockContentsType::UCT_DailyBonus) | Bit(UnlockContentsType::UCT_WelcomBonus));
        l.Merge({{"userDailyBonus", {{"boolDayReward", true}}}});
        // A welcome bonus that is running: it began an hour ago and ends in a day, with the next
        // reward due in an hour.
        PlayerGameInfo::Instance()->UpdateWelcomeBonuseInfo(
            std::make_shared<Json>(Json{{"UserWelcomeBounusDTO",
                                         {{"state", 0},
                                          {"rewardDay", 1},
                                          {"nextRewardAt", server::ServerClock::Utc(now + 3600)},
                                          {"startAt", server::ServerClock::Utc(now - 3600)},
                                          {"endAt", server::ServerClock::Utc(now + 86400)}}}}));
        UILobby* home = l.manager->m_UILobby.Get();
        // The arrival in the fixture may already have used up the once-per-scene offers, so both
        // marks are cleared before the first run.
        home->m_bDailyBonusOpend = false;
        home->m_bWelcomBonusOpend = false;
        PlayerGameInfo::Instance()->SetGameToLobby(c.from);
        PlayerGameInfo::Instance()->SetShowNotice(c.notices);
        EXPECT_EQ(RunFirstProcess(l), c.first);
        // The notice flag must be down after the run, also in the row that started with it set, so
        // the notices do not come back in the second run.
        EXPECT_FALSE(PlayerGameInfo::Instance()->IsShowNotice());
        // Back from the battle screens' return kind to a plain visit: what was not offered yet comes now, once.
        PlayerGameInfo::Instance()->SetGameToLobby(GameToLobbyType::GTLT_None);
        EXPECT_EQ(RunFirstProcess(l), c.again);
        // By now both bonuses have been offered in this scene, so a further run opens nothing.
        EXPECT_EQ(RunFirstProcess(l), std::vector<int>{});
    }
}

TEST(LobbyShell, ThePremiumPackIsOfferedOnlyWhileItsFirstItemIsHeld) {
    // Without the premium row's first item (the starter weapon) no request is sent when the popups close.
    {
        // Removes the item from the starter items in the server's configuration, so the account
        // does not receive it on creation.
        LobbyFixture l([](Json& config) {
            Json kept = Json::array();
            for (auto& item : config["starterItems"])
                if (item["idx"] != 101001) kept.push_back(item);
            config["starterItems"] = kept;
        });
        // Undoes the value the fixture merged to keep offers away. Without this the missing
        // request would prove nothing about the item.
        l.Merge({{"userBM", {{"bmOpen", 0}}}});
        ASSERT_TRUE(l.OpenPopup(kSettings));
        l.popups->GetPopup(kSettings)->Close();
        // Gives a request time to go out before the count of zero is trusted.
        l.Frames(60);
        EXPECT_EQ(l.f.Count("bm/premium_pack/open"), 0);
        EXPECT_FALSE(l.Open(PopupId(GAME_UI_ID::UI_PREMIUM_PACK)));
    }
    // With them, the last popup's close asks the server once and opens the pack on its answer.
    LobbyFixture l;
    l.Merge({{"userBM", {{"bmOpen", 0}}}});
    ASSERT_TRUE(l.OpenPopup(kSettings));
    l.popups->GetPopup(kSettings)->Close();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.Open(PopupId(GAME_UI_ID::UI_PREMIUM_PACK)); }, 600));
    // The model must have the pack marked as open, not just show its popup.
    EXPECT_TRUE(PlayerGameInfo::Instance()->IsBMOpen(tamrelData::CommDefine::BMType::BMT_PremiumPack));
    // Closing the pack is again the close of the last popup. The count below stays at 1 only if
    // this does not ask the server a second time.
    l.popups->GetPopup(PopupId(GAME_UI_ID::UI_PREMIUM_PACK))->Close();
    l.Frames(60);
    EXPECT_EQ(l.f.Count("bm/premium_pack/open"), 1);
}

TEST(LobbyShell, TheStarterPackOpensItsPopupEvenWhenTheServerRefuses) {
    LobbyFixture l;
    UILobby* home = l.manager->m_UILobby.Get();
    // Clears both pack marks, so that the starter pack is not already marked as opened when it is
    // asked for.
    l.Merge({{"userBM", {{"bmOpen", 0}, {"bmUse", 0}}}});
    home->OnOpenStarterPack();
    ASSERT_TRUE(l.f.RunUntil([&] { return l.Open(PopupId(GAME_UI_ID::UI_STARTER_PACK)); }, 600));
    // The popup must not replace the request: the server was asked exactly once.
    EXPECT_EQ(l.f.Count("bm/starter_pack/open"), 1);
}

TEST(LobbyShell, AFailingPatrolPollSendsNothingInsideItsBackOff) {
    LobbyFixture l;
    const int64_t now = std::time(nullptr);
    l.Unlock(Bit(UnlockContentsType::UCT_Patrol));
    // Due: the base reward started 20 minutes ago and the patrol runs on.
    PlayerGameInfo::Instance()->UpdatePatrolNormalInfo(
        std::make_shared<Json>(Json{{"userPatrol",
                                     {{"normalStartAt", server::ServerClock::Utc(now - 1200)},
                                      {"normalBaseRewardStartAt", server::ServerClock::Utc(now - 1200)},
                                      {"normalRandomRewardStartAt", server::ServerClock::Utc(now - 1200)},
                                      {"normalEndAt", server::ServerClock::Utc(now + 36000)}}}}));
    // Makes sure that the poll really is due, or the silence checked below would have another
    // cause.
    ASSERT_TRUE(PlayerGameInfo::Instance()->IsUpdateTime());
    // With the server gone each fetch fails, which is what starts the back-off.
    l.f.server->Stop();
    // The fetch fails (after the request layer's own retries), then the poll waits.
    ASSERT_TRUE(l.f.RunUntil([&] { return l.manager->m_PatrolPoll.GetWaitSeconds() > 0; }, 3000));
    EXPECT_EQ(l.manager->m_PatrolPoll.GetWaitSeconds(), LobbyPollBackoff::kFirstWaitSeconds);
    // Taken after the failed fetch has given up, so the request layer's retries are already in the
    // number.
    const int sent = l.f.Count("patrol/get_normal_info");
    // At 60 frames a second this stays inside the wait, and the 120 frames after it bring the
    // total to six seconds, past its end.
    l.Frames(240);  // four seconds: nothing new
    EXPECT_EQ(l.f.Count("patrol/get_normal_info"), sent);
    l.Frames(120);  // past the five: one more fetch
    EXPECT_GT(l.f.Count("patrol/get_normal_info"), sent);
}

// Casts numbers outside the enums into the lookups and handlers: lookups must give nullptr, and a
// click on an icon that does not exist must open nothing.
TEST(LobbyShell, ValuesOutsideTheTablesShowNothingThere) {
    LobbyFixture l;
    UIUnderMenu* bar = l.manager->m_UIUnderMenu.Get();
    EXPECT_EQ(bar->GetUnderMenuItem(static_cast<UnderMenuType>(7)), nullptr);
    EXPECT_EQ(bar->GetUnderMenuIconTransform(9), nullptr);
    EXPECT_EQ(l.manager->m_UILobby->GetUILobbyIcon(static_cast<LobbyIconType>(40)), nullptr);
    l.manager->m_UILobby->OnClickLobbyIcon(static_cast<LobbyIconType>(-3));
    EXPECT_TRUE(l.popups->GetOpenedPopup().empty());
    // A tab outside the five hides every window and the bar keeps working.
    bar->OnChangeMenu(static_cast<UnderMenuType>(7));
    EXPECT_FALSE(l.manager->m_UILobby->GetActive());
    // Going back to a valid tab must show the home window again, so the unknown one left no
    // lasting state behind.
    bar->OnChangeMenu(UnderMenuType::UMT_Lobby);
    EXPECT_TRUE(l.manager->m_UILobby->GetActive());
    // An unlock card's target: the icon, else the tab, else nothing.
    EXPECT_EQ(l.manager->GetUnlcokContentsTransform(UnlockContentsType::UCT_Patrol),
              l.manager->m_UILobby->GetUILobbyIcon(LobbyIconType::LIT_Patrol)->GetRectTransformIcon());
    // The shop is not reached through a home icon, so the lookup falls back to its tab in the bar,
    // at position 0.
    EXPECT_EQ(l.manager->GetUnlcokContentsTransform(UnlockContentsType::UCT_Shop),
              bar->GetUnderMenuIconTransform(0)->uiRect());
    // Quick patrol has neither an icon nor a tab, so a caller must be ready for a null target.
    EXPECT_EQ(l.manager->GetUnlcokContentsTransform(UnlockContentsType::UCT_QuickPatrol), nullptr);
}

}  // namespace
}  // namespace server_test
