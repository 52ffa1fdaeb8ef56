#include "framework/core/SerializerJson.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <nlohmann/detail/output/output_adapters.hpp>
#include <nlohmann/detail/output/serializer.hpp>
#include <vector>

#include "framework/core/Utf16.h"
#include "platform/JsonDepth.h"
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

// A summary of a token for error messages, at most 60 characters: its kind
// and size for a container (never its contents, which may be huge or deeply
// nested), the start of a text, the value of anything else.
std::string Describe(const JsonValue& token) {
    std::string text;
    switch (token.type()) {
        case JsonValue::value_t::object: text = "object of " + std::to_string(token.size()) + " members"; break;
        case JsonValue::value_t::array: text = "array of " + std::to_string(token.size()) + " elements"; break;
        case JsonValue::value_t::binary:
            text = "binary of " + std::to_string(token.get_binary().size()) + " bytes";
            break;
        case JsonValue::value_t::string: {
            const std::string& value = token.get_ref<const std::string&>();
            text = "string " + JsonValue(value.substr(0, 48)).dump(-1, ' ', false, JsonValue::error_handler_t::replace);
            if (value.size() > 48) text += "...";
            break;
        }
        default: text = std::string(token.type_name()) + " " + token.dump(); break;
    }
    return SerializerJson::CutText(text, 60);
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
    if (token.is_number()) {
        // A number too large for a double parses as an infinity; like its text, it fails.
        double d = token.get<double>();
        if (!std::isfinite(d)) ThrowNotConvertible(token, "double");
        return d;
    }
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
    // A number beyond the float range fails, as its text does; it never
    // becomes an infinity. (Infinity itself arrives only as text.)
    // Below the halfway point past the largest float a number still rounds to
    // it (so the text a float is written as reads back); from there it fails.
    constexpr double kFirstOverflow = 0x1.ffffffp+127;
    constexpr float kMax = std::numeric_limits<float>::max();
    double d = ToDouble(token);
    if (std::fabs(d) >= kFirstOverflow) ThrowNotConvertible(token, "float");
    if (std::fabs(d) > kMax) return d > 0 ? kMax : -kMax;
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

// Output of the library's writer into a string that refuses to grow past a
// limit, so writing a value never builds more text than asked for.
class BoundedOutput final : public nlohmann::detail::output_adapter_protocol<char> {
public:
    struct Full {};
    BoundedOutput(std::string& out, size_t limit) : m_out(out), m_limit(limit) {}
    void write_character(char c) override {
        if (m_out.size() >= m_limit) throw Full{};
        m_out.push_back(c);
    }
    void write_characters(const char* s, std::size_t length) override {
        if (length > m_limit - m_out.size()) {
            m_out.append(s, m_limit - m_out.size());
            throw Full{};
        }
        m_out.append(s, length);
    }

private:
    std::string& m_out;
    size_t m_limit;
};

// The value's text (indented for indent >= 0) into `out`; false when it
// would pass the limit, with `out` holding its first `limit` characters.
bool WriteBounded(const JsonValue& value, int indent, size_t limit, std::string& out) {
    out.clear();
    nlohmann::detail::serializer<JsonValue> writer(std::make_shared<BoundedOutput>(out, limit), ' ',
                                                   JsonValue::error_handler_t::replace);
    try {
        writer.dump(value, indent >= 0, false, indent >= 0 ? static_cast<unsigned>(indent) : 0u);
    } catch (const BoundedOutput::Full&) {
        return false;
    }
    return true;
}

}  // namespace

std::string SerializerJson::CutText(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    constexpr std::string_view kMark = "...";
    size_t keep = maxChars > kMark.size() ? maxChars - kMark.size() : 0;
    // Never through the middle of a character.
    while (keep > 0 && (static_cast<uint8_t>(text[keep]) & 0xC0) == 0x80) --keep;
    return std::string(text.substr(0, keep)) + std::string(kMark);
}

std::string SerializerJson::TextForLog(std::string_view text) {
    if (text.size() <= kMaxLoggedChars) return HideSecretsForLog(text);
    // Cut before hiding: a secret cut in half is hidden to the end of the text.
    return HideSecretsForLog(CutText(text, kMaxLoggedChars)) + " (" + std::to_string(text.size()) + " bytes in all)";
}

std::string SerializerJson::GetJsonStringForLog(const JsonValue& value, int indent) {
    std::string text;
    bool whole = WriteBounded(value, indent, kMaxLoggedChars, text);
    return HideSecretsForLog(text) + (whole ? "" : "... (cut)");
}

