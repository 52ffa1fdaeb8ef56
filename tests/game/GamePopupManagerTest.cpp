/*
 * Runs the popup manager inside a test engine with the local game data loaded, and checks the
 * labels, visible objects, scenes and callbacks that result. The fixture rebuilds the engine and
 * the static data for each test and starts it in the Lobby scene. Requests go through the
 * manager's own functions or through the network layer's popup hooks; the tests then look up the
 * open popup, click it and step the engine. Closing takes time, so a check on a closed popup or a
 * changed scene comes after the frames have been stepped.
 */
#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/QLSystem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/GameServices.h"
#include "Script/Network/WebNetworkServices.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/TextFormat.h"
#include "platform/testing/TestEngine.h"

using namespace eng;

namespace {

// Stands in for the flying get-item layer, the one top-layer popup.
struct TopLayer : UIPopup {
    // The manager tracks popups by number, so the enum value is converted to its id here.
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GET_ITEM_MANAGER); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
};

// Shared setup and helpers. SetUp can end early at a failed assertion, in which case the test body
// does not run.
struct GamePopupTest : ::testing::Test {
    // Held by pointer because the options must be filled in before the engine is built. A call
    // through t drives the test harness, while (*t)-> reaches the engine itself.
    std::unique_ptr<test::TestEngine> t;

    void SetUp() override {
        test::TestEngineOptions o;
        // Has to be set before the engine is constructed, since the options are passed to its
        // constructor.
        o.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
        t = std::make_unique<test::TestEngine>(o);
        (*t)->device().systemLanguage = "English";
        // These managers are static and outlive a single test, so leftover data is dropped before
        // the local data is loaded.
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        ASSERT_TRUE(QLDataManager::LoadLocalData());
        // The error and absence boxes lead to Title and the tests start in Lobby, so both names
        // must be registered. Neither scene needs content, hence the empty builders.
        for (const char* scene : {"Title", "Lobby"}) (*t)->RegisterScene(scene, [](Engine&) {});
        RegisterGamePopupTemplates((*t)->resources());
        (*t)->resources().AddTemplate("UI/Popup/UIGetItemManager",
                                      [](SceneObject& root) { root.AddComponent<TopLayer>(); });
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        Scene("Lobby");
    }
    void TearDown() override {
        WebNetworkServices::Clear();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        // The engine goes last, once the static services and data have been cleared.
        t.reset();
    }
    // Loads the scene at once and runs one frame, so that a test begins with the scene active.
    void Scene(const char* name) {
        (*t)->LoadSceneNow(name);
        t->Step();
    }
    // Finds the message box by its popup id, 1. A missing popup, one of another type and a closed
    // box all give null, so a null result means that no message box is open.
    UIMessageBoxGame* Box() {
        auto* box = dynamic_cast<UIMessageBoxGame*>(GamePopupManager::Instance()->GetPopup(1));
        return box && box->IsOpened() ? box : nullptr;
    }
    // Reads expected wording from the loaded table, so a check does not depend on how a text is
    // phrased. Checks with literal English rely on the system language set in SetUp.
    static std::string Text(const char* key) { return TamrelDataManager::ToLocalize(key); }
    // Looks at the object's own active flag and not at its parents. An unset reference counts as
    // hidden.
    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    // A missing label gives a marker instead of an empty string, so it cannot pass for a label
    // whose text is empty.
    static std::string Label(const Ref<TextLabel>& l) { return l ? l->text() : "<none>"; }
    // The click's effects, such as a quit request or a scene change, are checked only after this
    // half second.
    void ClickOK(UIMessageBoxGame* box) {
        box->OnClickOK();
        t->StepSeconds(0.5f);  // past the close clip
    }
};

TEST_F(GamePopupTest, TransportFailureOffersQuitInTheTitleAndRestartElsewhere) {
    Scene("Title");
    // For a transport failure the manager puts its own action on OK, and the caller's must never
    // run. The action depends on the current scene: quit in Title, go back to Title from anywhere
    // else.
    GamePopupManager::OnNetworkErrorMessage(
        -1, "timeout", [](UIMessageBox*) { FAIL() << "the caller's OK"; }, nullptr);
    UIMessageBoxGame* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box->m_textMessage), Text("$strKey_NetworkError_Msg_Error") + "(timeout)");
    EXPECT_EQ(Label(box->m_textTitle), "Error");
    EXPECT_EQ(Label(box->m_arrTextOK[0]), "Exit Game");
    EXPECT_FALSE(Shown(box->m_objExit));  // only OK leaves it
    ClickOK(box);
    EXPECT_TRUE((*t)->QuitRequested());

    Scene("Lobby");
    // This overload takes no code and is treated as the same kind of failure.
    GamePopupManager::OnNetworkErrorMessage("timeout");
    box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box->m_arrTextOK[0]), "Restart");
    EXPECT_FALSE(Shown(box->m_objExit));
    ClickOK(box);
    EXPECT_EQ((*t)->ActiveSceneName(), "Title");
}

