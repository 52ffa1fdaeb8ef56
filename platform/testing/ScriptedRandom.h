#pragma once
// Scripted draws for the shared random source: while one of these lives, every
// draw of the source returns the next scripted value and is recorded.

#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace eng::test {

class ScriptedRandom : public RandomSource::Script {
public:
    explicit ScriptedRandom(RandomSource& source) : m_source(source) { m_source.SetScript(this); }
    ~ScriptedRandom() override { m_source.SetScript(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void PushInts(std::initializer_list<int> values) { m_ints.insert(m_ints.end(), values); }
    void PushFloats(std::initializer_list<float> values) { m_floats.insert(m_floats.end(), values); }

    // An unscripted draw returns the range's low end and counts as a miss.
    int Range(int a, int b) override;
    float Range(float a, float b) override;

    int intDraws() const { return static_cast<int>(m_intRanges.size()); }
    int floatDraws() const { return static_cast<int>(m_floatRanges.size()); }
    const std::vector<std::pair<int, int>>& intRanges() const { return m_intRanges; }
    const std::vector<std::pair<float, float>>& floatRanges() const { return m_floatRanges; }
    int misses() const { return m_misses; }
    bool exhausted() const { return m_ints.empty() && m_floats.empty(); }

private:
    RandomSource& m_source;
    std::deque<int> m_ints;
    std::deque<float> m_floats;
    std::vector<std::pair<int, int>> m_intRanges;
    std::vector<std::pair<float, float>> m_floatRanges;
    int m_misses = 0;
};

}  // namespace eng::test
