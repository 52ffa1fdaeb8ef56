// The battle under load (tests/support/StressBattle.h): 60 monsters on a
// looping path firing a looping ring and an aimed shot, the craft with five
// drones and its shadow clone on auto-fire, 100 dropped items, a few hundred
// bullets on screen, for 3,600 frames of the engine's frame at 1/60 s. It reports the mean step (the benchmark's time), the 99th
// percentile, heap allocations per frame after a 120-frame warm-up, the live
// counts and the pools' high-water marks; the same battle with about 4,000
// enemy bullets; and, as the floor, a hand-written loop doing the same
// movement and collision tests over plain arrays.
//
// The global allocation functions of this binary count heap allocations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "Script/Data/QLDataManager.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Unit/UnitDrone.h"
#include "bench/BenchSupport.h"
#include "framework/core/Tamrel.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/StressBattle.h"

namespace {

using stressbattle::kItems;
using stressbattle::kMonsters;
using stressbattle::kStep;
using stressbattle::PoolMark;
using stressbattle::StressBattle;
using stressbattle::Volley;

bench::Ratio g_stress("BM_BattleStress/500", "BM_FloorStress", 5);
bench::Ratio g_heavy("BM_BattleStress/4000", "BM_FloorStress", 10);

constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 3600;

// One battle for the whole run (pooled units outlive any teardown but the
// process's); each benchmark starts its monsters afresh with its volley.
StressBattle& Battle() {
    static StressBattle* battle = [] {
        eng::Engine& e = eng::Engine::Get();
        e.settings().Set("/folders/content", std::string(TAMREL_BENCH_CONTENT));
        if (!QLDataManager::IsLoaded()) QLDataManager::LoadLocalData();
        Tamrel::SetResolution(720, 1280, Tamrel::ResolutionStandardType::RST_Base);
        eng::SceneObject* cameraObject = e.CreateObject("GameCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        auto* view = cameraObject->AddComponent<eng::Camera>();
        auto* camera = cameraObject->AddComponent<GameCameraControl>();
        camera->m_camera = view;
        return new StressBattle(camera);
    }();
    return *battle;
}

// The two loads, each frame timed by hand, and the least repetition kept beside the median (the
// battle and its floor alike, so their least times compare).
void StressRuns(benchmark::internal::Benchmark* b) {
    b->Arg(500)
        ->Arg(4000)
        ->Iterations(kFrames)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", bench::Least);
}

void BM_BattleStress(benchmark::State& state) {
    const Volley volley = stressbattle::VolleyFor(state.range(0));
    StressBattle& battle = Battle();
    battle.Restart(volley.rings, volley.wait);
    for (int i = 0; i < kWarmUpFrames; ++i) StressBattle::Step();
    battle.FindBulletGroups();

    std::vector<double> steps;
    steps.reserve(kFrames);
    double enemy = 0, player = 0, items = 0, monsters = 0, attackers = 0;
    size_t enemyPeak = 0, playerPeak = 0;
    long firstHalf = 0;
    counting_allocator::Start();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        const auto start = std::chrono::steady_clock::now();
        StressBattle::Step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        steps.push_back(took.count());
        const size_t liveEnemy = battle.EnemyBullets();
        const size_t livePlayer = battle.PlayerBullets();
        enemy += static_cast<double>(liveEnemy);
        player += static_cast<double>(livePlayer);
        enemyPeak = std::max(enemyPeak, liveEnemy);
        playerPeak = std::max(playerPeak, livePlayer);
        items += static_cast<double>(battle.Units().GetAllGameItem().size());
        monsters += static_cast<double>(battle.Units().GetAllMonster().size());
        attackers += battle.Attackers();
        if (steps.size() == kFrames / 2) firstHalf = counting_allocator::g_allocations.load();
    }
    const long allocations = counting_allocator::Stop();

    const auto frames = static_cast<double>(steps.size());
    std::sort(steps.begin(), steps.end());
    state.counters["p99_us"] = steps[static_cast<size_t>(0.99 * frames)] * 1e6;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    // The second half alone: what is left once the pools have grown to their high-water marks.
    state.counters["allocs/frame_2nd_half"] = static_cast<double>(allocations - firstHalf) / (frames / 2);
    state.counters["enemy"] = enemy / frames;
    state.counters["player"] = player / frames;
    state.counters["items"] = items / frames;
    state.counters["monsters"] = monsters / frames;
    state.counters["attackers"] = attackers / frames;
    state.counters["enemy_peak"] = static_cast<double>(enemyPeak);
    state.counters["player_peak"] = static_cast<double>(playerPeak);
    // Shown at the end (the death-bomb, plasma and spinning drones come and go).
    const auto drones = static_cast<double>(eng::Engine::Get().FindObjectsOfType<UnitDrone>().size());
    state.counters["drones"] = drones;
    for (const PoolMark& mark : battle.PoolMarks())
        state.counters["pool:" + mark.name] = static_cast<double>(mark.made);
    state.counters["pool:attackers"] = static_cast<double>(battle.AttackersMade());
}
BENCHMARK(BM_BattleStress)->Apply(StressRuns);

// ---- the floor: the same movement and collision tests over plain arrays ----------------

struct FloorBody {
    eng::Vector2 at;
    eng::Vector2 velocity;
    float radius;
};

bool Touch(const FloorBody& a, const FloorBody& b) {
    const float reach = a.radius + b.radius;
    return (a.at - b.at).sqrMagnitude() <= reach * reach;
}

// Per frame: the craft sweeps; 60 monsters walk a circle and are tested
// against the screen rectangle; every enemy bullet moves, is tested against
// the screen and the craft; every player bullet moves and is tested against
// the screen and each monster on screen; every item drifts and is tested
// against the screen and the craft's pick-up distance. A bullet or item
// that leaves or hits comes back at once, so the counts hold.
//
// What the floor leaves out, and the battle does: bullets walking their
// path lines, the attackers' fire timing, animators and effects, the hit
// record, damage numbers and buffs, the drones' and the clone's own logic,
// drops and their pick-up; in the profile that is about a tenth to a
// seventh of the battle's step. The ratio to this floor is therefore a
// measure of the movement and collision machinery, not of the whole frame.
void BM_FloorStress(benchmark::State& state) {
    const float halfWidth = 2.8125f, halfHeight = 5.0f;
    const auto enemyCount = static_cast<size_t>(state.range(0));
    std::vector<FloorBody> monsters(kMonsters), enemy(enemyCount), player(150), items(kItems);
    std::vector<const FloorBody*> onScreen;
    onScreen.reserve(monsters.size());
    std::vector<float> phase(monsters.size());
    for (size_t i = 0; i < monsters.size(); ++i) {
        phase[i] = static_cast<float>(i) * 0.105f;
        monsters[i].radius = 0.35f;
    }
    FloorBody craft{{0, -3.5f}, {}, 0.4f};
    uint32_t seed = 1;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    auto fireEnemy = [&](FloorBody& b, size_t i) {
        const float angle = next() * 6.2831853f;
        b = {monsters[i % monsters.size()].at, {4 * std::cos(angle), 4 * std::sin(angle)}, 0.12f};
    };
    auto firePlayer = [&](FloorBody& b) { b = {craft.at + eng::Vector2(next() - 0.5f, 0.4f), {0, 2.2f}, 0.1f}; };
    auto dropItem = [&](FloorBody& b) { b = {{next() * 5.2f - 2.6f, next() * 5.5f - 1}, {0, -1.5f}, 0.15f}; };
    for (size_t i = 0; i < enemy.size(); ++i) fireEnemy(enemy[i], i);
    for (FloorBody& b : player) firePlayer(b);
    for (FloorBody& b : items) dropItem(b);
    auto outside = [&](const eng::Vector2& at, float margin) {
        return at.x < -halfWidth - margin || at.x > halfWidth + margin || at.y < -halfHeight - margin ||
               at.y > halfHeight + margin;
    };
    int frame = 0, hits = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
        // Timed like the battle's step (the same clock around the same loop).
        const auto start = std::chrono::steady_clock::now();
        const float t = static_cast<float>(++frame) * kStep;
        craft.at = {1.8f * std::sin(t * 2.0f * 3.14159265f / 3.0f), -3.5f};
        onScreen.clear();
        for (size_t i = 0; i < monsters.size(); ++i) {
            const float a = phase[i] + t * 0.6f;
            monsters[i].at = {2.5f * std::cos(a), 2 + 2 * std::sin(a)};
            if (!outside(monsters[i].at, monsters[i].radius)) onScreen.push_back(&monsters[i]);
        }
        for (size_t i = 0; i < enemy.size(); ++i) {
            FloorBody& b = enemy[i];
            b.at += b.velocity * kStep;
            if (outside(b.at, 1)) {
                fireEnemy(b, i);
            } else if (Touch(b, craft)) {
                ++hits;
                fireEnemy(b, i);
            }
        }
        for (FloorBody& b : player) {
            b.at += b.velocity * kStep;
            if (outside(b.at, 1)) {
                firePlayer(b);
                continue;
            }
            for (const FloorBody* m : onScreen)
                if (Touch(b, *m)) {
                    ++hits;
                    firePlayer(b);
                    break;
                }
        }
        for (FloorBody& b : items) {
            b.at += b.velocity * kStep;
            if (outside(b.at, 0) || (b.at - craft.at).sqrMagnitude() <= 1.0f) dropItem(b);
        }
        benchmark::DoNotOptimize(hits);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_FloorStress)->Apply(StressRuns);

}  // namespace
