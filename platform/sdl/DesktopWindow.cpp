/*
 * Runs an SDL window as both the engine's renderer and its input source. Open builds the window,
 * renderer and painter, then installs the desktop services. FeedInput first matches the engine's
 * display to the window and the text input to the focused field, then drains SDL's event queue
 * into the engine; RenderFrame paints, takes a due screenshot, paces and presents. The pointer
 * state (m_fingerDown, m_lastFinger) carries over between calls, so a drag can span many frames.
 */
#include "platform/sdl/DesktopWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/sdl/DesktopServices.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/Painter.h"

namespace eng {

namespace {

KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_MENU: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

}  // namespace

// A variable that is set but empty counts as absent.
bool DesktopDisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::shared_ptr<DesktopWindow> DesktopWindow::Open(Engine& engine) {
    const Settings& settings = engine.settings();
    int w = static_cast<int>(settings.GetInt("/window/width", 450));
    int h = static_cast<int>(settings.GetInt("/window/height", 800));
    // One side out of range replaces both: 80 x 900 opens as 450 x 800, not as 450 x 900.
    if (w < 90 || h < 160 || w > 8192 || h > 8192) {
        Log::Warning("Window size " + std::to_string(w) + " x " + std::to_string(h) +
                     " is out of range; 450 x 800 used");
        w = 450, h = 800;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window: the video system does not start: ") + SDL_GetError());
        return nullptr;
    }
    // The object is made only once the video subsystem has started, because its destructor quits
    // that subsystem. The failure returns below rely on that destructor to release whatever was
    // created so far.
    std::shared_ptr<DesktopWindow> window(new DesktopWindow());
    std::string title = settings.GetString("/app/productName", "Game");
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_window) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    window->m_renderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_PRESENTVSYNC);
    // A renderer without display pacing is still accepted; RenderFrame then does the pacing
    // itself.
    if (!window->m_renderer) window->m_renderer = SDL_CreateRenderer(window->m_window, -1, 0);
    if (!window->m_renderer) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // The flags are read back from the renderer rather than assumed from the request. If the query
    // fails, m_vsync stays false and frames are paced by sleeping.
    if (SDL_GetRendererInfo(window->m_renderer, &info) == 0) {
        window->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Window open: ") + std::to_string(w) + " x " + std::to_string(h) + ", renderer " +
                  info.name + (window->m_vsync ? ", paced by the display" : ", paced to 60 frames a second"));
    }
    window->m_painter = std::make_unique<Painter>(window->m_renderer, FontSet::FilesFromSettings(settings));
    window->m_lastPresent = std::chrono::steady_clock::now();
    window->UpdateScreen(engine);
    InstallDesktopServices(engine);
    // SDL can start with text input already on; stopping it makes the real state agree with
    // m_textInput, which begins false.
    SDL_StopTextInput();
    return window;
}

DesktopWindow::~DesktopWindow() {
    // The painter was built on the renderer, so it goes first, then the renderer, then the window.
    // The null checks cover an Open that stopped halfway.
    m_painter.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Queues a quit event instead of acting at once, so the close listener and Engine::Quit run from
// FeedInput in the same order as for a real close.
void DesktopWindow::RequestClose() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// With a resolution of 1080 x 1920, a 900 x 1800 window has aspect 0.5 and gives 1080 x 2160. A
// square window counts as portrait. The derived side is at least 1, and an unset resolution gives
// the window's own pixels.
ScreenSize ScreenForWindow(int outW, int outH, int resW, int resH) {
    if (outW <= 0 || outH <= 0 || resW <= 0 || resH <= 0) return {outW, outH};
    double aspect = static_cast<double>(outW) / static_cast<double>(outH);
    if (outH >= outW) return {resW, std::max(1, static_cast<int>(std::lround(resW / aspect)))};
    return {std::max(1, static_cast<int>(std::lround(resH * aspect))), resH};
}

void DesktopWindow::UpdateScreen(Engine& engine) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    // A window without area keeps the last good sizes, so later divisions and layouts never see
    // zero from here.
    if (outW <= 0 || outH <= 0) return;
    Display& d = engine.display();
    ScreenSize screen = ScreenForWindow(outW, outH, d.resolutionWidth, d.resolutionHeight);
    d.screenWidth = screen.width;
    d.screenHeight = screen.height;
    d.outputWidth = outW;
    d.outputHeight = outH;
}

