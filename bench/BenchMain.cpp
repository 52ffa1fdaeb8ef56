#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
                if (run.aggregate_name == "min") mean.least = seconds;
                // The coefficient of variation is a fraction, kept in the time field as it stands.
                if (run.aggregate_name == "cv" && run.aggregate_unit == benchmark::StatisticUnit::kPercentage)
                    mean.cv = run.real_accumulated_time;
            } else {
                mean.sum += seconds;
                ++mean.count;
            }
        }
    }

    // Prints the table of this program's pairs; with a file, appends each row
    // to it as tab-separated fields (program, operation, raw operation, both
    // times in microseconds, ratio, goal, met, both spreads), for the table
    // that closes a whole run of the benchmarks.
    void PrintRatios(const char* program, const char* file) const {
        std::FILE* rows = file && *file ? std::fopen(file, "a") : nullptr;
        bool header = false;
        for (const Pair& pair : Pairs()) {
            for (const auto& [name, mean] : m_times) {
                // A pair names a family ("BM_Name", every instance) or one instance's prefix ("BM_Name/4000").
                const size_t slash = name.find('/');
                const std::string family = name.substr(0, slash);
                const bool one = pair.full.find('/') != std::string::npos;
                if (one ? name.rfind(pair.full, 0) != 0 : family != pair.full) continue;
                if (!mean.Known()) continue;
                const std::string suffix = slash == std::string::npos ? std::string() : name.substr(slash);
                auto raw = m_times.find(pair.raw + suffix);
                if (raw == m_times.end() || !raw->second.Known()) continue;
                if (!header) {
                    std::printf("\n%-44s %-36s %8s %-6s %s\n", "operation", "raw operation", "ratio", "goal", "least");
                    header = true;
                }
                double ratio = mean.Value() / raw->second.Value();
                const char* verdict = pair.goal > 0 ? (ratio <= pair.goal ? "met" : "missed") : "";
                const std::string least = LeastRatio(mean, raw->second);
                std::printf("%-44s %-36s %8.2f %-6s %s\n", name.c_str(), (pair.raw + suffix).c_str(), ratio, verdict,
                            least.c_str());
                if (rows)
                    std::fprintf(rows, "%s\t%s\t%s\t%.4g\t%.4g\t%.3g\t%.3g\t%s\t%s\t%s\t%s\n", program, name.c_str(),
                                 (pair.raw + suffix).c_str(), mean.Value() * 1e6, raw->second.Value() * 1e6, ratio,
                                 pair.goal, verdict, Spread(mean).c_str(), Spread(raw->second).c_str(), least.c_str());
            }
        }
        if (rows) std::fclose(rows);
    }

private:
    struct Mean {
        double sum = 0;
        int count = 0;
        double aggregate = -1;
        double cv = -1;
        // The least repetition, for the benchmarks that register the "min" statistic.
        double least = -1;
        double Value() const { return aggregate >= 0 ? aggregate : sum / count; }
        // Fits and their errors (the complexity aggregates) have no time of their own.
        bool Known() const { return aggregate >= 0 || count > 0; }
    };
    // The ratio of the two least repetitions, where both sides report one ("-" otherwise).
    static std::string LeastRatio(const Mean& full, const Mean& raw) {
        if (full.least < 0 || raw.least <= 0) return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", full.least / raw.least);
        return text;
    }
    static std::string Spread(const Mean& mean) {
        if (mean.cv < 0) return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", mean.cv * 100);
        return text;
    }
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
    const std::string program = argv[0];
    reporter.PrintRatios(program.substr(program.rfind('/') + 1).c_str(), std::getenv("TAMREL_BENCH_RATIOS"));
    benchmark::Shutdown();
    return 0;
}
