#pragma once
// A typed front of the engine's stored preferences whose keys carry the
// application's product name: key K is stored as "<product>_K". Setters save
// the store to disk at once; DeleteKey does not.
//
// Dates travel as invariant ISO-8601 text, so a change of the device's
// language or region never makes a stored date unreadable.

#include <string>

#include "platform/DateTime.h"

class ClientPrefs {
public:
    static std::string ConvertKey(const std::string& key);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The stored integer is not 0.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    // The default (the smallest date) when absent; a stored text that is not
    // a date is logged and gives the default too.
    static eng::DateTime GetDateTime(const std::string& key,
                                     const eng::DateTime& defaultValue = eng::DateTime::MinValue());
    static bool HasKey(const std::string& key);

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetBool(const std::string& key, bool value);
    static void SetDateTime(const std::string& key, const eng::DateTime& value);
    static void Save();
    static void DeleteKey(const std::string& key);
};
