/*
 * Builds an engine whose clock, seed and settings come from the options, and moves it only when a
 * test asks for frames. Waiting, tapping and dragging all end in ticks, so input is queued first
 * and a later tick handles it.
 */
#include "platform/testing/TestEngine.h"

#include "platform/UIRect.h"

namespace eng::test {

TestEngine::TestEngine(TestEngineOptions options) : m_step(options.frameStep) {
    if (options.quietConsole) Log::SetConsoleEnabled(false);
    EngineOptions eo;
    auto clock = std::make_unique<ManualClock>(options.utcStart, options.localOffset);
    // The raw pointer must be taken before the clock's ownership moves into the engine options.
    m_clock = clock.get();
    eo.clock = std::move(clock);
    eo.randomSeed = options.seed;
    eo.settings = std::move(options.settings);
    eo.device.uniqueIdentifier = "test-device-0001";
    m_engine = std::make_unique<Engine>(std::move(eo));
}

TestEngine::~TestEngine() {
    // The engine goes first, so whatever it logs while shutting down still meets the quiet
    // console.
    m_engine.reset();
    Log::SetConsoleEnabled(true);
}

void TestEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->Tick(m_step);
}

void TestEngine::StepDelta(float unscaledDelta) { m_engine->Tick(unscaledDelta); }

bool TestEngine::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step();
    }
    // One last look lets a predicate that became true on the final frame count.
    return predicate();
}

void TestEngine::StepSeconds(float seconds) {
    // The small slack stops a rounding shortfall from costing an extra frame.
    double end = m_engine->time().unscaledTime + seconds - 1e-6;
    while (m_engine->time().unscaledTime < end) Step();
}

SceneObject* MakeUI(Engine& engine, const char* name, Transform* parent, Vector2 size) {
    SceneObject* o = engine.CreateObject(name, parent);
    UIRect::Of(o)->SetSize(size);
    return o;
}

bool TestEngine::Tap(SceneObject* object) {
    Vector2 at;
    if (!EventSystem::ScreenPointOf(object, at)) return false;
    m_engine->input().PointerDown(at);
    m_engine->input().PointerUp(at);
    Step();
    return true;
}

bool TestEngine::Drag(SceneObject* object, Vector2 screenDelta, int steps) {
    Vector2 at;
    if (!EventSystem::ScreenPointOf(object, at)) return false;
    if (steps < 1) steps = 1;
    m_engine->input().PointerDown(at);
    Step();
    for (int i = 0; i < steps; ++i) {
        at += screenDelta / static_cast<float>(steps);
        m_engine->input().PointerMove(at);
        Step();
    }
    m_engine->input().PointerUp(at);
    Step();
    return true;
}

}  // namespace eng::test
