/*
 * Moves a float or a vector from start to end along an easing curve, one Update at a time. The
 * Start overloads store a callback and reset the running state; each Update then adds the step to
 * the elapsed time, turns that into a progress, derives the value and its change since the last
 * step, and lets Arrive finish the fade. The value is worked out from start, end and progress, so
 * one written by SetCurValue during a fade lasts only until the next step.
 */
#include "framework/ui/Fader.h"

#include <algorithm>

#include "framework/core/TamrelMath.h"

namespace {
constexpr float kShortestFade = 0.0001f;

// Keeps the divisor in Progress above zero; a fade started with time 0 arrives at the first step
// of 0.0001 s or more.
float Duration(float time) { return time <= 0 ? kShortestFade : time; }

// Advances elapsed time; the progress is limited to 1 from above only.
float Progress(float& elapsed, float duration, float dt) {
    elapsed += dt;
    return std::min(elapsed / duration, 1.0f);
}

// Clears the running flag before the callback, which may start the fader again.
void Arrive(bool& doing, const std::function<void()>& complete) {
    doing = false;
    if (complete) {
        auto callback = complete;  // a restart may replace the stored callback
        callback();
    }
}
}  // namespace

void Fader::Start(float start, float end, float time, EaseType ease, std::function<void()> complete) {
    EventComplete = std::move(complete);
    Restart(start, end, time, ease);
}

void Fader::Start(float start, float end, float time) {
    // Drops the callback of an earlier fade, which would otherwise run when this one arrives.
    if (EventComplete) EventComplete = nullptr;
    Restart(start, end, time, EaseType::linear);
}

void Fader::Restart(float start, float end, float time, EaseType ease) {
    m_fStartValue = start;
    m_fEndValue = end;
    m_fCurValue = start;
    m_fFadeTime = Duration(time);
    m_fElapsedTime = 0;
    m_fDeltaValue = 0;
    m_eEaseType = ease;
    m_bDoing = true;
}

void Fader::Start(float start, float end, float time, std::function<void()> complete) {
    Start(start, end, time, EaseType::linear, std::move(complete));
}

void Fader::Update(float deltaTime) {
    if (!m_bDoing) return;
    // With a duration of 2 s, 1.5 s elapsed and a step of 1 s, elapsed becomes 2.5 and the
    // progress is cut from 1.25 to 1. The extra 0.5 s is lost if the callback restarts the fader.
    float p = Progress(m_fElapsedTime, m_fFadeTime, deltaTime);
    float value = TamrelMath::EasingCurves(m_fStartValue, m_fEndValue, p, m_eEaseType);
    m_fDeltaValue = value - m_fCurValue;
    m_fCurValue = value;
    // Comes last so that the callback reads the final value and delta, and nothing here overwrites
    // what a restart inside it has set.
    if (m_fFadeTime <= m_fElapsedTime) Arrive(m_bDoing, EventComplete);
}

void Fader::ForceEnd() {
    m_fStartValue = m_fEndValue = m_fCurValue = 1;
    m_fDeltaValue = 0;
    m_fFadeTime = 0;
    m_fElapsedTime = 0;
    m_bDoing = false;
}

// Start, end, curve, running flag and callback stay the target's own, so a running target
// continues on its own segment from the copied elapsed time.
void Fader::Copy(const Fader* source) {
    if (!source) return;
    m_fCurValue = source->m_fCurValue;
    m_fDeltaValue = source->m_fDeltaValue;
    m_fFadeTime = source->m_fFadeTime;
    m_fElapsedTime = source->m_fElapsedTime;
}

void FaderVector3::Start(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
                         std::function<void()> complete) {
    EnventComplete = std::move(complete);
    m_vStartValue = start;
    m_vEndValue = end;
    m_vCurValue = start;
    m_fFadeTime = Duration(time);
    m_fElapsedTime = 0;
    m_vDeltaValue = eng::Vector3::zero();
    m_eEaseType = ease;
    m_bDoing = true;
}

void FaderVector3::Start(const eng::Vector3& start, const eng::Vector3& end, float time,
                         std::function<void()> complete) {
    Start(start, end, time, EaseType::linear, std::move(complete));
}

void FaderVector3::Update(float deltaTime) {
    if (!m_bDoing) return;
    float p = Progress(m_fElapsedTime, m_fFadeTime, deltaTime);
    float t = TamrelMath::EasingCurves(0, 1, p, m_eEaseType);
    eng::Vector3 value = m_vStartValue + (m_vEndValue - m_vStartValue) * t;
    // Taken before the current value is overwritten, or the change would read as zero.
    m_vDeltaValue = value - m_vCurValue;
    m_vCurValue = value;
    if (m_fFadeTime <= m_fElapsedTime) Arrive(m_bDoing, EnventComplete);
}

void FaderVector3::ForceEnd() {
    m_vStartValue = m_vEndValue = m_vCurValue = m_vDeltaValue = eng::Vector3::zero();
    m_fFadeTime = 0;
    m_fElapsedTime = 0;
    m_bDoing = false;
}

void FaderVector3::Copy(const FaderVector3* source) {
    if (!source) return;
    m_vCurValue = source->m_vCurValue;
    m_vDeltaValue = source->m_vDeltaValue;
    m_fFadeTime = source->m_fFadeTime;
    m_fElapsedTime = source->m_fElapsedTime;
}
