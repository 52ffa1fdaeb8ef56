#pragma once
// The device's vibrator service as a recorder: every call is counted and the
// latest ones are kept in a ring of fixed size (tests read them back). A
// battle vibrates on every death, so a call neither logs nor allocates once
// the ring is full. Which form a caller uses depends on the system's SDK
// level; the recorder takes them all.

#include <cstddef>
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
    // The kept calls, oldest first: the last kKept of them.
    std::vector<VibratorCall> calls() const;
    // Every call since the start.
    size_t count() const { return m_count; }

    static constexpr size_t kKept = 64;

private:
    // The next call's slot in the ring (overwritten once the ring is full).
    VibratorCall& Next();

    std::vector<VibratorCall> m_ring;
    size_t m_count = 0;
};

}  // namespace eng
