#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/EventSystem.h"
#include "platform/UI.h"
#include "platform/WidgetList.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

SceneObject* MakeUI(TestEngine& t, const char* name, Transform* parent, Vector2 size) {
    return eng::test::MakeUI(t.engine(), name, parent, size);
}

// A camera at the position drawing a canvas with a full-screen back image.
struct Layer {
    Camera* camera;
    SceneObject* canvas;
    SceneObject* back;
};
Layer MakeLayer(TestEngine& t, const char* name, Vector3 at, float depth, float size = 10) {
    SceneObject* root = t->CreateObject(name);
    root->transform()->SetPosition(at);
    auto* cam = t->CreateObject("Camera", root->transform())->AddComponent<Camera>();
    cam->SetDepth(depth);
    cam->SetOrthographicSize(size);
    SceneObject* canvas = MakeUI(t, "Canvas", root->transform(), {size * 2 * cam->aspect(), size * 2});
    canvas->AddComponent<Canvas>()->SetWorldCamera(cam);
    SceneObject* back = MakeUI(t, "Back", canvas->transform(), {size * 2 * cam->aspect(), size * 2});
    back->AddComponent<Image>();
    return {cam, canvas, back};
}

Button* MakeButton(TestEngine& t, const char* name, Transform* parent, Vector2 size, int* clicks) {
    SceneObject* o = MakeUI(t, name, parent, size);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
}

TEST(CameraTest, MapsWorldAndScreenThroughItsOrthographicBox) {
    TestEngine t;  // a 720 x 1280 screen
    auto* cam = t->CreateObject("cam")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, -50, -10});
    cam->SetOrthographicSize(10);
    EXPECT_FLOAT_EQ(cam->aspect(), 720.0f / 1280.0f);
    EXPECT_EQ(cam->WorldToScreenPoint({0, -50, 0}).xy(), Vector2(360, 640));
    EXPECT_EQ(cam->WorldToScreenPoint({10 * 0.5625f, -40, 0}).xy(), Vector2(720, 1280));
    EXPECT_EQ(cam->WorldToScreenPoint({-10 * 0.5625f, -60, 0}).xy(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({0, -50, 3}).z, 13);
    Vector3 back = cam->ScreenToWorldPoint({100, 200, 10});
    EXPECT_EQ(cam->WorldToScreenPoint(back), Vector3(100, 200, 10));

    cam->SetCullingMask((1u << 5) | 1u);
    EXPECT_TRUE(cam->Culls(0));
    EXPECT_TRUE(cam->Culls(5));
    EXPECT_FALSE(cam->Culls(3));
    EXPECT_FALSE(cam->Culls(40));
}

TEST(CameraTest, AllCamerasAreInDepthOrderWithoutSwitchedOffOnes) {
    TestEngine t;
    auto* a = t->CreateObject("a")->AddComponent<Camera>();
    auto* b = t->CreateObject("b")->AddComponent<Camera>();
    auto* c = t->CreateObject("c")->AddComponent<Camera>();
    a->SetDepth(105);
    b->SetDepth(100);
    c->SetDepth(110);
    c->sceneObject()->SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a}));
}

TEST(PointerHitTest, TheTopmostCameraBlocksTheOnesBelow) {
    TestEngine t;
    int clicks = 0;
    Layer low = MakeLayer(t, "low", {0, -50, 0}, 100);
    MakeButton(t, "OK", low.canvas->transform(), {4, 2}, &clicks);
    Layer high = MakeLayer(t, "high", {0, -100, 0}, 105);

    // The higher camera's full-screen back image takes the tap.
    ASSERT_TRUE(t.Tap("low/Canvas/OK"));
    EXPECT_EQ(clicks, 0);
    auto hit = EventSystem::Raycast({360, 640});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, high.back);
    EXPECT_EQ(hit->camera, high.camera);

    // A graphic that is no raycast target lets the finger through; so does a camera that is off.
    high.back->GetComponent<Image>()->SetRaycastTarget(false);
    t.Tap("low/Canvas/OK");
    EXPECT_EQ(clicks, 1);
    high.back->GetComponent<Image>()->SetRaycastTarget(true);
    high.camera->SetEnabled(false);
    t.Tap("low/Canvas/OK");
    EXPECT_EQ(clicks, 2);

    // A camera that does not draw the back image's layer does not find it.
    high.camera->SetEnabled(true);
    high.back->SetLayer(3);
    high.camera->SetCullingMask(~(1u << 3));
    t.Tap("low/Canvas/OK");
    EXPECT_EQ(clicks, 3);

    // Outside the button the tap lands on the low back image and clicks nothing.
    t->input().PointerDown({10, 10});
    t->input().PointerUp({10, 10});
    t.Step();
    EXPECT_EQ(clicks, 3);
}

