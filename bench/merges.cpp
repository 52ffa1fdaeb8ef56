// The merges of a reply into the player's records and the parse of a wide
// ordered object, each at two sizes ten times apart: a linear cost grows
// about tenfold (the project accepts under fifteenfold), a cost that scans
// the list for each element a hundredfold. The complexity fit is printed too.

#include <benchmark/benchmark.h>

#include <string>

#include "Script/Info/GameData.h"
#include "bench/BenchSupport.h"

namespace {

// A login with `count` items of ids 1..count.
JsonPtr Items(int64_t count, const char* member, bool full) {
    std::string text = std::string("{\"") + member + "\":[";
    for (int64_t id = 1; id <= count; ++id) {
        if (id > 1) text += ',';
        text += "{\"id\":" + std::to_string(id);
        if (full) text += ",\"idx\":" + std::to_string(1000 + id % 50) + ",\"itemType\":6,\"count\":1,\"level\":1";
        text += '}';
    }
    return SerializerJson::ParseJson(text + "]}");
}

// A merge that edits every record, in reverse order of the list.
JsonPtr ReverseEdit(int64_t count) {
    std::string text = "{\"items\":[";
    for (int64_t id = count; id >= 1; --id) {
        if (id < count) text += ',';
        text += "{\"id\":" + std::to_string(id) + ",\"count\":2}";
    }
    return SerializerJson::ParseJson(text + "]}");
}

void BM_ItemMerge(benchmark::State& state) {
    GameData data;
    data.SetInfo(Items(state.range(0), "items", true));
    const JsonPtr edit = ReverseEdit(state.range(0));
    for (auto _ : state) {
        auto result = data.UpdateInfo(edit);
        benchmark::DoNotOptimize(result.changes.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemMerge)->Arg(16000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ItemDelete(benchmark::State& state) {
    const JsonPtr login = Items(state.range(0), "items", true);
    const JsonPtr deletes = Items(state.range(0), "delItems", false);
    GameData data;
    for (auto _ : state) {
        state.PauseTiming();
        data.SetInfo(login);
        state.ResumeTiming();
        benchmark::DoNotOptimize(data.DelItemInfo(deletes).data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ItemDelete)->Arg(16000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

std::string WideObject(int64_t members) {
    std::string text = "{";
    for (int64_t i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_WideObjectParse(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) {
        JsonPtr object = SerializerJson::ParseJson(text);
        if (!object) state.SkipWithError("the object does not parse");
        benchmark::DoNotOptimize(object.get());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WideObjectParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The library's check of the same text, which builds nothing: the floor of any parse.
void BM_WideObjectAccept(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(JsonValue::accept(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WideObjectAccept)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

bench::Ratio g_wideParse("BM_WideObjectParse", "BM_WideObjectAccept");

}  // namespace
