/*
 * Turns field values into little-endian bytes and back, through an encoder that appends to a
 * growing buffer and a decoder that moves a read position over borrowed bytes. The Code overloads
 * choose between the two by direction, and the array helpers guard the counts. Errors collect in
 * one flag per side and stay until a reset, so a caller can run a whole row and check once. A
 * negative array count is the exception and throws.
 */
#include "Script/Data/Engine/rtDataEncodeDecode.h"

#include <bit>
#include <cstring>

#include "Script/Data/Engine/rtDataException.h"

namespace tamrelData {

namespace {

// At bytes[i] (i < n): the length of the well-formed sequence that starts
// there, or minus the length of the maximal ill-formed part that one U+FFFD
// stands for (a byte that cannot start a sequence, or a sequence cut short).
int Sequence(const uint8_t* bytes, size_t i, size_t n) {
    const uint8_t b = bytes[i];
    if (b < 0x80) return 1;
    int length = 0;
    uint8_t low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; F5 and above
    // would pass U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // Only the second byte has a narrower range: after E0 it bars overlong forms, after ED the
        // surrogates. F0 and F4 below likewise bar overlong forms and values above U+10FFFF.
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    }
    if (length == 0) return -1;
    for (int k = 1; k < length; ++k) {
        const size_t j = i + static_cast<size_t>(k);
        const uint8_t lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
        // For E2 82 41 the third byte fails at k = 2, so the result is -2: two bytes become one
        // U+FFFD and 41 is read again as a letter.
        if (j >= n || bytes[j] < lo || bytes[j] > hi) return -k;
    }
    return length;
}

// Copies UTF-8 text into out, turning each maximal ill-formed part into
// U+FFFD. Well-formed runs are copied whole; plain ASCII is checked eight
// bytes at a time.
void DecodeUtf8(const uint8_t* bytes, size_t n, std::string& out) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const auto* text = reinterpret_cast<const char*>(bytes);
    bool replaced = false;
    size_t run = 0;  // start of the well-formed run not yet copied
    size_t i = 0;
    while (i < n) {
        if (n - i >= 8) {
            uint64_t word = 0;
            // memcpy allows a read from any alignment. The mask tests the top bit of all eight
            // bytes, so byte order does not matter.
            std::memcpy(&word, bytes + i, 8);
            if ((word & kHighBits) == 0) {
                i += 8;
                continue;
            }
        }
        const int sequence = Sequence(bytes, i, n);
        if (sequence > 0) {
            i += static_cast<size_t>(sequence);
            continue;
        }
        // The output is built piecewise only from the first bad byte on; clean text is assigned
        // once at the end. One bad byte grows to three, hence the room for two more.
        if (!replaced) {
            out.clear();
            out.reserve(n + 2);
            replaced = true;
        }
        // For 41 FF 42 this copies "A", adds U+FFFD and starts the next run at 42, which the tail
        // append picks up.
        out.append(text + run, i - run);
        out += kReplacement;
        i += static_cast<size_t>(-sequence);
        run = i;
    }
    if (replaced)
        out.append(text + run, n - run);
    else
        out.assign(text, n);
}

}  // namespace

// ---- encoder ----

void rtDataEncoder::WriteLE(uint64_t value, int width) {
    // Lowest byte first whatever the host order: 0x1234 at width 2 gives 34 12.
    for (int i = 0; i < width; ++i) m_listBuffer.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void rtDataEncoder::WriteDouble(const double& value) { WriteLE(std::bit_cast<uint64_t>(value), 8); }
void rtDataEncoder::WriteFloat(const float& value) { WriteLE(std::bit_cast<uint32_t>(value), 4); }

void rtDataEncoder::WriteString(const std::string& value) {
    if (value.size() >= kEncodeStringLimit) {
        m_bIsError = true;
        // The zero count keeps the layout whole, so fields written afterwards still sit where a
        // reader expects them.
        WriteUShort(0);
        return;
    }
    WriteUShort(static_cast<uint16_t>(value.size()));
    Write({reinterpret_cast<const uint8_t*>(value.data()), value.size()});
}

// ---- decoder ----

bool rtDataDecoder::SetData(std::span<const uint8_t> buffer, int32_t length) {
    m_buffer = buffer.data();
    // The length is clamped from both sides: -5 becomes 0, and 100 over a 40-byte span becomes 40.
    // The read position and error flag are not touched here; Reset clears them.
    int64_t valid = std::min<int64_t>(std::max<int32_t>(length, 0), static_cast<int64_t>(buffer.size()));
    m_nBufferFillSize = static_cast<int32_t>(std::min<int64_t>(valid, std::numeric_limits<int32_t>::max()));
    return true;
}

void rtDataDecoder::Reset() {
    m_buffer = nullptr;
    m_nPosRead = 0;
    m_bIsError = false;
    m_nBufferFillSize = 0;
}

bool rtDataDecoder::ValidRead(int64_t size) {
    // The sum is made in 64 bits so that a position near the int32 limit cannot wrap. A read that
    // ends exactly at the fill size passes.
    if (m_buffer == nullptr || m_nPosRead < 0 || static_cast<int64_t>(m_nPosRead) + size > m_nBufferFillSize) {
        m_bIsError = true;
        return false;
    }
    return true;
}

uint64_t rtDataDecoder::ReadLE(int width) {
    // A failed read does not stop later ones: with 3 bytes left, a width of 4 fails but a width of
    // 2 still succeeds. Values read after an error therefore mean nothing.
    if (!ValidRead(width)) return 0;
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) value |= static_cast<uint64_t>(m_buffer[m_nPosRead + i]) << (8 * i);
    m_nPosRead += width;
    return value;
}

