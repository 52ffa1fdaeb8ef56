#pragma once
// What the benchmark programs share: one main (BenchMain.cpp) that starts an
// engine with the sample app settings (config/settings.json: the cipher keys),
// runs the registered benchmarks and then prints, for each declared pair, the
// time of a whole operation against the raw operation it is built on.

#include <algorithm>
#include <vector>

namespace bench {

// Declares that every instance of the benchmark `full` ("BM_Name", any
// arguments; or "BM_Name/4000", the instances starting so) is measured
// against the instance of `raw` with the same arguments; goal is the largest
// ratio the project accepts (0: none).
struct Ratio {
    Ratio(const char* full, const char* raw, double goal = 0);
};

// The least of a benchmark's repetitions, registered as its "min" statistic
// (`->ComputeStatistics("min", bench::Least)`): on a shared machine the host
// slows whole repetitions, and a pair whose two sides both have it shows the
// ratio of their least times beside the ratio of their medians (the goal's).
inline double Least(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

}  // namespace bench
