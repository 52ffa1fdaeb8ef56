// Loading template data (a main file and one language file) against deciphering
// the same files alone, and the bare AES decipher of bytes of the same size:
// the game's sample content through the data manager, as the game loads it,
// and stores of the test rows in three sizes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>

#include "Script/Data/Engine/CryptoAES.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/TamrelDataManager.h"
#include "bench/BenchSupport.h"
#include "tests/support/SampleStore.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tamrelData::rtDataEnum::TABLE;

bench::Ratio g_load("BM_TemplateLoad", "BM_TemplateDecipher", 2.0);
bench::Ratio g_decipher("BM_TemplateDecipher", "BM_TemplateAes");
bench::Ratio g_contentLoad("BM_ContentLoad", "BM_ContentDecipher", 2.0);

struct SampleFiles {
    Bytes main;
    Bytes language;
    // The same number of plain bytes under a cipher of the bench's own, for the bare decipher.
    Bytes cipherMain, cipherLanguage, key, iv;
};

Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes Reencipher(const Bytes& container, const Bytes& key, const Bytes& iv) {
    Bytes plain;
    datatest::MakeStore()->DecryptData(container, plain);
    return *tamrelData::CryptoAES::Encrypt(plain, 0, static_cast<int32_t>(plain.size()), key, iv);
}

// The files of a sample store of that many rows per table, written once by the writer.
const SampleFiles& Files(int32_t rows) {
    static std::map<int32_t, SampleFiles> made;
    if (auto it = made.find(rows); it != made.end()) return it->second;
    datatest::TempDir folder;
    auto store = datatest::MakeStore();
    samples::FillSampleStore(*store, rows);
    const auto mainFile = folder / "TemplateData.bytes";
    if (!store->SaveToBinary(mainFile)) throw std::runtime_error("the sample store does not save");
    SampleFiles files;
    files.main = ReadAll(mainFile);
    files.language = ReadAll(tamrelData::rtDataMethod::LanguageFileName(mainFile, TABLE::LanguageEnglish));
    tamrelData::CryptoAES::CreateKeyIV(files.key, files.iv);
    files.cipherMain = Reencipher(files.main, files.key, files.iv);
    files.cipherLanguage = Reencipher(files.language, files.key, files.iv);
    return made.emplace(rows, std::move(files)).first->second;
}

void SetBytes(benchmark::State& state, const SampleFiles& files) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(files.main.size() + files.language.size()));
}

void BM_TemplateLoad(benchmark::State& state) {
    const SampleFiles& files = Files(static_cast<int32_t>(state.range(0)));
    std::unique_ptr<tamrelData::rtDataMethod> store;
    for (auto _ : state) {
        state.PauseTiming();
        store = datatest::MakeStore();
        state.ResumeTiming();
        bool loaded = store->LoadFromBinary(files.main, static_cast<int32_t>(files.main.size()), false) &&
                      store->LoadFromBinary(files.language, static_cast<int32_t>(files.language.size()), true);
        if (!loaded) state.SkipWithError("the sample files do not load");
        benchmark::DoNotOptimize(store.get());
    }
    SetBytes(state, files);
}

// Opens both containers (the container layer and the AES decipher) and nothing more.
void Decipher(benchmark::State& state, const SampleFiles& files) {
    auto store = std::make_unique<tamrelData::rtDataMethod>();
    Bytes plain;
    for (auto _ : state) {
        bool deciphered = store->DecryptData(files.main, plain);
        benchmark::DoNotOptimize(plain.data());
        deciphered = store->DecryptData(files.language, plain) && deciphered;
        benchmark::DoNotOptimize(plain.data());
        if (!deciphered) state.SkipWithError("the files do not decipher");
    }
    SetBytes(state, files);
}

void BM_TemplateDecipher(benchmark::State& state) { Decipher(state, Files(static_cast<int32_t>(state.range(0)))); }

void BM_TemplateAes(benchmark::State& state) {
    const SampleFiles& files = Files(static_cast<int32_t>(state.range(0)));
    using tamrelData::CryptoAES;
    for (auto _ : state) {
        auto main =
            CryptoAES::Decrypt(files.cipherMain, 0, static_cast<int32_t>(files.cipherMain.size()), files.key, files.iv);
        auto language = CryptoAES::Decrypt(files.cipherLanguage, 0, static_cast<int32_t>(files.cipherLanguage.size()),
                                           files.key, files.iv);
        benchmark::DoNotOptimize(main);
        benchmark::DoNotOptimize(language);
    }
    SetBytes(state, files);
}

// The built sample content: the main file and the English texts.
const SampleFiles& Content() {
    static const SampleFiles files = [] {
        const std::filesystem::path folder = TAMREL_BENCH_CONTENT;
        SampleFiles f;
        f.main = ReadAll(folder / "TemplateData.bytes");
        f.language = ReadAll(folder / "TemplateData_LanguageEnglish.bytes");
        return f;
    }();
    return files;
}

void BM_ContentLoad(benchmark::State& state) {
    const SampleFiles& files = Content();
    const std::optional<Bytes> main = files.main, language = files.language;
    for (auto _ : state) {
        state.PauseTiming();
        TamrelDataManager::Unload();
        state.ResumeTiming();
        bool loaded = TamrelDataManager::LoadTemplateData(main) &&
                      TamrelDataManager::LoadLanguageData(language, TABLE::LanguageEnglish) ==
                          LoadLanguageErrorCode::LL_ERR_SUCCESS;
        if (!loaded) state.SkipWithError("the sample content does not load");
    }
    TamrelDataManager::Unload();
    SetBytes(state, files);
}

void BM_ContentDecipher(benchmark::State& state) { Decipher(state, Content()); }

BENCHMARK(BM_ContentLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentDecipher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateLoad)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateDecipher)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateAes)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
