// The game client: loads the settings, starts the engine, shows it in a
// desktop window or runs it headless, runs the title scene and steps frames
// until the game quits or the frame bound is hit.

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "Script/GameApp.h"
#include "platform/Engine.h"
#include "platform/InputRecording.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {

void Usage() {
    std::cerr << "usage: tamrel_client [--settings FILE] [--frames N] [--fast] [--window | --headless]\n"
                 "                     [--screenshot FILE [--screenshot-frame N]]\n"
                 "                     [--record-input FILE] [--input-script FILE]\n"
                 "  --settings FILE         app settings (default: config/settings.json)\n"
                 "  --frames N              stop after N frames (0: run until the game quits)\n"
                 "  --fast                  do not wait for real time between frames\n"
                 "  --window, --headless    show a desktop window, or draw nothing (default: a window\n"
                 "                          when a display is present)\n"
                 "  --screenshot FILE       write frame N as a PNG picture (headless too)\n"
                 "  --screenshot-frame N    the frame to picture (default: 1)\n"
                 "  --record-input FILE     write every finger and key event with its frame number\n"
                 "  --input-script FILE     play such a file back, frame for frame\n";
}

struct Options {
    std::string settings = "config/settings.json";
    long frames = 0;
    bool fast = false;
    int window = -1;  // -1: as the display allows
    std::string screenshot;
    long screenshotFrame = 1;
    std::string recordInput;
    std::string inputScript;
};

bool ParseNumber(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && out >= 0;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        auto is = [&](const char* name) { return std::strcmp(argv[i], name) == 0; };
        bool hasValue = i + 1 < argc;
        if (is("--settings") && hasValue)
            o.settings = argv[++i];
        else if (is("--frames") && hasValue) {
            if (!ParseNumber(argv[++i], o.frames)) return false;
        } else if (is("--fast"))
            o.fast = true;
        else if (is("--window"))
            o.window = 1;
        else if (is("--headless"))
            o.window = 0;
        else if (is("--screenshot") && hasValue)
            o.screenshot = argv[++i];
        else if (is("--screenshot-frame") && hasValue) {
            if (!ParseNumber(argv[++i], o.screenshotFrame) || o.screenshotFrame < 1) return false;
        } else if (is("--record-input") && hasValue)
            o.recordInput = argv[++i];
        else if (is("--input-script") && hasValue)
            o.inputScript = argv[++i];
        else
            return false;
    }
    return true;
}

// A headless run shows its screen as the default window would, so its
// pictures, widget lists and input scripts count the same pixels as a
// window's and the scenes are laid out for the same screen.
void ActAsWindow(eng::Engine& engine) {
    const eng::Settings& settings = engine.settings();
    int w = static_cast<int>(settings.GetInt("/window/width", 450));
    int h = static_cast<int>(settings.GetInt("/window/height", 800));
    if (w < 90 || h < 160 || w > 8192 || h > 8192) w = 450, h = 800;
    engine.display().outputWidth = w;
    engine.display().outputHeight = h;
    engine.AddFrameHook(eng::FramePhase::Input, [&engine, w, h] {
        eng::Display& d = engine.display();
        eng::ScreenSize screen = eng::ScreenForWindow(w, h, d.resolutionWidth, d.resolutionHeight);
        d.screenWidth = screen.width;
        d.screenHeight = screen.height;
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        Usage();
        return 2;
    }
    auto engine = game::CreateClientEngine(o.settings);
    if (!engine) return 1;

    std::shared_ptr<eng::InputScript> script;
    if (!o.inputScript.empty()) {
        script = std::make_shared<eng::InputScript>();
        if (!script->Load(o.inputScript)) return 1;
        engine->AddInputSource(script);  // before the window, so a scripted close is seen in its frame
    }

    std::shared_ptr<eng::DesktopWindow> window;
    bool wantWindow = o.window == 1 || (o.window == -1 && eng::DesktopDisplayPresent());
    if (wantWindow) {
        window = eng::DesktopWindow::Open(*engine);
        if (!window && o.window == 1) return 1;
        if (!window) eng::Log::Warning("Running headless: the window did not open");
    }
    std::shared_ptr<eng::OffscreenRenderer> offscreen;
    if (window) {
        engine->AddInputSource(window);
        engine->SetFrameRenderer(window);
        if (script) script->SetCloseHandler([w = window.get()] { w->RequestClose(); });
        if (!o.screenshot.empty()) window->RequestScreenshot(o.screenshot, o.screenshotFrame);
    } else {
        ActAsWindow(*engine);
    }
    if (!window && !o.screenshot.empty()) {
        offscreen = std::make_shared<eng::OffscreenRenderer>(eng::FontSet::FilesFromSettings(engine->settings()));
        offscreen->RequestScreenshot(o.screenshot, o.screenshotFrame);
        engine->SetFrameRenderer(offscreen);
    }

    std::unique_ptr<eng::InputRecorder> recorder;
    if (!o.recordInput.empty()) {
        recorder = std::make_unique<eng::InputRecorder>(*engine, o.recordInput);
        if (!recorder->ok()) return 1;
        if (window) window->SetCloseListener([r = recorder.get()] { r->RecordClose(); });
    }

    int result = game::RunClient(*engine, o.frames, o.fast);
    if (!o.screenshot.empty()) {
        const eng::ScreenshotRequest& shot = window ? window->screenshot() : offscreen->screenshot();
        if (!shot.written) {
            eng::Log::Error("No screenshot: frame " + std::to_string(o.screenshotFrame) + " was not drawn");
            if (result == 0) result = 1;
        }
    }
    if (window) window->SetCloseListener(nullptr);
    recorder.reset();
    engine.reset();
    return result;
}
