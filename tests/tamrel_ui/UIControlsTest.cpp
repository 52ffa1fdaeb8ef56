/*
 * Checks the UI controls by building small object trees by hand, setting the fields a control
 * needs, and then calling its handlers or feeding it pointer input. Controls that read their
 * fields on waking are built on an inactive object and activated once the fields are set. Tests of
 * holding and counting run at 60 frames a second, while the combo box and progress tests use
 * quarter second frames so that one step completes an animation. Results are read from the visible
 * parts, such as active flags, fill amounts, anchors and label texts, as well as from the
 * control's own state.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiTestKit.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UICheckBox.h"
#include "framework/ui/UIComboBox.h"
#include "framework/ui/UICountAnimation.h"
#include "framework/ui/UIProgress.h"
#include "framework/ui/UISafeAreaAdjuster.h"
#include "framework/ui/UITab.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// --- press and repeat ---

struct PressRun {
    std::vector<std::pair<int, bool>> calls;  // frame, flag
};

// Holds a finger on a press button for the frames (60 a second), then lets go.
PressRun HoldPress(float periodic, int frames) {
    TestEngine t;
    SceneObject* screen = uitest::MakeUI(t.engine(), "Screen", nullptr, {720, 1280});
    // The button has no offset from its parent, so placing the screen at (360, 640) puts the
    // button's centre exactly under the pointer used below.
    screen->transform()->SetPosition({360, 640, 0});
    screen->AddComponent<Canvas>();
    SceneObject* button = uitest::MakeUI(t.engine(), "Plus", screen->transform(), {100, 100});
    button->AddComponent<Image>();
    auto* press = button->AddComponent<UIButtonPress>();
    press->m_fPeriodicPressTime = periodic;
    auto* trigger = button->AddComponent<EventTrigger>();
    // The press component gets its down and up calls from these two listeners; without them the
    // pointer would never reach it.
    trigger->onPointerDown().AddListener([press](PointerEventData&) { press->OnPointDown(); });
    trigger->onPointerUp().AddListener([press](PointerEventData&) { press->OnPointUp(); });
    PressRun run;
    // Declared outside the loop so the callback can stamp each call with it. After the loop it
    // equals frames + 1, which is the number the release is recorded under.
    int frame = 0;
    press->SetEvent([&](bool flag) { run.calls.push_back({frame, flag}); });
    t->input().PointerDown({360, 640});
    for (frame = 1; frame <= frames; ++frame) t.Step();
    t->input().PointerUp({360, 640});
    t.Step();
    return run;
}

TEST(UIButtonPressTest, HoldingFiresAfterAFifthOfASecondAndRepeatsWhenAsked) {
    // A period of 0 means no repeat. The hold fires once at 0.2 x 60 = 12 frames, with one frame
    // of slack for rounding, and the release adds a call with false.
    PressRun once = HoldPress(0, 30);
    ASSERT_EQ(once.calls.size(), 2u);
    EXPECT_TRUE(once.calls[0].second);
    EXPECT_GE(once.calls[0].first, 12);
    EXPECT_LE(once.calls[0].first, 13);
    EXPECT_FALSE(once.calls[1].second);
    EXPECT_EQ(once.calls[1].first, 31);

    // With a period of 0.2 the second call comes about 12 frames after the first. A third would be
    // due near frame 36, after the finger has lifted at 30.
    PressRun repeated = HoldPress(0.2f, 30);
    ASSERT_EQ(repeated.calls.size(), 3u);
    EXPECT_TRUE(repeated.calls[0].second);
    EXPECT_TRUE(repeated.calls[1].second);
    EXPECT_GE(repeated.calls[1].first, 24);
    EXPECT_LE(repeated.calls[1].first, 26);
    EXPECT_FALSE(repeated.calls[2].second);

    // Six frames are 0.1 seconds, too short for the hold to fire, yet the release still reports
    // false. A listener can therefore get false without a true before it.
    PressRun tap = HoldPress(0.2f, 6);
    ASSERT_EQ(tap.calls.size(), 1u);
    EXPECT_FALSE(tap.calls[0].second);
}

// --- small switches ---

TEST(UISwitchesTest, CheckBoxToggleTabsButtonsAndClickSound) {
    TestEngine t;
    // The provider keeps a reference to the engine, so it is declared after it and destroyed
    // before it.
    uitest::ContentProvider res{t.engine()};
    res.AddSounds(R"({ "audioClips": { "Sound/SFX/click": { "length": 0.5 } } })");
    auto on = [&](const char* n) { return t->CreateObject(n); };

    auto* box = on("box")->AddComponent<UICheckBox>();
    box->m_objCheck = on("mark");
    int clicked = 0;
    box->SetEvent([&](UICheckBox* b) {
        EXPECT_EQ(b, box);
        ++clicked;
    });
    // Setting the state from code does not raise the event; only a click does.
    box->SetChecked(true);
    box->SetInfo(false);
    EXPECT_EQ(clicked, 0);
    EXPECT_FALSE(box->m_objCheck->activeSelf());
    box->OnClick();
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(box->m_objCheck->activeSelf());
    box->OnClick();
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(clicked, 2);

    auto* toggle = on("star")->AddComponent<UIToggle>();
    toggle->m_objOn = on("lit");
    toggle->m_objOff = on("dark");
    toggle->OnSelect(true);
    EXPECT_TRUE(toggle->IsSelect());
    EXPECT_TRUE(toggle->m_objOn->activeSelf());
    EXPECT_FALSE(toggle->m_objOff->activeSelf());

    auto* tab = on("tab")->AddComponent<UITabObject>();
    tab->m_objWindow = on("page");
    tab->m_objOnTap = on("tabOn");
    tab->m_objOffTap = on("tabOff");
    tab->OnSelect(false);
    EXPECT_FALSE(tab->m_objWindow->activeSelf());
    EXPECT_TRUE(tab->m_objOffTap->activeSelf());
    auto* dim = on("tab2")->AddComponent<UITabAlpha>();
    // The window and tap objects stay unset here, so selecting must cope with a tab that has
    // nothing but a canvas group to fade.
    dim->m_canvasGroup = dim->sceneObject()->AddComponent<CanvasGroup>();
    dim->OnSelect(false);
    EXPECT_FLOAT_EQ(dim->m_canvasGroup->alpha(), 0.5f);
    dim->OnSelect(true);
    EXPECT_FLOAT_EQ(dim->m_canvasGroup->alpha(), 1);

    auto* active = on("sound")->AddComponent<UIButtonActive>();
    active->m_objInactive = on("off");
    active->OnActive(false);  // the active look is missing: ignored
    EXPECT_FALSE(active->IsActive());
    EXPECT_TRUE(active->m_objInactive->activeSelf());

    SceneObject* b = on("buy");
    b->AddComponent<Button>();
    b->AddComponent<CanvasGroup>();
    auto* enable = b->AddComponent<UIButtonEnable>();
    // The second argument is the alpha for the disabled look only: enabling with the same 0.3
    // brings the group back to 1.
    enable->OnActiveButton(false, 0.3f);
    EXPECT_FALSE(enable->IsActiveButton());
    EXPECT_FLOAT_EQ(b->GetComponent<CanvasGroup>()->alpha(), 0.3f);
    enable->OnActiveButton(true, 0.3f);
    EXPECT_FLOAT_EQ(b->GetComponent<CanvasGroup>()->alpha(), 1);

    auto* sound = on("clicker")->AddComponent<UIClickSound>();
    sound->OnClick();  // no name: nothing
    sound->m_strClickSoune = "click";
    sound->OnClick();
    EXPECT_EQ(t->audio().CountPlaying("click"), 1);
    sound->SetEnable(false);
    sound->OnClick();
    // This counts starts, not clips still sounding, so it shows directly that the disabled click
    // began nothing new.
    EXPECT_EQ(t->audio().CountStarted("click"), 1);
}

TEST(UIComboBoxTest, ClicksOpenAndCloseAndAChoiceCloses) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* root = uitest::MakeUI(t.engine(), "Combo", nullptr, {200, 40});
    root->SetActive(false);  // the template sets its fields before it wakes
    auto* combo = root->AddComponent<UIComboBox>();
    auto* menu = uitest::MakeUI(t.engine(), "Menu", root->transform(), {200, 100})->AddComponent<iTweenUIObject>();
    combo->m_UICategoryMenu = menu;
    auto* item = t->CreateObject("Item", menu->transform())->AddComponent<UIComboBoxItem>();
    root->SetActive(true);
    // Waking puts the menu in its closed place, shifted up by its own height of 100. Open is y =
    // 0.
    EXPECT_EQ(menu->GetLocalPosition(), Vector3(0, 100, 0));

    combo->OnClickComboBox();
    EXPECT_TRUE(combo->IsOpen());
    // One quarter second frame is enough for the whole slide, so the menu is already at rest when
    // its position is read.
    t.Step();
    EXPECT_EQ(menu->GetLocalPosition(), Vector3(0, 0, 0));
    combo->OnClickComboBox();
    EXPECT_FALSE(combo->IsOpen());
    t.Step();
    EXPECT_EQ(menu->GetLocalPosition(), Vector3(0, 100, 0));

    combo->OnClickComboBox();
    t.Step();
    combo->OnSelectItem(item);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetSelectItem(), item);
    t.Step();
    EXPECT_EQ(menu->GetLocalPosition(), Vector3(0, 100, 0));
    // Setting the combo box up again forgets the earlier choice.
    combo->SetInfo();
    EXPECT_EQ(combo->GetSelectItem(), nullptr);
}

// --- count-up labels ---

class CountTest : public ::testing::Test {
protected:
    // Builds a separate counter on each call, so one test can hold several. Both labels are
    // assigned before the counter is initialised, and the start value, direction and duration come
    // last.
    UICountAnimation* MakeCount(CountAniType type, double start, float seconds, CreditType credit = CreditType::NONE) {
        SceneObject* o = t->CreateObject("count");
        auto* c = o->AddComponent<UICountAnimation>();
        c->m_textCount = t->CreateObject("text", o->transform())->AddComponent<TextLabel>();
        c->m_tmpCount = t->CreateObject("rich", o->transform())->AddComponent<RichTextLabel>();
        c->Init();
        c->SetInfo(start, type, seconds, credit);
        return c;
    }
    TestEngine t;  // 60 frames a second
};

TEST_F(CountTest, DurationsFollowTheSizeOfTheChange) {
    struct Case {
        double from, to;
        CountAniType type;
        float expected;
    };
    // Small changes get a shortened time: for a change of 5, 0.5^3 = 0.125 and 0.7 x 0.875 =
    // 0.6125. From 10 on, the cases here use the full 0.7. Counting down from 100 to 95 takes as
    // long as counting up from 0 to 5, so only the size of the change matters.
    const Case cases[] = {
        {0, 1, CountAniType::CAT_Up, 0.0001f},  // one step: done on the next frame
        {0, 5, CountAniType::CAT_Up, 0.6125f},  // 0.7 x (1 - 0.5^3)
        {0, 10, CountAniType::CAT_Up, 0.7f},        {0, 100, CountAniType::CAT_Up, 0.7f},
        {100, 95, CountAniType::CAT_Down, 0.6125f},
    };
    for (const Case& c : cases) {
        UICountAnimation* count = MakeCount(c.type, c.from, 0.7f);
        count->OnUpdateCount(c.to, nullptr);
        EXPECT_TRUE(count->IsDoingAni());
        EXPECT_NEAR(count->GetCountFader().GetFadeTime(), c.expected, 1e-6f) << c.from << " to " << c.to;
    }

    UICountAnimation* one = MakeCount(CountAniType::CAT_Up, 0, 0.7f);
    one->OnUpdateCount(1, nullptr);
    // The 0.0001 seconds fit inside a single frame of 1/60, so one step both shows the target and
    // ends the animation.
    t.Step();
    EXPECT_EQ(one->m_textCount->text(), "1");
    EXPECT_FALSE(one->IsDoingAni());
}

TEST_F(CountTest, CountingStepsThroughWholeNumbersAndCallsBackOnArrival) {
    UICountAnimation* count = MakeCount(CountAniType::CAT_Up, 0, 0.5f);
    EXPECT_EQ(count->m_textCount->text(), "0");
    std::string shownAtCallback;
    int calls = 0;
    count->OnUpdateCount(1000, [&] {
        ++calls;
        shownAtCallback = count->m_textCount->text();
    });
    // The count takes 0.5 seconds, or 30 frames, so 15 frames land in the middle of it.
    t.Step(15);
    double midway = count->GetCurCount();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    // The value survives a round trip through an integer only if it has no fraction.
    EXPECT_EQ(midway, static_cast<double>(static_cast<int64_t>(midway)));
    EXPECT_EQ(count->m_tmpCount->text(), count->m_textCount->text());
    // This makes 31 frames in all, one more than the 30 needed, to absorb rounding in the summed
    // frame times.
    t.Step(16);
    EXPECT_EQ(calls, 1);
    // The callback runs before the label shows the final number, so a callback must not read the
    // label to learn the result.
    EXPECT_NE(shownAtCallback, "1,000");
    EXPECT_EQ(count->m_textCount->text(), "1,000");

    // The current target again: nothing at all.
    count->OnUpdateCount(1000, [&] { ++calls; });
    // The callback is dropped as well, not called at once, so a caller cannot rely on it when the
    // target may be unchanged.
    EXPECT_FALSE(count->IsDoingAni());
    EXPECT_EQ(calls, 1);

    // Against the counting direction: shown at once, no callback.
    count->OnUpdateCount(950, [&] { ++calls; });
    EXPECT_FALSE(count->IsDoingAni());
    EXPECT_EQ(count->m_textCount->text(), "950");
    t.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(CountTest, CreditTypesChooseTheTextForm) {
    // The fraction is cut off, not rounded: 1500.7 would otherwise show as 1,501.
    UICountAnimation* plain = MakeCount(CountAniType::CAT_Up, 1500.7, 0.5f);
    EXPECT_EQ(plain->m_textCount->text(), "1,500");
    UICountAnimation* money = MakeCount(CountAniType::CAT_Up, 1500, 0.5f, CreditType::MONEY);
    // Compared with the formatter's own result, so the test does not fix the unit text itself. The
    // next check makes sure it really differs from the plain form.
    EXPECT_EQ(money->m_textCount->text(), TamrelFunction::GetNumberUnitString(1500.0, 3));
    EXPECT_NE(money->m_textCount->text(), "1,500");
    UICountAnimation* framed = MakeCount(CountAniType::CAT_Up, 0, 0.5f);
    framed->m_strFormat = "x{0}";
    framed->SetInitCount(int64_t{12345});
    EXPECT_EQ(framed->m_tmpCount->text(), "x12,345");
}

TEST_F(CountTest, AGaugeRedrawsAgainstTheMaximumItHad) {
    SceneObject* o = t->CreateObject("hp");
    auto* gauge = o->AddComponent<UIGaugeAnimation>();
    // The empty second entry checks that the gauge skips images that are not set.
    gauge->m_arrImg = {t->CreateObject("bar", o->transform())->AddComponent<Image>(), nullptr};
    // Starts from a partial fill so that the full bar after initialising can only come from that
    // call.
    gauge->m_arrImg[0]->SetFillAmount(0.3f);
    gauge->Init();
    EXPECT_FLOAT_EQ(gauge->m_arrImg[0]->fillAmount(), 1);
    gauge->SetInfo(100.0, CountAniType::CAT_Down, 0.5f, CreditType::NONE);
    gauge->OnUpdateCount(100, 80, nullptr);  // counting down: animated
    // Forty frames outlast the 30 of the half second animation, so the fill has settled at 80 /
    // 100.
    t.Step(40);
    EXPECT_FLOAT_EQ(gauge->m_arrImg[0]->fillAmount(), 0.8f);
    // Going from 80 to 90 is against the direction. The fill is 90 / 100 = 0.9, where the new
    // maximum would have given 90 / 200 = 0.45.
    gauge->OnUpdateCount(200, 90, nullptr);  // up against the direction: at once, with the old maximum
    EXPECT_FLOAT_EQ(gauge->m_arrImg[0]->fillAmount(), 0.9f);
    // A drop is animated again and now uses the maximum of 200: 50 / 200 = 0.25.
    gauge->OnUpdateCount(200, 50, nullptr);
    t.Step(40);
    EXPECT_FLOAT_EQ(gauge->m_arrImg[0]->fillAmount(), 0.25f);
}

// --- progress ---

TEST(UIProgressTest, FillAndPercentOfTheMaximum) {
    TestEngine t{uitest::QuarterSecondFrames()};
    SceneObject* o = t->CreateObject("bar");
    o->SetActive(false);
    auto* bar = o->AddComponent<UIProgress>();
    bar->m_imageGage = t->CreateObject("fill", o->transform())->AddComponent<Image>();
    bar->m_textPercent = t->CreateObject("text", o->transform())->AddComponent<TextLabel>();
    o->SetActive(true);
    EXPECT_FLOAT_EQ(bar->m_imageGage->fillAmount(), 0);  // a new gauge is empty

    bar->SetInfo(200);
    struct Case {
        float value;
        float fill;
        const char* text;
    };
    // Values outside 0 to 200 are clamped. The last case gives 99.9 / 200 = 0.4995, and its
    // percentage is cut to 49, not rounded to 50.
    const Case cases[] = {{50, 0.25f, "25%"}, {0, 0, "0%"},  {200, 1, "100%"},
                          {300, 1, "100%"},   {-5, 0, "0%"}, {99.9f, 0.4995f, "49%"}};
    for (const Case& c : cases) {
        bar->SetProgress(c.value, false);
        EXPECT_FLOAT_EQ(bar->m_imageGage->fillAmount(), c.fill) << c.value;
        EXPECT_EQ(bar->m_textPercent->text(), c.text) << c.value;
    }

    std::vector<std::pair<float, float>> steps;
    bar->SetEvent([&](float ratio, float value) { steps.push_back({ratio, value}); });
    bar->SetValueFormat("{0} pct");
    bar->SetProgress(100, true);  // moves on from where it stands
    EXPECT_FLOAT_EQ(bar->m_imageGage->fillAmount(), 0.4995f);
    // One frame completes the move, so the event fires once, with the ratio 0.5 and the value it
    // stands for, 0.5 x 200 = 100.
    t.Step();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0].first, 0.5f);
    EXPECT_FLOAT_EQ(steps[0].second, 100);
    EXPECT_EQ(bar->m_textPercent->text(), "50 pct");

    bar->m_bInverse = true;
    bar->SetValueFormat("");
    bar->SetInfo(10);
    // Setting a new maximum also resets the progress to empty, which an inverse bar draws as
    // completely filled.
    EXPECT_FLOAT_EQ(bar->m_imageGage->fillAmount(), 1);
    // This call takes a ratio, not a value out of the maximum of 10. The text stays at 7% although
    // the bar is inverse, so only the fill is turned round.
    bar->UpdateProgress(0.07f);
    EXPECT_EQ(bar->m_textPercent->text(), "7%");
}

// --- safe area ---

TEST(UISafeAreaAdjusterTest, AnchorsStopAtTheSafeAreaUnlessASideIsExcluded) {
    struct Case {
        bool top, bottom;
        Vector2 min, max;
    };
    // The safe area starts at y = 100 and is 2100 high, so it ends at 2200 of 2400. An excluded
    // side ignores that limit and reaches the screen edge, 0 at the bottom or 1 at the top.
    const Case cases[] = {
        {false, false, {0, 100.0f / 2400}, {1, 2200.0f / 2400}},
        {false, true, {0, 0}, {1, 2200.0f / 2400}},
        {true, false, {0, 100.0f / 2400}, {1, 1}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh engine whose display is set before the object wakes, because
        // waking is when the anchors are worked out.
        TestEngine t;
        t->display().screenWidth = 1080;
        t->display().screenHeight = 2400;
        t->display().safeArea = Rect(0, 100, 1080, 2100);
        SceneObject* o = uitest::MakeUI(t.engine(), "Safe");
        o->SetActive(false);
        auto* fit = o->AddComponent<UISafeAreaAdjuster>();
        fit->bExcludeTop = c.top;
        fit->bExcludeBottom = c.bottom;
        o->SetActive(true);
        UIRect* r = UIRect::Of(o);
        EXPECT_NEAR(r->anchorMin().x, c.min.x, 1e-6f);
        EXPECT_NEAR(r->anchorMin().y, c.min.y, 1e-6f);
        EXPECT_NEAR(r->anchorMax().x, c.max.x, 1e-6f);
        EXPECT_NEAR(r->anchorMax().y, c.max.y, 1e-6f);
        // Only the start of the message is compared, since the numbers after it differ from case
        // to case.
        EXPECT_TRUE(t.log().Contains(LogLevel::Info, "Applied Safe Area: Min(0, "))
            << t.log().Count(LogLevel::Info, "");
    }
    // Without a safe area of its own the whole screen is safe.
    TestEngine t;
    // This object is active from the start, so adding the component applies the anchors at once,
    // with neither side excluded.
    auto* fit = uitest::MakeUI(t.engine(), "Full")->AddComponent<UISafeAreaAdjuster>();
    EXPECT_EQ(fit->m_rectTran->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(fit->m_rectTran->anchorMax(), Vector2(1, 1));
    EXPECT_TRUE(t.log().Contains(LogLevel::Info, "Applied Safe Area: Min(0, 0), Max(1, 1)"));
}

}  // namespace