TEST_F(GamePopupTest, ServerCodesShowTheirTextOrTheUnknownFallback) {
    struct Case {
        int code;
        std::string message;
    };
    // A code without a text shows this fallback followed by the code in brackets, so 2003 ends in
    // "(2003)".
    const std::string unknown = Text("$strKey_NetworkError_Msg_Unknown");
    for (const Case& c : {Case{2010, "This item is already at its highest level."},
                          Case{2003, unknown + "(2003)"},    // a member without a text
                          Case{55555, unknown + "(55555)"},  // no member at all
                          Case{-2, unknown + "(-2)"}}) {
        SCOPED_TRACE(c.code);
        int okCalls = 0;
        // Here the caller's OK is used, and it receives the box and has to close it itself. It
        // must run exactly once and leave the scene alone.
        GamePopupManager::OnNetworkErrorMessage(
            c.code, "{}",
            [&](UIMessageBox* b) {
                ++okCalls;
                b->Close();
            },
            nullptr);
        UIMessageBoxGame* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Label(box->m_textMessage), c.message);
        EXPECT_EQ(Label(box->m_textTitle), "Error");
        EXPECT_EQ(Label(box->m_arrTextOK[0]), "OK");
        EXPECT_FALSE(Shown(box->m_objExit));
        // Index 0 holds the single OK button and index 1 the pair with a cancel button.
        EXPECT_TRUE(Shown(box->m_arrButtons[0]));
        EXPECT_FALSE(Shown(box->m_arrButtons[1]));
        ClickOK(box);
        EXPECT_EQ(okCalls, 1);
        EXPECT_EQ((*t)->ActiveSceneName(), "Lobby");
    }
    EXPECT_EQ(GamePopupManager::GetErrorCodeName(2010), "ECT_WEB_ITEM_LEVEL_IS_MAX");
    // A code can have a name and still no text: -2 is named here but showed the unknown fallback
    // above.
    EXPECT_EQ(GamePopupManager::GetErrorCodeName(-2), "ECT_WEB_SERVER_ERROR");
}

TEST_F(GamePopupTest, MaintenanceAndAnInvalidSessionGoToTheTitleWhateverTheCallerGave) {
    for (int code : {90000, 105}) {
        SCOPED_TRACE(code);
        // The first round ends in Title, so the second has to go back to Lobby for its scene
        // change to prove anything.
        Scene("Lobby");
        bool callerOk = false;
        GamePopupManager::OnNetworkErrorMessage(
            code, "{}", [&](UIMessageBox*) { callerOk = true; }, nullptr);
        ASSERT_NE(Box(), nullptr);
        ClickOK(Box());
        // For these two codes the caller's OK is dropped and the manager's way back to Title takes
        // its place.
        EXPECT_FALSE(callerOk);
        EXPECT_EQ((*t)->ActiveSceneName(), "Title");
    }
}

TEST_F(GamePopupTest, MissingItemOpensTheNotEnoughPromptInsteadOfABox) {
    // This code is handled apart from the others: the item index and count are read from the JSON
    // detail and passed to the prompt, so no message box opens.
    GamePopupManager::OnNetworkErrorMessage(2001, R"({"item_idx": 1001, "item_count": 30})", nullptr, nullptr);
    EXPECT_EQ(Box(), nullptr);
    auto* prompt = dynamic_cast<UINotEnoughItem*>(GamePopupManager::Instance()->GetPopup(136));
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsOpened());
    EXPECT_EQ(prompt->GetItemIndex(), 1001);
    EXPECT_EQ(prompt->GetCount(), 30);

    // A detail that is not JSON is logged and names no item.
    GamePopupManager::OnItemNowEnoughError(std::string("<html>"), nullptr);
    EXPECT_TRUE(t->log().Contains(LogLevel::Warning, "not JSON"));
}

