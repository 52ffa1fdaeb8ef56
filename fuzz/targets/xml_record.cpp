// The XML record loader of the older serialisers, through the file store. The
// first byte picks what the rest is: 0, a record file as stored (deciphered by
// the load); 1, a clear XML text that is enciphered first as the store saves
// it; 2, a file stored without the cipher. Whatever the record holds afterwards
// must save to bytes that load back to the same record.

#include "framework/core/SerializerLib.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/SampleXmlRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    if (size < 1 || data[0] > 2) return 0;
    SerializerLib::Bytes file(data + 1, data + size);
    const bool decrypt = data[0] != 2;
    if (data[0] == 1) file = SerializerLib::EncryptByte(file);

    samples::XmlPlayer record;
    SerializerLib::LoadToBinaryXml(record, file, decrypt);

    const SerializerLib::Bytes saved = SerializerLib::GetBinaryDataXml(record, true);
    samples::XmlPlayer again;
    SerializerLib::LoadToBinaryXml(again, saved, true);
    const std::string before = record.StartXmlEncode();
    const std::string after = again.StartXmlEncode();
    if (after != before) fuzz::Fail("a saved XML record loads back different:\n" + before + "\nloaded:\n" + after);
    return 0;
}
