#pragma once
// A seeded random source that counts its draws, so two holders that agree on
// the seed and the count draw the same next values.

#include <cstdint>
#include <optional>

#include "platform/Random.h"

class iRandom {
public:
    void SetRandomSeed(int32_t seed);
    int32_t GetRandomSeed() const { return m_nRandomSeed; }

    int32_t GetRandom(int32_t len) { return GetRandom(0, len); }
    // One draw in [min, max) (min when they are equal); counts.
    int32_t GetRandom(int32_t min, int32_t max);

    int32_t GetRandomCount() const { return m_nRandCount; }
    // Brings the generator to where a fresh one of the same seed stands after
    // `count` draws.
    void SetRandomCount(int32_t count);
    void ShowDebug(bool on) { m_bDebug = on; }

private:
    std::optional<eng::SubtractiveRandom> m_Random;
    int32_t m_nRandomSeed = 0;
    int32_t m_nRandCount = 0;
    bool m_bDebug = false;
};
