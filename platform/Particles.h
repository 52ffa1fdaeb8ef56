#pragma once
// Particle systems and trails as small state models (renderers are in
// platform/UI.h). Nothing is drawn: a particle system is a play
// state (stopped, playing, paused) that emits for its duration (or forever
// when looping) and stays alive until its last particles have lived their
// start lifetime. Systems advance on scaled game time in LateUpdate, so the
// frame steps of a frame see the state the previous frame left.

#include <memory>
#include <string>
#include <vector>

#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/UI.h"

namespace eng {

class ParticleSystemRenderer : public Renderer {};

class TrailRenderer : public Renderer {
public:
    // How long a trail point lives, in seconds.
    float time = 5.0f;
};

// A value given as a constant, a range, a curve or two curves.
struct MinMaxCurve {
    enum class Mode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;  // the constant of Mode::Constant
    float curveMultiplier = 1;
    // Key values of the curve modes (kept as given; scaling goes through the multiplier).
    std::vector<float> curveKeys;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
    float constant() const { return constantMax; }
    // The largest value it can give.
    float Max() const {
        if (mode == Mode::Curve || mode == Mode::TwoCurves) {
            float m = 0;
            for (float k : curveKeys) m = k > m ? k : m;
            return m * curveMultiplier;
        }
        return constantMax > constantMin ? constantMax : constantMin;
    }
};

enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve gravityModifier = 0.0f;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    };
    MainModule main;

    // Starts (from the beginning when stopped) or resumes when paused.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the live particles.
    void Clear(bool withChildren = true);
    // Playing or paused, or with particles left.
    bool IsAlive(bool withChildren = true) const;

    // Playing lasts until the last particle has died, also after emission ended.
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped && !HasParticles(); }
    bool isEmitting() const { return m_state == State::Playing && m_emitting; }
    // Time since the system started playing.
    float time() const { return m_time; }

    void OnEnable() override;
    void LateUpdate() override;

    // This system and every system on an active descendant, in depth-first order.
    std::vector<ParticleSystem*> WithChildren(bool withChildren) const;

private:
    enum class State { Stopped, Playing, Paused };
    // Visits the systems WithChildren lists, without making the list for a system that has no children.
    template <class F>
    void ForEachWithChildren(bool withChildren, F visit) const;
    bool HasParticles() const { return m_particleLife > 0; }
    void Advance(float dt);

    State m_state = State::Stopped;
    bool m_emitting = false;
    float m_time = 0;
    // How long the youngest live particle still lives; 0 when none is left.
    float m_particleLife = 0;
};

}  // namespace eng
