#include "framework/core/SerializerJson.h"

#include <algorithm>
#include <charconv>

#include "platform/Log.h"

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}
}  // namespace

namespace json_convert {

namespace {

// Short text of a token for error messages.
std::string Describe(const JsonValue& token) {
    std::string text = token.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return std::string(token.type_name()) + " " + text;
}

// An integer text: optional sign, decimal digits, surrounding white space.
bool ParseIntegerText(std::string_view text, bool& negative, uint64_t& magnitude) {
    text = TrimText(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    return ec == std::errc() && end == text.data() + text.size();
}

// A real number text in the invariant form: optional sign, digits, a point, an exponent.
template <class F>
bool ParseRealText(std::string_view text, F& out) {
    text = TrimText(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (negative) out = -out;
    return true;
}

// A real becomes an integer rounded half to even.
double RoundForInteger(const JsonValue& token, const char* typeName) {
    double d = token.get<double>();
    if (!std::isfinite(d)) ThrowNotConvertible(token, typeName);
    return std::nearbyint(d);
}

}  // namespace

std::string_view TrimText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

void ThrowNotConvertible(const JsonValue& token, const char* typeName) {
    throw JsonValueError("cannot convert " + Describe(token) + " to " + typeName);
}

bool IsBlankText(const JsonValue& token) {
    return token.is_string() && TrimText(token.get_ref<const std::string&>()).empty();
}

bool ToBool(const JsonValue& token) {
    if (token.is_boolean()) return token.get<bool>();
    if (token.is_number_integer()) return token.get<uint64_t>() != 0;
    if (token.is_number_float()) return token.get<double>() != 0.0;
    if (token.is_string()) {
        std::string_view t = TrimText(token.get_ref<const std::string&>());
        if (EqualsIgnoringCase(t, "true")) return true;
        if (EqualsIgnoringCase(t, "false")) return false;
    }
    ThrowNotConvertible(token, "bool");
}

int64_t ToInt64(const JsonValue& token) {
    if (token.is_number_unsigned()) {
        uint64_t u = token.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) ThrowNotConvertible(token, "integer");
        return static_cast<int64_t>(u);
    }
    if (token.is_number_integer()) return token.get<int64_t>();
    if (token.is_number_float()) {
        double d = RoundForInteger(token, "integer");
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) ThrowNotConvertible(token, "integer");
        return static_cast<int64_t>(d);
    }
    if (token.is_boolean()) return token.get<bool>() ? 1 : 0;
    if (token.is_string()) {
        bool negative;
        uint64_t magnitude;
        if (ParseIntegerText(token.get_ref<const std::string&>(), negative, magnitude)) {
            if (!negative && magnitude <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(magnitude);
            if (negative && magnitude <= static_cast<uint64_t>(INT64_MAX) + 1)
                return static_cast<int64_t>(0 - magnitude);
        }
    }
    ThrowNotConvertible(token, "integer");
}

uint64_t ToUInt64(const JsonValue& token) {
    if (token.is_number_unsigned()) return token.get<uint64_t>();
    if (token.is_number_integer()) {
        int64_t v = token.get<int64_t>();
        if (v < 0) ThrowNotConvertible(token, "unsigned integer");
        return static_cast<uint64_t>(v);
    }
    if (token.is_number_float()) {
        double d = RoundForInteger(token, "unsigned integer");
        if (d < 0.0 || d >= 18446744073709551616.0) ThrowNotConvertible(token, "unsigned integer");
        return static_cast<uint64_t>(d);
    }
    if (token.is_boolean()) return token.get<bool>() ? 1 : 0;
    if (token.is_string()) {
        bool negative;
        uint64_t magnitude;
        if (ParseIntegerText(token.get_ref<const std::string&>(), negative, magnitude) && (!negative || magnitude == 0))
            return magnitude;
    }
    ThrowNotConvertible(token, "unsigned integer");
}

double ToDouble(const JsonValue& token) {
    if (token.is_number()) return token.get<double>();
    if (token.is_boolean()) return token.get<bool>() ? 1.0 : 0.0;
    double d;
    if (token.is_string() && ParseRealText(token.get_ref<const std::string&>(), d)) return d;
    ThrowNotConvertible(token, "double");
}

float ToFloat(const JsonValue& token) {
    if (token.is_string()) {
        float f;
        if (ParseRealText(token.get_ref<const std::string&>(), f)) return f;
        ThrowNotConvertible(token, "float");
    }
    double d = ToDouble(token);
    // Beyond the float range the value becomes an infinity rather than failing.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

std::string ToString(const JsonValue& token) {
    if (token.is_string()) return token.get<std::string>();
    if (token.is_null()) return "";
    if (token.is_boolean()) return token.get<bool>() ? "True" : "False";
    if (token.is_number()) return token.dump();
    ThrowNotConvertible(token, "text");
}

eng::DateTime ToDateTime(const JsonValue& token) {
    if (token.is_string()) {
        if (auto value = eng::ParseDateTime(token.get_ref<const std::string&>())) return *value;
    }
    ThrowNotConvertible(token, "date-time");
}

eng::TimeSpan ToTimeSpan(const JsonValue& token) {
    if (token.is_string()) {
        if (auto value = eng::ParseTimeSpan(token.get_ref<const std::string&>())) return *value;
    }
    ThrowNotConvertible(token, "time span");
}

bool TryEnumNumber(const JsonValue& token, bool isSigned, int64_t& asSigned, uint64_t& asUnsigned) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (token.is_number_unsigned()) {
        magnitude = token.get<uint64_t>();
    } else if (token.is_number_integer()) {
        int64_t v = token.get<int64_t>();
        negative = v < 0;
        magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    } else if (!token.is_string() || !ParseIntegerText(token.get_ref<const std::string&>(), negative, magnitude)) {
        return false;
    }
    if (isSigned) {
        if (negative ? magnitude > static_cast<uint64_t>(INT64_MAX) + 1 : magnitude > static_cast<uint64_t>(INT64_MAX))
            return false;
        asSigned = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
        return true;
    }
    if (negative && magnitude != 0) return false;
    asUnsigned = magnitude;
    return true;
}

double FloatAsWritten(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = value;
    std::from_chars(buf, end, d);
    return d;
}

JsonValue RealToJson(double value) {
    if (std::isfinite(value)) return JsonValue(value);
    if (std::isnan(value)) return JsonValue("NaN");
    return JsonValue(value > 0 ? "Infinity" : "-Infinity");
}

}  // namespace json_convert

// ---------------------------------------------------------------------------

namespace {

std::string Indented(const JsonValue& value) { return value.dump(2, ' ', false, JsonValue::error_handler_t::replace); }

std::string Compact(const JsonValue& value) { return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace); }

}  // namespace

