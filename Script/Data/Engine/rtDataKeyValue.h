#pragma once
// A row of the key/value settings table (99): one named setting with an
// integer, a real and a text value.

#include <memory>
#include <string>

#include "Script/Data/Engine/rtData.h"

namespace tamrelData {

class rtDataKeyValue : public rtData {
public:
    using rtData::rtData;

    std::string m_strKey;
    int32_t m_nValue = 0;
    double m_dValue = 0.0;
    std::string m_strValue;

    bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) override {
        coder.EncodeDecode(direction, m_strKey);
        coder.EncodeDecode(direction, m_nValue);
        coder.EncodeDecode(direction, m_dValue);
        coder.EncodeDecode(direction, m_strValue);
        return !coder.HasError();
    }
    std::string GetDataName() const override { return m_strKey; }

    static std::unique_ptr<rtData> Alloc(rtDataEnum::TABLE table, int32_t index) {
        return std::make_unique<rtDataKeyValue>(table, index);
    }
};

}  // namespace tamrelData
