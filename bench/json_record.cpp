// JSON record encode and decode of a record with nested members, against the
// JSON library's own dump and parse of the same object and text.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "tests/support/SampleRecords.h"

namespace {

bench::Ratio g_encode("BM_RecordEncode", "BM_JsonDump");
bench::Ratio g_decode("BM_RecordDecode", "BM_JsonParse");

void BM_RecordEncode(benchmark::State& state) {
    samples::PlayerRecord record = samples::MakePlayer(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        std::string text = SerializerJson::GetJsonString(record.StartJsonEncode(), 0);
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_JsonDump(benchmark::State& state) {
    samples::PlayerRecord record = samples::MakePlayer(static_cast<int32_t>(state.range(0)));
    const JsonValue object = *record.StartJsonEncode();
    for (auto _ : state) {
        std::string text = object.dump();
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_RecordDecode(benchmark::State& state) {
    samples::PlayerRecord source = samples::MakePlayer(static_cast<int32_t>(state.range(0)));
    const std::string text = SerializerJson::GetJsonString(source.StartJsonEncode(), 0);
    for (auto _ : state) {
        samples::PlayerRecord record;
        if (!record.StartJsonDecode(SerializerJson::ParseJson(text))) state.SkipWithError("the record does not decode");
        benchmark::DoNotOptimize(record.m_lGold);
    }
}

void BM_JsonParse(benchmark::State& state) {
    samples::PlayerRecord source = samples::MakePlayer(static_cast<int32_t>(state.range(0)));
    const std::string text = SerializerJson::GetJsonString(source.StartJsonEncode(), 0);
    for (auto _ : state) {
        JsonValue object = JsonValue::parse(text);
        benchmark::DoNotOptimize(object);
    }
}

// Scrubbing secrets from log text, with one secret member per 40 bytes: the
// time per byte stays flat as the text grows (one pass, no splicing).
void BM_HideSecretsForLog(benchmark::State& state) {
    std::string text = "{";
    while (text.size() < static_cast<size_t>(state.range(0))) text += R"("accessToken":"tok-0123456789","n":1,)";
    text += "\"end\":0}";
    for (auto _ : state) {
        std::string hidden = SerializerJson::HideSecretsForLog(text);
        benchmark::DoNotOptimize(hidden.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_HideSecretsForLog)->Arg(40 << 10)->Arg(400 << 10)->Arg(4 << 20);
BENCHMARK(BM_RecordEncode)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_JsonDump)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RecordDecode)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_JsonParse)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
