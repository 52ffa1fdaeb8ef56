#pragma once
// Device vibration through the vibrator service: the one-shot and waveform
// effects from SDK level 26, the plain duration and pattern calls below it,
// nothing off mobile platforms. The SDK level is the setting
// "/device/sdkVersion" (the system's value on a device).

#include <cstdint>
#include <vector>

namespace eng {
class Vibrator;
}

class AndroidVibration {
public:
    AndroidVibration() = delete;

    static void Init();
    static int GetAndroidVersion();
    static void Vibrate(int64_t milliseconds);
    // Alternating wait and vibrate lengths, repeated from index repeat (-1: once).
    static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
    static void Cancel();
    // Forgets the binding (a new engine run binds again).
    static void Reset();

    static inline bool m_bInit = false;
    static inline int m_nAndroidVersion = 0;

private:
    static bool IsMobile();
    static inline eng::Vibrator* s_vibrator = nullptr;
    static inline bool s_hasVibrationEffect = false;
    static inline uint64_t s_run = 0;
};
