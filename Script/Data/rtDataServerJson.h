#pragma once
// Base of the records the game server sends as configuration (game settings,
// memberships, shop rows). They are only ever read: JsonEncode hands back the
// object last decoded. Item indexes in them resolve to template item rows.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/SerializerJson.h"

namespace qlData {

class rtDataItem;

class rtDataServerJson : public SerializerJson {
public:
    JsonPtr JsonEncode() override { return m_JsonObject; }

    // The item row of that index in any item table; null when none has it.
    static const rtDataItem* FindItem(int32_t index);
    // A token as an integer: its text through TamrelFunction::ToInt, so a
    // number or a numeric text converts and anything else gives 0.
    static int32_t TokenToInt(const JsonValue& token);

protected:
    // Reads the index under the key into the link; a missing key leaves the
    // link as it was.
    bool GetJsonItemLink(const std::string& name, const rtDataItem*& link) const;
    // A new list from the key's array, element by element through TokenToInt;
    // a missing key, or one that is no array, leaves the list as it was.
    bool GetJsonIntArray(const std::string& name, std::vector<int32_t>& values) const;
};

}  // namespace qlData