TEST(PointerHitTest, ScreenCanvasesSortOrderAndHierarchyDecideTheTop) {
    TestEngine t;
    // A canvas drawn straight onto the screen, in pixels, lies below every
    // camera, even one of a negative depth made before it: a scene's root never
    // covers a popup.
    Layer cam = MakeLayer(t, "world", {0, 0, 0}, -100);
    SceneObject* screen = MakeUI(t, "Screen", nullptr, {720, 1280});
    screen->transform()->SetPosition({360, 640, 0});
    screen->AddComponent<Canvas>()->SetSortOrder(50);
    SceneObject* banner = MakeUI(t, "Banner", screen->transform(), {720, 100});
    banner->AddComponent<Image>();
    banner->transform()->SetLocalPosition({0, 590, 0});

    EXPECT_EQ(EventSystem::Raycast({360, 640})->gameObject, cam.back);
    // Where no camera's widget is, the screen canvas is reached.
    cam.back->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({360, 1260})->gameObject, banner);
    cam.back->SetActive(true);

    // Within one camera: the later sibling is above, unless a canvas sorts higher.
    SceneObject* first = MakeUI(t, "First", cam.canvas->transform(), {4, 4});
    first->AddComponent<Image>();
    SceneObject* second = MakeUI(t, "Second", cam.canvas->transform(), {4, 4});
    second->AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({360, 640})->gameObject, second);
    first->AddComponent<Canvas>()->SetSortOrder(1);
    EXPECT_EQ(EventSystem::Raycast({360, 640})->gameObject, first);
    auto all = EventSystem::RaycastAll({360, 640});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].gameObject, cam.back);
}

TEST(PointerEventsTest, DownUpAndClickFollowTheFinger) {
    TestEngine t;
    Layer cam = MakeLayer(t, "world", {0, 0, 0}, 100);
    SceneObject* pad = MakeUI(t, "Pad", cam.canvas->transform(), {6, 6});
    pad->AddComponent<Image>();
    auto* trigger = pad->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->onPointerDown().AddListener([&](PointerEventData&) { seen.push_back("down"); });
    trigger->onPointerUp().AddListener([&](PointerEventData&) { seen.push_back("up"); });
    trigger->onPointerClick().AddListener([&](PointerEventData&) { seen.push_back("click"); });

    t.Tap(pad);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));

    // Up outside the pad: the pad still gets its up, but no click.
    seen.clear();
    t->input().PointerDown({360, 640});
    t.Step();
    EXPECT_EQ(t->input().touchCount(), 1);
    EXPECT_TRUE(t->eventSystem().IsPointerDown());
    t->input().PointerUp({360, 1200});
    t.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(t->input().touchCount(), 0);
}

