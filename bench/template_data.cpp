// Loading template data (a main file and one language file) against a minimal
// loader of the same files (the floor, below), against deciphering the same
// files alone, and the bare AES decipher of bytes of the same size: the game's
// sample content through the data manager, as the game loads it, and stores
// of the test rows in three sizes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <unordered_map>

#include "Script/Data/Engine/CryptoAES.h"
#include "Script/Data/Engine/rtDataFileFormat.h"
#include "Script/Data/Engine/rtDataKeyValue.h"
#include "Script/Data/Engine/rtDataLanguage.h"
#include "Script/Data/Engine/rtDataLink.h"
#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataRows.h"
#include "bench/BenchSupport.h"
#include "tests/support/SampleStore.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tamrelData::rtData;
using tamrelData::rtDataEnum::GROUP;
using tamrelData::rtDataEnum::TABLE;

// The goal is against the decipher alone: the minimal loader below is itself
// many times the decipher, so the load against it is shown without a goal.
bench::Ratio g_load("BM_TemplateLoad", "BM_TemplateDecipher", 2.0);
bench::Ratio g_loadFloor("BM_TemplateLoad", "BM_TemplateFloor");
bench::Ratio g_floor("BM_TemplateFloor", "BM_TemplateDecipher");
bench::Ratio g_decipher("BM_TemplateDecipher", "BM_TemplateAes");
bench::Ratio g_contentLoad("BM_ContentLoad", "BM_ContentDecipher", 2.0);
bench::Ratio g_contentLoadFloor("BM_ContentLoad", "BM_ContentFloor");
bench::Ratio g_contentFloor("BM_ContentFloor", "BM_ContentDecipher");

