#pragma once
// The field coder of the template data: one call per field names the direction,
// so a row reads and writes its fields with one routine in one order. Numbers are
// little-endian; texts are a 16-bit byte count and UTF-8; arrays a 16-bit item
// count and the items. A short buffer or an over-long text never throws: it
// raises a sticky error flag that callers read through HasError.

#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "Script/Data/Engine/rtDataEnum.h"
#include "platform/DateTime.h"

namespace tamrelData {

enum class ENCODEDECODE : uint8_t { Encode = 0, Decode = 1 };

// Texts of this many UTF-8 bytes or more are written as the empty text.
inline constexpr size_t kEncodeStringLimit = 2000;
// The most items an array's 16-bit count can carry.
inline constexpr size_t kEncodeArrayLimit = 32767;

class rtDataEncoder {
public:
    std::vector<uint8_t> m_listBuffer;
    bool m_bIsError = false;

    void Write(std::span<const uint8_t> bytes) { m_listBuffer.insert(m_listBuffer.end(), bytes.begin(), bytes.end()); }
    void WriteLong(const int64_t& value) { WriteLE(static_cast<uint64_t>(value), 8); }
    void WriteULong(const uint64_t& value) { WriteLE(value, 8); }
    void WriteInt(const int32_t& value) { WriteLE(static_cast<uint32_t>(value), 4); }
    void WriteUInt(const uint32_t& value) { WriteLE(value, 4); }
    void WriteShort(const int16_t& value) { WriteLE(static_cast<uint16_t>(value), 2); }
    void WriteUShort(const uint16_t& value) { WriteLE(value, 2); }
    void WriteDouble(const double& value);
    void WriteFloat(const float& value);
    void WriteByte(const uint8_t& value) { m_listBuffer.push_back(value); }
    void WriteBool(const bool& value) { m_listBuffer.push_back(value ? 1 : 0); }
    // Count 0 for the empty text; a text at or over the limit raises the flag and is written as count 0.
    void WriteString(const std::string& value);

    std::vector<uint8_t> GetBuffer() const { return m_listBuffer; }
    int32_t GetFillBufferSize() const { return static_cast<int32_t>(m_listBuffer.size()); }
    void Reset() {
        m_listBuffer.clear();
        m_bIsError = false;
    }

private:
    void WriteLE(uint64_t value, int width);
};

// Reads in place from the caller's bytes, which must outlive the reads.
class rtDataDecoder {
public:
    const uint8_t* m_buffer = nullptr;
    int32_t m_nPosRead = 0;
    bool m_bIsError = false;
    int32_t m_nBufferFillSize = 0;

    // Reads are checked against length, which is cut to the bytes actually given.
    bool SetData(std::span<const uint8_t> buffer, int32_t length);
    void ReadLong(int64_t& value) { value = static_cast<int64_t>(ReadLE(8)); }
    void ReadULong(uint64_t& value) { value = ReadLE(8); }
    void ReadInt(int32_t& value) { value = static_cast<int32_t>(static_cast<uint32_t>(ReadLE(4))); }
    void ReadUInt(uint32_t& value) { value = static_cast<uint32_t>(ReadLE(4)); }
    void ReadShort(int16_t& value) { value = static_cast<int16_t>(static_cast<uint16_t>(ReadLE(2))); }
    void ReadUShort(uint16_t& value) { value = static_cast<uint16_t>(ReadLE(2)); }
    void ReadDouble(double& value);
    void ReadFloat(float& value);
    void ReadByte(uint8_t& value) { value = static_cast<uint8_t>(ReadLE(1)); }
    void ReadBool(bool& value) { value = ReadLE(1) != 0; }
    // Invalid UTF-8 sequences come back as U+FFFD, as a UTF-8 decoder gives them.
    void ReadString(std::string& value);

    std::span<const uint8_t> GetBuffer() const {
        return {m_buffer, static_cast<size_t>(m_buffer ? m_nBufferFillSize : 0)};
    }
    int32_t GetFillBufferSize() const { return m_nBufferFillSize; }
    int32_t Remaining() const { return m_nBufferFillSize - m_nPosRead; }
    // Whether that many bytes remain; raises the flag when not.
    bool ValidReadSize(uint16_t size) { return ValidRead(size); }
    void Reset();

private:
    bool ValidRead(int64_t size);
    // Zero, with the flag raised and the position kept, when fewer than width bytes remain.
    uint64_t ReadLE(int width);
};

template <class T>
concept rtDataCodecItem = std::same_as<T, int64_t> || std::same_as<T, uint64_t> || std::same_as<T, int32_t> ||
    std::same_as<T, uint32_t> || std::same_as<T, int16_t> || std::same_as<T, uint16_t> || std::same_as<T, double> ||
    std::same_as<T, float> || std::same_as<T, uint8_t> || std::same_as<T, bool> || std::same_as<T, std::string>;

template <class T>
concept rtDataCodecField = rtDataCodecItem<T> || std::same_as<T, eng::DateTime> || std::same_as<T, rtDataEnum::TABLE>;

class rtDataEncodeDecode {
public:
    rtDataEncoder m_dataEncoder;
    rtDataDecoder m_dataDecoder;

    template <rtDataCodecField T>
    void EncodeDecode(ENCODEDECODE direction, T& value) {
        BeginField();
        Code(direction, value);
        EndField();
    }