// Mouse events come in window points, which differ from output pixels on a high-density display,
// hence the scale from the window's size. The half aims at the middle of a point: with an
// 800-point-high window and a 1600-high screen, y = 0 maps to 1599.
Vector2 DesktopWindow::ToScreen(Engine& engine, int x, int y) const {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(m_window, &winW, &winH);
    const Display& d = engine.display();
    float sx = static_cast<float>(d.screenWidth) / static_cast<float>(std::max(winW, 1));
    float sy = static_cast<float>(d.screenHeight) / static_cast<float>(std::max(winH, 1));
    // Window points count from the top; the screen counts from the bottom.
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(d.screenHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

void DesktopWindow::FollowFocusedField(Engine& engine) {
    InputField* field = engine.focusedInputField();
    // SDL is called only when focus and m_textInput disagree. Since this runs before the events
    // are read, a focus change made by an event takes effect at the next FeedInput.
    if (field && !m_textInput) {
        SDL_StartTextInput();
        m_textInput = true;
    } else if (!field && m_textInput) {
        SDL_StopTextInput();
        m_textInput = false;
    }
}

void DesktopWindow::FeedInput(Engine& engine) {
    UpdateScreen(engine);
    FollowFocusedField(engine);
    Input& input = engine.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Read afresh for each event, because an earlier one in the same batch may have moved the
        // focus.
        InputField* field = engine.focusedInputField();
        switch (e.type) {
            case SDL_TEXTINPUT:
                if (field) field->InsertText(e.text.text);
                break;
            case SDL_QUIT:
                if (m_onClose) m_onClose();
                engine.Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || m_fingerDown) break;
                // A tap anywhere takes the focus from the field; a tap on the field gives it back.
                if (field) field->FinishEdit();
                m_fingerDown = true;
                m_lastFinger = ToScreen(engine, e.button.x, e.button.y);
                input.PointerDown(m_lastFinger);
                break;
            case SDL_MOUSEMOTION:
                if (!m_fingerDown) break;
                m_lastFinger = ToScreen(engine, e.motion.x, e.motion.y);
                input.PointerMove(m_lastFinger);
                break;
            case SDL_MOUSEBUTTONUP:
                // A release with no press on record is dropped, such as one arriving after the
                // focus loss below has already lifted the finger.
                if (e.button.button != SDL_BUTTON_LEFT || !m_fingerDown) break;
                m_fingerDown = false;
                input.PointerUp(ToScreen(engine, e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // SDL negates the amounts when the direction is flipped; multiplying by -1
                // restores the usual sign.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.PointerScroll(ToScreen(engine, x, y),
                                    {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_WINDOWEVENT:
                // A finger cannot stay down in a window that lost the pointer.
                if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) && m_fingerDown) {
                    m_fingerDown = false;
                    // A window event carries no pointer position, so the finger lifts where it was
                    // last seen.
                    input.PointerUp(m_lastFinger);
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen(engine);
                break;
            case SDL_KEYDOWN:
                // Enter and Backspace go to the focused field and stop there; the keys KeyOf
                // knows, Escape among them, still reach the engine while a field is being edited.
                if (field && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                    field->FinishEdit();
                    break;
                }
                if (field && e.key.keysym.sym == SDLK_BACKSPACE) {
                    field->DeleteBackward();
                    break;
                }
                // Auto-repeat is dropped, so a held key is pressed once until its release.
                if (!e.key.repeat && KeyOf(e.key.keysym.sym) != KeyCode::None) input.PressKey(KeyOf(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                if (KeyOf(e.key.keysym.sym) != KeyCode::None) input.ReleaseKey(KeyOf(e.key.keysym.sym));
                break;
            default: break;
        }
    }
}

void DesktopWindow::RenderFrame(Engine& engine) {
    const Display& d = engine.display();
    m_painter->Paint(engine, d.screenWidth, d.screenHeight);
    // The shot must come between painting and presenting, since SDL does not keep the back
    // buffer's content after a present.
    if (m_shot.Due(engine.time().frameCount)) m_shot.written = SaveScreenshot(engine, m_renderer, m_shot.file);
    if (!m_vsync) {
        // No display pacing: hold each frame to a sixtieth of a second.
        auto next = m_lastPresent + std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    SDL_RenderPresent(m_renderer);
    m_lastPresent = std::chrono::steady_clock::now();
}

}  // namespace eng
