#pragma once
// Start-up of the headless client: settings, engine services, the game's
// scenes, and the frame loop of the program.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace game {

// Registers every scene of the game with the engine.
void RegisterGameScenes(eng::Engine& engine);

// Builds the engine from the settings file; null, with the reason logged, when it cannot.
// A seed other than 0 replaces the settings' one (a recorded run's).
std::unique_ptr<eng::Engine> CreateClientEngine(const std::filesystem::path& settingsFile, uint64_t seed = 0);

// Loads the start scene (the title unless another registered scene is named)
// and steps frames until the game quits or maxFrames frames have run (0: no
// bound). Paced to real time unless fast; a fixed step counts every frame as
// one step of the frame rate however long it took (recorded runs). Returns the exit code.
int RunClient(eng::Engine& engine, long maxFrames, bool fast, const std::string& startScene = "Title",
              bool fixedStep = false);

}  // namespace game
