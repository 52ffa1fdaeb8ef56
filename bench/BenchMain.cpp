#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace bench {

namespace {

struct Pair {
    std::string full;
    std::string raw;
    double goal;
};

std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

// The console report, keeping each instance's mean real time per iteration
// (the median of the repetitions when there are several).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Mean& mean = m_times[run.run_name.str()];
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") mean.aggregate = seconds;
            } else {
                mean.sum += seconds;
                ++mean.count;
            }
        }
    }

    void PrintRatios() const {
        bool header = false;
        for (const Pair& pair : Pairs()) {
            for (const auto& [name, mean] : m_times) {
                std::string family = name.substr(0, name.find('/'));
                if (family != pair.full) continue;
                std::string suffix = name.substr(family.size());
                auto raw = m_times.find(pair.raw + suffix);
                if (raw == m_times.end()) continue;
                if (!header) {
                    std::printf("\n%-44s %-36s %8s %s\n", "operation", "raw operation", "ratio", "goal");
                    header = true;
                }
                double ratio = mean.Value() / raw->second.Value();
                std::printf("%-44s %-36s %8.2f %s\n", name.c_str(), (pair.raw + suffix).c_str(), ratio,
                            pair.goal > 0 ? (ratio <= pair.goal ? "met" : "missed") : "");
            }
        }
    }

private:
    struct Mean {
        double sum = 0;
        int count = 0;
        double aggregate = -1;
        double Value() const { return aggregate >= 0 ? aggregate : sum / count; }
    };
    std::map<std::string, Mean> m_times;
};

}  // namespace

Ratio::Ratio(const char* full, const char* raw, double goal) { Pairs().push_back({full, raw, goal}); }

}  // namespace bench

int main(int argc, char** argv) {
    eng::Log::SetConsoleEnabled(false);
    auto settings = eng::Settings::LoadFile(TAMREL_BENCH_SETTINGS);
    if (!settings) return 1;
    eng::EngineOptions options;
    options.settings = std::move(*settings);
    options.randomSeed = 1;
    eng::Engine engine(std::move(options));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
