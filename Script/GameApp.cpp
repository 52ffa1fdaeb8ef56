#include "Script/GameApp.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "Script/Common/Ads.h"
#include "Script/Common/GameNetworkHooks.h"
#include "Script/Common/GamePopupTemplates.h"
#include "Script/Common/Option.h"
#include "Script/Common/QLSystem.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/Log.h"

namespace game {

namespace {

// The device's identifier: made once and kept in the persistent folder.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder, eng::RandomSource& random) {
    std::filesystem::path file = folder / "device.id";
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && id.size() == 32) return id;
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(random.NextU64()),
                  static_cast<unsigned long long>(random.NextU64()));
    id = buf;
    std::string error;
    if (!eng::WriteFileAtomically(file, id + "\n", &error)) eng::Log::Warning("Device id not kept: " + error);
    return id;
}

// The start scene until the title flow stands: one root object and a log line.
void BuildTitleScene(eng::Engine& engine) {
    engine.CreateObject("Title");
    // The services the title wakes: the resource provider (set up once), the
    // application system, the options, ads, and the scene's input blocker.
    GameResourceManager* resources = GameResourceManager::Instance();
    resources->InitAndRegister();
    QLSystem::Instance()->Init();
    Option::Load();
    Ads::Instance()->Init();
    if (const eng::Template* block = resources->GetUIPrefab("UIScreenBlock")) block->Instantiate();
    eng::Log::Info("Scene Title started");
}

}  // namespace

void RegisterGameScenes(eng::Engine& engine) { engine.RegisterScene("Title", BuildTitleScene); }

std::unique_ptr<eng::Engine> CreateClientEngine(const std::filesystem::path& settingsFile) {
    auto settings = eng::Settings::LoadFile(settingsFile);
    if (!settings) return nullptr;

    std::filesystem::path persistent = settings->GetPath("/folders/persistentData", "persistent");
    std::error_code ec;
    std::filesystem::create_directories(persistent, ec);
    if (ec) {
        eng::Log::Error("Cannot create the persistent data folder " + persistent.string() + ": " + ec.message());
        return nullptr;
    }

    eng::EngineOptions options;
    options.prefs = std::make_unique<eng::Preferences>(persistent / "prefs.json");
    options.randomSeed = static_cast<uint64_t>(settings->GetInt("/random/seed", 0));
    options.device.model = settings->GetString("/device/model", options.device.model);
    options.device.systemLanguage = settings->GetString("/device/language", options.device.systemLanguage);
    options.device.region = settings->GetString("/device/region", options.device.region);
    options.device.operatingSystem = settings->GetString("/device/operatingSystem", options.device.operatingSystem);
    options.device.appVersion = settings->GetString("/app/version", options.device.appVersion);
    options.device.appIdentifier = settings->GetString("/app/identifier", options.device.appIdentifier);
    options.device.productName = settings->GetString("/app/productName", options.device.productName);
    options.display.screenWidth = static_cast<int>(settings->GetInt("/display/screenWidth", 1080));
    options.display.screenHeight = static_cast<int>(settings->GetInt("/display/screenHeight", 1920));
    options.settings = std::move(*settings);

    auto engine = std::make_unique<eng::Engine>(std::move(options));
    engine->device().uniqueIdentifier = LoadOrCreateDeviceId(persistent, engine->random());
    RegisterGameScenes(*engine);
    RegisterGamePopupTemplates(engine->resources());
    InstallGameNetworkHooks();
    return engine;
}

int RunClient(eng::Engine& engine, long maxFrames, bool fast) {
    using Clock = std::chrono::steady_clock;
    engine.LoadSceneNow("Title");
    auto last = Clock::now();
    long frames = 0;
    while (!engine.QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        int rate = engine.display().targetFrameRate > 0 ? engine.display().targetFrameRate : 60;
        float step = 1.0f / static_cast<float>(rate);
        float delta = step;
        if (!fast) {
            auto target = last + std::chrono::duration<double>(step);
            std::this_thread::sleep_until(target);
            auto now = Clock::now();
            // A stall (debugger, suspended process) counts as at most a third of a second.
            delta = std::min(std::chrono::duration<float>(now - last).count(), 1.0f / 3.0f);
            last = now;
        }
        engine.Tick(delta);
        ++frames;
    }
    engine.NotifyApplicationQuit();
    eng::Log::Info("Client stopped after " + std::to_string(frames) + " frames");
    return 0;
}

}  // namespace game