// Freeing a store between two timed loads leaves work for the next one: the
// allocator merges the freed blocks at its next large request, and returns
// freed memory to the system, which the next load then faults back in. Both
// are done or prevented here, while the timing is paused, for the store and
// the floor alike: the allocator keeps what it got (as in a process that
// loads once, on a heap that only grew) and merges its free blocks now.
void SettleAllocator() {
    static const bool kept = [] {
        // Both at the largest value the allocator accepts.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    benchmark::DoNotOptimize(kept);
    // A request of this size makes the allocator merge its free blocks first
    // (called through a volatile pointer, which the compiler cannot leave out).
    static void* (*volatile allocate)(size_t) = std::malloc;
    std::free(allocate(1 << 16));
}

// ---- the floor: a minimal loader ----
// It reads the same files as the store: the same container layer and
// decipher, the same stream records, every row's fields through the row's own
// field list and the same bounds-checked codec (texts UTF-8-checked), and the
// rows' own links. What it leaves out is all the store does beyond its
// contract's needs: rows are made in storage set aside before the timing,
// and the indexes are the least the store's lookups need (rows by
// table and index and by group and index in one open-addressed table, each
// table's and group's rows in file order, the key/value rows by key and the
// current language's texts by key, the last two as views into the rows).

// Makes a row of one class in storage the floor hands it.
struct FloorRowType {
    size_t size = 0;
    size_t align = 0;
    rtData* (*place)(void* at, TABLE table, int32_t index) = nullptr;
};

template <class Row>
FloorRowType FloorTypeOf() {
    return {sizeof(Row), alignof(Row),
            [](void* at, TABLE table, int32_t index) -> rtData* { return new (at) Row(table, index); }};
}

// Every table the benchmark's files hold, with its class: the game's tables,
// the key/value table, the languages and the test rows (which take the ids of
// four game tables, as the test store registers them first).
const std::unordered_map<TABLE, FloorRowType>& FloorTypes(bool testRows) {
    static const auto make = [](bool test) {
        std::unordered_map<TABLE, FloorRowType> types;
        if (test) {
            types.emplace(datatest::kFullTable, FloorTypeOf<datatest::FullRow>());
            types.emplace(datatest::kTargetA, FloorTypeOf<datatest::TargetRow>());
            types.emplace(datatest::kTargetB, FloorTypeOf<datatest::TargetRow>());
            types.emplace(datatest::kOtherTable, FloorTypeOf<datatest::OtherRow>());
        }
        qlData::ForEachGameRow([&types]<class Row>(TABLE table) { types.emplace(table, FloorTypeOf<Row>()); });
        types.emplace(TABLE::KeyValue, FloorTypeOf<tamrelData::rtDataKeyValue>());
        types.emplace(TABLE::LanguageEnglish, FloorTypeOf<tamrelData::rtDataLanguageEnglish>());
        types.emplace(TABLE::LanguageKorean, FloorTypeOf<tamrelData::rtDataLanguageKorean>());
        return types;
    };
    static const auto game = make(false);
    static const auto test = make(true);
    return testRows ? test : game;
}

class FloorStore {
public:
    // Rows are made in the storage, which must hold every row the files have.
    FloorStore(const std::unordered_map<TABLE, FloorRowType>& types, std::span<std::byte> storage)
        : m_types(types), m_free(storage.data()), m_freeEnd(storage.data() + storage.size()) {}
    ~FloorStore() {
        for (rtData* row : m_rows) row->~rtData();
    }
    FloorStore(const FloorStore&) = delete;
    FloorStore& operator=(const FloorStore&) = delete;

    // One file; false for anything the store would refuse.
    bool Load(std::span<const uint8_t> file, bool isLanguage) {
        using namespace tamrelData;
        Bytes plain;
        if (!m_decipher.DecryptData(file, plain)) return false;
        rtDataEncodeDecode coder;
        coder.SetDecodeBuffer(plain, static_cast<int32_t>(plain.size()));
        constexpr auto decode = ENCODEDECODE::Decode;

        fileDataHeader header;
        header.EncodeDecode(decode, coder);
        if (coder.HasError() || header.m_biVersion != theManagerData::theVersion_Data) return false;
        fileDataBody body;
        body.EncodeDecode(decode, coder);
        // A row takes at least its table id and index.
        if (coder.HasError() || body.m_eData != BODYTYPE::Body || body.m_nCount < 0 ||
            static_cast<int64_t>(body.m_nCount) * 8 > coder.m_dataDecoder.Remaining())
            return false;
        Reserve(static_cast<size_t>(body.m_nCount));
        const FloorRowType* type = nullptr;
        TABLE typeTable = TABLE::None;
        for (int32_t n = 0; n < body.m_nCount; ++n) {
            fileDataProto proto;
            proto.EncodeDecode(decode, coder);
            if (coder.HasError()) return false;
            if (!type || typeTable != proto.m_eTable) {
                auto found = m_types.find(proto.m_eTable);
                if (found == m_types.end()) return false;
                type = &found->second;
                typeTable = proto.m_eTable;
            }
            rtData* row = Place(*type, proto.m_eTable, proto.m_nIndex);
            if (!row) return false;
            row->EncodeDecode(decode, coder);
            if (coder.HasError()) return false;
        }

        fileDataBody links;
        links.EncodeDecode(decode, coder);
        if (coder.HasError() || links.m_eData != BODYTYPE::Link) return false;
        for (int32_t n = 0; n < links.m_nCount; ++n) {
            fileDataLinkShip ship;
            ship.EncodeDecode(decode, coder);
            if (coder.HasError()) return false;
            auto* owner = const_cast<rtData*>(Find(static_cast<int32_t>(ship.m_eTable), ship.m_nIndex));
            if (!owner) return false;
            rtDataLink* link = owner->FindLink(ship.m_strLinkname);
            for (int16_t a = 0; a < ship.m_sCount; ++a) {
                fileDataLinkAnchor anchor;
                anchor.EncodeDecode(decode, coder);
                if (coder.HasError()) return false;
                const rtData* target = Find(static_cast<int32_t>(anchor.m_eTable), anchor.m_nIndex);
                if (!link) continue;
                if (!target) return false;
                link->AppendLinkData(target->Index, target);
            }
        }
        fileDataFooter footer;
        footer.EncodeDecode(decode, coder);
        if (coder.HasError()) return false;
        return isLanguage || IndexKeyValues();
    }

    // The language's texts by key, as making a language current does.
    bool SetLanguage(TABLE table) {
        const Rows* rows = TableRows(table);
        if (!rows) return false;
        m_texts.reserve(rows->size());
        for (const auto& [index, row] : *rows) {
            const auto& text = static_cast<const tamrelData::rtDataLanguage&>(*row);
            if (!m_texts.emplace(text.m_strKey, &text.m_strValue).second) return false;
        }
        return true;
    }

    size_t RowCount() const { return m_rows.size(); }

private:
    using Rows = std::vector<std::pair<int32_t, const rtData*>>;
    struct Slot {
        int64_t key = 0;
        const rtData* row = nullptr;
    };

    void Reserve(size_t rows) {
        m_rows.reserve(m_rows.size() + rows);
        // A row is filed under its table and its group: at most half the slots in use.
        const size_t needed = 4 * (m_rows.size() + rows);
        if (needed > m_slots.size()) {
            size_t capacity = 64;
            while (capacity < needed) capacity *= 2;
            std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
            for (const Slot& slot : old)
                if (slot.row) Insert(slot.key, slot.row);
        }
    }

    static size_t Hash(int64_t key, size_t capacity) {
        return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
    }
    bool Insert(int64_t key, const rtData* row) {
        for (size_t at = Hash(key, m_slots.size());; at = (at + 1) & (m_slots.size() - 1)) {
            if (!m_slots[at].row) {
                m_slots[at] = {key, row};
                return true;
            }
            if (m_slots[at].key == key) return false;
        }
    }
    const rtData* Find(int32_t id, int32_t index) const {
        const int64_t key = tamrelData::rtDataMethod::MakeProtoKey(id, index);
        for (size_t at = Hash(key, m_slots.size());; at = (at + 1) & (m_slots.size() - 1)) {
            if (!m_slots[at].row || m_slots[at].key == key) return m_slots[at].row;
        }
    }

    rtData* Place(const FloorRowType& type, TABLE table, int32_t index) {
        const GROUP group = tamrelData::rtDataEnum::GroupOf(table);
        if (Find(static_cast<int32_t>(table), index) ||
            (group != GROUP::None && Find(static_cast<int32_t>(group), index)))
            return nullptr;
        void* at = m_free;
        size_t space = static_cast<size_t>(m_freeEnd - m_free);
        if (!std::align(type.align, type.size, at, space)) return nullptr;
        m_free = static_cast<std::byte*>(at) + type.size;
        rtData* row = type.place(at, table, index);
        m_rows.push_back(row);
        Insert(tamrelData::rtDataMethod::MakeProtoKey(static_cast<int32_t>(table), index), row);
        OrderOf(m_tables, static_cast<int32_t>(table)).emplace_back(index, row);
        if (group != GROUP::None) {
            Insert(tamrelData::rtDataMethod::MakeProtoKey(static_cast<int32_t>(group), index), row);
            OrderOf(m_groups, static_cast<int32_t>(group)).emplace_back(index, row);
        }
        return row;
    }

    // The rows of a table (or group) in file order; the files keep a table's rows together.
    static Rows& OrderOf(std::vector<std::pair<int32_t, Rows>>& lists, int32_t id) {
        if (lists.empty() || lists.back().first != id) {
            auto found = std::find_if(lists.begin(), lists.end(), [id](const auto& list) { return list.first == id; });
            if (found != lists.end()) return found->second;
            lists.emplace_back(id, Rows());
        }
        return lists.back().second;
    }
    const Rows* TableRows(TABLE table) const {
        for (const auto& [id, rows] : m_tables)
            if (id == static_cast<int32_t>(table)) return &rows;
        return nullptr;
    }

    bool IndexKeyValues() {
        const Rows* rows = TableRows(TABLE::KeyValue);
        if (!rows) return true;
        m_keyValues.reserve(rows->size());
        for (const auto& [index, row] : *rows) {
            const auto& keyValue = static_cast<const tamrelData::rtDataKeyValue&>(*row);
            if (!m_keyValues.emplace(keyValue.m_strKey, &keyValue).second) return false;
        }
        return true;
    }

    const std::unordered_map<TABLE, FloorRowType>& m_types;
    tamrelData::rtDataMethod m_decipher;
    std::byte* m_free;
    std::byte* m_freeEnd;
    std::vector<rtData*> m_rows;
    std::vector<Slot> m_slots;
    std::vector<std::pair<int32_t, Rows>> m_tables;
    std::vector<std::pair<int32_t, Rows>> m_groups;
    std::unordered_map<std::string_view, const tamrelData::rtDataKeyValue*> m_keyValues;
    std::unordered_map<std::string_view, const std::string*> m_texts;
};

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
        SettleAllocator();
        state.ResumeTiming();
        bool loaded = store->LoadFromBinary(files.main, static_cast<int32_t>(files.main.size()), false) &&
                      store->LoadFromBinary(files.language, static_cast<int32_t>(files.language.size()), true);
        if (!loaded) state.SkipWithError("the sample files do not load");
        benchmark::DoNotOptimize(store.get());
    }
    SetBytes(state, files);
}

