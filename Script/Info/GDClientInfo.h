#pragma once
// The one record the device keeps: the file "mb.bytes" in the persistent
// data folder, its indented JSON enciphered with the file cipher.

#include "Script/Info/GDRecord.h"
#include "framework/core/SerializerJsonFields.h"

class GDClientInfo : public GDRecord {
public:
    JsonPtr JsonEncode() override {
        Fields f(*this, Fields::Direction::Encode);
        JsonFields(f);
        return m_JsonObject;
    }
    void JsonDecode() override {
        Fields f(*this, Fields::Direction::Decode);
        JsonFields(f);
    }

    bool m_bNotificationPermission = false;

private:
    void JsonFields(Fields& f) { f("notificationPermission", m_bNotificationPermission); }
};
