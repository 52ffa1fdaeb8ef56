// The merge of a reply into the server records: a later reply whose "items"
// edit N owned records (the login having made them) and list N reward-only
// elements, against the JSON library's parse of the same reply text, which
// every merge starts from.

#include <benchmark/benchmark.h>

#include <string>

#include "Script/Info/GameData.h"
#include "bench/BenchSupport.h"

namespace {

bench::Ratio g_merge("BM_ReplyMerge", "BM_ReplyParse");

std::string Items(int count, bool login) {
    std::string text = R"({"user":{"level":3,"exp":40},"userShop":{"purchaseCount":1},"items":[)";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += ",";
        text += "{\"id\":" + std::to_string(i) + ",\"idx\":" + std::to_string(100 + i) +
                ",\"itemType\":6,\"count\":" + std::to_string(login ? 1 : 2) + ",\"level\":1}";
        if (!login) text += ",{\"id\":0,\"idx\":" + std::to_string(i) + ",\"count\":3}";
    }
    return text + "]}";
}

void BM_ReplyMerge(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    GameData data;
    data.SetInfo(SerializerJson::ParseJson(Items(count, true)));
    const std::string reply = Items(count, false);
    for (auto _ : state) {
        auto result = data.UpdateInfo(SerializerJson::ParseJson(reply));
        benchmark::DoNotOptimize(result.changes.data());
    }
}

void BM_ReplyParse(benchmark::State& state) {
    const std::string reply = Items(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        JsonPtr object = SerializerJson::ParseJson(reply);
        benchmark::DoNotOptimize(object.get());
    }
}

BENCHMARK(BM_ReplyMerge)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_ReplyParse)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
