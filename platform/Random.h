#pragma once
// The one shared, seedable random source of the game.

#include <cstdint>
#include <random>

namespace eng {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x5eed) : m_engine(seed) {}
    void Seed(uint64_t seed) { m_engine.seed(seed); }

    // Uniform over [a, b); a when a equals b; when b < a, uniform over (b, a].
    int Range(int a, int b);
    // Uniform over [a, b], both ends included.
    float Range(float a, float b);
    // Uniform over [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // Raw 64-bit draw (identifiers, seeds).
    uint64_t NextU64() { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace eng