SerializerJson::SerializerJson() {
    m_classPoolJObject.SetEvent([] { return std::make_shared<JsonValue>(JsonValue::object()); });
    m_classPoolJArray.SetEvent([] { return std::make_shared<JsonValue>(JsonValue::array()); });
}

SerializerJson::SerializerJson(const SerializerJson&) : SerializerJson() {}

void SerializerJson::InitJson() {
    m_JsonObject.reset();
    m_JsonArray.reset();
    // A builder may have been moved from or overwritten; each goes back as an empty one of its kind.
    for (auto& object : m_classPoolJObject.GetActiveList()) {
        if (object->is_object())
            object->clear();
        else
            *object = JsonValue::object();
    }
    for (auto& array : m_classPoolJArray.GetActiveList()) {
        if (array->is_array())
            array->clear();
        else
            *array = JsonValue::array();
    }
    m_classPoolJObject.Init();
    m_classPoolJArray.Init();
}

JsonPtr SerializerJson::StartJsonEncode() {
    InitJson();
    m_JsonObject = m_classPoolJObject.Pop();
    return JsonEncode();
}

std::string SerializerJson::StartJsonEncodeToString(int format) {
    StartJsonEncode();
    return GetJsonString(format);
}

std::string SerializerJson::GetJsonString(int) const { return m_JsonObject ? Indented(*m_JsonObject) : ""; }

std::string SerializerJson::GetJsonString(const JsonPtr& object, int format) {
    return object ? GetJsonString(*object, format) : "";
}

std::string SerializerJson::GetJsonString(const JsonValue& object, int format) {
    return format == 1 ? Indented(object) : Compact(object);
}

