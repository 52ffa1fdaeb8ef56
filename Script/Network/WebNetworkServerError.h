#pragma once
// Reply records that the client itself decodes: the detail of error 2001
// (an item the player lacks) and the two account checks' flags. A key
// missing from the data leaves the field as it was.

#include <cstdint>

#include "framework/core/SerializerJson.h"

// {"item_idx", "item_count"}: the missing item's row index and how many are missing.
class WebNetworkServerError : public SerializerJson {
public:
    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;

    int32_t m_nItemIndex = 0;
    int32_t m_nItemCount = 0;
};

// {"userExist"}: the device already has an account.
class GDCheckUser : public SerializerJson {
public:
    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;
    bool m_bUserExist = false;
};

// {"admin"}: the device belongs to a tester.
class GDTestUserCheck : public SerializerJson {
public:
    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override;
    bool m_bTester = false;
};
