// The file store's load of an enciphered record file. The first byte picks what
// the rest is: 0, the file as stored (deciphered by the load); 1, a clear JSON
// text that is enciphered first as the store saves it, so the fuzzer reaches the
// record behind the cipher; 2, a file stored without the cipher. Whatever the
// record holds afterwards must save to bytes that load back to the same record.

#include "framework/core/SerializerLib.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/SampleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    if (size < 1 || data[0] > 2) return 0;
    SerializerLib::Bytes file(data + 1, data + size);
    bool decrypt = data[0] != 2;
    if (data[0] == 1) file = SerializerLib::EncryptByte(file);

    samples::PlayerRecord record;
    SerializerLib::LoadToBinaryJson(record, file, decrypt);

    const SerializerLib::Bytes saved = SerializerLib::GetBinaryDataJson(record, true);
    samples::PlayerRecord again;
    SerializerLib::LoadToBinaryJson(again, saved, true);
    const std::string before = record.StartJsonEncodeToString();
    const std::string after = again.StartJsonEncodeToString();
    if (after != before) fuzz::Fail("a saved record file loads back different:\n" + before + "\nloaded:\n" + after);
    return 0;
}
