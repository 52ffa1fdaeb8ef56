#pragma once
// The older JSON record base, kept beside SerializerJson for the records that
// still use it (the asset-bundle list). A record writes itself into
// m_JsonObject in JsonEncode and reads itself back in JsonDecode; decoding
// text never lets a failure out: it logs "json error : ..." and
// "Unable to parse jsonObject : ..." and returns false.
//
// Unlike SerializerJson, enumerations are read and written by member name
// only, a member already present is overwritten, and arrays are read as the
// member's JSON text parsed again.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/core/SerializerJson.h"
#include "framework/core/TamrelFunction.h"

template <class T>
concept OldJsonValue = std::is_same_v<T, std::string> || std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t> ||
    std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
    std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> || std::is_same_v<T, eng::DateTime> ||
    std::is_same_v<T, eng::TimeSpan>;

class SerializerJson_Old {
public:
    SerializerJson_Old();
    virtual ~SerializerJson_Old() = default;

    virtual JsonPtr JsonEncode() = 0;
    virtual void JsonDecode() = 0;
    virtual std::string GetRootPropety() { return ""; }
    virtual void Init() {}
    // False for the empty text (no log); false with the two warnings for text
    // that is not a JSON object or fails to decode.
    virtual bool StartJsonDecode(std::string_view text);
    // The object (or a token that should be one) is decoded in place; false for none.
    virtual bool StartJsonDecode(JsonPtr object);

    void InitJson();
    JsonPtr StartJsonEncode();
    std::string StartJsonEncodeToString(int format = 1);
    // Indented for format 1 (the default), one line otherwise.
    std::string GetJsonString(int format = 1) const;
    // The next pooled array or object, emptied; the pools grow as needed.
    JsonPtr GetNextJsonArray();
    JsonPtr GetNextJsonInfo();

    template <OldJsonValue T>
    void SetJsonValue(const std::string& name, const T& value) {
        (*m_JsonObject)[name] = SerializerJson::ToJson(value);
    }
    void SetJsonValue(const std::string& name, const char* value) { SetJsonValue(name, std::string(value)); }
    template <HasEnumNames E>
    void SetJsonEnumValue(const std::string& name, E value) {
        (*m_JsonObject)[name] = std::string(EnumToName(value));
    }

    // The object under the name, sharing its parent; none when absent or not an object.
    static JsonPtr GetJsonValue(const JsonPtr& object, const std::string& name);
    JsonPtr GetJsonValue(const std::string& name) const { return GetJsonValue(m_JsonObject, name); }
    // False, leaving the value, when absent (or a blank date or span); a
    // member that does not convert raises JsonValueError inside a decode.
    template <OldJsonValue T>
    static bool GetJsonValue(const JsonPtr& object, const std::string& name, T& value) {
        return SerializerJson::GetJsonValue(object.get(), name, value);
    }
    template <OldJsonValue T>
    bool GetJsonValue(const std::string& name, T& value) const {
        return GetJsonValue(m_JsonObject, name, value);
    }
    // By member name; false when absent or blank. An unknown name gives the member of value 0.
    template <HasEnumNames E>
    static bool GetJsonEnumValue(const JsonPtr& object, const std::string& name, E& value) {
        std::string text;
        if (!GetJsonValue(object, name, text) || text.empty()) return false;
        value = TamrelFunction::ToEnum<E>(text);
        return true;
    }
    template <HasEnumNames E>
    bool GetJsonEnumValue(const std::string& name, E& value) const {
        return GetJsonEnumValue(m_JsonObject, name, value);
    }
    // False when the text is not a JSON object or the member is absent.
    template <OldJsonValue T>
    static bool GetJsonValueFromString(const std::string& json, const std::string& name, T& value) {
        JsonPtr parsed = ParseObject(json);
        return parsed && GetJsonValue(parsed, name, value);
    }
    // The member's JSON text parsed again as an array; none when absent or
    // empty. Text that is not an array raises JsonValueError inside a decode.
    static JsonPtr GetJsonArrayValue(const JsonPtr& object, const std::string& name);
    JsonPtr GetJsonArrayValue(const std::string& name) const { return GetJsonArrayValue(m_JsonObject, name); }

    JsonPtr m_JsonObject;
    JsonPtr m_TempJsonArray;
    JsonPtr m_TempJsonInfo;
    int32_t m_nJsonArrayIndex = 0;
    std::vector<JsonPtr> m_listJsonArray;
    int32_t m_nJsonInfoIndex = 0;
    std::vector<JsonPtr> m_listJsonInfo;

private:
    static JsonPtr ParseObject(const std::string& text);
    bool RootPropertyParse();
    bool DecodeObject(JsonPtr object);
    static void WarnFailure(const std::string& what, const std::string& input);
};
