// A template-data file as shipped: the cipher container around the plain
// stream, loaded as the main file. What loads must write and read back the same.

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    auto store = fuzz::MakeFuzzStore();
    if (fuzz::TryLoad(*store, {data, size}, false)) fuzz::CheckStoreRoundTrip(*store);
    return 0;
}
