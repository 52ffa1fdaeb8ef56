#pragma once
// The records of the plain template-data stream: header, body and link section
// heads, the row and link prefixes, and the footer. Each codes itself through
// the row codec, in both directions.

#include <cstdint>
#include <string>
#include <string_view>

#include "Script/Data/Engine/rtDataEncodeDecode.h"
#include "Script/Data/Engine/rtDataEnum.h"

namespace tamrelData {

inline constexpr std::string_view kFileContentType = "relation template data file";
inline constexpr std::string_view kFileFooterContentType = "relation template data file end";

enum class BODYTYPE : uint8_t { Body = 0, Link = 1 };

struct fileDataHeader {
    std::string m_strContentType;
    int64_t m_biVersion = 0;
    std::string m_strDate;
    bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) {
        coder.EncodeDecode(direction, m_strContentType);
        coder.EncodeDecode(direction, m_biVersion);
        coder.EncodeDecode(direction, m_strDate);
        return !coder.HasError();
    }
};

struct fileDataBody {
    // No section until one is read or set: a value that does not fit BODYTYPE leaves this.
    BODYTYPE m_eData = static_cast<BODYTYPE>(0xFF);
    int32_t m_nCount = 0;
    bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) {
        coder.EncodeDecodeEnum(direction, m_eData);
        coder.EncodeDecode(direction, m_nCount);
        return !coder.HasError();
    }
};

struct fileDataProto {
    rtDataEnum::TABLE m_eTable = rtDataEnum::TABLE::None;
    int32_t m_nIndex = 0;
    bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) {
        coder.EncodeDecode(direction, m_eTable);
        coder.EncodeDecode(direction, m_nIndex);
        return !coder.HasError();
    }
};

struct fileDataLinkShip {
    rtDataEnum::TABLE m_eTable = rtDataEnum::TABLE::None;
    int32_t m_nIndex = 0;
    std::string m_strLinkname;
    int16_t m_sCount = 0;
    bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) {
        coder.EncodeDecode(direction, m_eTable);
        coder.EncodeDecode(direction, m_nIndex);
        coder.EncodeDecode(direction, m_strLinkname);
        coder.EncodeDecode(direction, m_sCount);
        return !coder.HasError();
    }
};

// A link's target row: the same two fields as a row's prefix.
struct fileDataLinkAnchor : fileDataProto {};

struct fileDataFooter {
    std::string m_strContentType;
    bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) {
        coder.EncodeDecode(direction, m_strContentType);
        return !coder.HasError();
    }
};

}  // namespace tamrelData
