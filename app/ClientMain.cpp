/*
 * Turns the command line into one run of the client and an exit status. A recording or a replay
 * gets a ReplaySession, which is prepared before the engine exists, because it settles the seed,
 * and attached before any input source is added. Input sources then join in a fixed order:
 * session, driver, plain script, window. The frames are drawn by a window, by an offscreen
 * renderer when a headless run wants pictures, or not at all. After the run the session and the
 * pictures are checked, and either can turn a zero result into 1.
 */
#include "app/ClientMain.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Script/GameApp.h"
#include "app/ReplaySession.h"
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
                 "                     [--record-input FILE [--seed N]] [--input-script FILE]\n"
                 "  --settings FILE         app settings (default: config/settings.json)\n"
                 "  --frames N              stop after N frames (0: run until the game quits)\n"
                 "  --fast                  do not wait for real time between frames\n"
                 "  --window, --headless    show a desktop window, or draw nothing (default: a window\n"
                 "                          when a display is present)\n"
                 "  --screenshot FILE       write frame N as a PNG picture (headless too)\n"
                 "  --screenshot-frame N    the frame to picture (default: 1)\n"
                 "  --screenshot-list FILE  write a picture at each of its frames: lines \"FRAME NAME\"\n"
                 "                          (# comments), NAME.png beside the list\n"
                 "  --record-input FILE     record the run as a replay: a new device against a fresh\n"
                 "                          test-clock server; every finger and key event by frame,\n"
                 "                          each reply's frame, and the end-state hash\n"
                 "  --seed N                the recorded run's random seed (default: the settings', else 1)\n"
                 "  --input-script FILE     play a replay back in lock-step with the server and check its\n"
                 "                          hash, or a hand-written script of events, frame for frame\n"
                 "  --reply-wait S          seconds a replayed frame waits for its reply (default 20)\n"
                 "  --hash-text FILE        write the lines the end-state hash is made of\n";
}

// Defaults for a run without arguments. Zero frames means no bound, and seed 0 means none was
// given, which is why Parse refuses an explicit 0 for the seed.
struct Options {
    std::string settings = "config/settings.json";
    long frames = 0;
    bool fast = false;
    int window = -1;  // -1: as the display allows
    std::string screenshot;
    long screenshotFrame = 1;
    std::string screenshotList;
    std::string recordInput;
    std::string inputScript;
    long seed = 0;
    long replyWait = 20;
    std::string hashText;
};

// Takes a whole non-negative decimal number: "12" passes, while "", "12x" and "-3" fail. `out` is
// written even on failure, so callers must go by the return value.
bool ParseNumber(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && out >= 0;
}

// An option that needs a value but stands last matches no branch and ends in the final else, so it
// is refused like an unknown one. When an option is repeated, the later value wins.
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
        } else if (is("--screenshot-list") && hasValue)
            o.screenshotList = argv[++i];
        else if (is("--record-input") && hasValue)
            o.recordInput = argv[++i];
        else if (is("--input-script") && hasValue)
            o.inputScript = argv[++i];
        else if (is("--seed") && hasValue) {
            if (!ParseNumber(argv[++i], o.seed) || o.seed < 1) return false;
        } else if (is("--hash-text") && hasValue) {
            o.hashText = argv[++i];
        } else if (is("--reply-wait") && hasValue) {
            if (!ParseNumber(argv[++i], o.replyWait) || o.replyWait < 1 || o.replyWait > 3600) return false;
        } else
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
    // One bad side discards both, so the fallback keeps its own proportions: a width of 50 with a
    // height of 900 gives 450 by 800.
    if (w < 90 || h < 160 || w > 8192 || h > 8192) w = 450, h = 800;
    engine.display().outputWidth = w;
    engine.display().outputHeight = h;
    // The screen size is worked out again at each Input phase because the display's resolution is
    // read there and may differ from the frame before. The hook copies w and h, since this
    // function has returned by the time it runs.
    engine.AddFrameHook(eng::FramePhase::Input, [&engine, w, h] {
        eng::Display& d = engine.display();
        eng::ScreenSize screen = eng::ScreenForWindow(w, h, d.resolutionWidth, d.resolutionHeight);
        d.screenWidth = screen.width;
        d.screenHeight = screen.height;
    });
}

struct Shot {
    long frame;
    std::filesystem::path file;
};

