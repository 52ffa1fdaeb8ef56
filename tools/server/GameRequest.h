#pragma once
// A deciphered request body as handlers read it, and the error a handler
// raises to answer a code. Every reader checks presence, JSON kind and range:
// the body key ships in every client, so any body may be hostile.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/server/ServerConfig.h"

namespace server {

// Codes the server answers besides the game's own (the transport names those
// below 100: 8 is a request the server could not read, 9 a database fault).
namespace code {
constexpr int kOk = 0;
constexpr int kBadRequest = 8;
constexpr int kDatabase = 9;
constexpr int kAccountNone = 100;
constexpr int kAccountMismatch = 104;
constexpr int kTokenInvalid = 105;
constexpr int kDeviceMismatch = 106;
constexpr int kLocked = 200;
// A report that the run's record or the content rules out (the client's
// ECT_WEB_INFO_ERROR): nothing is granted and the run stays open.
constexpr int kRunRuleBroken = 8;
constexpr int kRebirthUseOver = 1000;
constexpr int kRebirthAdsUsed = 1001;
constexpr int kRebirthRubyUsed = 1002;
constexpr int kShuffleFreeUsed = 1003;
constexpr int kShuffleAdsUsed = 1004;
constexpr int kShuffleAdsSkipUsed = 1005;
constexpr int kShuffleUseOver = 1006;
constexpr int kDoubleRewardUsed = 1007;
constexpr int kLeagueEnterOver = 1010;
constexpr int kTrialsInvalid = 1020;
constexpr int kTrialsEnterInvalid = 1021;
constexpr int kTrialsAlreadyRewarded = 1023;
constexpr int kTrialsNotSuccess = 1024;
constexpr int kItemInvalid = 2000;
constexpr int kItemNotEnough = 2001;
constexpr int kItemChargeNotEnough = 2002;
constexpr int kItemLevelMax = 2010;
constexpr int kShopItemInvalid = 80000;
constexpr int kShopAlreadyBought = 80001;
// A request type this server does not serve yet.
constexpr int kNotServed = 9001;
}  // namespace code

// Parses text from outside: a discarded value when it is not JSON, or when it
// nests deeper or holds wider objects than the client's own bounds for
// outside JSON (walking such a value would exhaust the stack or the CPU).
Json ParseBoundedJson(std::string_view text);

struct RequestError : std::runtime_error {
    RequestError(int c, const std::string& why, Json d = Json::object())
        : std::runtime_error(why), code(c), data(std::move(d)) {}
    int code;
    Json data;
};

// A handler's rule: refuses the request with the code unless it holds. Every
// rule is checked before the handler changes anything.
inline void Require(bool holds, int code, const char* why) {
    if (!holds) throw RequestError(code, why);
}

class RequestBody {
public:
    explicit RequestBody(const Json& body) : m_body(body) {}
    const Json& json() const { return m_body; }

    bool Has(const char* key) const { return m_body.contains(key); }
    int64_t Int(const char* key, int64_t min, int64_t max) const;
    // A non-negative integer that may exceed 2^63 only as an unsigned value.
    uint64_t UInt(const char* key, uint64_t max) const;
    double Real(const char* key, double min, double max) const;
    bool Bool(const char* key) const;
    std::string Text(const char* key, size_t maxBytes) const;
    const Json& Array(const char* key, size_t maxSize) const;

private:
    const Json& Member(const char* key) const;
    const Json& m_body;
};

}  // namespace server
