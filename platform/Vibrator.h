#pragma once
// The device's vibrator service as a recorder: each call is kept (tests read
// it back) and logged (the headless program). Which form a caller uses
// depends on the system's SDK level; the recorder takes them all.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A vibration effect of SDK level 26 and later.
struct VibrationEffect {
    static constexpr int DEFAULT_AMPLITUDE = -1;
    enum class Kind { OneShot, Waveform };
    Kind kind = Kind::OneShot;
    int64_t milliseconds = 0;         // one-shot
    std::vector<int64_t> timings;     // waveform: alternating wait and vibrate lengths
    std::vector<int32_t> amplitudes;  // waveform: one per timing
    int32_t repeat = -1;              // waveform: index to repeat from, -1 none
    int32_t amplitude = DEFAULT_AMPLITUDE;

    static VibrationEffect CreateOneShot(int64_t milliseconds, int32_t amplitude);
    static VibrationEffect CreateWaveform(std::vector<int64_t> timings, std::vector<int32_t> amplitudes,
                                          int32_t repeat);
};

struct VibratorCall {
    enum class Kind { Duration, Pattern, Effect, Cancel };
    Kind kind = Kind::Duration;
    int64_t milliseconds = 0;      // Duration
    std::vector<int64_t> pattern;  // Pattern
    int32_t repeat = -1;           // Pattern
    VibrationEffect effect;        // Effect
};

class Vibrator {
public:
    // The forms below SDK level 26.
    void Vibrate(int64_t milliseconds);
    void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
    // The effect form of SDK level 26 and later.
    void Vibrate(const VibrationEffect& effect);
    void Cancel();
    const std::vector<VibratorCall>& calls() const { return m_calls; }

private:
    std::vector<VibratorCall> m_calls;
};

}  // namespace eng