TEST(PointerEventsTest, DraggingScrollsTheViewAndCancelsTheClick) {
    TestEngine t;
    Layer cam = MakeLayer(t, "world", {0, 0, 0}, 100);  // 64 pixels per world unit
    SceneObject* view = MakeUI(t, "View", cam.canvas->transform(), {10, 10});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetHorizontal(false);
    SceneObject* content = MakeUI(t, "Content", view->transform(), {10, 40});
    scroll->SetContent(UIRect::Of(content));
    int clicks = 0;
    MakeButton(t, "Row", content->transform(), {10, 2}, &clicks);
    std::vector<Vector2> reported;
    scroll->onValueChanged().AddListener([&](Vector2 p) { reported.push_back(p); });
    t.Step();

    // Less than the drag threshold: still a click, nothing scrolls.
    ASSERT_TRUE(t.Drag(t->Find("world/Canvas/View/Content/Row"), {0, 6}, 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UIRect::Of(content)->anchoredPosition(), Vector2(0, 0));

    // 128 pixels up is 2 world units: the content follows, the row is not clicked.
    t.Drag(t->Find("world/Canvas/View/Content/Row"), {0, 128}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(UIRect::Of(content)->anchoredPosition().y, 2.0f, 1e-4f);
    EXPECT_FALSE(reported.empty());
}

// A scroll view frames its content: a row scrolled out of the viewport is
// neither drawn nor hit over what lies outside it, a row half out shows (and
// is listed) by its part inside, and nested views meet their viewports.
TEST(PointerHitTest, AScrollViewsViewportClipsItsRowsForTheEyeAndTheFinger) {
    TestEngine t;
    Layer cam = MakeLayer(t, "world", {0, 0, 0}, 100);  // 64 pixels a unit, the centre at 360, 640
    SceneObject* view = MakeUI(t, "View", cam.canvas->transform(), {10, 4});  // y 512 to 768 on the screen
    view->AddComponent<ScrollView>()->SetHorizontal(false);
    SceneObject* content = MakeUI(t, "Content", view->transform(), {10, 4});
    view->GetComponent<ScrollView>()->SetContent(UIRect::Of(content));
    int inside = 0, half = 0, outside = 0;
    MakeButton(t, "Inside", content->transform(), {10, 1}, &inside);
    Button* halfRow = MakeButton(t, "Half", content->transform(), {10, 2}, &half);
    halfRow->transform()->SetLocalPosition({0, 2, 0});  // 1 to 3: its upper half past the viewport
    Button* outRow = MakeButton(t, "Outside", content->transform(), {10, 1}, &outside);
    outRow->transform()->SetLocalPosition({0, -4, 0});  // wholly below the viewport
    t.Step();

    // The back image, not the row scrolled out, takes a tap where that row lies.
    EXPECT_EQ(EventSystem::Raycast({360, 640 - 4 * 64})->gameObject, cam.back);
    EXPECT_EQ(EventSystem::Raycast({360, 640 + 2.5f * 64})->gameObject, cam.back);
    EXPECT_EQ(EventSystem::Raycast({360, 640 + 1.5f * 64})->gameObject, halfRow->sceneObject());
    EXPECT_EQ(EventSystem::Raycast({360, 640})->gameObject, t->Find("world/Canvas/View/Content/Inside"));

    std::map<std::string, Rect> drawn;
    for (const DrawItem& item : BuildDrawList(t.engine())) drawn[item.object->name()] = VisibleBounds(item);
    EXPECT_EQ(drawn.count("Outside"), 0u);
    ASSERT_EQ(drawn.count("Half"), 1u);
    auto near = [](const Rect& a, const Rect& b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
               std::abs(a.height - b.height) < 0.01f;
    };
    EXPECT_TRUE(near(drawn["Half"], Rect(40, 640 + 64, 640, 64)));
    EXPECT_TRUE(near(drawn["Inside"], Rect(40, 640 - 32, 640, 64)));
    EXPECT_NE(WidgetListText(t.engine(), BuildDrawList(t.engine())).find("Content/Half\t40 704 640 64"),
              std::string::npos);

    // A view inside the content: its rows show only where both viewports do.
    SceneObject* inner = MakeUI(t, "Inner", content->transform(), {4, 4});
    inner->transform()->SetLocalPosition({4, 0, 0});  // x 488 to 744: the outer viewport ends at 680
    auto* innerView = inner->AddComponent<ScrollView>();
    SceneObject* innerContent = MakeUI(t, "InnerContent", inner->transform(), {4, 8});
    innerView->SetContent(UIRect::Of(innerContent));
    innerContent->AddComponent<Image>();
    drawn.clear();
    for (const DrawItem& item : BuildDrawList(t.engine())) drawn[item.object->name()] = VisibleBounds(item);
    EXPECT_TRUE(near(drawn["InnerContent"], Rect(488, 512, 192, 256)));
}

// A wheel over the view scrolls it by notches and stops at either end; a
// wheel over a popup above it does not reach it.
TEST(PointerEventsTest, AWheelScrollsTheViewUnderThePointerWithinItsEnds) {
    TestEngine t;
    Layer cam = MakeLayer(t, "world", {0, 0, 0}, 100);
    SceneObject* view = MakeUI(t, "View", cam.canvas->transform(), {10, 10});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetHorizontal(false);
    SceneObject* content = MakeUI(t, "Content", view->transform(), {10, 1000});
    UIRect::Of(content)->SetAnchorMin({0.5f, 1});
    UIRect::Of(content)->SetAnchorMax({0.5f, 1});
    UIRect::Of(content)->SetPivot({0.5f, 1});
    UIRect::Of(content)->SetAnchoredPosition({0, 0});
    scroll->SetContent(UIRect::Of(content));
    t.Step();
    const Vector2 centre{360, 640};
    auto wheel = [&](float notches) {
        t->input().PointerScroll(centre, {0, notches});
        t.Step();
        return UIRect::Of(content)->anchoredPosition().y;
    };
    // Turned towards the user: the content moves up by one step a notch.
    EXPECT_NEAR(wheel(-2), 2 * ScrollView::kWheelStep, 1e-3f);
    // Past the top end it stops at the top, past the bottom end at the bottom (1000 - 10).
    EXPECT_NEAR(wheel(5), 0, 1e-3f);
    EXPECT_NEAR(wheel(-100), 990, 1e-3f);

    // A higher layer's back image takes the wheel: the view stays.
    MakeLayer(t, "popup", {0, -100, 0}, 105);
    EXPECT_NEAR(wheel(3), 990, 1e-3f);
}

}  // namespace