    // A 16-bit count, then the items. Reading count 0 leaves the field as it was;
    // a negative count throws rtDataException; a count the remaining bytes cannot
    // hold raises the flag and leaves the field. Writing more items than the count
    // can carry raises the flag and writes count 0.
    template <rtDataCodecItem T>
    void EncodeDecode(ENCODEDECODE direction, std::vector<T>& values) {
        BeginField();
        if (direction == ENCODEDECODE::Encode) {
            if (WriteArrayCount(values.size()))
                for (const T& item : values) WriteItem(item);
        } else if (int16_t count = ReadArrayCount(MinItemBytes<T>()); count > 0) {
            std::vector<T> read(static_cast<size_t>(count));
            for (size_t i = 0; i < read.size(); ++i) {
                T item{};
                Code(ENCODEDECODE::Decode, item);
                read[i] = item;
            }
            values = std::move(read);
        }
        EndField();
    }

    // An enumeration travels as the int32 of its value. A value read that the
    // enumeration's storage cannot hold raises the flag and leaves the field.
    template <class T>
    void EncodeDecodeEnum(ENCODEDECODE direction, T& value) {
        static_assert(std::is_enum_v<T>, "EncodeDecodeEnum 열거체가 아닌 값이 들어 왔습니다.");
        BeginField();
        CodeEnum(direction, value);
        EndField();
    }

    template <class T>
    void EncodeDecodeEnum(ENCODEDECODE direction, std::vector<T>& values) {
        static_assert(std::is_enum_v<T>, "EncodeDecodeEnum 열거체가 아닌 값이 들어 왔습니다.");
        BeginField();
        if (direction == ENCODEDECODE::Encode) {
            if (WriteArrayCount(values.size()))
                for (T item : values) CodeEnum(ENCODEDECODE::Encode, item);
        } else if (int16_t count = ReadArrayCount(4); count > 0) {
            std::vector<T> read(static_cast<size_t>(count));
            for (T& item : read) CodeEnum(ENCODEDECODE::Decode, item);
            values = std::move(read);
        }
        EndField();
    }

    bool HasError() const { return m_dataDecoder.m_bIsError || m_dataEncoder.m_bIsError; }
    void ReSet();
    bool SetDecodeBuffer(std::span<const uint8_t> buffer, int32_t size) { return m_dataDecoder.SetData(buffer, size); }
    void GetDecodeInfo(std::span<const uint8_t>& buffer, int32_t& size) const {
        buffer = m_dataDecoder.GetBuffer();
        size = m_dataDecoder.GetFillBufferSize();
    }
    void GetEncodeInfo(std::vector<uint8_t>& buffer, int32_t& size) const {
        buffer = m_dataEncoder.GetBuffer();
        size = m_dataEncoder.GetFillBufferSize();
    }

    // Fields coded so far (one per EncodeDecode call, an array counting once), and
    // the number of the field during which the first error showed (0: none), so a
    // writer can say which field of a row it could not write.
    int32_t GetFieldNumber() const { return m_nFieldNumber; }
    int32_t GetErrorField() const { return m_nErrorField; }

private:
    void BeginField() { ++m_nFieldNumber; }
    void EndField() {
        if (m_nErrorField == 0 && HasError()) m_nErrorField = m_nFieldNumber;
    }

    void Code(ENCODEDECODE direction, int64_t& value);
    void Code(ENCODEDECODE direction, uint64_t& value);
    void Code(ENCODEDECODE direction, int32_t& value);
    void Code(ENCODEDECODE direction, uint32_t& value);
    void Code(ENCODEDECODE direction, int16_t& value);
    void Code(ENCODEDECODE direction, uint16_t& value);
    void Code(ENCODEDECODE direction, double& value);
    void Code(ENCODEDECODE direction, float& value);
    void Code(ENCODEDECODE direction, uint8_t& value);
    void Code(ENCODEDECODE direction, bool& value);
    void Code(ENCODEDECODE direction, std::string& value);
    void Code(ENCODEDECODE direction, eng::DateTime& value);
    void Code(ENCODEDECODE direction, rtDataEnum::TABLE& value);

    template <class T>
    void WriteItem(const T& item) {
        T copy = item;
        Code(ENCODEDECODE::Encode, copy);
    }

    template <class T>
    void CodeEnum(ENCODEDECODE direction, T& value) {
        using U = std::underlying_type_t<T>;
        int32_t number = static_cast<int32_t>(static_cast<U>(value));
        Code(direction, number);
        if (direction == ENCODEDECODE::Encode) return;
        if (!FitsEnumStorage<U>(number)) {
            m_dataDecoder.m_bIsError = true;
            return;
        }
        value = static_cast<T>(static_cast<U>(number));
    }

    template <class U>
    static bool FitsEnumStorage(int32_t number) {
        if constexpr (std::is_signed_v<U>)
            return number >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                   number <= static_cast<int64_t>(std::numeric_limits<U>::max());
        else
            return number >= 0 && static_cast<uint64_t>(number) <= std::numeric_limits<U>::max();
    }

    template <class T>
    static constexpr int MinItemBytes() {
        if constexpr (std::same_as<T, std::string>)
            return 2;
        else if constexpr (std::same_as<T, bool>)
            return 1;
        else
            return static_cast<int>(sizeof(T));
    }

    // False, with the encoder's flag raised and count 0 written, when the count cannot carry size.
    bool WriteArrayCount(size_t size);
    // The count read; 0 when it is 0 or the items cannot fit in the bytes that remain.
    int16_t ReadArrayCount(int minItemBytes);

    int32_t m_nFieldNumber = 0;
    int32_t m_nErrorField = 0;
};

}  // namespace tamrelData
