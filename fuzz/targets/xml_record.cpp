// The XML record loader of the older serialisers, through the file store's
// deciphering load (modes: RecordFileTarget.h).

#include "fuzz/RecordFileTarget.h"
#include "tests/support/SampleXmlRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Record = samples::XmlPlayer;
    return fuzz::RecordFileInput<Record>(
        data, size,
        [](Record& r, const SerializerLib::Bytes& b, bool decrypt) { SerializerLib::LoadToBinaryXml(r, b, decrypt); },
        [](Record& r, bool encrypt) { return SerializerLib::GetBinaryDataXml(r, encrypt); },
        [](Record& r) { return r.StartXmlEncode(); });
}
