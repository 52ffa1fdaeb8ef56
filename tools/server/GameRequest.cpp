/*
 * Turns outside text into JSON and reads typed values out of a request body. The readers go
 * through Member for presence, then test the kind and, where one is given, the bound, so a handler
 * that gets a value back need not test those again. A failed test in a reader is thrown as a
 * RequestError with kBadRequest.
 */
#include "tools/server/GameRequest.h"

#include <cmath>

#include "platform/JsonDepth.h"

namespace server {

namespace {

// The library's own builder looks each new key of an ordered object up among
// the keys before it, so a request body's objects stay narrow; no request
// the client sends comes near this.
constexpr size_t kMaxRequestObjectMembers = 10000;

}  // namespace

// Both bounds are measured on the raw text, before the parser builds anything. The parser is told
// not to throw, so bad JSON also comes back as a discarded value, which the caller has to test
// for.
Json ParseBoundedJson(std::string_view text) {
    if (eng::JsonNestedDeeperThan(text) || eng::JsonObjectWiderThan(text, kMaxRequestObjectMembers))
        return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

const Json& RequestBody::Member(const char* key) const {
    auto found = m_body.find(key);
    if (found == m_body.end()) throw RequestError(code::kBadRequest, std::string("missing \"") + key + "\"");
    return *found;
}

int64_t RequestBody::Int(const char* key, int64_t min, int64_t max) const {
    const Json& v = Member(key);
    // 9223372036854775808 is a valid unsigned number here, but read as int64_t it would turn
    // negative and could slip under `max`.
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
        throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is not an integer");
    int64_t value = v.get<int64_t>();
    if (value < min || value > max)
        throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is out of range");
    return value;
}

uint64_t RequestBody::UInt(const char* key, uint64_t max) const {
    const Json& v = Member(key);
    // Refuses -1, which would otherwise read as 18446744073709551615.
    if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<int64_t>() < 0))
        throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is not a count");
    uint64_t value = v.get<uint64_t>();
    if (value > max) throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is out of range");
    return value;
}

double RequestBody::Real(const char* key, double min, double max) const {
    const Json& v = Member(key);
    if (!v.is_number()) throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is not a number");
    double value = v.get<double>();
    // NaN fails both comparisons, so it needs its own test.
    if (!std::isfinite(value) || value < min || value > max)
        throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is out of range");
    return value;
}

bool RequestBody::Bool(const char* key) const {
    const Json& v = Member(key);
    if (!v.is_boolean()) throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is not a flag");
    return v.get<bool>();
}

std::string RequestBody::Text(const char* key, size_t maxBytes) const {
    const Json& v = Member(key);
    if (!v.is_string()) throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is not a text");
    const std::string& text = v.get_ref<const std::string&>();
    if (text.size() > maxBytes) throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is too long");
    return text;
}

const Json& RequestBody::Array(const char* key, size_t maxSize) const {
    const Json& v = Member(key);
    // Bounds the count only; the kind of the elements is left to the caller.
    if (!v.is_array() || v.size() > maxSize)
        throw RequestError(code::kBadRequest, std::string("\"") + key + "\" is not a short array");
    return v;
}

}  // namespace server
