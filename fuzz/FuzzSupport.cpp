/*
 * Gives fuzz targets an engine, a way to report a broken property, and a round-trip check for data
 * stores. Start has to come before work that needs the engine. The round trip saves a loaded store
 * to a scratch folder, reads the files into a new store and compares the two by their text dumps.
 * Input the loader rejects counts as an ordinary result, while a broken property aborts the
 * process.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <typeinfo>

#include "Script/Data/Engine/rtDataLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "tests/support/DataTestSupport.h"

namespace fuzz {

namespace {

using namespace tamrelData;

// Empty until Start fills it, which is also how Start knows that it has already run.
std::unique_ptr<eng::Engine>& EngineHolder() {
    static std::unique_ptr<eng::Engine> engine;
    return engine;
}

void AppendInt(std::string& out, int64_t value) {
    out += std::to_string(value);
    out += ' ';
}

// The row's fields exactly as the writer codes them.
std::string EncodedFields(const rtData& row) {
    rtDataEncodeDecode coder;
    // The cast is needed because one non-const method serves both directions; encoding is expected
    // to leave the row as it is.
    const_cast<rtData&>(row).EncodeDecode(ENCODEDECODE::Encode, coder);
    const Bytes& bytes = coder.m_dataEncoder.m_listBuffer;
    return std::string(bytes.begin(), bytes.end());
}

struct ScratchFolder {
    std::filesystem::path path;
    // The process id in the name keeps fuzzers running side by side out of each other's files.
    ScratchFolder() { path = std::filesystem::temp_directory_path() / ("tamrel-fuzz-" + std::to_string(::getpid())); }
    ~ScratchFolder() {
        std::error_code ec;
        // The overload with an error code is used because an exception leaving a destructor would
        // terminate the program.
        std::filesystem::remove_all(path, ec);
    }
};

Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void Start() {
    if (EngineHolder()) return;
    const bool logging = std::getenv("TAMREL_FUZZ_LOG") != nullptr;
    eng::Log::SetConsoleEnabled(logging);
    const char* named = std::getenv("TAMREL_FUZZ_SETTINGS");
    // The environment variable wins over the path built in at compile time.
    const std::filesystem::path file = named ? named : TAMREL_FUZZ_SETTINGS;
    std::optional<eng::Settings> settings = eng::Settings::LoadFile(file);
    if (!settings) {
        std::fprintf(stderr, "fuzz settings cannot be read: %s\n", file.string().c_str());
        std::abort();
    }
    eng::EngineOptions options;
    options.settings = std::move(*settings);
    // A fixed seed lets the engine's random numbers repeat from run to run, so a failing input can
    // be replayed.
    options.randomSeed = 1;
    EngineHolder() = std::make_unique<eng::Engine>(std::move(options));
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "\n*** property broken: %s\n", what.c_str());
    std::fflush(stderr);
    // Abort raises a signal, which a fuzzer takes as a crash and keeps the input for.
    std::abort();
}

// Each call empties the same folder, so files from an earlier call are gone afterwards. The
// reference stays valid until the program exits.
const std::filesystem::path& FreshScratch() {
    static ScratchFolder folder;
    std::error_code ec;
    std::filesystem::remove_all(folder.path, ec);
    std::filesystem::create_directories(folder.path);
    return folder.path;
}

std::string FuzzStore::Dump() const {
    // The ordered map sorts tables by id, so the dump does not depend on the order in which
    // m_dicTable was filled.
    std::map<int32_t, const rtDataRowMap*> tables;
    // A table whose only row failed to load is an empty entry, which no file carries.
    for (const auto& [table, rows] : m_dicTable)
        if (!rows->empty()) tables[static_cast<int32_t>(table)] = rows.get();
    std::string out;
    for (const auto& [table, rows] : tables) {
        out += "table ";
        AppendInt(out, table);
        for (const auto& [index, row] : *rows) {
            out += "\n row ";
            AppendInt(out, index);
            out += typeid(*row).name();
            out += ' ';
            std::string fields = EncodedFields(*row);
            // The length goes first because the encoded fields are raw bytes and may themselves
            // contain spaces or line breaks.
            AppendInt(out, static_cast<int64_t>(fields.size()));
            out += fields;
            if (const rtData::LinkMap* links = row->GetLinks()) {
                for (const auto& [name, link] : *links) {
                    out += "\n  link " + name + " ";
                    for (const rtData* target : link->GetLinkList()) {
                        // A target is written as table and index, not as an address, so links in
                        // two separate stores can compare equal.
                        AppendInt(out, static_cast<int32_t>(target->Table));
                        AppendInt(out, target->Index);
                    }
                }
            }
        }
        out += '\n';
    }
    return out;
}

std::unique_ptr<FuzzStore> MakeFuzzStore() { return datatest::MakeStore<FuzzStore>(); }

std::unique_ptr<FuzzStore> MakeGameStore() {
    auto store = std::make_unique<FuzzStore>();
    store->Init();
    return store;
}

bool TryLoad(FuzzStore& store, std::span<const uint8_t> file, bool isLanguage) {
    try {
        return store.LoadFromBinary(file, static_cast<int32_t>(file.size()), isLanguage);
    } catch (const rtDataException&) {
        return false;
    }
}

// makeStore must build the same kind of store that loaded came from, or the dumps could differ for
// reasons other than the files.
void CheckStoreRoundTrip(const FuzzStore& loaded, std::unique_ptr<FuzzStore> (*makeStore)()) {
    const std::filesystem::path& folder = FreshScratch();
    const std::filesystem::path mainFile = folder / "TemplateData.bytes";
    // Saving reads the rows' fields only; the store keeps them as they were.
    if (!const_cast<FuzzStore&>(loaded).SaveToBinary(mainFile)) return;

    auto again = makeStore();
    Check(TryLoad(*again, ReadAll(mainFile), false), "the written main file does not load");
    // Both bounds are left out: if LanguageBegin were 10 and LanguageMax 13, ids 11 and 12 would
    // be tried.
    for (int32_t id = static_cast<int32_t>(rtDataEnum::TABLE::LanguageBegin) + 1;
         id < static_cast<int32_t>(rtDataEnum::TABLE::LanguageMax); ++id) {
        const auto file = rtDataMethod::LanguageFileName(mainFile, static_cast<rtDataEnum::TABLE>(id));
        // A language without a file is skipped here; if its rows were lost in saving, the
        // comparison of the dumps shows it.
        if (std::filesystem::exists(file))
            Check(TryLoad(*again, ReadAll(file), true),
                  "the written language file " + file.filename().string() + " does not load");
    }
    Check(again->Dump() == loaded.Dump(), "the written files read back different rows or links");
}

}  // namespace fuzz
