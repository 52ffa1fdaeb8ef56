#pragma once
// Base of every JSON record: a record writes itself into a JSON object in
// JsonEncode and reads itself back in JsonDecode, optionally from the member
// named by GetRootPropety. Reading never passes an error on: a failed decode
// writes two warnings and returns false, with the members read before the
// failure already updated.
//
// JSON objects, arrays and tokens are shared values (JsonPtr). A record reads
// an object it is given in place, without copying it. The objects and arrays
// an encode hands out are the record's own builders: they stay valid only
// until the record's next encode or decode starts, which empties them and
// takes them back for reuse.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/ClassPoolManager.h"
#include "framework/core/EnumNames.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"

// A JSON value of any kind; objects keep their members in insertion order.
using JsonValue = nlohmann::ordered_json;
// A shared JSON value: an object, an array or any token; null for none.
using JsonPtr = std::shared_ptr<JsonValue>;

// A member that cannot be converted to the requested type, or a misuse of the
// encode helpers. Inside JsonDecode it makes StartJsonDecode fail.
class JsonValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value conversions of the typed getters. Each throws JsonValueError when
// the token does not convert; numbers given as text convert (invariant form).
namespace json_convert {
bool ToBool(const JsonValue& token);
int64_t ToInt64(const JsonValue& token);
uint64_t ToUInt64(const JsonValue& token);
float ToFloat(const JsonValue& token);
double ToDouble(const JsonValue& token);
std::string ToString(const JsonValue& token);
eng::DateTime ToDateTime(const JsonValue& token);
eng::TimeSpan ToTimeSpan(const JsonValue& token);
std::string_view TrimText(std::string_view text);
// Whether the token is a text that is empty or only white space.
bool IsBlankText(const JsonValue& token);
// An integer member or a numeric text as a 64-bit value of the given signedness; false otherwise.
bool TryEnumNumber(const JsonValue& token, bool isSigned, int64_t& asSigned, uint64_t& asUnsigned);
[[noreturn]] void ThrowNotConvertible(const JsonValue& token, const char* typeName);
// The shortest text that reads back as the same float, as a double value.
double FloatAsWritten(float value);
// A real as a JSON value: a number when finite; "Infinity", "-Infinity" or
// "NaN" as text otherwise (a JSON number cannot hold them, and the library
// would write null, which no real member reads back), as the getters read them.
JsonValue RealToJson(double value);
}  // namespace json_convert

