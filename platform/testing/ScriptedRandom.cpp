#include "platform/testing/ScriptedRandom.h"

namespace eng::test {

int ScriptedRandom::Range(int a, int b) {
    m_intRanges.emplace_back(a, b);
    if (m_ints.empty()) {
        ++m_misses;
        return a;
    }
    int v = m_ints.front();
    m_ints.pop_front();
    return v;
}

float ScriptedRandom::Range(float a, float b) {
    m_floatRanges.emplace_back(a, b);
    if (m_floats.empty()) {
        ++m_misses;
        return a;
    }
    float v = m_floats.front();
    m_floats.pop_front();
    return v;
}

}  // namespace eng::test