// The missing item's prompt by currency: its go button's destination, and
// energy or a non-currency item going nowhere; the need text takes a 64-bit
// count first and the name second; no row keeps the texts shown before.
TEST_F(GamePopupTest, TheMissingItemPromptRoutesByCurrency) {
    struct Shortcut {
        UnderMenuType tab;
        tamrelData::CommDefine::ShopCategoryType category;
    };
    std::vector<Shortcut> taken;
    // Keeps the two arguments the cases compare and ignores the upgrade type and the number. It
    // writes to the list by reference, so the list is emptied before each case.
    ShortCutCallback record = [&](UnderMenuType tab, tamrelData::CommDefine::ShopCategoryType category,
                                  tamrelData::CommDefine::UpgradeType, int32_t) {
        taken.push_back({tab, category});
    };
    using SCT = tamrelData::CommDefine::ShopCategoryType;
    // Each row gives an item index, whether its go button leads anywhere and, if so, the tab and
    // shop category. The last two fields of a row that goes nowhere are never read.
    const struct {
        int32_t index;
        bool goes;
        UnderMenuType tab;
        SCT category;
    } cases[] = {
        {1, true, UnderMenuType::UMT_Shop, SCT::SCT_Ruby},
        {2, true, UnderMenuType::UMT_Shop, SCT::SCT_Ruby},
        {3, true, UnderMenuType::UMT_Shop, SCT::SCT_Gold},
        {4, true, UnderMenuType::UMT_Shop, SCT::SCT_Gold},
        {6, true, UnderMenuType::UMT_Trials, SCT::SCT_None},
        {5, false, {}, {}},
        {10, false, {}, {}},
        {3001, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        taken.clear();
        UINotEnoughItem* prompt = GamePopupManager::OnItemNowEnoughError(c.index, 5, record);
        ASSERT_NE(prompt, nullptr);
        // The button is clicked for items without a destination too, to show that the callback
        // stays silent for them.
        prompt->OnClickGoTo();
        // A fatal check, because the lines below read the first entry.
        ASSERT_EQ(taken.size(), c.goes ? 1u : 0u);
        if (c.goes) {
            EXPECT_EQ(taken[0].tab, c.tab);
            EXPECT_EQ(taken[0].category, c.category);
        }
        // Energy has its texts; other non-destinations have none.
        EXPECT_EQ(Label(prompt->m_textBuyDescription).empty(), c.index == 10 || c.index == 3001);
        // Closes the prompt so that the next case opens it afresh.
        GamePopupManager::Instance()->AllCloseOpenPopup();
    }
    // The count is larger than a 32-bit signed integer can hold (2,147,483,647), so narrowing it
    // anywhere on the way would change the text compared below.
    UINotEnoughItem* prompt = GamePopupManager::OnItemNowEnoughError(2, int64_t{3000000000}, record);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Label(prompt->m_textNeedDescription), textformat::Format(Text("$strKey_Not_Enough_Currency_Gem"),
                                                                       int64_t{3000000000}, Text("$strKey_Item_Ruby")));
    EXPECT_EQ(Label(prompt->m_textTitle),
              textformat::Format(Text("$strKey_Not_Enough_Currency_Title"), Text("$strKey_Item_Ruby")));
    const std::string shown = Label(prompt->m_textNeedDescription);
    // The cast selects the overload that takes an item row. With a null row the texts stay as the
    // previous call left them.
    prompt->SetInfo(static_cast<const qlData::rtDataItem*>(nullptr), 1);
    EXPECT_EQ(Label(prompt->m_textNeedDescription), shown);
}