std::string SerializerJson::GetJsonTextOfData(const JsonValue& value) {
    std::string compact = Compact(value);
    // Indenting adds a line and its indentation per element; nested data can
    // make that many times the data itself. Past four times, the compact text
    // (which reads the same) is handed out instead.
    std::string indented;
    if (WriteBounded(value, 2, compact.size() * 4 + 4096, indented)) return indented;
    return compact;
}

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

namespace {

// Builds the tree of a parse in time linear in the text. The library's own
// builder finds each new key of an ordered object by scanning the keys before
// it, so a wide object costs the square of its width; here an object past a
// few members gets a hash index of its keys for the length of its parse. A
// repeated key keeps its first place and takes the last value, as the
// library's builder does.
class LinearTreeBuilder {
public:
    using Json = JsonValue;

    explicit LinearTreeBuilder(Json& root) : m_root(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) {
        m_open.push_back(Open{Put(Json(Json::value_t::object)), {}, {}});
        return true;
    }
    bool key(Json::string_t& name) {
        Open& open = m_open.back();
        auto& members = open.members;
        size_t at = members.size();
        if (open.keys.slots.empty() && members.size() < kIndexFrom) {
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == name) at = i;
            }
        } else {
            if (open.keys.slots.empty()) {
                // The keys so far are distinct: the scans above kept them so.
                for (size_t i = 0; i < members.size(); ++i)
                    FindOrAdd(open, Hash(members[i].first), members[i].first, i);
            }
            at = FindOrAdd(open, Hash(name), name, members.size());
        }
        if (at == members.size()) members.emplace_back(std::move(name), nullptr);
        m_member = &members[at].second;
        return true;
    }
    bool end_object() {
        // The members move into the ordered object in one go: its own vector
        // would copy every member (its keys are const) each time it grows.
        Open& open = m_open.back();
        auto& object = static_cast<Json::object_t::Container&>(open.container->get_ref<Json::object_t&>());
        object.reserve(open.members.size());
        for (auto& [name, value] : open.members) object.emplace_back(std::move(name), std::move(value));
        m_open.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        m_open.push_back(Open{Put(Json(Json::value_t::array)), {}, {}});
        return true;
    }
    bool end_array() {
        m_open.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    // Below this many members a scan of the keys is cheaper than an index.
    static constexpr size_t kIndexFrom = 16;
    // An open-addressing table of member positions by name. A slot holds the
    // name's hash and its position plus one (0: free); names are compared
    // through the member list, so the list may grow without touching the table.
    struct KeyIndex {
        std::vector<std::pair<size_t, size_t>> slots;  // empty until the object has kIndexFrom members
        size_t used = 0;
    };
    struct Open {
        Json* container;
        std::vector<std::pair<std::string, Json>> members;  // of an object, until it closes
        KeyIndex keys;
    };

    static size_t Hash(const std::string& name) { return std::hash<std::string>{}(name); }

    // The position of `name` among the open object's members; when it is not
    // there yet, `position` is recorded for it and returned.
    static size_t FindOrAdd(Open& open, size_t hash, const std::string& name, size_t position) {
        KeyIndex& index = open.keys;
        if ((index.used + 1) * 2 > index.slots.size()) Grow(index);
        const size_t mask = index.slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            auto& slot = index.slots[i];
            if (slot.second == 0) {
                slot = {hash, position + 1};
                ++index.used;
                return position;
            }
            if (slot.first == hash && open.members[slot.second - 1].first == name) return slot.second - 1;
        }
    }
    // Doubles the table (a power of two, at most half full) and places every entry again.
    static void Grow(KeyIndex& index) {
        std::vector<std::pair<size_t, size_t>> old = std::move(index.slots);
        index.slots.assign(std::max<size_t>(4 * kIndexFrom, old.size() * 2), {0, 0});
        const size_t mask = index.slots.size() - 1;
        for (const auto& slot : old) {
            if (slot.second == 0) continue;
            size_t i = slot.first & mask;
            while (index.slots[i].second != 0) i = (i + 1) & mask;
            index.slots[i] = slot;
        }
    }

    // Stores a value where the parse stands: the root, the next element of
    // the open array, or the member whose key came last. Containers do not
    // move while a child of theirs is open, so the returned place stays valid.
    template <class Value>
    Json* Put(Value&& value) {
        if (m_open.empty()) {
            m_root = Json(std::forward<Value>(value));
            return &m_root;
        }
        Json* container = m_open.back().container;
        if (container->is_array()) {
            auto& elements = container->get_ref<Json::array_t&>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *m_member = Json(std::forward<Value>(value));
        return m_member;
    }

    Json& m_root;
    std::vector<Open> m_open;
    Json* m_member = nullptr;  // the value of the member whose key came last
};

