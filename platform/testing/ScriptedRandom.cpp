/*
 * Both overloads share one template that logs the requested range before taking the next queued
 * value, so a draw with nothing scripted still counts in the recorded ranges.
 */
#include "platform/testing/ScriptedRandom.h"

namespace eng::test {

namespace {
template <class T>
T NextDraw(std::deque<T>& queue, std::vector<std::pair<T, T>>& ranges, int& misses, T a, T b) {
    ranges.emplace_back(a, b);
    if (queue.empty()) {
        ++misses;
        return a;
    }
    T v = queue.front();
    queue.pop_front();
    return v;
}
}  // namespace

int ScriptedRandom::Range(int a, int b) { return NextDraw(m_ints, m_intRanges, m_misses, a, b); }
float ScriptedRandom::Range(float a, float b) { return NextDraw(m_floats, m_floatRanges, m_misses, a, b); }

}  // namespace eng::test
