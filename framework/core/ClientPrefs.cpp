/*
 * Maps typed reads and writes onto the engine's preference store, using its integer, float and
 * string calls. Booleans are kept as integers 1 and 0 and dates as strings, so SetBool and
 * SetDateTime save through SetInt and SetString. Each key must pass through ConvertKey exactly
 * once on its way to the store.
 */
#include "framework/core/ClientPrefs.h"

#include "platform/DateTimeText.h"
#include "platform/Engine.h"
#include "platform/Log.h"

std::string ClientPrefs::ConvertKey(const std::string& key) {
    return eng::Engine::Get().device().productName + "_" + key;
}

int ClientPrefs::GetInt(const std::string& key, int defaultValue) {
    return eng::Prefs().GetInt(ConvertKey(key), defaultValue);
}

float ClientPrefs::GetFloat(const std::string& key, float defaultValue) {
    return eng::Prefs().GetFloat(ConvertKey(key), defaultValue);
}

std::string ClientPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return eng::Prefs().GetString(ConvertKey(key), defaultValue);
}

bool ClientPrefs::GetBool(const std::string& key, bool defaultValue) {
    return eng::Prefs().GetInt(ConvertKey(key), defaultValue ? 1 : 0) != 0;
}

eng::DateTime ClientPrefs::GetDateTime(const std::string& key, const eng::DateTime& defaultValue) {
    // The default takes the same text route as a stored value, so an absent key simply parses back
    // to the default, without the warning below.
    std::string fallback = eng::ToIsoString(defaultValue);
    std::string text = GetString(key, fallback);
    if (auto value = eng::ParseDateTime(text)) return *value;
    eng::Log::Warning("ClientPrefs: the stored value of '" + key + "' is not a date; the default is used");
    return eng::ParseDateTime(fallback).value_or(defaultValue);
}

bool ClientPrefs::HasKey(const std::string& key) { return eng::Prefs().HasKey(ConvertKey(key)); }

void ClientPrefs::SetInt(const std::string& key, int value) {
    eng::Prefs().SetInt(ConvertKey(key), value);
    Save();
}

void ClientPrefs::SetFloat(const std::string& key, float value) {
    eng::Prefs().SetFloat(ConvertKey(key), value);
    Save();
}

void ClientPrefs::SetString(const std::string& key, const std::string& value) {
    eng::Prefs().SetString(ConvertKey(key), value);
    Save();
}

// Hands on the plain key because SetInt adds the prefix; converting it here as well would store
// the value under a doubly prefixed key that GetBool does not read.
void ClientPrefs::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

void ClientPrefs::SetDateTime(const std::string& key, const eng::DateTime& value) {
    SetString(key, eng::ToIsoString(value));
}

void ClientPrefs::Save() { eng::Prefs().Save(); }

void ClientPrefs::DeleteKey(const std::string& key) { eng::Prefs().DeleteKey(ConvertKey(key)); }
