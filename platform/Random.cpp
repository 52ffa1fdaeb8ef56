/*
 * Draws random values from three separate generators: a seedable engine that a script can stand in
 * for, a subtractive generator whose sequence depends only on its seed, and a per-thread engine
 * for identifiers. Each draw advances its generator, so the number and order of calls decide what
 * later calls return.
 */
#include "platform/Random.h"

#include <chrono>
#include <cstdlib>

namespace eng {

int RandomSource::Range(int a, int b) {
    if (m_script) return m_script->Range(a, b);
    // Equal bounds would make the span 0 and the modulo below undefined. No draw is used up here.
    if (a == b) return a;
    if (a < b) {
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int>(a + static_cast<int64_t>(m_engine() % span));
    }
    // The open end is now b: Range(7, 3) has span 4, and a raw draw of 10 gives 3 + 1 + 2 = 6, out
    // of 4 to 7.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
    return static_cast<int>(b + 1 + static_cast<int64_t>(m_engine() % span));
}

float RandomSource::Range(float a, float b) {
    if (m_script) return m_script->Range(a, b);
    // 24 random bits over [0, 2^24] inclusive give a draw in [0, 1] with both ends reachable.
    uint64_t bits = m_engine() % ((1u << 24) + 1);
    float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return a + (b - a) * t;
}

namespace {
constexpr int32_t kBig = 2147483647;
constexpr int32_t kSeed = 161803398;
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The absolute value of INT32_MIN does not fit in an int32_t. A seed and its negative give the
    // same sequence.
    const int32_t subtraction = seed == INT32_MIN ? kBig : std::abs(seed);
    int32_t mj = kSeed - subtraction;
    m_seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so ii visits each slot from 1 to 54 once, in the order 21,
        // 42, 8 and so on. Slot 0 stays unused.
        const int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += kBig;
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            m_seedArray[i] -= m_seedArray[1 + (i + 30) % 55];
            if (m_seedArray[i] < 0) m_seedArray[i] += kBig;
        }
    }
    m_inext = 0;
    m_inextp = 21;
}

SubtractiveRandom SubtractiveRandom::FromClock() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return SubtractiveRandom(static_cast<int32_t>(static_cast<uint32_t>(ms)));
}

int32_t SubtractiveRandom::InternalSample() {
    int next = m_inext + 1;
    int nextp = m_inextp + 1;
    if (next >= 56) next = 1;
    if (nextp >= 56) nextp = 1;
    int32_t ret = m_seedArray[next] - m_seedArray[nextp];
    if (ret == kBig) --ret;
    if (ret < 0) ret += kBig;
    m_seedArray[next] = ret;
    m_inext = next;
    m_inextp = nextp;
    return ret;
}

int32_t SubtractiveRandom::Next() { return InternalSample(); }

int32_t SubtractiveRandom::Next(int32_t max) { return static_cast<int32_t>(Sample() * max); }

int32_t SubtractiveRandom::Next(int32_t min, int32_t max) {
    const int64_t range = static_cast<int64_t>(max) - min;
    // The offset is truncated before min is added, so negative results round down: from -5 to 5, a
    // sample of 0.25 gives 2 - 5 = -3.
    return static_cast<int32_t>(static_cast<int64_t>(Sample() * static_cast<double>(range)) + min);
}

Guid Guid::NewGuid() {
    // One engine per thread means that concurrent calls need no lock.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    Guid g;
    for (int half = 0; half < 2; ++half) {
        uint64_t bits = engine();
        for (int i = 0; i < 8; ++i) g.bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    // Version 4, variant 1, as random identifiers are marked.
    g.bytes[7] = static_cast<uint8_t>((g.bytes[7] & 0x0F) | 0x40);
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);
    return g;
}

}  // namespace eng
