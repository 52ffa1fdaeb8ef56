/*
 * Drives the popup system on a simulated engine: the fixture registers popup templates, opens them
 * through a manager, advances time in quarter-second frames and reads back depth, position, sounds
 * and the manager's two events. The menu has a clip player, so its open and close each take two
 * frames, while the setting window has none and finishes inside the call. That is why the tests
 * step the engine before checking the menu but can check the setting window at once. Depth and
 * position are handed out from state shared between managers, so popups left open in one manager
 * shift those opened in another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "framework/core/AndroidKeyChecker.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "framework/ui/PopupSystem.h"
#include "platform/Camera.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

constexpr int kMenu = PopupId(GAME_UI_ID::UI_MENU);        // 108: open and close clips of 0.5 s, sounds
constexpr int kSetting = PopupId(GAME_UI_ID::UI_SETTING);  // 109: no clips, a close sound
constexpr int kLoading = PopupId(UI_ID::UI_LOADING);       // 4

// Counts the localize and update calls it receives, so a test compares the counters before and
// after an action. The id comes in through the constructor, which lets one class serve several
// templates.
class FixturePopup : public UIPopup {
public:
    explicit FixturePopup(int id) : m_id(id) {}
    int GetPopupID() override { return m_id; }
    void SetLocalize() override {
        ++localized;
        IUITools::SetLabelText(m_textLocalize, "title " + std::to_string(m_id));
    }
    void OnUpdateUI() override { ++updated; }
    int localized = 0;
    int updated = 0;

private:
    int m_id;
};

class FixtureMessageBox : public UIMessageBox {
public:
    void SetLocalize() override {}
    void OnUpdateUI() override {}
};

// The manager type is its own template argument, so Instance() returns a GamePopups and this
// manager stays distinct from GlobalPopupManager.
class GamePopups : public PopupManager<GamePopups> {};

// The parts every popup template has: its camera (size 10), a canvas drawn by
// it with a full-screen back image, a screen blocker, a title and a close
// button (where on the window is the template's choice).
void BuildWindow(SceneObject& root, UIPopup* popup, Vector3 closeAt = {}) {
    Engine& e = root.engine();
    auto* camera = e.CreateObject("Camera", root.transform())->AddComponent<Camera>();
    camera->SetOrthographicSize(10);
    popup->m_camera = camera;
    // The orthographic size is half the visible height, so size 10 shows 20 units from top to
    // bottom and 20 times the aspect across. At an aspect of 1.5 the full-screen images would be
    // 30 by 20.
    Vector2 screen{20 * camera->aspect(), 20};
    SceneObject* canvas = uitest::MakeUI(e, "Canvas", root.transform(), screen);
    popup->m_canvas = canvas->AddComponent<Canvas>();
    popup->m_canvas->SetWorldCamera(camera);
    popup->m_imgBackScreen = uitest::MakeUI(e, "Back", canvas->transform(), screen)->AddComponent<Image>();
    SceneObject* block = uitest::MakeUI(e, "Block", canvas->transform(), screen);
    block->AddComponent<Image>();
    popup->m_objScreenBlock = block;
    popup->m_textLocalize = {e.CreateObject("Title", canvas->transform())->AddComponent<TextLabel>()};
    SceneObject* close = uitest::MakeUI(e, "Close", canvas->transform(), {2, 1});
    close->transform()->SetLocalPosition(closeAt);
    close->AddComponent<Image>();
    // The listener holds a bare popup pointer. The button is a descendant of the popup's own
    // object, so it must not be moved to a hierarchy that can outlive the popup.
    close->AddComponent<Button>()->onClick().AddListener([popup] { popup->Close(); });
}

// Builds a half-second clip that reports its own end. The event sits at 0.5, the clip's full
// length, so a clip stopped earlier does not report. The two values must change together, and the
// method is given as a string, so the compiler won't catch a misspelling.
std::shared_ptr<AnimationClip> EndingClip(const char* name, const char* method) {
    auto clip = AnimationClip::Make(name, 0.5f);
    clip->AddEvent(0.5f, method);
    return clip;
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        res.AddSounds(R"({ "audioClips": { "Sound/UI/popup_open": { "length": 0.3 },
                                           "Sound/UI/popup_close": { "length": 0.3 } } })");
        res.AddPopup(kMenu, "UIMenu", [](SceneObject& root) {
            auto* popup = root.AddComponent<FixturePopup>(kMenu);
            // The menu's close button is up on the left and the setting window's down on the
            // right. At 2 by 1 units they don't overlap, so a tap aimed at one cannot land on the
            // other.
            BuildWindow(root, popup, {-3, 7, 0});
            auto* player = root.AddComponent<Animation>();
            // Without auto play, a clip runs when the popup starts it by name, which keeps the
            // frame counts in the tests tied to the open and close calls.
            player->SetAutoPlay(false);
            player->AddClip(EndingClip("menu_open", "OnOpenAnimationComplete"));
            player->AddClip(EndingClip("menu_close", "OnCloseAnimationComplete"));
            popup->m_UIPopupAniEvent = root.AddComponent<UIPopupAnimationEvent>();
            popup->m_strOpenAniName = "menu_open";
            popup->m_strCloseAniName = "menu_close";
            popup->m_strOpenSoundName = "popup_open";
            popup->m_strCloseSoundName = "popup_close";
        });
        res.AddPopup(kSetting, "UISetting", [](SceneObject& root) {
            auto* popup = root.AddComponent<FixturePopup>(kSetting);
            BuildWindow(root, popup, {3, -7, 0});
            popup->m_strOpenAniName = "setting_open";  // named, but there is no player
            popup->m_strCloseSoundName = "popup_close";
        });
        res.AddPopup(kLoading, "UILoading", [](SceneObject& root) {
            auto* popup = root.AddComponent<UILoading>();
            BuildWindow(root, popup);
            popup->m_canvasGroup = popup->m_canvas->sceneObject()->AddComponent<CanvasGroup>();
        });
        game = GamePopups::Instance();
        // The first callback notes a popup opened while no other was open, the second the popup
        // whose closing left none open. Opening the menu and then the setting window therefore
        // adds just the menu to firstOpened.
        game->SetEvent([this](UIPopup* p) { firstOpened.push_back(p->GetPopupID()); },
                       [this](UIPopup* p) { allClosed.push_back(p->GetPopupID()); });
    }
    // The cast yields null when no popup came back and also when the popup is of another class,
    // such as UILoading, so use this for the menu and setting ids.
    FixturePopup* Open(int id) { return dynamic_cast<FixturePopup*>(game->OpenPopup(id)); }
    int Started(const char* clip) { return t->audio().CountStarted(clip); }

    // Declaration order matters here: res is constructed from t.engine(), and members are
    // destroyed in reverse, so the engine must stay above it.
    TestEngine t{uitest::QuarterSecondFrames()};
    uitest::ContentProvider res{t.engine()};
    GamePopups* game = nullptr;
    std::vector<int> firstOpened, allClosed;
};

TEST_F(PopupTest, PopupsStackWithDepthsAndPlacesSharedByEveryManager) {
    FixturePopup* menu = Open(kMenu);
    ASSERT_NE(menu, nullptr);
    // Places go by stacking order: depth starts at 100 and rises by 5, y starts at -50 and falls
    // by 50. The third popup open at once gets depth 110 and y -150, as the loading popup does
    // below.
    EXPECT_EQ(menu->GetDepth(), 100);
    EXPECT_FLOAT_EQ(menu->GetCamera()->depth(), 100);
    EXPECT_EQ(menu->GetPosition(), Vector3(0, -50, 0));
    EXPECT_EQ(menu->GetNextUIPos(), Vector3(0, -100, 0));
    EXPECT_EQ(menu->m_textLocalize[0]->text(), "title 108");
    EXPECT_EQ(Started("popup_open"), 1);
    EXPECT_FALSE(menu->IsOpenDone());  // its open clip plays
    // Two frames of 0.25 s reach the end of the 0.5 s open clip, whose event marks the opening as
    // done.
    t.Step(2);
    EXPECT_TRUE(menu->IsOpenDone());

    FixturePopup* setting = Open(kSetting);
    EXPECT_EQ(setting->GetDepth(), 105);
    EXPECT_EQ(setting->GetPosition(), Vector3(0, -100, 0));
    EXPECT_TRUE(setting->IsOpenDone());  // a named clip without a player: at once
    EXPECT_EQ(game->GetTopPopup(), setting);
    EXPECT_EQ(firstOpened, std::vector<int>{kMenu});

    // The upper popup's back image takes the finger: the menu's close button is out of reach.
    t.Tap(menu->m_canvas->transform()->Find("Close")->sceneObject());
    EXPECT_TRUE(menu->IsOpened());

    // Placement is shared: a popup of the global manager goes above both.
    UIPopup* loading = GlobalPopupManager::Instance()->OpenPopup(kLoading);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetDepth(), 110);
    EXPECT_EQ(loading->GetPosition(), Vector3(0, -150, 0));
    GlobalPopupManager::Instance()->ClosePopup(kLoading);
    // Placement is shared but the question of what is open is not: the global manager reports
    // nothing open while the menu and the setting window are still up in the other one.
    EXPECT_FALSE(GlobalPopupManager::Instance()->IsOpenedPopup());

    game->ClosePopup(kSetting);
    // No step is needed before this check, because without a clip player the close completes
    // inside ClosePopup.
    EXPECT_FALSE(game->IsOpenedPopup(kSetting));
    EXPECT_EQ(game->GetPopup(kSetting), setting);  // kept for the next opening
    EXPECT_EQ(game->GetTopPopup(), menu);
    EXPECT_TRUE(allClosed.empty());

    // Now the close button is reachable; the close clip plays before the window goes.
    t.Tap(menu->m_canvas->transform()->Find("Close")->sceneObject());
    EXPECT_TRUE(menu->IsClosing());
    EXPECT_TRUE(menu->m_objScreenBlock->activeSelf());
    // A closing popup still counts as open until its clip ends, so IsOpened and IsClosing are both
    // true in between. Code that needs a usable window has to look at both.
    EXPECT_TRUE(menu->IsOpened());
    t.Step(2);
    EXPECT_FALSE(menu->IsOpened());
    EXPECT_EQ(allClosed, std::vector<int>{kMenu});
    EXPECT_EQ(game->GetTopPopup(), nullptr);

    // Opened again after all closed: the first-open event again, the same popup, depth 100 again.
    EXPECT_EQ(Open(kSetting), setting);
    EXPECT_EQ(setting->GetDepth(), 100);
    EXPECT_EQ(firstOpened, (std::vector<int>{kMenu, kSetting}));

    // Ids no template answers.
    EXPECT_EQ(game->OpenPopup(PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_PAUSE)), nullptr);
    EXPECT_EQ(game->OpenPopup(PopupId(UI_ID::UI_LINE_MESSAGEBOX)), nullptr);
    // A failed open returns null and leaves the stack as it was.
    EXPECT_EQ(game->GetTopPopup(), setting);
}

TEST_F(PopupTest, ClosingAllClosesTopFirstWithoutSoundsOrClips) {
    FixturePopup* menu = Open(kMenu);
    Open(kSetting);
    game->OpenLoading(false);
    std::vector<int> order;
    // The cast gives the three list elements one type; a braced list mixing FixturePopup* and
    // UIPopup* would not compile in a range for.
    for (UIPopup* p : {static_cast<UIPopup*>(menu), game->GetPopup(kSetting), game->GetPopup(kLoading)}) {
        // Init installs a close handler on each popup. This one notes the id and then passes the
        // popup on to the manager, so the order is recorded while the manager still does its own
        // part of the closing.
        p->Init([this, &order](UIPopup* closed) {
            order.push_back(closed->GetPopupID());
            game->ClosePopup(closed);
        });
    }
    game->AllCloseOpenPopup();
    EXPECT_EQ(order, (std::vector<int>{kLoading, kSetting, kMenu}));
    // The closed-all event comes once, for the menu at the bottom of the stack, and not for the
    // two popups closed before it.
    EXPECT_EQ(allClosed, std::vector<int>{kMenu});
    EXPECT_EQ(Started("popup_close"), 0);
    EXPECT_NE(menu->GetComponent<Animation>()->currentClipName(), "menu_close");
    EXPECT_FALSE(game->IsOpenedPopup());
    // The shared list must empty along with the manager's own, or later popups would be stacked
    // above ones that are gone.
    EXPECT_TRUE(PopupControll::Instance()->GetOpenPopups().empty());
}

TEST_F(PopupTest, AReservedPopupOpensWhenItsPredecessorCloses) {
    FixturePopup* menu = Open(kMenu);
    // Reserving already creates the popup, so the pointer can be used, but it stays closed and
    // remembers the id it waits for. That id goes back to 0 once it has opened.
    UIPopup* setting = game->ReservePopup(kSetting, kMenu);
    ASSERT_NE(setting, nullptr);
    EXPECT_FALSE(setting->IsOpened());
    EXPECT_EQ(setting->GetPrePopupId(), kMenu);
    game->ClosePopup(kMenu);
    // The reservation is honoured when the menu has really closed, after its clip, not when
    // ClosePopup is called.
    t.Step(2);  // the menu's close clip
    EXPECT_FALSE(menu->IsOpened());
    EXPECT_TRUE(setting->IsOpened());
    EXPECT_EQ(setting->GetPrePopupId(), 0);
    EXPECT_EQ(game->GetTopPopup(), setting);
    EXPECT_TRUE(game->GetPopupSystem().GetReservePopups().empty());
    EXPECT_EQ(firstOpened, std::vector<int>{kMenu});  // it took the menu's place
    // The successor opens as part of the menu's closing, so the manager never counts as empty and
    // the closed-all event stays silent.
    EXPECT_TRUE(allClosed.empty());

    // Reserving behind a popup that is not open opens at once.
    game->ClosePopup(kSetting);
    EXPECT_EQ(game->ReservePopup(kSetting, kMenu), setting);
    EXPECT_TRUE(setting->IsOpened());
}

TEST_F(PopupTest, TheBackKeyClosesTheTopPopupUnlessItIsDisabled) {
    // The step between the tap and CheckKey lets the input reach a frame. The result tells whether
    // the manager took the key, and true means the caller must not act on it as well.
    auto pressBack = [this](KeyCode key = KeyCode::Escape) {
        t->input().TapKey(key);
        t.Step();
        return game->OnUpdateAndroidKey(AndroidKeyChecker::CheckKey());
    };
    EXPECT_FALSE(pressBack());  // no popup: the caller acts on the key itself

    FixturePopup* menu = Open(kMenu);
    FixturePopup* setting = Open(kSetting);
    // Home and Menu are taken while a popup is open, yet they close nothing.
    EXPECT_TRUE(pressBack(KeyCode::Home));
    EXPECT_TRUE(pressBack(KeyCode::Menu));
    EXPECT_TRUE(setting->IsOpened());
    EXPECT_TRUE(pressBack());
    EXPECT_FALSE(setting->IsOpened());
    EXPECT_EQ(game->GetTopPopup(), menu);

    menu->SetDisableAndroidBackKey(true);
    EXPECT_TRUE(menu->IsDisableAndroidBackKey());
    // A popup with the back key disabled still swallows it. The key does not fall through to the
    // caller or to a popup further down.
    EXPECT_TRUE(pressBack());
    t.Step(2);
    EXPECT_TRUE(menu->IsOpened());
    EXPECT_FALSE(menu->IsClosing());
}

TEST_F(PopupTest, AutoCloseRunsOnRealTimeAndAClosingPopupClosesOnce) {
    FixturePopup* setting = Open(kSetting);
    setting->SetAutoClose(0.5f);  // armed before the next open: no effect
    setting->Open();
    t->SetTimeScale(0);
    // Four frames are one second, twice the 0.5 s set before the reopening, so a timer that had
    // survived Open() would have closed the window by now.
    t.Step(4);
    EXPECT_TRUE(setting->IsOpened());
    setting->SetAutoClose(1.5f);
    // Five frames make 1.25 s of the 1.5 s, and the sixth reaches it. The time scale is still 0,
    // so the countdown cannot be using game time.
    t.Step(5);
    EXPECT_TRUE(setting->IsOpened());
    t.Step();
    EXPECT_FALSE(setting->IsOpened());
    EXPECT_EQ(allClosed, std::vector<int>{kSetting});

    // Two closes in a row: one sound, one clip.
    t->SetTimeScale(1);
    FixturePopup* menu = Open(kMenu);
    t.Step(2);
    menu->Close();
    menu->Close();
    EXPECT_EQ(Started("popup_close"), 2);  // the setting's and this one
    t.Step(2);
    EXPECT_FALSE(menu->IsOpened());
    EXPECT_EQ(allClosed, (std::vector<int>{kSetting, kMenu}));

    // With the touch check, two fingers hold the popup open.
    Open(kSetting);
    setting->m_bCheckInputCount = true;
    t->input().SetTouchCount(2);
    // The new touch count takes a frame to be seen, here and again after the second finger is
    // lifted.
    t.Step();
    EXPECT_FALSE(setting->IsClosable());
    setting->Close();
    EXPECT_TRUE(setting->IsOpened());
    t->input().SetTouchCount(1);
    t.Step();
    setting->Close();
    EXPECT_FALSE(setting->IsOpened());
}

TEST_F(PopupTest, TheLoadingPictureAppearsAfterThreeSecondsOfGameTime) {
    UILoading* loading = game->OpenLoading(false);
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->m_canvasGroup->alpha(), 0);
    EXPECT_FALSE(loading->m_imgBackScreen->sceneObject()->activeSelf());
    // Eleven frames are 2.75 s; the twelfth makes 3 s and brings in the picture.
    t.Step(11);
    EXPECT_FLOAT_EQ(loading->m_canvasGroup->alpha(), 0);
    t.Step();
    EXPECT_FLOAT_EQ(loading->m_canvasGroup->alpha(), 1);
    EXPECT_TRUE(loading->m_imgBackScreen->sceneObject()->activeSelf());
    game->CloseLoading();
    EXPECT_FALSE(loading->IsOpened());

    // At time scale 0 it never shows, unless asked to show now: then on the next frame, without reopening.
    t->SetTimeScale(0);
    EXPECT_EQ(game->OpenLoading(false), loading);
    t.Step(20);
    EXPECT_FLOAT_EQ(loading->m_canvasGroup->alpha(), 0);
    // Earlier openings in this test may already be in the list, so the count is compared before
    // and after instead of with a fixed number.
    int firstOpens = static_cast<int>(firstOpened.size());
    EXPECT_EQ(game->OpenLoading(true), loading);
    EXPECT_EQ(static_cast<int>(firstOpened.size()), firstOpens);
    EXPECT_FLOAT_EQ(loading->m_canvasGroup->alpha(), 0);
    t.Step();
    EXPECT_FLOAT_EQ(loading->m_canvasGroup->alpha(), 1);
}

TEST_F(PopupTest, APopupReopenedByItsCloseCallbackStaysOpenAndClosable) {
    bool reopen = true;
    for (int id : {kSetting, kMenu}) {
        reopen = true;
        game->SetEvent(nullptr, [&](UIPopup* closed) {
            // The guard allows one reopening per round. Without it the final Close() below would
            // bring the popup back again and the loop could not check that it closes.
            if (!reopen) return;
            reopen = false;
            game->OpenPopup(closed->GetPopupID());
        });
        FixturePopup* popup = Open(id);
        t.Step(2);
        game->ClosePopup(id);
        // The two ids reach the callback by different routes: the setting window inside
        // ClosePopup, the menu from its clip's end event. Both must leave the reopened popup with
        // no trace of the close.
        t.Step(2);  // the menu's close clip ends
        EXPECT_TRUE(popup->IsOpened()) << id;
        EXPECT_FALSE(popup->IsClosing()) << id;
        EXPECT_FALSE(popup->m_objScreenBlock->activeSelf()) << id;
        EXPECT_EQ(game->GetTopPopup(), popup);
        t.Step(2);
        popup->Close();
        t.Step(2);
        EXPECT_FALSE(popup->IsOpened()) << id;
        EXPECT_TRUE(popup->m_objScreenBlock->activeSelf()) << id;  // stays until the next open
    }
}

TEST_F(PopupTest, APopupReopenedDuringItsCloseClipStaysOpen) {
    FixturePopup* menu = Open(kMenu);
    menu->m_strOpenAniName.clear();  // no open clip: nothing else would stop the close clip
    t.Step(2);
    game->ClosePopup(kMenu);
    t.Step();  // the close clip is half way
    ASSERT_TRUE(menu->IsClosing());
    EXPECT_EQ(Open(kMenu), menu);
    t.Step(4);  // well past the close clip's end
    EXPECT_TRUE(menu->IsOpened());
    EXPECT_FALSE(menu->IsClosing());
    EXPECT_TRUE(allClosed.empty());
    EXPECT_EQ(game->GetTopPopup(), menu);
}

TEST_F(PopupTest, AClipMissingFromThePlayerEndsAtOnce) {
    FixturePopup* menu = Open(kMenu);
    t.Step(2);
    game->ClosePopup(kMenu);
    t.Step(2);
    menu->m_strOpenAniName = "menu_open_old";
    menu->m_strCloseAniName = "menu_close_old";
    Open(kMenu);
    // Both names now refer to clips the player does not hold. Waiting for an end event would never
    // finish, so opening and closing complete inside their calls.
    EXPECT_TRUE(menu->IsOpenDone());
    game->ClosePopup(kMenu);
    EXPECT_FALSE(menu->IsOpened());
    EXPECT_EQ(allClosed, (std::vector<int>{kMenu, kMenu}));
}

TEST_F(PopupTest, MessageBoxCallbacksTakeOverItsClosing) {
    // A popup the system did not make is adopted.
    SceneObject* o = t->CreateObject("MessageBox", game->transform());
    // The object is inactive while its parts are attached, so the component does not wake before
    // its camera, canvas and labels are filled in.
    o->SetActive(false);
    auto* box = o->AddComponent<FixtureMessageBox>();
    BuildWindow(*o, box);
    box->m_textMessage = t->CreateObject("Message", o->transform())->AddComponent<TextLabel>();
    o->SetActive(true);
    game->OnRegisterPopupUI(box);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(game->GetPopup(1), box);

    int oks = 0;
    // The text carries a backslash followed by n, as two characters, and the box turns the pair
    // into a real line break. The OK callback is set and the cancel one is null, which gives the
    // two buttons different effects below.
    box->SetInfo(
        "Line one\\nLine two",
        [&](UIMessageBox* b) {
            EXPECT_EQ(b, box);
            ++oks;
        },
        nullptr);
    game->GetPopupSystem().OpenPopup(box);
    EXPECT_EQ(box->m_textMessage->text(), "Line one\nLine two");
    box->OnClickOK();
    EXPECT_EQ(oks, 1);
    // With a callback set, OK runs it and leaves the box open, so the callback has to close it.
    // Cancel has none and closes the box itself.
    EXPECT_TRUE(box->IsOpened());
    box->OnClickCancel();
    EXPECT_FALSE(box->IsOpened());
    EXPECT_EQ(allClosed, std::vector<int>{1});
}

TEST_F(PopupTest, FrontPowerSavingLanguageAndSceneChanges) {
    FixturePopup* menu = Open(kMenu);
    FixturePopup* setting = Open(kSetting);
    game->MoveToFront(kMenu);
    EXPECT_EQ(game->GetTopPopup(), menu);
    // Moving to the front takes a new place above the current top, 105 + 5, and does not swap with
    // it or go back to 100.
    EXPECT_EQ(menu->GetDepth(), 110);
    EXPECT_EQ(game->GetPopupSystem().GetOpenPopups().back().Get(), menu);

    game->OnPowerSavingMode(true);
    EXPECT_FALSE(menu->GetCamera()->sceneObject()->activeSelf());
    game->OnPowerSavingMode(false);
    EXPECT_TRUE(setting->GetCamera()->sceneObject()->activeSelf());

    int before = menu->localized;
    game->OnLanguageChange();
    game->OnUpdateUI();
    EXPECT_EQ(menu->localized, before + 1);
    EXPECT_EQ(setting->updated, 1);

    // The global manager tells its popups one per frame.
    GlobalPopupManager* global = GlobalPopupManager::Instance();
    // The global manager makes its own instances from the same templates, so a and b are not the
    // menu and setting objects opened above.
    auto* a = dynamic_cast<FixturePopup*>(global->OpenPopup(kMenu));
    auto* b = dynamic_cast<FixturePopup*>(global->OpenPopup(kSetting));
    int a0 = a->localized, b0 = b->localized;
    // Starting the routine runs it up to its first wait, so the first popup is told at once and
    // the second one frame later.
    global->StartRoutine(global->coLanguageChange());
    EXPECT_EQ(a->localized, a0 + 1);
    EXPECT_EQ(b->localized, b0);
    t.Step();
    EXPECT_EQ(b->localized, b0 + 1);
    global->AllCloseOpenPopup();

    // A scene change takes the manager and its popups; the next scene gets its own.
    t->RegisterScene("Next", [](Engine&) {});
    t->LoadSceneNow("Next");
    EXPECT_EQ(PopupControll::Instance()->GetLastPopupUI(), nullptr);
    // The popups and the manager used so far went with the old scene, so from here on the test
    // must not touch game, menu or setting.
    GamePopups* next = GamePopups::Instance();
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->GetPopup(kMenu), nullptr);
    EXPECT_EQ(next->OpenPopup(kMenu)->GetDepth(), 100);
    EXPECT_EQ(next->sceneObject()->name(), "Popup");
}

}  // namespace