// A list of pictures to take: "FRAME NAME" a line, frames rising, names of
// letters, digits, '-' and '_' only (they become files beside the list).
bool LoadShotList(const std::string& list, std::vector<Shot>& shots) {
    // Stops at the first bad line and reports its number. Shots read before that line stay in
    // `shots`, so the result counts only when true is returned. A list of nothing but comments is
    // valid and yields no pictures.
    std::ifstream in(list);
    if (!in) {
        eng::Log::Error("Cannot read the picture list " + list);
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(list).parent_path();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string frameText, name, extra;
        long frame = 0;
        // The third read has to fail: "30 title" is accepted, "30 title extra" is not.
        const bool named = static_cast<bool>(fields >> frameText >> name) && !(fields >> extra);
        const bool plain = named && std::all_of(name.begin(), name.end(), [](char c) {
                               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                           });
        // Frames must rise strictly because the pictures are requested one after another. After
        // frame 30, another 30 is refused as well as a 29.
        if (!plain || !ParseNumber(frameText.c_str(), frame) || frame < 1 ||
            (!shots.empty() && frame <= shots.back().frame)) {
            eng::Log::Error(list + ":" + std::to_string(number) + ": want \"FRAME NAME\", frames rising");
            return false;
        }
        // A line "30 title" in shots/list.txt becomes shots/title.png.
        shots.push_back({frame, folder / (name + ".png")});
    }
    return true;
}

// Whether the file opens as a replay does (else it is a plain script of events).
bool IsReplay(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(std::strlen(eng::ReplayFile::kMagic), '\0');
    // A file shorter than the magic sets the stream's fail state, so it counts as a plain script,
    // and so does a file that cannot be opened. InputScript::Load then deals with it.
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in && eng::ReplayFile::LooksLikeReplay(head);
}

}  // namespace