void rtDataDecoder::ReadDouble(double& value) { value = std::bit_cast<double>(ReadLE(8)); }
void rtDataDecoder::ReadFloat(float& value) { value = std::bit_cast<float>(static_cast<uint32_t>(ReadLE(4))); }

void rtDataDecoder::ReadString(std::string& value) {
    value.clear();
    uint16_t count = 0;
    ReadUShort(count);
    // The flag is sticky, so an error from an earlier field also ends the read here, with the text
    // left empty.
    if (m_bIsError) return;
    if (!ValidRead(count)) return;
    DecodeUtf8(m_buffer + m_nPosRead, count, value);
    // Advances by the bytes in the buffer, not by the decoded length, which replacements can make
    // longer.
    m_nPosRead += count;
}

// ---- coder ----

void rtDataEncodeDecode::ReSet() {
    m_dataDecoder.Reset();
    m_dataEncoder.Reset();
    // Field numbers restart with the buffers, so the error field counts from the first field after
    // the reset.
    m_nFieldNumber = 0;
    m_nErrorField = 0;
}

// NOLINTBEGIN(bugprone-macro-parentheses): Type is a type name, which cannot be put in parentheses
#define TAMREL_CODE(Type, Name)                                          \
    void rtDataEncodeDecode::Code(ENCODEDECODE direction, Type& value) { \
        if (direction == ENCODEDECODE::Encode)                           \
            m_dataEncoder.Write##Name(value);                            \
        else                                                             \
            m_dataDecoder.Read##Name(value);                             \
    }
// The second argument picks the Write and Read pair, so both directions of a type must share that
// suffix.
TAMREL_CODE(int64_t, Long)
TAMREL_CODE(uint64_t, ULong)
TAMREL_CODE(int32_t, Int)
TAMREL_CODE(uint32_t, UInt)
TAMREL_CODE(int16_t, Short)
TAMREL_CODE(uint16_t, UShort)
TAMREL_CODE(double, Double)
TAMREL_CODE(float, Float)
TAMREL_CODE(uint8_t, Byte)
TAMREL_CODE(bool, Bool)
TAMREL_CODE(std::string, String)
#undef TAMREL_CODE
// NOLINTEND(bugprone-macro-parentheses)

void rtDataEncodeDecode::Code(ENCODEDECODE direction, eng::DateTime& value) {
    // The ticks in the low 62 bits, the kind in the top two.
    constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
    if (direction == ENCODEDECODE::Encode) {
        uint64_t binary =
            (static_cast<uint64_t>(value.Ticks()) & kTicksMask) | (static_cast<uint64_t>(value.Kind()) << 62);
        m_dataEncoder.WriteULong(binary);
        return;
    }
    // A short buffer leaves this at 0, which decodes to zero ticks and kind 0.
    uint64_t binary = 0;
    m_dataDecoder.ReadULong(binary);
    // 62 bits can hold more than the largest tick count, so the value is capped before the
    // DateTime is built. Kind bits 11 give 3, which is lowered to 2.
    int64_t ticks = std::min<int64_t>(static_cast<int64_t>(binary & kTicksMask), eng::DateTime::kMaxTicks);
    auto kind = static_cast<eng::DateTimeKind>(std::min<uint64_t>(binary >> 62, 2));
    value = eng::DateTime(ticks, kind);
}

void rtDataEncodeDecode::Code(ENCODEDECODE direction, rtDataEnum::TABLE& value) {
    // Goes through an int32 copy, so writing never changes the field. An id read is not checked
    // against the known members.
    int32_t id = static_cast<int32_t>(value);
    Code(direction, id);
    if (direction != ENCODEDECODE::Encode) value = static_cast<rtDataEnum::TABLE>(id);
}

bool rtDataEncodeDecode::WriteArrayCount(size_t size) {
    if (size > kEncodeArrayLimit) {
        m_dataEncoder.m_bIsError = true;
        // As with long texts, a zero count keeps the following fields in place.
        m_dataEncoder.WriteShort(0);
        return false;
    }
    m_dataEncoder.WriteShort(static_cast<int16_t>(size));
    return true;
}

int16_t rtDataEncodeDecode::ReadArrayCount(int minItemBytes) {
    int16_t count = 0;
    m_dataDecoder.ReadShort(count);
    // Bytes FF FF read as -1 and throw. The position in the message is already past the two count
    // bytes.
    if (count < 0) {
        throw rtDataException("array count is negative : count(" + std::to_string(count) + "), position(" +
                              std::to_string(m_dataDecoder.m_nPosRead) + ")");
    }
    // Checked before the caller sizes its vector, so a false count cannot cause a large
    // allocation: 1000 items of 4 bytes need 4000, and with 10 left the result is 0. For texts the
    // minimum is just their 2-byte count.
    if (count > 0 && static_cast<int64_t>(count) * minItemBytes > m_dataDecoder.Remaining()) {
        m_dataDecoder.m_bIsError = true;
        return 0;
    }
    return count;
}

}  // namespace tamrelData
