#pragma once
// A row of the string-filter table (98): one word and its class. No factory is
// registered for the table, so a template file carrying such rows does not load.

#include <memory>
#include <string>

#include "Script/Data/Engine/rtData.h"
#include "Script/Data/Engine/rtDataStringFilterType.h"

namespace tamrelData {

class rtDataStringFilter : public rtData {
public:
    using rtData::rtData;

    std::string m_strKey;
    StringFilter m_eFilter = StringFilter::None;

    bool EncodeDecode(ENCODEDECODE direction, rtDataEncodeDecode& coder) override {
        coder.EncodeDecode(direction, m_strKey);
        coder.EncodeDecodeEnum(direction, m_eFilter);
        return !coder.HasError();
    }

    static std::unique_ptr<rtData> Alloc(rtDataEnum::TABLE table, int32_t index) {
        return std::make_unique<rtDataStringFilter>(table, index);
    }
};

}  // namespace tamrelData