namespace app {

// Exit status 2 means the command line was wrong. Status 1 means that the setup, a requested
// picture or the replay check failed. Otherwise the result of RunClient is passed on.
int ClientMain(int argc, char** argv, const std::shared_ptr<eng::InputSource>& driver) {
    Options o;
    const bool parsed = Parse(argc, argv, o);
    const bool replaying = parsed && !o.inputScript.empty() && IsReplay(o.inputScript);
    std::vector<Shot> shots;
    if (parsed && !o.screenshotList.empty()) {
        if (!o.screenshot.empty()) {
            Usage();
            return 2;
        }
        if (!LoadShotList(o.screenshotList, shots)) return 1;
        // The first picture of the list takes the place of --screenshot, so the setup below treats
        // both options alike. The frame hook further down asks for the rest.
        if (!shots.empty()) o.screenshot = shots.front().file.string(), o.screenshotFrame = shots.front().frame;
    }
    // Recording while a replay plays is refused, but recording while a hand-written script plays
    // is allowed.
    if (!parsed || (replaying && !o.recordInput.empty())) {
        Usage();
        return 2;
    }
    // A replay's file, content and device are checked before anything runs.
    std::shared_ptr<app::ReplaySession> replay;
    if (!o.recordInput.empty() || replaying) {
        app::ReplayOptions ro;
        ro.settingsFile = o.settings;
        ro.recordFile = o.recordInput;
        ro.replayFile = o.recordInput.empty() ? o.inputScript : std::string();
        ro.seed = static_cast<uint64_t>(o.seed);
        ro.fast = o.fast;
        ro.replyWaitSeconds = static_cast<int>(o.replyWait);
        ro.hashText = o.hashText;
        replay = std::make_shared<app::ReplaySession>(ro);
        if (!replay->Prepare()) return 1;
        // A replay that knows its length overrides --frames, so the run stops where the recording
        // did.
        if (replay->frames() > 0) o.frames = replay->frames();
    }
    // Without a session the seed passed is 0.
    auto engine = game::CreateClientEngine(o.settings, replay ? replay->seed() : 0);
    if (!engine) return 1;

    std::shared_ptr<eng::InputScript> script;
    if (replay) {
        if (!replay->Attach(*engine)) return 1;
        engine->AddInputSource(replay);  // first: the frame's clock, then a replay's events
    }
    if (driver) engine->AddInputSource(driver);
    if (!o.inputScript.empty() && !replaying) {
        script = std::make_shared<eng::InputScript>();
        if (!script->Load(o.inputScript)) return 1;
        engine->AddInputSource(script);  // before the window, so a scripted close is seen in its frame
    }

    std::shared_ptr<eng::DesktopWindow> window;
    bool wantWindow = o.window == 1 || (o.window == -1 && eng::DesktopDisplayPresent());
    if (wantWindow) {
        window = eng::DesktopWindow::Open(*engine);
        // An explicit --window fails the run when no window opens. The automatic choice goes on
        // headless instead.
        if (!window && o.window == 1) return 1;
        if (!window) eng::Log::Warning("Running headless: the window did not open");
    }
    std::shared_ptr<eng::OffscreenRenderer> offscreen;
    if (window) {
        engine->AddInputSource(window);
        engine->SetFrameRenderer(window);
        // At most one script can ask for a close: the replay's own if it has one, else the plain
        // script. The handler is set only when there is a window to close.
        eng::InputScript* played = replay && replay->script() ? replay->script() : script.get();
        if (played) played->SetCloseHandler([w = window.get()] { w->RequestClose(); });
        if (!o.screenshot.empty()) window->RequestScreenshot(o.screenshot, o.screenshotFrame);
    } else {
        ActAsWindow(*engine);
    }
    if (!window && !o.screenshot.empty()) {
        offscreen = std::make_shared<eng::OffscreenRenderer>(eng::FontSet::FilesFromSettings(engine->settings()));
        offscreen->RequestScreenshot(o.screenshot, o.screenshotFrame);
        engine->SetFrameRenderer(offscreen);
    }

    // The next picture of the list is asked for once the last one is written.
    size_t nextShot = 1;
    // Counts pictures known to be written, while nextShot is the index of the next one to request.
    // With two shots, nextShot goes from 1 to 2 when the first is written and to 3 when the second
    // is.
    int shotsWritten = 0;
    if (!shots.empty()) {
        // Captures locals by reference, which holds because the engine is reset before this
        // function returns.
        engine->AddFrameHook(eng::FramePhase::Input, [&] {
            const eng::ScreenshotRequest& shot = window ? window->screenshot() : offscreen->screenshot();
            if (!shot.written || nextShot > shots.size()) return;
            ++shotsWritten;
            // The last picture has just been counted. Stepping past the end keeps later frames,
            // and the check after the run, from counting it again.
            if (nextShot == shots.size()) {
                ++nextShot;
                return;
            }
            const Shot& next = shots[nextShot++];
            if (window)
                window->RequestScreenshot(next.file, next.frame);
            else
                offscreen->RequestScreenshot(next.file, next.frame);
        });
    }

    if (replay && replay->recorder() && window)
        window->SetCloseListener([r = replay->recorder()] { r->RecordClose(); });

    int result = game::RunClient(*engine, o.frames, o.fast, "Title", replay != nullptr);
    // Finish runs even when the client already failed, so the hash is still reported. The earlier
    // nonzero result is kept.
    if (replay && replay->Finish(engine->time().frameCount) != 0 && result == 0) result = 1;
    if (!o.screenshot.empty()) {
        const eng::ScreenshotRequest& shot = window ? window->screenshot() : offscreen->screenshot();
        // A picture drawn in the final frame has had no later Input phase in which to be counted,
        // so it is added here. The nextShot test leaves out a last picture that the hook has
        // already counted.
        if (!shots.empty() && shot.written && nextShot <= shots.size()) ++shotsWritten;
        if (!shots.empty() && shotsWritten != static_cast<int>(shots.size())) {
            eng::Log::Error("Pictures: " + std::to_string(shotsWritten) + " of " + std::to_string(shots.size()) +
                            " written; frame " + std::to_string(shot.frame) + " was not drawn");
            if (result == 0) result = 1;
        } else if (shots.empty() && !shot.written) {
            eng::Log::Error("No screenshot: frame " + std::to_string(o.screenshotFrame) + " was not drawn");
            if (result == 0) result = 1;
        }
    }
    // The window lives until the function returns, longer than the session, so the listener that
    // uses the session's recorder is removed first.
    if (window) window->SetCloseListener(nullptr);
    // The engine goes before the session because its hooks and web backend call into the session.
    // The session's destructor compares its engine with the current one before it touches the
    // frame hook.
    engine.reset();
    replay.reset();
    return result;
}

}  // namespace app
