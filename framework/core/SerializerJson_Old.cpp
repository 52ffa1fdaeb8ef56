/*
 * Builds and reads the JSON object behind the older record base, whose subclasses supply
 * JsonEncode and JsonDecode. Encoding starts from InitJson, which gives the record a fresh object
 * and rewinds the two pools, and the subclass then fills that object. Both decode entry points end
 * in DecodeObject, which stores the object, steps into the root member if the record names one,
 * and calls Init before JsonDecode. Failures inside a decode travel as exceptions up to the entry
 * points, which turn them into warnings and a false result.
 */
#include "framework/core/SerializerJson_Old.h"

#include "platform/JsonDepth.h"
#include "platform/Log.h"

namespace {
std::string TooDeep() { return "the text nests deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels"; }
}  // namespace

SerializerJson_Old::SerializerJson_Old() : m_JsonObject(std::make_shared<JsonValue>(JsonValue::object())) {}

// Parses with exceptions switched off, so malformed text comes back as a discarded value and ends
// as a null pointer, with nothing logged.
JsonPtr SerializerJson_Old::ParseObject(const std::string& text) {
    if (eng::JsonNestedDeeperThan(text)) return nullptr;
    JsonValue parsed = JsonValue::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return nullptr;
    return std::make_shared<JsonValue>(std::move(parsed));
}

void SerializerJson_Old::InitJson() {
    // A fresh object: one being decoded may belong to the caller.
    m_JsonObject = std::make_shared<JsonValue>(JsonValue::object());
    m_TempJsonArray.reset();
    m_TempJsonInfo.reset();
    // The pool entries are emptied in place, so a pointer kept from an earlier encode sees its
    // contents vanish here.
    for (auto& a : m_listJsonArray) *a = JsonValue::array();
    for (auto& o : m_listJsonInfo) *o = JsonValue::object();
    m_nJsonArrayIndex = 0;
    m_nJsonInfoIndex = 0;
}

JsonPtr SerializerJson_Old::StartJsonEncode() {
    InitJson();
    return JsonEncode();
}

std::string SerializerJson_Old::StartJsonEncodeToString(int format) {
    InitJson();
    JsonEncode();
    return GetJsonString(format);
}

std::string SerializerJson_Old::GetJsonString(int format) const {
    if (!m_JsonObject) return "";
    return format == 1 ? m_JsonObject->dump(2) : m_JsonObject->dump();
}

JsonPtr SerializerJson_Old::GetNextJsonArray() {
    // The pool grows by one when the index reaches its end: with two arrays and index 2, a third
    // is added, handed out, and the index becomes 3.
    if (m_nJsonArrayIndex >= static_cast<int32_t>(m_listJsonArray.size()))
        m_listJsonArray.push_back(std::make_shared<JsonValue>(JsonValue::array()));
    JsonPtr a = m_listJsonArray[static_cast<size_t>(m_nJsonArrayIndex++)];
    *a = JsonValue::array();
    return a;
}

// The index moves on at once, so a nested record asking for an object while its parent still fills
// one gets a different object.
JsonPtr SerializerJson_Old::GetNextJsonInfo() {
    if (m_nJsonInfoIndex >= static_cast<int32_t>(m_listJsonInfo.size()))
        m_listJsonInfo.push_back(std::make_shared<JsonValue>(JsonValue::object()));
    JsonPtr o = m_listJsonInfo[static_cast<size_t>(m_nJsonInfoIndex++)];
    *o = JsonValue::object();
    return o;
}

void SerializerJson_Old::WarnFailure(const std::string& what, const std::string& input) {
    eng::Log::Warning("json error : " + what);
    eng::Log::Warning("Unable to parse jsonObject : " + SerializerJson::TextForLog(input));
}

bool SerializerJson_Old::StartJsonDecode(std::string_view text) {
    if (text.empty()) return false;
    // From here on a failed decode leaves the record with an empty object, while the empty text
    // above leaves the earlier one in place.
    InitJson();
    try {
        if (eng::JsonNestedDeeperThan(text)) throw JsonValueError(TooDeep());
        JsonValue parsed = JsonValue::parse(text);
        if (!parsed.is_object()) throw JsonValueError("the text is not a JSON object");
        return DecodeObject(std::make_shared<JsonValue>(std::move(parsed)));
    } catch (const std::exception& e) {
        WarnFailure(e.what(), std::string(text));
        return false;
    }
}

bool SerializerJson_Old::StartJsonDecode(JsonPtr object) {
    if (!object) return false;
    try {
        if (!object->is_object()) throw JsonValueError("the token is not a JSON object");
        return DecodeObject(std::move(object));
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("json error : ") + e.what());
        // The pointer is null here once it has been moved into DecodeObject, hence the test before
        // it is dereferenced.
        eng::Log::Warning("Unable to parse jsonObject : " +
                          (object ? SerializerJson::GetJsonStringForLog(*object, -1) : ""));
        return false;
    }
}

bool SerializerJson_Old::DecodeObject(JsonPtr object) {
    m_JsonObject = std::move(object);
    // A missing root member ends the decode without a warning, and neither Init nor JsonDecode
    // runs.
    if (!RootPropertyParse()) return false;
    Init();
    JsonDecode();
    return true;
}

bool SerializerJson_Old::RootPropertyParse() {
    std::string root = GetRootPropety();
    if (root.empty()) return true;
    JsonPtr inner = GetJsonValue(m_JsonObject, root);
    if (!inner) return false;
    m_JsonObject = std::move(inner);
    return true;
}

JsonPtr SerializerJson_Old::GetJsonValue(const JsonPtr& object, const std::string& name) {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(name);
    if (it == object->end() || !it->is_object()) return nullptr;
    return SerializerJson::ShareJsonPart(object, *it);
}

// Returns a separate copy, so changing it does not touch the parent. An array [1,2] and a string
// "[1,2]" give the same result, null gives none, and the number 5 is dumped as "5", parses to a
// non-array and raises.
JsonPtr SerializerJson_Old::GetJsonArrayValue(const JsonPtr& object, const std::string& name) {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(name);
    if (it == object->end()) return nullptr;
    // The member's text: a string's characters, any other token its JSON text.
    std::string text = it->is_string() ? it->get<std::string>() : it->is_null() ? std::string() : it->dump();
    if (text.empty()) return nullptr;
    if (eng::JsonNestedDeeperThan(text)) throw JsonValueError("member \"" + name + "\": " + TooDeep());
    JsonValue parsed = JsonValue::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        throw JsonValueError("member \"" + name + "\" is not a JSON array");
    return std::make_shared<JsonValue>(std::move(parsed));
}
