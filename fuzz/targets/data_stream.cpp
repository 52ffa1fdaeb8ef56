// The plain stream behind the container, where the fuzzer can reach every
// record of it: a 16-bit little-endian length, that many bytes of a main file's
// stream, then (when anything is left) a language file's stream. Each is sealed
// in a container as the writer does and loaded; what loads must write and read
// back the same.

#include "fuzz/FuzzSupport.h"
#include "tests/support/DataTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    if (size < 2) return 0;
    const size_t mainLength = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
    const fuzz::Bytes mainStream(data + 2, data + 2 + mainLength);
    const fuzz::Bytes languageStream(data + 2 + mainLength, data + size);
    // The cipher refuses an empty buffer, and so does the reader: nothing to seal.
    if (mainStream.empty()) return 0;

    auto store = fuzz::MakeFuzzStore();
    if (!fuzz::TryLoad(*store, datatest::Seal(mainStream), false)) return 0;
    if (!languageStream.empty() && !fuzz::TryLoad(*store, datatest::Seal(languageStream), true)) return 0;
    fuzz::CheckStoreRoundTrip(*store);
    return 0;
}
