#pragma once
// What the battle files (bullet patterns, paths, AI files) may give for times,
// speeds, scales and volley slots. The content tool refuses a file outside these
// ranges; the runtime clamps what lies outside (with a warning), so a hostile
// file can neither hold a bullet or monster for ever nor throw one across the
// screen within a frame.

#include <algorithm>
#include <cmath>

namespace InfoRanges {

// Seconds: waits, fade times and phase timers.
inline constexpr float kMaxTime = 60.0f;
// Seconds: a bullet's start time after its attacker starts.
inline constexpr float kMaxStartTime = 5.0f;
// World units per second: bullet and path speeds.
inline constexpr float kMaxSpeed = 200.0f;
// Bullet scale: above 0, at most this.
inline constexpr float kMaxScale = 100.0f;
// Volley slots: 0 (every volley) to the craft's ten volleys.
inline constexpr int kMaxTenIndex = 10;

inline bool InRange(float value, float high) { return value >= 0 && value <= high; }
// The value within 0..high; not-a-number becomes 0.
inline float Clamp(float value, float high) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, high); }

}  // namespace InfoRanges