class SerializerJson {
public:
    SerializerJson();
    virtual ~SerializerJson() = default;
    // A copy has its own, empty builders and no current object.
    SerializerJson(const SerializerJson&);
    // Nothing is copied, so assigning to itself is as safe as any other assignment.
    SerializerJson& operator=(const SerializerJson&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

    // Writes the record's members into m_JsonObject and returns it.
    virtual JsonPtr JsonEncode() = 0;
    // Reads the record's members from m_JsonObject.
    virtual void JsonDecode() = 0;
    // The member that holds the record's object inside a decoded object; "" for none.
    virtual std::string GetRootPropety() { return ""; }
    // The decode entry. A token that is not an object counts as none: false.
    virtual bool StartJsonDecode(JsonPtr object);
    // Merges a partial update into an already decoded record; false in the base.
    virtual bool UpdateInfo(const JsonPtr& object) { return false; }

    // Empties and takes back the builders, takes a fresh root object and encodes into it.
    JsonPtr StartJsonEncode();
    // StartJsonEncode, then the root object as indented text (the format is not used).
    std::string StartJsonEncodeToString(int format = 0);
    // The current object as indented text (the format is not used); "" when there is none.
    std::string GetJsonString(int format = 0) const;
    // Compact text for format 0, indented for format 1; "" for none.
    static std::string GetJsonString(const JsonPtr& object, int format);
    static std::string GetJsonString(const JsonValue& object, int format);

    // One JSON object, or null: silently for an empty text, with the warnings
    // "json error : ..." and "Unable to parse json : ..." for anything else
    // that is not one JSON object. Text nested deeper than eng::kMaxJsonDepth,
    // or with an object of more than eng::kMaxJsonObjectMembers members, is
    // refused where the parse reaches the bound, before any more is built.
    static JsonPtr ParseJson(const std::string& text);

    // Member access on a given object; a null object, or a token that is not
    // an object, counts as an object without members. Results share the
    // given object.
    static JsonPtr GetJsonTokenValue(const JsonPtr& object, const std::string& name);
    static JsonPtr GetJsonObjectValue(const JsonPtr& object, const std::string& name);
    static JsonPtr GetJsonArrayValue(const JsonPtr& object, const std::string& name);
    static bool IsValue(const JsonPtr& object, const std::string& name) { return IsValue(object.get(), name); }
    static bool IsValue(const JsonValue* object, const std::string& name) { return FindMember(object, name); }
    // A shared pointer to a part of a value (an array element, a member) that keeps the whole alive.
    static JsonPtr ShareJsonPart(const JsonPtr& whole, const JsonValue& part) {
        return JsonPtr(whole, const_cast<JsonValue*>(&part));
    }

    // The typed getters. A missing member returns false and leaves the value
    // untouched, so a record keeps the defaults it was constructed with; a
    // blank date-time or time span counts as missing. Other members convert
    // or raise JsonValueError. Enumerations take any integer, a numeric text
    // or a member name (case-sensitive); anything else returns false and
    // leaves the value untouched.
    template <class T>
    static bool GetJsonValue(const JsonValue* object, const std::string& name, T& value);
    template <class T>
    static bool GetJsonValue(const JsonPtr& object, const std::string& name, T& value) {
        return GetJsonValue(object.get(), name, value);
    }
    // The value, or T's default when the getter above returns false.
    template <class T>
    static T GetJsonValue(const JsonValue* object, const std::string& name) {
        T value{};
        GetJsonValue(object, name, value);
        return value;
    }
    template <class T>
    static T GetJsonValue(const JsonPtr& object, const std::string& name) {
        return GetJsonValue<T>(object.get(), name);
    }
    // Parses the text as a JSON object (a parse failure raises) and reads the member.
    template <class T>
    static bool GetJsonValueFromString(const std::string& json, const std::string& name, T& value);

    // The text with the values of secret members ("accessToken",
    // "firebaseIdToken", and the device id "duid") left out wherever they appear, nested ones included,
    // for log lines. Works on text that does not parse as well.
    static std::string HideSecretsForLog(std::string_view jsonText);
    static bool IsSecretMember(std::string_view name);

    // Outside data in a log line is cut to this many characters: a reply may
    // be megabytes long, and its indented text many times that.
    static constexpr size_t kMaxLoggedChars = 4096;
    // At most maxChars characters of the text, cut at a character boundary and marked "...".
    static std::string CutText(std::string_view text, size_t maxChars);
    // Outside text for a log line: secrets hidden, cut to kMaxLoggedChars.
    static std::string TextForLog(std::string_view text);
    // A value's text for a log line (indented by `indent`, compact for -1):
    // secrets hidden, and never more than kMaxLoggedChars of it is written,
    // however large the value.
    static std::string GetJsonStringForLog(const JsonValue& value, int indent = 2);
    // The text of reply data handed to the text-form callbacks: indented, or
    // compact when indenting would make it more than four times as long, so
    // deeply nested data cannot blow up into a huge text.
    static std::string GetJsonTextOfData(const JsonValue& value);

protected:
    // A record's one list of members, walked by JsonEncode and JsonDecode
    // alike (framework/core/SerializerJsonFields.h).
    class Fields;

    // Builders for nested members during JsonEncode: an empty object or array from the record's pools.
    JsonPtr GetNextJsonObject() { return m_classPoolJObject.Pop(); }
    JsonPtr GetNextJsonArray() { return m_classPoolJArray.Pop(); }

    JsonPtr GetJsonTokenValue(const std::string& name) const { return GetJsonTokenValue(m_JsonObject, name); }
    JsonPtr GetJsonObjectValue(const std::string& name) const { return GetJsonObjectValue(m_JsonObject, name); }
    JsonPtr GetJsonArrayValue(const std::string& name) const { return GetJsonArrayValue(m_JsonObject, name); }
    bool IsValue(const std::string& name) const { return IsValue(m_JsonObject.get(), name); }
    template <class T>
    bool GetJsonValue(const std::string& name, T& value) const {
        return GetJsonValue(m_JsonObject.get(), name, value);
    }
    // The token converted to T (raising when it does not convert, or for no
    // token); a blank date-time or time span gives T's default.
    template <class T>
    static T GetJsonValue(const JsonValue* token);
    template <class T>
    static T GetJsonValue(const JsonPtr& token) {
        return GetJsonValue<T>(token.get());
    }

    // Adds a member to m_JsonObject; a name already present raises JsonValueError.
    template <class T>
    void SetJsonValue(const std::string& name, const T& value);

    JsonPtr m_JsonObject;
    JsonPtr m_JsonArray;
    ClassPoolManager<JsonValue> m_classPoolJObject;
    ClassPoolManager<JsonValue> m_classPoolJArray;

private:
    static const JsonValue* FindMember(const JsonValue* object, const std::string& name);
    [[noreturn]] static void RethrowForMember(const std::string& name);
    void InitJson();

    template <class T>
    static T Convert(const JsonValue& token);
    template <class T>
    static bool ReadEnum(const JsonValue& token, T& value);

public:
    // The JSON token a value is written as (enumerations as their number).
    template <class T>
    static JsonValue ToJson(const T& value);
};

// ---------------------------------------------------------------------------

template <class T>
T SerializerJson::Convert(const JsonValue& token) {
    using namespace json_convert;
    if constexpr (std::is_same_v<T, bool>) {
        return ToBool(token);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t v = ToInt64(token);
        if (!std::in_range<T>(v)) ThrowNotConvertible(token, "integer");
        return static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t v = ToUInt64(token);
        if (!std::in_range<T>(v)) ThrowNotConvertible(token, "unsigned integer");
        return static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return ToFloat(token);
    } else if constexpr (std::is_same_v<T, double>) {
        return ToDouble(token);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ToString(token);
    } else if constexpr (std::is_same_v<T, eng::DateTime>) {
        return ToDateTime(token);
    } else if constexpr (std::is_same_v<T, eng::TimeSpan>) {
        return ToTimeSpan(token);
    } else if constexpr (std::is_enum_v<T>) {
        T value{};
        if (!ReadEnum(token, value)) ThrowNotConvertible(token, "enumeration");
        return value;
    } else {
        return token.template get<T>();
    }
}

template <class T>
bool SerializerJson::ReadEnum(const JsonValue& token, T& value) {
    using U = std::underlying_type_t<T>;
    if constexpr (HasEnumNames<T>) {
        if (token.is_string()) {
            if (auto named = EnumFromName<T>(json_convert::TrimText(token.template get_ref<const std::string&>()))) {
                value = *named;
                return true;
            }
        }
    }
    int64_t s = 0;
    uint64_t u = 0;
    if (!json_convert::TryEnumNumber(token, std::is_signed_v<U>, s, u)) return false;
    if constexpr (std::is_signed_v<U>) {
        if (!std::in_range<U>(s)) return false;
        value = static_cast<T>(static_cast<U>(s));
    } else {
        if (!std::in_range<U>(u)) return false;
        value = static_cast<T>(static_cast<U>(u));
    }
    return true;
}

template <class T>
bool SerializerJson::GetJsonValue(const JsonValue* object, const std::string& name, T& value) {
    const JsonValue* member = FindMember(object, name);
    if (!member) return false;
    if constexpr (std::is_enum_v<T>) {
        return ReadEnum(*member, value);
    } else {
        if constexpr (std::is_same_v<T, eng::DateTime> || std::is_same_v<T, eng::TimeSpan>) {
            if (json_convert::IsBlankText(*member)) return false;
        }
        try {
            value = Convert<T>(*member);
        } catch (...) {
            RethrowForMember(name);
        }
        return true;
    }
}

template <class T>
T SerializerJson::GetJsonValue(const JsonValue* token) {
    if (!token) throw JsonValueError("no value to convert");
    if constexpr (std::is_same_v<T, eng::DateTime> || std::is_same_v<T, eng::TimeSpan>) {
        if (json_convert::IsBlankText(*token)) return T{};
    }
    return Convert<T>(*token);
}

template <class T>
bool SerializerJson::GetJsonValueFromString(const std::string& json, const std::string& name, T& value) {
    JsonValue parsed = JsonValue::parse(json);
    if (!parsed.is_object()) throw JsonValueError("the text is not a JSON object");
    return GetJsonValue(&parsed, name, value);
}

template <class T>
JsonValue SerializerJson::ToJson(const T& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if constexpr (std::is_signed_v<T>)
            return JsonValue(static_cast<int64_t>(value));
        else
            return JsonValue(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return json_convert::RealToJson(json_convert::FloatAsWritten(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return json_convert::RealToJson(value);
    } else if constexpr (std::is_same_v<T, eng::DateTime>) {
        return JsonValue(eng::ToIsoString(value));
    } else if constexpr (std::is_same_v<T, eng::TimeSpan>) {
        return JsonValue(eng::ToTimeSpanString(value));
    } else if constexpr (std::is_enum_v<T>) {
        return ToJson(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return JsonValue(value);
    }
}

template <class T>
void SerializerJson::SetJsonValue(const std::string& name, const T& value) {
    if (!m_JsonObject || !m_JsonObject->is_object()) throw JsonValueError("no object to add \"" + name + "\" to");
    if (m_JsonObject->contains(name)) throw JsonValueError("member \"" + name + "\" is already present");
    (*m_JsonObject)[name] = ToJson(value);
}
