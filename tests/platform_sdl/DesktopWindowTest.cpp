/*
 * Checks the desktop window that gives the engine its screen size, turns mouse and keyboard events
 * into touches and keys, and takes screenshots. The fixture opens a small window, registers it
 * with the engine both as input source and as frame renderer, and puts one button on a canvas. A
 * test queues events or requests and then calls Step, since they take effect during a frame.
 * Window points count y from the top, the engine's screen from the bottom.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/UI.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/testing/TestEngine.h"

using namespace eng;
using eng::test::TestEngine;

namespace {

TEST(DesktopWindowTest, TheScreenFollowsTheWindowAndKeepsTheResolutionsWidth) {
    struct Case {
        int windowW, windowH, resW, resH;
        ScreenSize screen;
    };
    // One side of the resolution is kept and the other follows the window's shape: 720 * 800 / 500
    // = 1152 and 720 * 900 / 400 = 1620. In landscape the height is kept, and 1280 * 800 / 450 =
    // 2275.6 is rounded to 2276.
    for (Case c : {
             Case{450, 800, 0, 0, {450, 800}},         // no resolution: the window itself
             Case{450, 800, 720, 1280, {720, 1280}},   // 9:16 stays 720 x 1280
             Case{500, 800, 720, 1280, {720, 1152}},   // a wider window: the height follows
             Case{400, 900, 720, 1280, {720, 1620}},   // a taller one
             Case{800, 450, 2276, 1280, {2276, 1280}}  // landscape keeps the height
         }) {
        EXPECT_EQ(ScreenForWindow(c.windowW, c.windowH, c.resW, c.resH), c.screen) << c.windowW << "x" << c.windowH;
    }
}

// A window on SDL's dummy video driver: no display needed, and events
// pushed into SDL's queue reach the window as the mouse and keyboard would.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these when its video starts, so they must be set before the window is opened.
        // The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        test::TestEngineOptions options;
        // 90 x 160 has the same 9:16 shape as the 720 x 1280 set later, so window points scale by
        // exactly 8.
        options.settings.Set("/window/width", 90);
        options.settings.Set("/window/height", 160);
        t = std::make_unique<TestEngine>(std::move(options));
        window = DesktopWindow::Open(t->engine());
        ASSERT_NE(window, nullptr);
        t->engine().AddInputSource(window);
        t->engine().SetFrameRenderer(window);

        SceneObject* canvas = t->engine().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        button = test::MakeUI(t->engine(), "Button", canvas->transform(), {40, 40});
        button->transform()->SetPosition({30, 120, 0});  // window point 30, 40: the screen counts from the bottom
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick().AddListener([this] { ++clicks; });
    }
    void TearDown() override {
        if (t) {
            // The window is unhooked before it is let go, and the engine it was opened with is
            // destroyed last, so neither is left with the other's dangling pointer.
            t->engine().SetFrameRenderer(nullptr);
            t->engine().RemoveInputSource(window.get());
        }
        window.reset();
        t.reset();
    }

    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the event's type may be filled
        // in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        // SDL copies the event into its queue, so a local is enough.
        SDL_PushEvent(&e);
    }
    static void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<TestEngine> t;
    std::shared_ptr<DesktopWindow> window;
    SceneObject* button = nullptr;
    int clicks = 0;
};

TEST_F(WindowTest, TheLeftButtonIsOneFingerThatTapsAndDrags) {
    EXPECT_EQ(t->engine().display().screenWidth, 90);
    EXPECT_EQ(t->engine().display().screenHeight, 160);
    // Press and release go into separate frames here, so the finger can be seen down in between.
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    t->Step();
    EXPECT_EQ(t->engine().input().touchCount(), 1);
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    t->Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(t->engine().input().touchCount(), 0);

    // Let go away from the button: no click. Motion without the button held is no finger.
    Mouse(SDL_MOUSEMOTION, 10, 10);
    t->Step();
    EXPECT_EQ(t->engine().input().pointerReports().size(), 0u);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    // The button is 40 high around window y 40 and ends at 60, so the drag to 70 and the release
    // at 100 are both outside it. All three events arrive in one frame and must still be taken in
    // order.
    Mouse(SDL_MOUSEMOTION, 30, 70);
    Mouse(SDL_MOUSEBUTTONUP, 30, 100);
    t->Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(t->engine().input().touchCount(), 0);

    // Once the game sets a resolution the finger lands in its pixels.
    t->engine().display().SetResolution(720, 1280, true);
    button->transform()->SetPosition({240, 960, 0});  // window point 30, 40 again, eight times larger
    // This frame lets the new resolution take effect before any mouse position is converted with
    // it: 30 * 8 = 240 across and (160 - 40) * 8 = 960 up.
    t->Step();
    EXPECT_EQ(t->engine().display().screenWidth, 720);
    EXPECT_EQ(t->engine().display().screenHeight, 1280);
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    // A press and release within a single frame must still count as a tap.
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    t->Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingTheWindowQuits) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    t->Step();
    // GetKeyDown is asked right after the frame that took in the press.
    EXPECT_TRUE(t->engine().input().GetKeyDown(KeyCode::Escape));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    t->Step();
    EXPECT_FALSE(t->engine().input().GetKey(KeyCode::Escape));

    int closes = 0;
    window->SetCloseListener([&] { ++closes; });
    // The request is only noted here; the next frame makes the engine quit and tells the listener,
    // once.
    window->RequestClose();
    EXPECT_FALSE(t->engine().QuitRequested());
    t->Step();
    EXPECT_TRUE(t->engine().QuitRequested());
    EXPECT_EQ(closes, 1);
}

TEST_F(WindowTest, AScreenshotIsTakenOfTheAskedFrame) {
    auto file = std::filesystem::temp_directory_path() / ("window-shot-" + std::to_string(::getpid()) + ".png");
    // The 3 counts frames from this call: after two steps there is no file yet, and the third
    // writes it.
    window->RequestScreenshot(file, 3);
    t->Step(2);
    EXPECT_FALSE(std::filesystem::exists(file));
    t->Step();
    EXPECT_TRUE(window->screenshot().written);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

}  // namespace
