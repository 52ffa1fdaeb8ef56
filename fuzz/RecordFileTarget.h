#pragma once
// The shared body of the record-file targets (JSON and XML records through the
// file store). The first byte picks what the rest is: 0, a record file as
// stored (deciphered by the load); 1, a clear text that is enciphered first as
// the store saves it, so the fuzzer reaches the record behind the cipher; 2, a
// file stored without the cipher. Whatever the record holds afterwards must
// save to bytes that load back to the same record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/core/SerializerLib.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

// load(record, bytes, decrypt) and save(record, encrypt) are the store's
// calls for the record kind; text(record) is the record's encoded text.
template <class Record, class Load, class Save, class Text>
int RecordFileInput(const uint8_t* data, size_t size, Load load, Save save, Text text) {
    Start();
    if (size < 1 || data[0] > 2) return 0;
    SerializerLib::Bytes file(data + 1, data + size);
    const bool decrypt = data[0] != 2;
    if (data[0] == 1) file = SerializerLib::EncryptByte(file);

    Record record;
    load(record, file, decrypt);
    const SerializerLib::Bytes saved = save(record, true);
    Record again;
    load(again, saved, true);
    const std::string before = text(record);
    const std::string after = text(again);
    if (after != before) Fail("a saved record file loads back different:\n" + before + "\nloaded:\n" + after);
    return 0;
}

}  // namespace fuzz
