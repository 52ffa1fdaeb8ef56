// A JSON record with nested members from outside text: ParseJson, then
// StartJsonDecode. Whatever the record holds afterwards (decoded, or partly
// updated by a failed decode) must encode to text that decodes to the same record.

#include "fuzz/FuzzSupport.h"
#include "tests/support/SampleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const std::string text(reinterpret_cast<const char*>(data), size);
    samples::PlayerRecord record;
    record.StartJsonDecode(SerializerJson::ParseJson(text));

    const std::string written = record.StartJsonEncodeToString();
    samples::PlayerRecord again;
    if (!again.StartJsonDecode(SerializerJson::ParseJson(written)))
        fuzz::Fail("the encoded record does not decode:\n" + written);
    const std::string rewritten = again.StartJsonEncodeToString();
    if (rewritten != written)
        fuzz::Fail("the encoded record decodes different:\n" + written + "\nagain:\n" + rewritten);
    return 0;
}
