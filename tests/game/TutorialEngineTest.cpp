// The tutorial step engine and its overlay (popup 106): which taps move which
// steps on, appended steps, auto-close times, the finger's pose per arrow, a
// lifted element put back at its parent and place, and the overlay waiting
// for the completion request before it closes.

#include <gtest/gtest.h>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/GameServices.h"
#include "Script/Network/WebNetworkServices.h"
#include "Script/Resource/GameResourceManager.h"
#include "Script/Tutorial/Tutorial.h"
#include "Script/Tutorial/TutorialTemplates.h"
#include "Script/Tutorial/UITutorial.h"
#include "Script/Tutorial/UITutorialFinger.h"
#include "platform/testing/TestEngine.h"

namespace {

using eng::Vector2;

// A tutorial whose completion request the test ends by hand.
struct ScriptedTutorial : Tutorial {
    TutorialType GetTutorialType() const override { return TutorialType::TT_Upgrade; }
    // The base runs first, so the step is already under way when it is recorded and the hook is
    // called. The hook runs inside the start of the step and may append further steps while this
    // one is current.
    void StartStep() override {
        Tutorial::StartStep();
        started.push_back(m_nCurStep);
        if (onStep) onStep(m_nCurStep);
    }
    // Sets the flag the overlay waits for before it closes, so the test decides when the request
    // counts as finished.
    void EndCompletion() { m_bSendTutorialComplete = true; }
    std::vector<int> started;
    std::function<void(int)> onStep;
};

struct TutorialTest : ::testing::Test {
    std::unique_ptr<eng::test::TestEngine> t;
    // The data managers keep static state, so they are emptied before loading and no earlier
    // test's data shows through. The popup and tutorial templates are registered before the scene
    // loads, since the overlay is later opened from them. The closing step gives the new scene its
    // first frame.
    void SetUp() override {
        eng::test::TestEngineOptions o;
        o.settings.Set("/folders/content", std::string(TAMREL_CONTENT_DIR));
        t = std::make_unique<eng::test::TestEngine>(o);
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        ASSERT_TRUE(QLDataManager::LoadLocalData());
        (*t)->RegisterScene("Lobby", [](eng::Engine&) {});
        RegisterGamePopupTemplates((*t)->resources());
        RegisterTutorialTemplates((*t)->resources());
        GameResourceManager::Instance()->InitAndRegister();
        game::InstallGameServices();
        (*t)->LoadSceneNow("Lobby");
        t->Step();
    }
    // Static services and data are released while the engine still exists; the engine goes last.
    void TearDown() override {
        WebNetworkServices::Clear();
        QLDataManager::Clear();
        TamrelDataManager::Unload();
        t.reset();
    }
    // Opens the overlay and ties it to the tutorial. The result is null if the popup does not open
    // or is of another type, so callers assert on it. It has to run before OnTutorialStart, so the
    // overlay already knows the tutorial when the first step begins.
    UITutorial* Overlay(const std::shared_ptr<Tutorial>& tutorial) {
        auto* overlay =
            dynamic_cast<UITutorial*>(GamePopupManager::Instance()->OpenPopup(PopupId(GAME_UI_ID::UI_TUTORIAL)));
        if (overlay) overlay->SetInfo(tutorial);
        return overlay;
    }
    bool Open() const { return GamePopupManager::Instance()->IsOpenedPopup(PopupId(GAME_UI_ID::UI_TUTORIAL)); }
};

TEST_F(TutorialTest, TapsMoveOnlyTheirOwnKindOfStepAndAppendedStepsComeNext) {
    auto tutorial = std::make_shared<ScriptedTutorial>();
    tutorial->AddStep().UserInteract(UserInteractType::UIT_Click);
    tutorial->AddStep().UserInteract(UserInteractType::UIT_FingerClick).FingerClick({0, 0, 100, 100});
    tutorial->AddStep();  // moves on by its own action only
    // The hook is stored in the tutorial itself, so it captures the pointer by reference. A copy
    // of the shared pointer would make the tutorial own itself, and it would not be freed.
    tutorial->onStep = [&](int step) {
        if (step == 2) tutorial->AddStep().UserInteract(UserInteractType::UIT_Click);
    };
    UITutorial* overlay = Overlay(tutorial);
    ASSERT_TRUE(overlay);
    tutorial->OnTutorialStart();
    // step, tap on the catcher or on the click area, the step after the tap
    const struct {
        int step;
        bool clickArea;
        int after;
    } taps[] = {{0, true, 0}, {0, false, 1}, {1, false, 1}, {1, true, 2}, {2, false, 2}, {2, true, 2}};
    // Each row goes on from where the row before it ended. On step 0 an area tap changes nothing
    // and a catcher tap leads to 1; on step 1 the two are reversed and the area tap leads to 2.
    // Step 2 names no interaction, so neither tap moves it.
    for (const auto& tap : taps) {
        ASSERT_EQ(tutorial->GetCurStep(), tap.step);
        tap.clickArea ? overlay->OnFingerClickNext() : overlay->OnClickNext();
        EXPECT_EQ(tutorial->GetCurStep(), tap.after) << "step " << tap.step << (tap.clickArea ? " area" : " catcher");
    }
    // The action of step 2 moves on and reaches the step it appended.
    tutorial->Next();
    EXPECT_EQ(tutorial->GetCurStep(), 3);
    EXPECT_EQ(tutorial->started, (std::vector<int>{0, 1, 2, 3}));
    // Step 3 is a plain click step, so the catcher is on and the click area of the finger step is
    // off again.
    EXPECT_TRUE(overlay->m_objUserInteractNext->activeSelf());
    EXPECT_FALSE(overlay->m_rectTranClickNext->activeSelf());
}

TEST_F(TutorialTest, AnAutoCloseStepEndsOnTimeAndTheOverlayWaitsForTheCompletionRequest) {
    auto tutorial = std::make_shared<ScriptedTutorial>();
    tutorial->AddStep().AutoCloseTime(1.0f).HideBlack();
    UITutorial* overlay = Overlay(tutorial);
    ASSERT_TRUE(overlay);
    bool ended = false;
    // The end event is kept apart from the tutorial's own end: IsEnded turns true first, while
    // this flag has to stay false until the overlay has closed.
    overlay->SetEvent([&] { ended = true; });
    tutorial->OnTutorialStart();
    EXPECT_FALSE(overlay->m_objBack->activeSelf());
    // The step lasts 1.0 s. The first update brings it to 0.6 s, which is too early, and the
    // second to 1.1 s, which ends it.
    tutorial->OnUpdate(0.6f);
    EXPECT_FALSE(tutorial->IsEnded());
    tutorial->OnUpdate(0.5f);
    EXPECT_TRUE(tutorial->IsEnded());
    // The completion request is still out: the overlay stays, behind the loading popup.
    t->Step(30);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(ended);
    tutorial->EndCompletion();
    t->Step(5);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(GamePopupManager::IsOpenedLoading());
}

TEST_F(TutorialTest, TheFingerShiftsFlipsAndTurnsByItsArrow) {
    const Vector2 at{100, 200}, size{40, 60};
    // The old pose has an odd position and a 45 degree turn, so values carried over from it can be
    // recognised in the result.
    const UITutorialFinger::Pose before{{7, 7}, -1, 45};
    const struct {
        FingerArrowType arrow;
        Vector2 position;
        float scaleX, rotationZ;
    } cases[] = {{FingerArrowType::FAT_Left, {120, 200}, 1, -90},
                 {FingerArrowType::FAT_Up, {100, 170}, 1, -180},
                 {FingerArrowType::FAT_Rright, {80, 200}, -1, 90},
                 {FingerArrowType::FAT_Down, {100, 230}, 1, 0},
                 {FingerArrowType::FAT_None, {100, 200}, -1, 45}};
    // The finger moves away from the target point by half its own size along the arrow's axis.
    // With a size of 40 by 60, Left adds 20 to x and Up takes 30 from y. FAT_None applies no shift
    // and keeps the old flip and turn, but still takes the new position rather than the old 7, 7.
    for (const auto& c : cases) {
        const UITutorialFinger::Pose pose = UITutorialFinger::PoseFor(c.arrow, at, size, before);
        EXPECT_EQ(pose.position.x, c.position.x) << static_cast<int>(c.arrow);
        EXPECT_EQ(pose.position.y, c.position.y) << static_cast<int>(c.arrow);
        EXPECT_EQ(pose.scaleX, c.scaleX) << static_cast<int>(c.arrow);
        EXPECT_EQ(pose.rotationZ, c.rotationZ) << static_cast<int>(c.arrow);
    }
}

TEST_F(TutorialTest, ALiftedElementReturnsToItsParentAndPlaceAfterItsStep) {
    eng::SceneObject* screen = (*t)->CreateObject("Screen");
    eng::SceneObject* button = (*t)->CreateObject("Button");
    // The button is parented before its position is set, so 30, -40 is measured from the screen
    // object. That is the place it must return to.
    button->transform()->SetParent(screen->transform(), false);
    button->transform()->SetLocalPosition({30, -40, 0});
    auto tutorial = std::make_shared<ScriptedTutorial>();
    tutorial->AddStep()
        .TargetObejct(button->transform(), {5, 6})
        .UserInteract(UserInteractType::UIT_FingerClick)
        .FingerArrow(FingerArrowType::FAT_Down)
        .FingerClick({0, 0, 50, 50});
    // A second step keeps the tutorial running after the first. The button's return is then the
    // work of the step change and not of the overlay closing.
    tutorial->AddStep().UserInteract(UserInteractType::UIT_Click);
    UITutorial* overlay = Overlay(tutorial);
    ASSERT_TRUE(overlay);
    tutorial->OnTutorialStart();
    // While its step runs, the button hangs under the overlay's item node at the position given
    // with the target, 5, 6.
    EXPECT_EQ(button->transform()->parent(), overlay->m_tranItems.Get());
    EXPECT_EQ(button->transform()->localPosition().x, 5);
    EXPECT_EQ(button->transform()->localPosition().y, 6);
    overlay->OnFingerClickNext();
    EXPECT_EQ(button->transform()->parent(), screen->transform());
    EXPECT_EQ(button->transform()->localPosition().x, 30);
    EXPECT_EQ(button->transform()->localPosition().y, -40);
}

}  // namespace
