#pragma once
// A row of the key/value settings table (99): one named setting with an
// integer, a real and a text value.

#include <memory>
#include <string>

#include "Script/Data/Engine/rtDataFields.h"

namespace tamrelData {

class rtDataKeyValue : public rtData {
    RTDATA_ROW(rtDataKeyValue, rtData)
public:
    std::string m_strKey;
    int32_t m_nValue = 0;
    double m_dValue = 0.0;
    std::string m_strValue;
    RTDATA_FIELDS(rtData, m_strKey, m_nValue, m_dValue, m_strValue)

    std::string GetDataName() const override { return m_strKey; }
};

}  // namespace tamrelData
