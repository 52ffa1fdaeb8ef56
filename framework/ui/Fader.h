#pragma once
// A value that runs from a start to an end over a duration along an easing
// curve, and calls its completion callback on arrival. Plain objects, not
// components: the owner keeps one, starts it, and advances it once per frame
// with the frame's scaled time, so a fader stands still at time scale 0.
// Create them once and restart them; an update allocates nothing.
//
// Arrival clears the running flag before the callback runs, so the callback
// may start the same fader again (that is how loops are made).

#include <functional>

#include "framework/core/EaseType.h"
#include "platform/Math.h"

class Fader {
public:
    // A time of 0 or less becomes 0.0001 s, so a started fader always has a duration.
    void Start(float start, float end, float time, EaseType ease, std::function<void()> complete);
    void Start(float start, float end, float time, std::function<void()> complete);
    // A linear fade without a completion callback (a pooled mover starts one at every use).
    void Start(float start, float end, float time);
    void Update(float deltaTime);

    bool IsDoing() const { return m_bDoing; }
    float GetCurValue() const { return m_fCurValue; }
    // Just past what IsDoing and GetCurValue read, for an owner that keeps them in a cache line
    // with its own fields.
    const void* EndOfFrameFields() const { return &m_bDoing + 1; }
    float GetStartValue() const { return m_fStartValue; }
    float GetEndValue() const { return m_fEndValue; }
    float GetDeltaValue() const { return m_fDeltaValue; }
    float GetFadeTime() const { return m_fFadeTime; }
    float GetElapsedTime() const { return m_fElapsedTime; }
    // Plain writes; a new start value re-bases the rest of a running fade.
    void SetCurValue(float v) { m_fCurValue = v; }
    void SetStartValue(float v) { m_fStartValue = v; }
    void SetEndValue(float v) { m_fEndValue = v; }
    void SetElapsedTime(float t) { m_fElapsedTime = t; }
    // Back to the initial values (1, not the end value), idle; the callback does not run.
    void ForceEnd();
    // Copies the current value, delta, duration and elapsed time; nothing for a missing source.
    void Copy(const Fader* source);

private:
    // Start's values, the callback as it is.
    void Restart(float start, float end, float time, EaseType ease);

    // What an owner asks every frame (whether it runs, the value) first: a bullet's path cursor
    // reads them with its own fields in one cache line, and the rest only while the fade runs.
    float m_fCurValue = 1;
    bool m_bDoing = false;
    EaseType m_eEaseType = EaseType::linear;
    float m_fStartValue = 1;
    float m_fEndValue = 1;
    float m_fDeltaValue = 0;
    float m_fFadeTime = 0;
    float m_fElapsedTime = 0;
    std::function<void()> EventComplete;
};

class FaderVector3 {
public:
    void Start(const eng::Vector3& start, const eng::Vector3& end, float time, EaseType ease,
               std::function<void()> complete);
    void Start(const eng::Vector3& start, const eng::Vector3& end, float time, std::function<void()> complete);
    // One eased progress for all three components, applied to the segment
    // without clamping (an overshooting curve overshoots the segment).
    void Update(float deltaTime);

    bool IsDoing() const { return m_bDoing; }
    const eng::Vector3& GetCurValue() const { return m_vCurValue; }
    const eng::Vector3& GetStartValue() const { return m_vStartValue; }
    const eng::Vector3& GetEndValue() const { return m_vEndValue; }
    const eng::Vector3& GetDeltaValue() const { return m_vDeltaValue; }
    float GetFadeTime() const { return m_fFadeTime; }
    float GetElapsedTime() const { return m_fElapsedTime; }
    void SetCurValue(const eng::Vector3& v) { m_vCurValue = v; }
    void SetStartValue(const eng::Vector3& v) { m_vStartValue = v; }
    void SetEndValue(const eng::Vector3& v) { m_vEndValue = v; }
    void SetElapsedTime(float t) { m_fElapsedTime = t; }
    // All four vectors to zero, idle; the callback does not run.
    void ForceEnd();
    void Copy(const FaderVector3* source);

private:
    eng::Vector3 m_vStartValue;
    eng::Vector3 m_vEndValue;
    eng::Vector3 m_vCurValue;
    eng::Vector3 m_vDeltaValue;
    float m_fFadeTime = 0;
    float m_fElapsedTime = 0;
    bool m_bDoing = false;
    EaseType m_eEaseType = EaseType::linear;
    std::function<void()> EnventComplete;
};
