#include "platform/Random.h"

namespace eng {

int RandomSource::Range(int a, int b) {
    if (a == b) return a;
    if (a < b) {
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(m_engine() % span));
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(b + 1 + static_cast<int64_t>(m_engine() % span));
}

float RandomSource::Range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive give a draw in [0, 1] with both ends reachable.
    uint64_t bits = m_engine() % ((1u << 24) + 1);
    float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return a + (b - a) * t;
}

}  // namespace eng
