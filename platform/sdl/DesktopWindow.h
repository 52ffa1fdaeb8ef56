#pragma once
// The desktop window: shows the engine's frames and turns the mouse and the
// keyboard into the device's input. The left mouse button is one finger
// (down, drag, up), Escape is the back key, closing the window quits the
// application. The engine's screen is the window: resizing it changes the
// screen, and once the game has set a resolution the screen keeps that
// width (or height, for a landscape window) and takes the other side from the
// window's aspect, as a phone does, the picture stretched over the window.
// Frames wait for the display's refresh, or sleep to 60 per second where the
// display cannot pace them.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameIO.h"
#include "platform/Math.h"
#include "platform/sdl/Screenshot.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class Painter;
class Settings;

// Whether a desktop display is there to open a window on.
bool DesktopDisplayPresent();

struct ScreenSize {
    int width = 0, height = 0;
    bool operator==(const ScreenSize&) const = default;
};
// The engine's screen for a window of that many pixels: the window itself
// until the game sets a resolution, then that resolution's width (its height
// for a landscape window) with the other side taken from the window's aspect.
ScreenSize ScreenForWindow(int windowWidth, int windowHeight, int resolutionWidth, int resolutionHeight);

class DesktopWindow : public FrameRenderer, public InputSource {
public:
    // Opens the window ("/window/width" and "/window/height", 9:16 by default);
    // null, logged, when it cannot.
    static std::shared_ptr<DesktopWindow> Open(Engine& engine);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Told when the window is closed (before the engine is asked to quit).
    void SetCloseListener(std::function<void()> listener) { m_onClose = std::move(listener); }
    // Closes the window as its close button would (a recorded close played back).
    void RequestClose();
    void RequestScreenshot(std::filesystem::path file, int64_t frame) { m_shot = {std::move(file), frame, false}; }
    const ScreenshotRequest& screenshot() const { return m_shot; }
    // Whether presenting waits for the display's refresh.
    bool vsync() const { return m_vsync; }

    void FeedInput(Engine& engine) override;
    void RenderFrame(Engine& engine) override;

private:
    DesktopWindow() = default;
    void UpdateScreen(Engine& engine);
    // Starts or stops the text input (and the input method) as a field takes or loses focus.
    void FollowFocusedField(Engine& engine);
    Vector2 ToScreen(Engine& engine, int x, int y) const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<Painter> m_painter;
    std::function<void()> m_onClose;
    ScreenshotRequest m_shot;
    bool m_vsync = false;
    bool m_fingerDown = false;
    // Whether the keyboard and input method are sending text to a field.
    bool m_textInput = false;
    Vector2 m_lastFinger;
    std::chrono::steady_clock::time_point m_lastPresent;
};

}  // namespace eng