TEST_F(GamePopupTest, MessageBoxDefaultsAndTheBackKeyComingBack) {
    // Empty strings select the defaults: the title becomes "NOTICE" and the button "OK". The
    // window shown follows the box type, index 0 for normal and index 1 for error.
    UIMessageBoxGame* box = GamePopupManager::OnMessageBox("", "hello", "", nullptr, MessageBoxType::MBT_Normal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box->m_textTitle), "NOTICE");
    EXPECT_TRUE(Shown(box->m_arrMessageWindow[0]));
    EXPECT_FALSE(Shown(box->m_arrMessageWindow[1]));
    EXPECT_EQ(Label(box->m_arrTextOK[1]), "OK");
    EXPECT_EQ(Label(box->m_arrTextCancel[0]), "No");
    EXPECT_FALSE(Shown(box->m_objExit));
    // Set so that the next opening has something to undo. The box object is reused, and a flag
    // left from the last use would otherwise carry over to the new message.
    box->SetDisableAndroidBackKey(true);

    // Opens the box while it is still open. The same object comes back, with its title, window,
    // buttons and labels replaced.
    UIMessageBoxGame* again = GamePopupManager::OnMessageBox(
        "Title", "m", "Go", "Stay", nullptr, nullptr, MessageBoxType::MBT_Error, MessageBoxButtonType::MBBT_YesNo);
    EXPECT_EQ(again, box);
    EXPECT_FALSE(box->IsDisableAndroidBackKey());
    EXPECT_EQ(Label(box->m_textTitle), "Title");
    EXPECT_TRUE(Shown(box->m_arrMessageWindow[1]));
    EXPECT_TRUE(Shown(box->m_objExit));  // a custom OK label brings the close control
    EXPECT_EQ(Label(box->m_arrTextOK[0]), "Go");
    EXPECT_EQ(Label(box->m_arrTextCancel[0]), "Stay");
    EXPECT_TRUE(Shown(box->m_arrButtons[1]));
    EXPECT_FALSE(Shown(box->m_arrButtons[0]));
    // Without callbacks a button closes the box.
    box->OnClickCancel();
    // Gives the box time to finish closing before it is looked up again.
    t->StepSeconds(0.5f);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(GamePopupTest, ASecondToastReplacesTheFirstAndRestartsItsCountdown) {
    UIToastMessage* first = GamePopupManager::OnToastMessage("one", ToastMessageType::TMT_Top);
    ASSERT_NE(first, nullptr);
    t->StepSeconds(1.0f);
    // There is one toast object, so the second message changes its type and text. Its slots follow
    // the type: top uses index 0 and bottom index 2.
    UIToastMessage* second = GamePopupManager::OnToastMessage("two", ToastMessageType::TMT_Bottom);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetToastType(), ToastMessageType::TMT_Bottom);
    EXPECT_EQ(Label(second->m_arrTextMsg[2]), "two");
    EXPECT_FALSE(Shown(second->m_arrObjMsg[0]));
    EXPECT_TRUE(Shown(second->m_arrObjMsg[2]));
    t->StepSeconds(1.0f);
    EXPECT_TRUE(second->IsOpened());  // 2 s after the first, 1 s after the second
    // Two seconds after the second message the toast is gone. It was still open two seconds after
    // the first, which shows that the second call began a new countdown.
    t->StepSeconds(1.0f);
    EXPECT_FALSE(second->IsOpened());
}

TEST_F(GamePopupTest, TheTopLayerStaysFiveDepthStepsAboveTheNewestPopup) {
    GamePopupManager* manager = GamePopupManager::Instance();
    UIPopup* layer = manager->OpenPopup(105);
    ASSERT_NE(layer, nullptr);
    manager->AddTopUIPopup(105, layer);
    // Adding the same id again must not create a second entry, as the size check shows.
    manager->AddTopUIPopup(105, layer);
    EXPECT_EQ(manager->m_listTopUIPopup.size(), 1u);

    UIMessageBoxGame* box = GamePopupManager::OnMessageBox("", "m", "", nullptr, MessageBoxType::MBT_Normal);
    // Opening a popup moves the top layer up. The same gap is checked again after the loading
    // popup opens, so it follows the newest popup and not a fixed depth.
    EXPECT_EQ(layer->GetDepth(), box->GetDepth() + 5);
    UILoading* loading = GamePopupManager::ShowLoading(false);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(layer->GetDepth(), loading->GetDepth() + 5);
    // A second request while loading is shown returns the popup that is already open.
    EXPECT_EQ(GamePopupManager::ShowLoading(true), loading);
    EXPECT_TRUE(GamePopupManager::IsOpenedLoading());
    GamePopupManager::HideLoading();
    // Hiding is given a few frames to take effect before the check.
    t->Step(3);
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
    EXPECT_EQ(manager->OpenPopup(100), nullptr);  // no template: nothing opens
}

TEST_F(GamePopupTest, TheQuitPromptNeverStacks) {
    GamePopupManager::OnQuitPrompt();
    UIMessageBoxGame* prompt = Box();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsDisableAndroidBackKey());
    EXPECT_TRUE(Shown(prompt->m_arrButtons[1]));
    EXPECT_EQ(Label(prompt->m_textMessage), Text("$strKey_Message_Game_Quit"));
    // Opening a popup would assign it a new depth, so an unchanged depth shows that the second
    // request was ignored.
    const int depth = prompt->GetDepth();
    GamePopupManager::OnQuitPrompt();
    EXPECT_EQ(Box()->GetDepth(), depth);  // not opened again
    ClickOK(prompt);
    EXPECT_TRUE((*t)->QuitRequested());
}

