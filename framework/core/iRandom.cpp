/*
 * Keeps a generator, its seed and a draw count in step, so that an earlier or later position can
 * be reached by drawing forward from a known point.
 */
#include "framework/core/iRandom.h"

#include <string>

#include "platform/Log.h"

void iRandom::SetRandomSeed(int32_t seed) {
    m_nRandomSeed = seed;
    m_Random.emplace(seed);
    m_nRandCount = 0;
    if (m_bDebug) eng::Log::Info("SetRandomSeed : " + std::to_string(seed));
}

int32_t iRandom::GetRandom(int32_t min, int32_t max) {
    if (!m_Random) {
        eng::Log::Error("iRandom.GetRandom called before SetRandomSeed");
        return min;
    }
    ++m_nRandCount;
    if (m_bDebug) eng::Log::Info("GetRandom Count : " + std::to_string(m_nRandCount));
    return m_Random->Next(min, max);
}

void iRandom::SetRandomCount(int32_t count) {
    if (!m_Random) {
        eng::Log::Error("iRandom.SetRandomCount called before SetRandomSeed");
        return;
    }
    // Going back means starting over from the seed: from count 7 to 3 it reseeds and draws 3
    // times, while from 3 to 7 it just draws 4 more.
    if (m_nRandCount > count) {
        m_Random.emplace(m_nRandomSeed);
        m_nRandCount = 0;
    }
    const int32_t draws = count - m_nRandCount;
    for (int32_t i = 0; i < draws; ++i) GetRandom(0, 1);
    m_nRandCount = count;
}
