// The engine's frame loop: what a frame costs per component, per moving
// object, per routine, and what destroying many objects in one frame costs.
// Each per-frame figure is measured against a hand-written floor doing the
// same work without the engine.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/Engine.h"

namespace {

bench::Ratio g_dispatch("BM_FrameEmptyUpdate", "BM_FloorVirtualCalls");
bench::Ratio g_dispatchScattered("BM_FrameEmptyUpdateScattered", "BM_FloorVirtualCallsScattered");
bench::Ratio g_move("BM_FrameMoveAtRoot", "BM_FloorMoveArray");

constexpr float kStep = 1.0f / 60.0f;

struct Empty : eng::Component {
    void Update() override {}
};

struct Mover : eng::Component {
    void Update() override {
        eng::Vector3 p = transform()->position();
        p.x += 0.01f;
        transform()->SetPosition(p);
    }
};

struct Looping : eng::Component {
    eng::Routine coEveryFrame() {
        for (;;) co_await eng::NextFrame{};
    }
    eng::Routine coLongWait() { co_await eng::WaitSeconds(1e9f); }
};

void DestroyAll(std::vector<eng::SceneObject*>& objects) {
    eng::Engine& e = eng::Engine::Get();
    for (eng::SceneObject* o : objects) e.Destroy(o);
    objects.clear();
    e.Tick(kStep);
}

// One frame of N components whose Update does nothing: the dispatch alone.
void BM_FrameEmptyUpdate(benchmark::State& state) {
    eng::Engine& e = eng::Engine::Get();
    std::vector<eng::SceneObject*> objects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        objects.push_back(e.CreateObject("o"));
        objects.back()->AddComponent<Empty>();
    }
    e.Tick(kStep);
    for (auto _ : state) e.Tick(kStep);
    state.counters["ns/component"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    DestroyAll(objects);
}
BENCHMARK(BM_FrameEmptyUpdate)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The floor: one virtual call per heap object, in a plain loop.
struct Callee {
    virtual ~Callee() = default;
    virtual void Update() {}
};
struct CalleeImpl : Callee {
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_FloorVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Callee>> items;
    for (int64_t i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<CalleeImpl>());
    for (auto _ : state)
        for (auto& c : items) c->Update();
    state.counters["ns/component"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloorVirtualCalls)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The scattered case, as pooled battle objects have it: each object made
// between unrelated allocations of a few hundred bytes (kept alive), and the
// calls made in an order that has nothing to do with the addresses.
constexpr size_t kScatterBytes = 384;
std::vector<size_t> ScatteredOrder(size_t count) {
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    uint32_t seed = 12345;
    for (size_t i = count; i > 1; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(order[i - 1], order[seed % i]);
    }
    return order;
}

void BM_FrameEmptyUpdateScattered(benchmark::State& state) {
    eng::Engine& e = eng::Engine::Get();
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<eng::SceneObject*> made, objects;
    std::vector<std::unique_ptr<char[]>> filler;
    for (size_t i = 0; i < count; ++i) {
        made.push_back(e.CreateObject("o"));
        made.back()->SetActive(false);
        filler.push_back(std::make_unique<char[]>(kScatterBytes));
    }
    // Components made in shuffled order, between more unrelated allocations, and shown in it.
    for (size_t i : ScatteredOrder(count)) {
        made[i]->AddComponent<Empty>();
        filler.push_back(std::make_unique<char[]>(kScatterBytes));
        made[i]->SetActive(true);
        objects.push_back(made[i]);
    }
    e.Tick(kStep);
    for (auto _ : state) e.Tick(kStep);
    state.counters["ns/component"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    DestroyAll(objects);
}
BENCHMARK(BM_FrameEmptyUpdateScattered)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_FloorVirtualCallsScattered(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<Callee>> items;
    std::vector<std::unique_ptr<char[]>> filler;
    for (size_t i = 0; i < count; ++i) {
        items.push_back(std::make_unique<CalleeImpl>());
        filler.push_back(std::make_unique<char[]>(kScatterBytes));
    }
    std::vector<Callee*> order;
    for (size_t i : ScatteredOrder(count)) order.push_back(items[i].get());
    for (auto _ : state)
        for (Callee* c : order) c->Update();
    state.counters["ns/component"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloorVirtualCallsScattered)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// N objects that each move themselves in world space every frame, at the
// root or all under one rotated, scaled parent.
void MoveFrame(benchmark::State& state, bool underParent) {
    eng::Engine& e = eng::Engine::Get();
    std::vector<eng::SceneObject*> objects;
    eng::SceneObject* parent = nullptr;
    if (underParent) {
        parent = e.CreateObject("parent");
        parent->transform()->SetLocalEulerAngles({0, 0, 30});
        parent->transform()->SetLocalScale({2, 2, 1});
    }
    for (int64_t i = 0; i < state.range(0); ++i) {
        objects.push_back(e.CreateObject("o", parent ? parent->transform() : nullptr));
        objects.back()->AddComponent<Mover>();
    }
    e.Tick(kStep);
    for (auto _ : state) e.Tick(kStep);
    if (parent) objects.push_back(parent);
    DestroyAll(objects);
}
void BM_FrameMoveAtRoot(benchmark::State& state) { MoveFrame(state, false); }
void BM_FrameMoveUnderParent(benchmark::State& state) { MoveFrame(state, true); }
BENCHMARK(BM_FrameMoveAtRoot)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMoveUnderParent)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_FloorMoveArray(benchmark::State& state) {
    std::vector<eng::Vector3> positions(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& p : positions) p.x += 0.01f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorMoveArray)->Arg(4000)->Unit(benchmark::kMicrosecond);

// N routines resumed every frame, and N routines waiting for a time that
// does not come: the cost per routine per frame.
void RoutineFrame(benchmark::State& state, bool waiting) {
    eng::Engine& e = eng::Engine::Get();
    eng::SceneObject* o = e.CreateObject("routines");
    auto* c = o->AddComponent<Looping>();
    for (int64_t i = 0; i < state.range(0); ++i) c->StartRoutine(waiting ? c->coLongWait() : c->coEveryFrame());
    e.Tick(kStep);
    for (auto _ : state) e.Tick(kStep);
    state.counters["ns/routine"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::vector<eng::SceneObject*> objects{o};
    DestroyAll(objects);
}
void BM_RoutineResume(benchmark::State& state) { RoutineFrame(state, false); }
void BM_RoutineWaiting(benchmark::State& state) { RoutineFrame(state, true); }
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutineWaiting)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame that destroys N objects (each with a component that has an
// Update) among N that stay: the growth must be linear in N. Arg 1 selects
// children of one parent instead of roots.
void BM_DestroyInOneFrame(benchmark::State& state) {
    eng::Engine& e = eng::Engine::Get();
    const int64_t n = state.range(0);
    const bool children = state.range(1) != 0;
    std::vector<eng::SceneObject*> stay;
    eng::SceneObject* parent = children ? e.CreateObject("parent") : nullptr;
    for (int64_t i = 0; i < n; ++i) {
        stay.push_back(e.CreateObject("stay", parent ? parent->transform() : nullptr));
        stay.back()->AddComponent<Empty>();
    }
    std::vector<eng::SceneObject*> go;
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < n; ++i) {
            go.push_back(e.CreateObject("go", parent ? parent->transform() : nullptr));
            go.back()->AddComponent<Empty>();
        }
        e.Tick(kStep);
        for (eng::SceneObject* o : go) e.Destroy(o);
        go.clear();
        state.ResumeTiming();
        e.Tick(kStep);
    }
    if (parent) stay.push_back(parent);
    DestroyAll(stay);
}
BENCHMARK(BM_DestroyInOneFrame)->ArgsProduct({{500, 1000, 2000, 4000, 8000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
