#pragma once
// Start-up of the headless client: settings, engine services, the game's
// scenes, and the frame loop of the program.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace game {

// Registers every scene of the game with the engine.
void RegisterGameScenes(eng::Engine& engine);

// Builds the engine from the settings file; null, with the reason logged, when it cannot.
std::unique_ptr<eng::Engine> CreateClientEngine(const std::filesystem::path& settingsFile);

// Loads the start scene (the title unless another registered scene is named)
// and steps frames until the game quits or maxFrames frames have run (0: no
// bound). Paced to real time unless fast. Returns the exit code.
int RunClient(eng::Engine& engine, long maxFrames, bool fast, const std::string& startScene = "Title");

}  // namespace game