// Counts how often the resume notice arrives, standing in for the battle object.
struct BattleRoot : IApplicationPauseDone {
    int calls = 0;
    void OnApplicationPauseDone() override { ++calls; }
};

TEST_F(GamePopupTest, AResumeAfterThirtyMinutesOpensTheLongAbsenceBox) {
    QLSystem* system = QLSystem::Instance();
    system->Init();
    auto* battle = (*t)->CreateObject("GameManager")->AddComponent<BattleRoot>();

    (*t)->SetApplicationPaused(true);
    // Moves the wall clock without running frames, as happens while the application is paused. One
    // second short of thirty minutes opens nothing; exactly thirty minutes opens the box, so the
    // limit itself counts as long.
    t->AdvanceWallClock(TimeSpan(0, 29, 59));
    (*t)->SetApplicationPaused(false);
    EXPECT_EQ(Box(), nullptr);
    // The resume notice is sent after a short pause too, whether or not a box opens.
    EXPECT_EQ(battle->calls, 1);

    (*t)->SetApplicationPaused(true);
    t->AdvanceWallClock(TimeSpan(0, 30, 0));
    (*t)->SetApplicationPaused(false);
    UIMessageBoxGame* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Label(box->m_textTitle), "Warning");
    EXPECT_TRUE(box->IsDisableAndroidBackKey());
    EXPECT_EQ(battle->calls, 2);  // also when the box opens, once per resume
    EXPECT_TRUE(t->log().Contains(LogLevel::Info, "<===== Application Pause Done!! =====>"));
    ClickOK(box);
    EXPECT_EQ((*t)->ActiveSceneName(), "Title");
}

TEST_F(GamePopupTest, TheServerClientReachesThisManagerThroughItsHooks) {
    ASSERT_NE(WebNetworkServices::Popup(), nullptr);
    // Goes through the interface the network layer holds, then checks the manager's own state to
    // show that the two are connected.
    WebNetworkServices::Popup()->ShowLoading(false);
    EXPECT_TRUE(GamePopupManager::IsOpenedLoading());
    WebNetworkServices::Popup()->HideLoading();
    t->Step(3);
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
    bool ok = false;
    // Through the hook the caller's action takes no box and closes nothing, unlike the manager's
    // own callback; the hook has to close the box itself.
    WebNetworkServices::Popup()->OnNetworkErrorMessage(
        2010, "{}", [&] { ok = true; }, nullptr);
    ASSERT_NE(Box(), nullptr);
    ClickOK(Box());
    EXPECT_TRUE(ok);
    EXPECT_EQ(Box(), nullptr);  // the box closed before the caller's action
}

}  // namespace

namespace {

TEST_F(GamePopupTest, RewardPopupsKeepACopyAndCallTheirCloseCallbackOnce) {
    // The second entry is left at its defaults and has no count, so only the first can become a
    // row.
    std::vector<ChangeItemInfo> items(2);
    items[0].nIndex = 3;
    items[0].lCount = 100;
    int closed = 0;
    UIRewardItem* reward = GamePopupManager::OnRewardItem(
        items, [&] { ++closed; }, true);
    ASSERT_NE(reward, nullptr);
    items.clear();                            // the merge's list is reused; the popup keeps its own
    EXPECT_EQ(reward->GetRows().size(), 1u);  // the count-0 row is left out
    EXPECT_TRUE(reward->IsSorted());
    EXPECT_TRUE(reward->IsSkip());
    // The close callback is counted after the close has had time to finish, and it must have run
    // once.
    reward->Close();
    t->StepSeconds(0.5f);
    EXPECT_EQ(closed, 1);
    // The shop variant keeps the given order, while the plain reward popup reports a sorted list.
    // An empty list and a null callback are accepted by both the shop and the refund popups.
    EXPECT_FALSE(GamePopupManager::OnRewardItemShop({}, nullptr)->IsSorted());
    EXPECT_NE(GamePopupManager::OnRefundItem({}, nullptr, false), nullptr);
    EXPECT_NE(GamePopupManager::OnEnergyNotEnough(3, nullptr, nullptr), nullptr);
}

}  // namespace
