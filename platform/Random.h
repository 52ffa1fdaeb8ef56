#pragma once
// The one shared, seedable random source of the game, the seeded subtractive
// generator of the base library, and random 128-bit identifiers.

#include <array>
#include <compare>
#include <cstdint>
#include <random>

namespace eng {

class RandomSource {
public:
    // Replaces the draws while installed, so a test can script them.
    class Script {
    public:
        virtual ~Script() = default;
        virtual int Range(int a, int b) = 0;
        virtual float Range(float a, float b) = 0;
    };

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

    // Not owned; nullptr goes back to the generator.
    void SetScript(Script* script) { m_script = script; }
    Script* script() const { return m_script; }

private:
    std::mt19937_64 m_engine;
    Script* m_script = nullptr;
};

// Knuth's subtractive generator (seed constant 161803398), as the base library
// of the game's runtime seeds it: the sequence is fixed by the seed.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);
    // Seeded from the clock's millisecond count.
    static SubtractiveRandom FromClock();

    // Non-negative, below 2^31 - 1.
    int32_t Next();
    // Uniform over [0, max).
    int32_t Next(int32_t max);
    // Uniform over [min, max); min when they are equal. One step of the sequence.
    int32_t Next(int32_t min, int32_t max);
    // Uniform over [0, 1).
    double NextDouble() { return Sample(); }

private:
    int32_t InternalSample();
    double Sample() { return InternalSample() * (1.0 / 2147483647.0); }

    std::array<int32_t, 56> m_seedArray{};
    int m_inext = 0;
    int m_inextp = 21;
};

// A random 128-bit identifier, from a generator of its own (no draw of the
// shared source).
struct Guid {
    std::array<uint8_t, 16> bytes{};
    static Guid NewGuid();
    auto operator<=>(const Guid&) const = default;
};

}  // namespace eng
