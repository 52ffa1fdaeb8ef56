#pragma once
// The game client: loads the settings, starts the engine, shows it in a
// desktop window or runs it headless, runs the title scene and steps frames
// until the game quits or the frame bound is hit; records or replays a run
// when asked (app/ReplaySession.h).

#include <memory>

#include "platform/FrameIO.h"

namespace app {

// The client's command line (usage with --help or a wrong option); `driver`,
// when given, feeds input after a replay's own and before the window's (the
// recording tool's scripted player). Returns the exit status.
int ClientMain(int argc, char** argv, const std::shared_ptr<eng::InputSource>& driver = nullptr);

}  // namespace app
