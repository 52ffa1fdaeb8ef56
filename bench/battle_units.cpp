// The unit manager's frame: the craft's side and N monsters ticked in one
// pass (stats refresh, the empty movement, life-cycle and AI steps) with the
// on-screen list rebuilt, measured against a hand-written floor that refreshes
// a record and tests a rectangle per unit in a plain array.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Game/Unit/UnitManager.h"
#include "Script/Game/Unit/UnitMonster.h"
#include "bench/BenchSupport.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/Tamrel.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Template.h"

namespace {

// Without a goal the printed verdict stays blank. Rows are matched by argument suffix, so /50 is
// compared with /50, and a size registered on one side only gets no row.
bench::Ratio g_units("BM_UnitManagerFrame", "BM_FloorUnitArray");

struct Battle {
    std::unique_ptr<UnitManager> manager;
    SpawnInfo spawn;
    // Owns the templates: the pool's lookup below hands out raw pointers into this map, so an
    // entry must stay while the pool may ask for it.
    std::map<std::string, std::shared_ptr<eng::Template>> models;
    GameCameraControl* camera = nullptr;

    explicit Battle(int64_t count) {
        eng::Engine& e = eng::Engine::Get();
        e.settings().Set("/folders/content", std::string(TAMREL_BENCH_CONTENT));
        // The benchmark library may call the function several times per argument, building a new
        // Battle each time; the check keeps the data from being loaded again.
        if (!QLDataManager::IsLoaded()) QLDataManager::LoadLocalData();
        Tamrel::SetResolution(720, 1280, Tamrel::ResolutionStandardType::RST_Base);
        eng::SceneObject* cameraObject = e.CreateObject("GameCamera");
        auto* cam = cameraObject->AddComponent<eng::Camera>();
        camera = cameraObject->AddComponent<GameCameraControl>();
        camera->m_camera = cam;
        models["Monster_Normal_01"] = std::make_shared<eng::Template>(
            "Monster_Normal_01", [](eng::SceneObject& root) { root.AddComponent<UnitMonster>(); });
        // Any name without an entry in models gets null.
        ObjectPoolManager::Instance()->Init([this](const std::string& name) -> const eng::Template* {
            auto found = models.find(name);
            return found == models.end() ? nullptr : found->second.get();
        });
        e.Tick(1.0f / 60.0f);
        manager = std::make_unique<UnitManager>(nullptr, nullptr, tamrelData::CommDefine::GameModeType::GM_Stage);
        manager->SetInfo(camera, nullptr);
        spawn.m_nMonsterIndex = 30001;
        for (int64_t i = 0; i < count; ++i) {
            UnitMonster* monster = manager->OnCreateMonster(spawn, 0, 0);
            // x runs from -2.5 to 2.5 and y from -6 to 5 in steps of 0.5; i = 25 gives (-1, -5).
            // As 11 and 23 share no factor, the first 253 places all differ.
            monster->SetPosition({static_cast<float>(i % 11) * 0.5f - 2.5f, static_cast<float>(i % 23) * 0.5f - 6, 0});
        }
    }
};

void BM_UnitManagerFrame(benchmark::State& state) {
    // Built before the loop, so loading and spawning stay out of the measured time.
    Battle battle(state.range(0));
    for (auto _ : state) {
        battle.manager->OnUpdate();
        benchmark::DoNotOptimize(battle.manager->GetAllMonsterInCamera().size());
    }
    // The inverted rate is time / (iterations * units), in seconds: a 10 us pass over 200 units
    // gives 5e-8, which the console shows as 50n.
    state.counters["ns/unit"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitManagerFrame)->Arg(50)->Arg(200);

// The floor: per unit a record copied and folded, a position tested against a rectangle.
struct FloorUnit {
    AbilityInfo base, current;
    eng::Vector3 position;
    float radius = 0.3f;
};

void BM_FloorUnitArray(benchmark::State& state) {
    std::vector<FloorUnit> units(static_cast<size_t>(state.range(0)));
    // The same grid as Battle's monsters, so both sides test the same spread of positions.
    for (size_t i = 0; i < units.size(); ++i)
        units[i].position = {static_cast<float>(i % 11) * 0.5f - 2.5f, static_cast<float>(i % 23) * 0.5f - 6, 0};
    RectPoint rect;
    rect.SetInfo({0, 0, 0}, 2.8125f, 5.0f);
    std::vector<FloorUnit*> onScreen;
    // Room for every unit up front, so no push_back allocates inside the timed loop.
    onScreen.reserve(units.size());
    for (auto _ : state) {
        onScreen.clear();
        // Walks from last to first; testing before the decrement ends the unsigned index at 0
        // without wrapping.
        for (size_t i = units.size(); i-- > 0;) {
            FloorUnit& unit = units[i];
            // Starting again from base keeps the folded values from piling up frame after frame.
            unit.current = unit.base;
            unit.current.ApplyPerAbilityValue();
            if (rect.CheckInRect(unit.position, unit.radius)) onScreen.push_back(&unit);
        }
        benchmark::DoNotOptimize(onScreen.size());
    }
    state.counters["ns/unit"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloorUnitArray)->Arg(50)->Arg(200);

}  // namespace
