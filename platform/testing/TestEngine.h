#pragma once
// A deterministic engine for tests: fixed frame step, a manual wall clock,
// a seeded random source, in-memory preferences and a capture of the log.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng::test {

struct TestEngineOptions {
    float frameStep = 1.0f / 60.0f;
    uint64_t seed = 12345;
    DateTime utcStart = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    TimeSpan localOffset = TimeSpan(9, 0, 0);
    Settings settings;
    bool quietConsole = true;
};

// Options with the given fixed frame step (0.25 and 0.1 keep timed values exact or nearly).
inline TestEngineOptions WithFrameStep(float step) {
    TestEngineOptions o;
    o.frameStep = step;
    return o;
}

// A new object with a UI rectangle of the size.
SceneObject* MakeUI(Engine& engine, const char* name, Transform* parent = nullptr, Vector2 size = {100, 100});

class TestEngine {
public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    Engine& engine() { return *m_engine; }
    Engine* operator->() { return m_engine.get(); }
    ManualClock& clock() { return *m_clock; }
    LogCapture& log() { return m_log; }

    // One frame at the fixed step (or the given real delta).
    void Step(int frames = 1);
    void StepDelta(float unscaledDelta);
    // Steps until the predicate holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 10000);
    // Steps frames until at least the given real seconds have passed.
    void StepSeconds(float seconds);
    void AdvanceWallClock(TimeSpan span) { m_clock->Advance(span); }

    // A finger on the centre of the object's UI rectangle (as its canvas's
    // camera shows it) that lets go in the same frame; one frame is stepped.
    // False, stepping nothing, when the object is missing or has no rectangle.
    bool Tap(SceneObject* object);
    bool Tap(std::string_view path) { return Tap(m_engine->Find(path)); }
    // Down on the object's centre (one frame), then moves by screenDelta in
    // equal steps (one frame each), then up (one frame).
    bool Drag(SceneObject* object, Vector2 screenDelta, int steps = 4);
    void Seed(uint64_t seed) { m_engine->random().Seed(seed); }
    float frameStep() const { return m_step; }

private:
    LogCapture m_log;
    ManualClock* m_clock = nullptr;
    std::unique_ptr<Engine> m_engine;
    float m_step;
};

}  // namespace eng::test
