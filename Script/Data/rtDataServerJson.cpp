/*
 * Turns the indexes and arrays of server records into template item rows and integer lists. The
 * rows come from the shared data store as plain pointers that the records do not own.
 */
#include "Script/Data/rtDataServerJson.h"

#include "Script/Data/Engine/theManagerData.h"
#include "Script/Data/rtDataItem.h"
#include "framework/core/TamrelFunction.h"

namespace qlData {

const rtDataItem* rtDataServerJson::FindItem(int32_t index) {
    const tamrelData::rtDataMethod* method = tamrelData::theManagerData::Method();
    // Without a store the result is null, the same as for an unknown index.
    if (!method) return nullptr;
    return dynamic_cast<const rtDataItem*>(method->GetData(tamrelData::rtDataEnum::GROUP::Item, index));
}

int32_t rtDataServerJson::TokenToInt(const JsonValue& token) {
    std::string text;
    try {
        text = json_convert::ToString(token);
    } catch (const JsonValueError&) {
        return 0;
    }
    return TamrelFunction::ToInt(text);
}

bool rtDataServerJson::GetJsonItemLink(const std::string& name, const rtDataItem*& link) const {
    int32_t index = 0;
    if (!GetJsonValue(name, index)) return false;
    // An index that matches no item row sets the link to null, unlike a missing key.
    link = FindItem(index);
    return true;
}

bool rtDataServerJson::GetJsonIntArray(const std::string& name, std::vector<int32_t>& values) const {
    JsonPtr array = GetJsonArrayValue(name);
    if (!array) return false;
    // Filled aside, so the old list stays whole if a conversion throws midway.
    std::vector<int32_t> read;
    read.reserve(array->size());
    for (const JsonValue& element : *array) read.push_back(TokenToInt(element));
    values = std::move(read);
    return true;
}

}  // namespace qlData