// The floor of the same files: a main file and a language file into a new floor store.
void Floor(benchmark::State& state, const SampleFiles& files, bool testRows, bool setLanguage) {
    const auto& types = FloorTypes(testRows);
    // Storage made once, before the timing: every row takes at least 8 bytes
    // of the stream, so this holds as many rows of the largest class as the files could have.
    size_t largest = 0;
    for (const auto& [table, type] : types) largest = std::max(largest, type.size + type.align);
    const size_t bytes = (files.main.size() + files.language.size()) / 8 * largest;
    std::unique_ptr<std::byte[]> storage(new std::byte[bytes]);
    std::unique_ptr<FloorStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        store.reset();
        store = std::make_unique<FloorStore>(types, std::span<std::byte>(storage.get(), bytes));
        SettleAllocator();
        state.ResumeTiming();
        bool loaded = store->Load(files.main, false) && store->Load(files.language, true) &&
                      (!setLanguage || store->SetLanguage(TABLE::LanguageEnglish));
        if (!loaded) state.SkipWithError("the floor does not load the files");
        benchmark::DoNotOptimize(store.get());
    }
    store.reset();
    SetBytes(state, files);
}

void BM_TemplateFloor(benchmark::State& state) {
    Floor(state, Files(static_cast<int32_t>(state.range(0))), true, false);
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
        SettleAllocator();
        state.ResumeTiming();
        bool loaded = TamrelDataManager::LoadTemplateData(main) &&
                      TamrelDataManager::LoadLanguageData(language, TABLE::LanguageEnglish) ==
                          LoadLanguageErrorCode::LL_ERR_SUCCESS;
        if (!loaded) state.SkipWithError("the sample content does not load");
    }
    TamrelDataManager::Unload();
    SetBytes(state, files);
}

void BM_ContentFloor(benchmark::State& state) { Floor(state, Content(), false, true); }
void BM_ContentDecipher(benchmark::State& state) { Decipher(state, Content()); }

BENCHMARK(BM_ContentLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentDecipher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateLoad)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateFloor)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateDecipher)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemplateAes)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
