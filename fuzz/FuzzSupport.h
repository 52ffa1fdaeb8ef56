#pragma once
// What every fuzz target shares: the engine the readers take their settings
// from, the failure report of a broken property, and the template-store
// helpers of the container and stream targets.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Script/Data/Engine/rtDataMethod.h"

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// Starts, once per process, an engine with the fuzz settings (the cipher keys
// the committed seeds were made with: fuzz/settings.json, or the file named by
// TAMREL_FUZZ_SETTINGS). The log stays quiet unless TAMREL_FUZZ_LOG is set.
void Start();

// Reports a broken property on standard error and aborts, so the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// A folder of this process's own, emptied on each call.
const std::filesystem::path& FreshScratch();

// A template store with the engine's factories and the test row classes.
class FuzzStore : public tamrelData::rtDataMethod {
public:
    // Every table (by id), its rows in order, each row's fields as the writer
    // codes them and its links' targets: equal dumps mean equal stores.
    std::string Dump() const;
};
// With the test row classes registered ahead of the game's (every field kind, every link kind).
std::unique_ptr<FuzzStore> MakeFuzzStore();
// With the game's row classes only, as the game loads its data.
std::unique_ptr<FuzzStore> MakeGameStore();

// Loads a file into the store; false for a file the reader refuses (wrong
// signature, failed decipher, or a malformed file reported by rtDataException).
bool TryLoad(FuzzStore& store, std::span<const uint8_t> file, bool isLanguage);

// Writes the store as the writer does, loads what was written into a fresh
// store (of the same row classes) and checks that it reads back the same. A store the writer refuses to
// write (it reports why) has nothing to check.
void CheckStoreRoundTrip(const FuzzStore& loaded, std::unique_ptr<FuzzStore> (*makeStore)() = MakeFuzzStore);

}  // namespace fuzz
