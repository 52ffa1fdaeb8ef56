// The file store's deciphering load of a JSON record file (modes: RecordFileTarget.h).

#include "fuzz/RecordFileTarget.h"
#include "tests/support/SampleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Record = samples::PlayerRecord;
    return fuzz::RecordFileInput<Record>(
        data, size,
        [](Record& r, const SerializerLib::Bytes& b, bool decrypt) { SerializerLib::LoadToBinaryJson(r, b, decrypt); },
        [](Record& r, bool encrypt) { return SerializerLib::GetBinaryDataJson(r, encrypt); },
        [](Record& r) { return r.StartJsonEncodeToString(); });
}
