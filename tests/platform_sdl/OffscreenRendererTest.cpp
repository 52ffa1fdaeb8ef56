/*
 * These tests build small scenes, draw them into memory and check the resulting pixels by exact
 * colour. Scene holds the engine, the renderer and a canvas, and each Draw() steps the engine
 * before rendering, so a change made by a test shows up only after the next Draw(). Most tests
 * read the background colour from the empty first frame, add objects, draw again and count the
 * pixels that differ from an expected colour. Every Draw() on a Scene returns the same renderer,
 * so a reference kept from an earlier call reads the latest frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Camera.h"
#include "platform/SkeletonAnimation.h"
#include "platform/UI.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Painter.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

// Compared for exact equality with drawn pixels; a full float channel of 1 in Color corresponds to
// 255 here.
const Color32 kRed(255, 0, 0, 255);
const Color32 kBlue(0, 0, 255, 255);

// A small screen and a screen canvas whose world units are its pixels.
struct Scene {
    // The options must be complete before this call, since they are moved into the engine. The
    // closing Draw() renders a frame with only the empty canvas, which gives backgroundColor()
    // something to read.
    explicit Scene(test::TestEngineOptions options = {}) : t(std::move(options)) {
        t->display().screenWidth = 160;
        t->display().screenHeight = 240;
        canvas = t->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Draw();
    }
    // Draws the current frame and hands back the renderer to read.
    OffscreenRenderer& Draw() {
        t.Step();
        // A failed draw is recorded but does not stop the test, so later pixel checks may fail as
        // a consequence.
        EXPECT_TRUE(renderer.Draw(t.engine()));
        return renderer;
    }
    // A coloured image of the size centred at the screen point.
    Image* AddImage(const char* name, Vector2 centre, Vector2 size, Color color, Transform* parent = nullptr) {
        SceneObject* o = test::MakeUI(t.engine(), name, parent ? parent : canvas->transform(), size);
        o->transform()->SetPosition({centre.x, centre.y, 0});
        auto* image = o->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    // Reads the lower left pixel of the last frame drawn, so it gives the background only while
    // nothing covers that corner.
    Color32 backgroundColor() const { return renderer.PixelAt(0, 0); }

    TestEngine t;
    // Declared after the engine, so it is destroyed before it. Its fonts come from default
    // settings, not from the options passed to the Scene.
    OffscreenRenderer renderer{FontSet::FilesFromSettings(Settings())};
    SceneObject* canvas;
};

// Pixels of the box (inclusive, screen pixels from the lower left) that differ from the colour.
int CountOther(const OffscreenRenderer& r, int x0, int y0, int x1, int y1, Color32 c) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += r.PixelAt(x, y) == c ? 0 : 1;
    return n;
}

// Pixels of the whole screen outside the box that differ from the colour.
int CountOtherOutside(const OffscreenRenderer& r, int x0, int y0, int x1, int y1, Color32 c) {
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (x < x0 || x > x1 || y < y0 || y > y1) n += r.PixelAt(x, y) == c ? 0 : 1;
    return n;
}

TEST(OffscreenRendererTest, AnImageFillsItsRectangleAndNothingElse) {
    Scene s;
    Color32 bg = s.backgroundColor();
    s.AddImage("Red", {60, 100}, {40, 20}, Color(1, 0, 0));  // x 40..80, y 90..110
    auto& r = s.Draw();
    EXPECT_EQ(r.width(), 160);
    // The box is one pixel inside the rectangle on each side: its columns are 40 to 79, and 41 to
    // 78 are checked.
    EXPECT_EQ(CountOther(r, 41, 91, 78, 108, kRed), 0);
    // One pixel of slack at the edges, where rasterising may round either way.
    EXPECT_EQ(CountOtherOutside(r, 39, 89, 80, 110, bg), 0);
}

TEST(OffscreenRendererTest, FillAmountDrawsTheShareFromTheLeft) {
    Scene s;
    Color32 bg = s.backgroundColor();
    s.AddImage("Bar", {60, 100}, {40, 20}, Color(1, 0, 0))->SetFillAmount(0.5f);  // x 40..60 drawn
    auto& r = s.Draw();
    // Half of 40 pixels puts the cut at x = 60. Columns 59 to 61 are left unchecked, so rounding
    // at the cut cannot fail the test.
    EXPECT_EQ(CountOther(r, 41, 91, 58, 108, kRed), 0);
    EXPECT_EQ(CountOther(r, 62, 91, 78, 108, bg), 0);
}

TEST(OffscreenRendererTest, CanvasGroupAlphaZeroDrawsNothingBelowIt) {
    Scene s;
    Color32 bg = s.backgroundColor();
    SceneObject* group = s.t->CreateObject("Group", s.canvas->transform());
    group->AddComponent<CanvasGroup>()->SetAlpha(0);
    Image* image = s.AddImage("Hidden", {60, 100}, {40, 20}, Color(1, 0, 0), group->transform());
    // Nested under the image, so the group's alpha has to reach a grandchild as well as a direct
    // child.
    s.AddImage("Label", {60, 100}, {10, 10}, Color(1, 0, 0), image->transform());
    // The box at -1 contains no screen pixel, so the whole screen must still be background.
    EXPECT_EQ(CountOtherOutside(s.Draw(), -1, -1, -1, -1, bg), 0);
}

TEST(OffscreenRendererTest, HigherSortOrderDrawsOnTopOfLaterObjects) {
    struct Case {
        int redOrder, blueOrder;
        Color32 top;
    };
    // Red is always created later. With orders 0 and 1 blue still wins, so sort order outranks the
    // hierarchy; with 0 and 0 the later red wins the tie.
    for (Case c : {Case{0, 1, kBlue}, Case{0, 0, kRed}, Case{2, 1, kRed}}) {
        Scene s;
        SceneObject* blueCanvas = s.t->CreateObject("Blue");
        blueCanvas->AddComponent<Canvas>()->SetSortOrder(c.blueOrder);
        s.AddImage("B", {60, 100}, {40, 40}, Color(0, 0, 1), blueCanvas->transform());
        SceneObject* redCanvas = s.t->CreateObject("Red");  // later in the hierarchy
        redCanvas->AddComponent<Canvas>()->SetSortOrder(c.redOrder);
        s.AddImage("R", {60, 100}, {40, 40}, Color(1, 0, 0), redCanvas->transform());
        EXPECT_EQ(s.Draw().PixelAt(60, 100), c.top) << c.redOrder << " vs " << c.blueOrder;
    }
}

TEST(OffscreenRendererTest, WorldSpritesAreDrawnOnlyByCamerasThatSeeTheirLayer) {
    Scene s;
    Color32 bg = s.backgroundColor();
    auto* camera = s.t->CreateObject("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetOrthographicSize(3);  // 240 pixels show 6 units: 40 pixels a unit
    SceneObject* unit = s.t->CreateObject("Unit");
    auto sprite = std::make_shared<Sprite>("Unit", Rect(0, 0, 100, 100));  // one unit square, no picture
    unit->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    auto& r = s.Draw();
    // With no picture to draw, the sprite appears in a colour derived from its name. The float
    // channels are rounded to the nearest byte, so 0.5 (127.5) would become 128.
    Color placeholder = Painter::PlaceholderColor("Unit");
    Color32 expected(static_cast<uint8_t>(std::lround(placeholder.r * 255)),
                     static_cast<uint8_t>(std::lround(placeholder.g * 255)),
                     static_cast<uint8_t>(std::lround(placeholder.b * 255)), 255);
    EXPECT_EQ(r.PixelAt(80, 120), expected);  // the screen's centre
    // At 40 pixels a unit the square spans x 60 to 100, so x = 105 is 5 pixels past its right
    // edge.
    EXPECT_EQ(r.PixelAt(80 + 25, 120), bg);   // beyond half a unit

    camera->SetCullingMask(~1u);  // no longer sees the default layer
    EXPECT_EQ(s.Draw().PixelAt(80, 120), bg);
}

TEST(OffscreenRendererTest, ASkeletalModelShowsItsCurrentAnimationOnAPlaceholder) {
    Scene s;
    SceneObject* o = s.t->CreateObject("Boss", s.canvas->transform());
    o->transform()->SetPosition({80, 120, 0});  // a box of 100 pixels: x 30..130, y 70..170
    auto* skeleton = o->AddComponent<SkeletonAnimation>();
    auto& plain = s.Draw();
    // Copied out as a value, because the next Draw() replaces the frame that plain refers to.
    Color32 box = plain.PixelAt(35, 75);
    EXPECT_NE(box, s.backgroundColor());
    EXPECT_EQ(CountOther(plain, 32, 72, 128, 168, box), 0);  // no animation, no name

    skeleton->AnimationState().SetAnimation(0, "attack", true);
    // The box was one flat colour before, so the pixels that differ now come from setting the
    // animation. Only a minimum is asked for, which avoids depending on exact glyph shapes.
    EXPECT_GT(CountOther(s.Draw(), 32, 72, 128, 168, box), 20);
}

TEST(OffscreenRendererTest, ASpriteWithAPictureInTheContentIsDrawnFromIt) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("offscreen-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Tex");
    {
        // The picture is made by the renderer itself: a red screen written as PNG.
        Scene maker;
        maker.AddImage("All", {80, 120}, {160, 240}, Color(1, 0, 0));
        ASSERT_TRUE(maker.Draw().SavePng(folder / "Tex" / "red.png"));
    }
    test::TestEngineOptions options;
    // Has to be set before the Scene is built, as the engine receives its settings on
    // construction.
    options.settings.Set("/folders/content", folder.string());
    Scene s(std::move(options));
    // The name matches the path of the PNG below the content folder, without its extension.
    s.t->resources().AddTexture("Tex/red", 160, 240);
    s.t->resources().AddSprite("Sprite/red", {"Tex/red", Rect(0, 0, 160, 240)});
    // White leaves the picture's own colours unchanged, so the red expected below is not the
    // image's tint.
    Image* image = s.AddImage("Pic", {60, 100}, {40, 20}, Color::white());
    image->SetSprite(s.t->resources().Load<Sprite>("Sprite/red").get());
    EXPECT_EQ(CountOther(s.Draw(), 41, 91, 78, 108, kRed), 0);
    std::filesystem::remove_all(folder);
}

TEST(OffscreenRendererTest, LabelsDrawEnglishKoreanAndJapaneseGlyphs) {
    // The Korean and Japanese texts are spelled as UTF-8 bytes, so they do not depend on the
    // encoding the compiler assumes for the source.
    for (const char* text : {"Start", "\xEC\x8B\x9C\xEC\x9E\x91", "\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88"}) {
        Scene s;  // "Start" in English, Korean and Japanese
        Color32 bg = s.backgroundColor();
        SceneObject* o = test::MakeUI(s.t.engine(), "Label", s.canvas->transform(), {150, 40});
        o->transform()->SetPosition({80, 120, 0});  // x 5..155, y 100..140
        auto* label = o->AddComponent<TextLabel>();
        label->SetText(text);
        label->SetFontSize(24);
        auto& r = s.Draw();
        ASSERT_NE(r.painter(), nullptr);
        EXPECT_EQ(r.painter()->fonts().CountMissing(text), 0) << text;
        EXPECT_GT(CountOther(r, 5, 100, 155, 140, bg), 40) << text;
        EXPECT_EQ(CountOtherOutside(r, 5, 100, 155, 140, bg), 0) << text;
    }
}

}  // namespace
