/*
 * Checks how the engine's UI components lay themselves out and when they notify: rectangles,
 * images, buttons, toggles, scroll views and input fields. Each test builds its own TestEngine,
 * hangs small objects under it with MakeUI, changes them through their setters and reads the
 * result back. Listeners write into locals of the test by reference, so the number and content of
 * the notices can be compared after the actions. Where a notice waits for a frame, as with the
 * scroll view, the test has to call Step before it looks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/UI.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

SceneObject* MakeUI(TestEngine& t, const char* name, Transform* parent, Vector2 size) {
    return eng::test::MakeUI(t.engine(), name, parent, size);
}

TEST(UIRectTest, AnchoredPositionIsRelativeToTheAnchorReference) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored;
        Vector3 local;
    };
    // Parent 200 x 100 with a centred pivot: its rectangle runs from (-100, -50) to (100, 50).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {10, 20, 7}},
        {{0, 1}, {0, 1}, {0.5f, 0.5f}, {10, -5}, {-90, 45, 7}},
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-100, -50, 7}},
        {{0, 0}, {1, 1}, {1, 1}, {0, 0}, {100, 50, 7}},
    };
    TestEngine t;
    SceneObject* parent = MakeUI(t, "parent", nullptr, {200, 100});
    for (const Case& c : cases) {
        SceneObject* child = MakeUI(t, "child", parent->transform(), {10, 10});
        UIRect* r = UIRect::Of(child);
        // A depth that no anchor setter knows about: it must come through all four calls below
        // unchanged.
        child->transform()->SetLocalPosition({0, 0, 7});
        r->SetAnchorMin(c.anchorMin);
        r->SetAnchorMax(c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child->transform()->localPosition(), c.local);
        // Vector3's == tolerates small differences, so the depth is checked again with a tighter
        // bound.
        EXPECT_NEAR(child->transform()->localPosition().z, 7.0f, 1e-6f);
        EXPECT_EQ(r->anchoredPosition(), c.anchored);
        t->DestroyImmediate(child);
    }
}

TEST(UIRectTest, StretchedRectangleSpansItsParent) {
    TestEngine t;
    SceneObject* parent = MakeUI(t, "parent", nullptr, {200, 100});
    UIRect* r = UIRect::Of(MakeUI(t, "child", parent->transform(), {-20, 0}));
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    // Between stretched anchors the size is a difference from the parent's: 200 - 20 = 180 wide
    // and 100 + 0 = 100 high. The centred pivot then puts the lower left corner at (-90, -50).
    EXPECT_EQ(r->rect(), Rect(-90, -50, 180, 100));
}

TEST(UIWidgetTest, ImageKeepsFillInRangeAndTakesItsSpriteSize) {
    TestEngine t;
    Image* img = MakeUI(t, "img", nullptr, {1, 1})->AddComponent<Image>();
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-1.0f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to end as 0.
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0.0f);

    img->SetNativeSize();  // no sprite: nothing changes
    EXPECT_EQ(img->uiRect()->size(), Vector2(1, 1));
    {
        // The sprite belongs to this block, not to the image, and is destroyed at the closing
        // brace.
        auto sprite = std::make_unique<Sprite>("icon", Rect(0, 0, 64, 32));
        img->SetSprite(sprite.get());
        img->SetNativeSize();
        EXPECT_EQ(img->uiRect()->size(), Vector2(64, 32));
    }
    // The provider freed the sprite: the image reads it as gone.
    EXPECT_EQ(img->sprite(), nullptr);

    Texture tex("atlas", 128, 256);
    // The test keeps no handle on this sprite, yet the image must still find it alive.
    img->SetSprite(Sprite::Create(tex, Rect(0, 0, 128, 256), {0, 0}));
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->sprite()->texture(), &tex);
}

TEST(UIWidgetTest, ButtonClicksOnlyWhenUsable) {
    TestEngine t;
    SceneObject* root = MakeUI(t, "root", nullptr, {100, 100});
    SceneObject* panel = MakeUI(t, "panel", root->transform(), {100, 100});
    Button* b = MakeUI(t, "button", panel->transform(), {10, 10})->AddComponent<Button>();
    int clicks = 0;
    b->onClick().AddListener([&] { ++clicks; });
    EXPECT_TRUE(b->Click());
    b->SetInteractable(false);
    EXPECT_FALSE(b->Click());
    b->SetInteractable(true);

    // The button itself is usable again, so the refusal below can only come from the group two
    // levels up.
    CanvasGroup* outer = root->AddComponent<CanvasGroup>();
    outer->SetInteractable(false);
    EXPECT_FALSE(b->Click());
    // A group that ignores its parents shields the button from the outer one.
    panel->AddComponent<CanvasGroup>()->SetIgnoreParents(true);
    EXPECT_TRUE(b->Click());

    // Only the panel is switched off; the button's own state is untouched and it must refuse all
    // the same.
    panel->SetActive(false);
    EXPECT_FALSE(b->Click());
    // Two of the five calls got through: the first one and the one behind the shielding group.
    // Refused clicks must not reach the listener.
    EXPECT_EQ(clicks, 2);
}

TEST(UIWidgetTest, ToggleNotifiesOnlyOnChange) {
    TestEngine t;
    Toggle* tg = MakeUI(t, "toggle", nullptr, {10, 10})->AddComponent<Toggle>();
    std::vector<bool> seen;
    tg->onValueChanged().AddListener([&](bool v) { seen.push_back(v); });
    // The first call goes from off to on and is reported. The second changes nothing, the silent
    // one turns it off unseen, and Click turns it on again with a report: two trues and no false.
    tg->SetIsOn(true);
    tg->SetIsOn(true);
    tg->SetIsOnWithoutNotify(false);
    tg->Click();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(tg->isOn());
}

TEST(UIWidgetTest, ScrollViewReportsContentMovesOncePerFrame) {
    TestEngine t;
    SceneObject* viewObj = MakeUI(t, "view", nullptr, {300, 400});
    ScrollView* view = viewObj->AddComponent<ScrollView>();
    // Content 1000 high in a view of 400 leaves 600 to scroll. Fixed at its top edge, it stands at
    // y 0 when the top shows and at y 600 at the bottom, so the normalized position is 1 - y /
    // 600.
    UIRect* content = UIRect::Of(MakeUI(t, "content", viewObj->transform(), {300, 1000}));
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    view->SetContent(content);
    view->SetHorizontal(false);
    std::vector<Vector2> reports;
    view->onValueChanged().AddListener([&](Vector2 v) { reports.push_back(v); });
    t.Step();
    EXPECT_TRUE(reports.empty());
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top

    view->Scroll({50, 300});  // horizontal is off: only y moves
    view->Scroll({0, 300});
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 600));
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-5f);
    // Both scrolls fell between two frames, so one report with the final position covers them.
    t.Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].y, 0.0f, 1e-5f);

    view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 300));
    t.Step();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[1].y, 0.5f, 1e-5f);
}

TEST(UIWidgetTest, InputFieldCutsToTheLimitWithoutSplittingCharacters) {
    TestEngine t;
    SceneObject* o = MakeUI(t, "input", nullptr, {10, 10});
    InputField* in = o->AddComponent<InputField>();
    TextLabel* label = MakeUI(t, "text", o->transform(), {10, 10})->AddComponent<TextLabel>();
    in->SetLabel(label);
    // The limit counts characters, not bytes: h, e-acute and l are three characters but four bytes
    // in UTF-8.
    in->SetMaxCharacters(3);
    std::vector<std::string> changes, ends;
    in->onValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
    in->onEditEnd().AddListener([&](const std::string& s) { ends.push_back(s); });
    in->SetText("h\xC3\xA9llo");  // h, e-acute, l, l, o
    in->SetText("h\xC3\xA9l");    // the same once cut: no second notice
    in->FinishEdit();
    EXPECT_EQ(in->text(), "h\xC3\xA9l");
    EXPECT_EQ(label->text(), "h\xC3\xA9l");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(ends, std::vector<std::string>{"h\xC3\xA9l"});
}

}  // namespace
