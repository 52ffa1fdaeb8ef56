// The headless game client: loads the settings, starts the engine, runs the
// title scene and steps frames until the game quits or the frame bound is hit.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "Script/GameApp.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {
void Usage() {
    std::cerr << "usage: tamrel_client [--settings FILE] [--frames N] [--fast]\n"
                 "  --settings FILE  app settings (default: config/settings.json)\n"
                 "  --frames N       stop after N frames (0: run until the game quits)\n"
                 "  --fast           do not wait for real time between frames\n";
}
}  // namespace

int main(int argc, char** argv) {
    std::string settingsPath = "config/settings.json";
    long frames = 0;
    bool fast = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--settings") && i + 1 < argc)
            settingsPath = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--fast"))
            fast = true;
        else {
            Usage();
            return 2;
        }
    }
    auto engine = game::CreateClientEngine(settingsPath);
    if (!engine) return 1;
    int result = game::RunClient(*engine, frames, fast);
    engine.reset();
    return result;
}