// The linear builder, with the bounds on outside text checked as the parse
// goes: it stops at the first container past the nesting bound and at the
// first member past the width bound, so neither a deep nor a wide hostile
// text is ever built (see platform/JsonDepth.h), at no extra pass over the text.
class BoundedTreeBuilder {
public:
    using Json = JsonValue;
    enum class Fault { None, TooDeep, TooWide };

    explicit BoundedTreeBuilder(Json& result) : m_tree(result) {}
    Fault fault() const { return m_fault; }

    bool null() { return m_tree.null(); }
    bool boolean(bool value) { return m_tree.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_tree.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_tree.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return m_tree.number_float(value, text);
    }
    bool string(Json::string_t& value) { return m_tree.string(value); }
    bool binary(Json::binary_t& value) { return m_tree.binary(value); }
    bool start_object(std::size_t size) {
        if (!Enter()) return false;
        m_members.push_back(0);
        return m_tree.start_object(size);
    }
    bool key(Json::string_t& name) {
        // Keys come only inside an object, so the innermost count is its own.
        if (++m_members.back() > eng::kMaxJsonObjectMembers) return Refuse(Fault::TooWide);
        return m_tree.key(name);
    }
    bool end_object() {
        m_members.pop_back();
        --m_depth;
        return m_tree.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && m_tree.start_array(size); }
    bool end_array() {
        --m_depth;
        return m_tree.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return m_tree.parse_error(position, token, error);
    }

private:
    bool Enter() { return ++m_depth <= eng::kMaxJsonDepth || Refuse(Fault::TooDeep); }
    bool Refuse(Fault fault) {
        m_fault = fault;
        return false;
    }

    LinearTreeBuilder m_tree;
    std::vector<size_t> m_members;  // members so far of each open object
    int m_depth = 0;
    Fault m_fault = Fault::None;
};

}  // namespace

JsonPtr SerializerJson::ParseJson(const std::string& text) {
    if (text.empty()) return nullptr;
    std::string error;
    try {
        auto parsed = std::make_shared<JsonValue>();
        BoundedTreeBuilder builder(*parsed);
        JsonValue::sax_parse(text, &builder);
        switch (builder.fault()) {
            case BoundedTreeBuilder::Fault::TooDeep:
                error = "the text nests deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels";
                break;
            case BoundedTreeBuilder::Fault::TooWide:
                error =
                    "an object of the text holds more than " + std::to_string(eng::kMaxJsonObjectMembers) + " members";
                break;
            case BoundedTreeBuilder::Fault::None:
                if (parsed->is_object()) return parsed;
                error = std::string("the text holds a JSON ") + parsed->type_name() + ", not an object";
                break;
        }
    } catch (const std::exception& e) {
        error = e.what();
        // The parser quotes the input it read last, which may be part of a secret value.
        size_t quoted = error.find("; last read: ");
        if (quoted != std::string::npos) error.erase(quoted);
    }
    eng::Log::Warning("json error : " + error);
    eng::Log::Warning("Unable to parse json : " + TextForLog(text));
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
        eng::Log::Warning("Unable to parse from JsonObject : " + GetJsonStringForLog(*m_JsonObject));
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
size_t SkipJsonValue(std::string_view text, size_t i) {
    if (i >= text.size()) return i;
    if (text[i] == '"') return eng::SkipJsonString(text, i);
    if (text[i] == '{' || text[i] == '[') {
        int depth = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '"') {
                i = eng::SkipJsonString(text, i);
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
    // One pass: copy the text, and at each quoted member name that is a
    // secret and is followed by ':', write "" in place of its value and go on
    // after the value. The output is built once, never spliced.
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out.push_back(text[i++]);
            continue;
        }
        size_t end = eng::SkipJsonString(text, i);
        out.append(text.substr(i, end - i));
        std::string_view name = end - i >= 2 ? text.substr(i + 1, end - i - 2) : std::string_view();
        i = end;
        if (!IsSecretMember(name)) continue;
        size_t colon = i;
        while (colon < text.size() && IsSpace(text[colon])) ++colon;
        if (colon >= text.size() || text[colon] != ':') continue;
        size_t value = colon + 1;
        while (value < text.size() && IsSpace(text[value])) ++value;
        out.append(text.substr(i, value - i));
        out.append("\"\"");
        i = SkipJsonValue(text, value);
    }
    return out;
}