JsonPtr SerializerJson::ParseJson(const std::string& text) {
    if (text.empty()) return nullptr;
    std::string error;
    try {
        auto parsed = std::make_shared<JsonValue>(JsonValue::parse(text));
        if (parsed->is_object()) return parsed;
        error = std::string("the text holds a JSON ") + parsed->type_name() + ", not an object";
    } catch (const std::exception& e) {
        error = e.what();
        // The parser quotes the input it read last, which may be part of a secret value.
        size_t quoted = error.find("; last read: ");
        if (quoted != std::string::npos) error.erase(quoted);
    }
    eng::Log::Warning("json error : " + error);
    eng::Log::Warning("Unable to parse json : " + HideSecretsForLog(text));
    return nullptr;
}

bool SerializerJson::StartJsonDecode(JsonPtr object) {
    if (!object || !object->is_object()) return false;
    InitJson();
    m_JsonObject = std::move(object);
    std::string root = GetRootPropety();
    if (!root.empty()) {
        JsonPtr inner = GetJsonObjectValue(m_JsonObject, root);
        if (!inner) return false;
        m_JsonObject = std::move(inner);
    }
    try {
        JsonDecode();
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("json error : ") + e.what());
        eng::Log::Warning("Unable to parse from JsonObject : " + HideSecretsForLog(GetJsonString()));
        return false;
    }
    return true;
}

const JsonValue* SerializerJson::FindMember(const JsonValue* object, const std::string& name) {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(name);
    return it == object->end() ? nullptr : &*it;
}

void SerializerJson::RethrowForMember(const std::string& name) {
    try {
        throw;
    } catch (const std::exception& e) {
        // The reason quotes the value, which must not reach the log for a secret member.
        if (IsSecretMember(name)) throw JsonValueError("member \"" + name + "\" does not convert");
        throw JsonValueError("member \"" + name + "\": " + e.what());
    }
}

JsonPtr SerializerJson::GetJsonTokenValue(const JsonPtr& object, const std::string& name) {
    const JsonValue* member = FindMember(object.get(), name);
    return member ? ShareJsonPart(object, *member) : nullptr;
}

JsonPtr SerializerJson::GetJsonObjectValue(const JsonPtr& object, const std::string& name) {
    const JsonValue* member = FindMember(object.get(), name);
    return member && member->is_object() ? ShareJsonPart(object, *member) : nullptr;
}

JsonPtr SerializerJson::GetJsonArrayValue(const JsonPtr& object, const std::string& name) {
    const JsonValue* member = FindMember(object.get(), name);
    return member && member->is_array() ? ShareJsonPart(object, *member) : nullptr;
}

namespace {

// Members whose values never reach a log line: the game server's access
// token and the identity service's token.
// The device id is not a secret to the server, but it identifies the player and stays out of logs.
constexpr std::string_view kSecretMembers[] = {"accessToken", "firebaseIdToken", "duid"};

// The end of the JSON value that starts at `i` (at most the text's end): a
// text up to its closing quote, an object or array up to its matching
// bracket, anything else up to the next separator.
size_t SkipJsonValue(const std::string& text, size_t i) {
    auto skipString = [&text](size_t at) {
        ++at;
        while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
        return std::min(at + 1, text.size());
    };
    if (i >= text.size()) return i;
    if (text[i] == '"') return skipString(i);
    if (text[i] == '{' || text[i] == '[') {
        int depth = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '"') {
                i = skipString(i);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++i;
            if (depth == 0) break;
        }
        return i;
    }
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && text[i] != '\n') ++i;
    return i;
}

}  // namespace

bool SerializerJson::IsSecretMember(std::string_view name) {
    return std::find(std::begin(kSecretMembers), std::end(kSecretMembers), name) != std::end(kSecretMembers);
}

std::string SerializerJson::HideSecretsForLog(std::string_view text) {
    std::string out(text);
    for (std::string_view name : kSecretMembers) {
        const std::string key = "\"" + std::string(name) + "\"";
        size_t pos = 0;
        while ((pos = out.find(key, pos)) != std::string::npos) {
            size_t i = pos + key.size();
            while (i < out.size() && IsSpace(out[i])) ++i;
            if (i >= out.size() || out[i] != ':') {
                pos = i;
                continue;
            }
            ++i;
            while (i < out.size() && IsSpace(out[i])) ++i;
            out.replace(i, SkipJsonValue(out, i) - i, "\"\"");
            pos = i + 2;
        }
    }
    return out;
}
