// The row codec on its own: the bytes are one row's fields. A row that reads
// without an error must write bytes that read back to the same row.

#include "Script/Data/Engine/rtDataException.h"
#include "fuzz/CodecRow.h"
#include "fuzz/FuzzSupport.h"

using namespace tamrelData;

namespace {

// The row's bytes as the writer codes them; false when the writer refuses the row.
bool Encode(fuzz::CodecRow& row, fuzz::Bytes& out) {
    rtDataEncodeDecode coder;
    if (!row.EncodeDecode(ENCODEDECODE::Encode, coder)) return false;
    out = coder.m_dataEncoder.GetBuffer();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    fuzz::CodecRow row(rtDataEnum::TABLE::Buff, 1);
    rtDataEncodeDecode coder;
    coder.SetDecodeBuffer({data, size}, static_cast<int32_t>(size));
    try {
        if (!row.EncodeDecode(ENCODEDECODE::Decode, coder)) return 0;
    } catch (const rtDataException&) {
        return 0;  // a negative array count
    }
    fuzz::Check(coder.m_dataDecoder.Remaining() >= 0, "the decoder read past the end");

    fuzz::Bytes first;
    if (!Encode(row, first)) return 0;  // a text that grew past the limit when made valid UTF-8
    fuzz::CodecRow again(rtDataEnum::TABLE::Buff, 1);
    rtDataEncodeDecode reader;
    reader.SetDecodeBuffer(first, static_cast<int32_t>(first.size()));
    fuzz::Check(again.EncodeDecode(ENCODEDECODE::Decode, reader), "written row fields do not read back");
    fuzz::Check(reader.m_dataDecoder.Remaining() == 0, "written row fields read back with bytes left over");
    fuzz::Bytes second;
    fuzz::Check(Encode(again, second) && second == first, "written row fields read back different");
    return 0;
}
