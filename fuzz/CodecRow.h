/*
 * Defines a data row that exercises the row codec across integer widths, floating point, text,
 * date, enums and arrays. One method passes the fields to the codec for both directions, so
 * writing and reading follow the same order. The fields start from fixed defaults, so a new row
 * has defined content before anything is decoded.
 */
#pragma once
// A row with one field of every kind the row codec carries, and an array of
// every item kind: what the codec target reads and the seed writer fills.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Script/Data/Engine/rtData.h"
#include "platform/DateTime.h"

namespace fuzz {

enum class CodecKind : uint8_t { CK_None = 0, CK_One = 1, CK_Two = 2 };
// Neither 300 nor -300 fits in one byte: cut to its low byte, 300 would come back as 44. The
// negative value also needs its sign kept.
enum class CodecSigned : int16_t { CS_Low = -300, CS_Zero = 0, CS_High = 300 };

class CodecRow : public tamrelData::rtData {
public:
    using rtData::rtData;

    int64_t m_lValue = 0;
    uint64_t m_ulValue = 0;
    int32_t m_nValue = 0;
    uint32_t m_uValue = 0;
    int16_t m_sValue = 0;
    uint16_t m_usValue = 0;
    double m_dValue = 0;
    float m_fValue = 0;
    uint8_t m_byValue = 0;
    bool m_bValue = false;
    std::string m_strValue;
    eng::DateTime m_dtValue;
    tamrelData::rtDataEnum::TABLE m_eTable = tamrelData::rtDataEnum::TABLE::None;
    CodecKind m_eKind = CodecKind::CK_None;
    CodecSigned m_eSigned = CodecSigned::CS_Zero;
    std::vector<int64_t> m_arrLong;
    std::vector<uint64_t> m_arrULong;
    std::vector<int32_t> m_arrInt;
    std::vector<uint32_t> m_arrUInt;
    std::vector<int16_t> m_arrShort;
    std::vector<uint16_t> m_arrUShort;
    std::vector<double> m_arrDouble;
    std::vector<float> m_arrFloat;
    std::vector<uint8_t> m_arrByte;
    // std::vector<bool> hands out proxy objects instead of bool references, so code written for
    // the other arrays may not fit it.
    std::vector<bool> m_arrBool;
    std::vector<std::string> m_arrText;
    std::vector<CodecKind> m_arrKind;

    // The order of the calls is the layout of the data. Moving, adding or removing one changes
    // what existing encoded rows decode to.
    bool EncodeDecode(tamrelData::ENCODEDECODE d, tamrelData::rtDataEncodeDecode& c) override {
        c.EncodeDecode(d, m_lValue);
        c.EncodeDecode(d, m_ulValue);
        c.EncodeDecode(d, m_nValue);
        c.EncodeDecode(d, m_uValue);
        c.EncodeDecode(d, m_sValue);
        c.EncodeDecode(d, m_usValue);
        c.EncodeDecode(d, m_dValue);
        c.EncodeDecode(d, m_fValue);
        c.EncodeDecode(d, m_byValue);
        c.EncodeDecode(d, m_bValue);
        c.EncodeDecode(d, m_strValue);
        c.EncodeDecode(d, m_dtValue);
        c.EncodeDecode(d, m_eTable);
        c.EncodeDecodeEnum(d, m_eKind);
        c.EncodeDecodeEnum(d, m_eSigned);
        c.EncodeDecode(d, m_arrLong);
        c.EncodeDecode(d, m_arrULong);
        c.EncodeDecode(d, m_arrInt);
        c.EncodeDecode(d, m_arrUInt);
        c.EncodeDecode(d, m_arrShort);
        c.EncodeDecode(d, m_arrUShort);
        c.EncodeDecode(d, m_arrDouble);
        c.EncodeDecode(d, m_arrFloat);
        c.EncodeDecode(d, m_arrByte);
        c.EncodeDecode(d, m_arrBool);
        c.EncodeDecode(d, m_arrText);
        c.EncodeDecodeEnum(d, m_arrKind);
        // Errors are looked at once, after the last field, so a failure on the way does not stop
        // the remaining calls.
        return !c.HasError();
    }
};

}  // namespace fuzz
