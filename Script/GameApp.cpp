/*
 * Builds a ready engine from the settings file and then drives it frame by frame.
 * CreateClientEngine reads the settings, makes the persistent folder, constructs the engine and
 * registers scenes and templates on it; RunClient loads a scene by its registered name, so it
 * needs an engine prepared this way. The loop either paces itself against a steady clock or runs
 * flat out, and tells the engine about the quit when it ends.
 */
#include "Script/GameApp.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "Script/Common/GamePopupTemplates.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Bullet/BeamMissileTemplates.h"
#include "Script/Game/UI/BattleUITemplates.h"
#include "Script/Game/UI/ModePopupTemplates.h"
#include "Script/Game/UI/SkillPopupTemplates.h"
#include "Script/Game/UI/StagePopupTemplates.h"
#include "Script/Game/Unit/BattleUnitTemplates.h"
#include "Script/Game/Unit/DroneTemplates.h"
#include "Script/GameServices.h"
#include "Script/Loading/GameScenes.h"
#include "Script/Title/TitleScene.h"
#include "platform/Log.h"

namespace game {

namespace {

// The device's identifier: made once and kept in the persistent folder.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder, eng::RandomSource& random) {
    std::filesystem::path file = folder / "device.id";
    std::ifstream in(file);
    std::string id;
    // Only a first line of exactly 32 characters is accepted, so a missing, empty or cut-off file
    // leads to a new identifier that replaces it.
    if (in && std::getline(in, id) && id.size() == 32) return id;
    // Two 64-bit numbers at 16 hex digits each make 32 characters, plus one for the terminating
    // zero.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(random.NextU64()),
                  static_cast<unsigned long long>(random.NextU64()));
    id = buf;
    std::string error;
    // A failed write only logs a warning: this run still has an identifier, but the next one will
    // not find it in the file.
    if (!eng::WriteFileAtomically(file, id + "\n", &error)) eng::Log::Warning("Device id not kept: " + error);
    return id;
}

}  // namespace

void RegisterGameScenes(eng::Engine& engine) {
    engine.RegisterScene("Title", title_scene::BuildTitleScene);
    engine.RegisterScene("Intro", game_scenes::BuildIntroScene);
    engine.RegisterScene("Loading", game_scenes::BuildLoadingScene);
    engine.RegisterScene("Lobby", game_scenes::BuildLobbyScene);
    // The lambda copies the pointer, not the loop variable, and the string literal it points to
    // lives as long as the program, so the builder can run long after this loop.
    for (const char* name : {"StageGame", "TrialsMainGame", "ChampionLeagueGame"})
        engine.RegisterScene(name, [name](eng::Engine& e) { game_scenes::BuildBattleScene(e, name); });
    // Before the flow's stand-ins, which fill only the paths left empty.
    RegisterBattleUnitTemplates(engine.resources());
    game_scenes::RegisterAppFlowAssets(engine.resources());
    RegisterDroneTemplates(engine.resources());
    RegisterBeamMissileTemplates(engine.resources());
    RegisterStageBackgroundTemplates(engine.resources());
}

std::unique_ptr<eng::Engine> CreateClientEngine(const std::filesystem::path& settingsFile, uint64_t seed) {
    auto settings = eng::Settings::LoadFile(settingsFile);
    if (!settings) return nullptr;

    std::filesystem::path persistent = settings->GetPath("/folders/persistentData", "persistent");
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, so it can be logged
    // and turned into a null result. A folder that already exists is not an error.
    std::filesystem::create_directories(persistent, ec);
    if (ec) {
        eng::Log::Error("Cannot create the persistent data folder " + persistent.string() + ": " + ec.message());
        return nullptr;
    }

    eng::EngineOptions options;
    options.prefs = std::make_unique<eng::Preferences>(persistent / "prefs.json");
    // A seed of 0 means none was given, so the settings decide, with 0 as their default.
    options.randomSeed = seed ? seed : static_cast<uint64_t>(settings->GetInt("/random/seed", 0));
    // Each option passes its current value as the default, so a key absent from the settings
    // leaves the engine's own value in place.
    options.device.model = settings->GetString("/device/model", options.device.model);
    options.device.systemLanguage = settings->GetString("/device/language", options.device.systemLanguage);
    options.device.region = settings->GetString("/device/region", options.device.region);
    options.device.operatingSystem = settings->GetString("/device/operatingSystem", options.device.operatingSystem);
    options.device.appVersion = settings->GetString("/app/version", options.device.appVersion);
    options.device.appIdentifier = settings->GetString("/app/identifier", options.device.appIdentifier);
    options.device.productName = settings->GetString("/app/productName", options.device.productName);
    options.display.screenWidth = static_cast<int>(settings->GetInt("/display/screenWidth", 1080));
    options.display.screenHeight = static_cast<int>(settings->GetInt("/display/screenHeight", 1920));
    // Moved last, because every read above still needs the settings; after this line they belong
    // to the options.
    options.settings = std::move(*settings);

    auto engine = std::make_unique<eng::Engine>(std::move(options));
    // Needs the constructed engine, whose random source supplies a new identifier.
    engine->device().uniqueIdentifier = LoadOrCreateDeviceId(persistent, engine->random());
    RegisterGameScenes(*engine);
    RegisterGamePopupTemplates(engine->resources());
    RegisterBattleUITemplates(engine->resources());
    RegisterSkillPopupTemplates(engine->resources());
    RegisterStagePopupTemplates(engine->resources());
    RegisterModePopupTemplates(engine->resources());
    InstallGameServices();
    return engine;
}

int RunClient(eng::Engine& engine, long maxFrames, bool fast, const std::string& startScene, bool fixedStep) {
    using Clock = std::chrono::steady_clock;
    engine.LoadSceneNow(startScene);
    auto last = Clock::now();
    // Each frame is due one step after the one before, not after the moment
    // the loop woke, so oversleeping does not add up and the rate holds on average.
    auto next = last;
    long frames = 0;
    while (!engine.QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        // Read again each frame, so a change of target rate takes effect on the next one. A rate
        // of 0 or less falls back to 60; a rate of 50 gives a step of 0.02 seconds.
        int rate = engine.display().targetFrameRate > 0 ? engine.display().targetFrameRate : 60;
        float step = 1.0f / static_cast<float>(rate);
        float delta = step;
        // In fast mode the loop neither waits nor measures: every tick simply advances by one
        // step.
        if (!fast) {
            const auto stepTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
            next += stepTime;
            // After a stall (debugger, suspended process, a very long frame)
            // the cadence starts again from now instead of racing to catch up.
            if (Clock::now() > next + 4 * stepTime) next = Clock::now();
            // The wait ends before the clock is read, so the measured delta covers the whole time
            // since the previous frame, waiting included.
            engine.WaitForNextFrame(next);
            auto now = Clock::now();
            // A stall counts as at most a third of a second.
            if (!fixedStep) delta = std::min(std::chrono::duration<float>(now - last).count(), 1.0f / 3.0f);
            last = now;
        }
        engine.Tick(delta);
        ++frames;
    }
    // Reached both when a quit was requested and when the frame limit ended the loop, so the
    // engine hears of the shutdown either way.
    engine.NotifyApplicationQuit();
    eng::Log::Info("Client stopped after " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace game
