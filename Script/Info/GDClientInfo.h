#pragma once
// The one record the device keeps: the file "mb.bytes" in the persistent
// data folder, its indented JSON enciphered with the file cipher.

#include "Script/Info/GDRecord.h"

class GDClientInfo : public GDRecord {
public:
    JsonPtr JsonEncode() override {
        SetJsonValue("notificationPermission", m_bNotificationPermission);
        return m_JsonObject;
    }
    void JsonDecode() override { GetJsonValue("notificationPermission", m_bNotificationPermission); }

    bool m_bNotificationPermission = false;
};
