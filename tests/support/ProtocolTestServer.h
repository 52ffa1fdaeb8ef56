#pragma once
// A game-server stand-in for tests, on the loopback HTTP server: it deciphers
// the form field (or multipart section) "data" with the test request key,
// records every decoded body, routes by path to handlers that script the
// replies, and answers enciphered {"code", "data"} envelopes or one of the
// faults below. Handlers run on the server's thread.
//
// Bounded: after `maxRequests` exchanges every further one is answered with
// HTTP 503 and counted, so a client that loops forever fails its test
// instead of hanging it; stalls and trickles end when the server stops.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/SerializerJson.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TestEngine.h"

namespace tamrel_test {

// Test keys only; the game's keys are settings.
inline constexpr char kTestRequestKey[] = "t3st-request-key-0123456789abcde";
inline constexpr char kWrongRequestKey[] = "wrong-request-key-9876543210zyxw";

// An engine whose settings carry the test request key, with connect and
// low-speed bounds of `boundSeconds`, so a stalled peer fails quickly.
eng::test::TestEngineOptions ProtocolTestOptions(int boundSeconds = 1);

// A request as the server took it in.
struct ProtocolRequest {
    std::string path;       // without the leading "/", as the client names it: "auth/login"
    std::string plainText;  // the deciphered "data"; "" when it did not decipher
    JsonValue body;         // plainText parsed; null when it is not JSON
    std::string error;      // why deciphering or parsing failed
    std::vector<std::pair<std::string, std::string>> fields;  // form fields or multipart sections
    std::vector<std::string> fileNames;
};

enum class ProtocolFault {
    None,
    Stall,      // holds the reply back (30 s at most; it ends when the server stops)
    Trickle,    // the right reply, a few bytes at a time
    Reset,      // headers, then the connection is cut
    Http500,    // HTTP 500
    NotBase64,  // a body that is not Base64
    WrongKey,   // the right envelope under another key
    NotJson,    // enciphered text that is not JSON
    JsonArray,  // an enciphered JSON array
};

struct ProtocolReply {
    std::optional<JsonValue> code = JsonValue(0);         // no "code" member when empty; any JSON value
    std::optional<JsonValue> data = JsonValue::object();  // no "data" member when empty
    ProtocolFault fault = ProtocolFault::None;

    static ProtocolReply Ok(JsonValue data = JsonValue::object()) {
        return {JsonValue(0), std::move(data), ProtocolFault::None};
    }
    static ProtocolReply Code(int code, std::optional<JsonValue> data = std::nullopt) {
        return {JsonValue(code), std::move(data), ProtocolFault::None};
    }
    static ProtocolReply Fault(ProtocolFault fault) { return {JsonValue(0), JsonValue::object(), fault}; }
    // The envelope's plain text.
    std::string EnvelopeText() const;
};

class ProtocolTestServer {
public:
    using Handler = std::function<ProtocolReply(const ProtocolRequest&)>;

    explicit ProtocolTestServer(std::string key = kTestRequestKey, int maxRequests = 200);
    ~ProtocolTestServer();

    // The handler for one path ("auth/login"); other paths go to the default,
    // which answers {"code": 0, "data": {}} unless replaced.
    void Route(const std::string& path, Handler handler);
    void SetDefault(Handler handler);

    std::string baseUrl() const { return m_http.baseUrl(); }
    // An address where nothing listens: every connection is refused.
    static std::string RefusingUrl();

    std::vector<ProtocolRequest> Requests() const;
    std::vector<ProtocolRequest> Requests(const std::string& path) const;
    int OverLimitCount() const;
    void Stop() { m_http.Stop(); }

    // The envelope as the server sends it: enciphered under the key, Base64 outside.
    static std::string Seal(const std::string& plainText, const std::string& key);

private:
    eng::test::HttpReply Serve(const eng::test::HttpExchange& exchange);

    std::string m_key;
    int m_maxRequests;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    Handler m_default;
    std::vector<ProtocolRequest> m_requests;
    int m_overLimit = 0;
    eng::test::LoopbackHttpServer m_http;  // last: stops first, before the state it uses goes
};

// One frame as on a device: the engine's step, the wall clock moved by the
// same span, and a moment of real time for the loopback server to answer.
inline void DeviceFrame(eng::test::TestEngine& t) {
    t.Step();
    t.AdvanceWallClock(eng::TimeSpan(static_cast<int64_t>(t.frameStep() * eng::TimeSpan::kTicksPerSecond)));
    std::this_thread::sleep_for(std::chrono::microseconds(300));
}

// Device frames until the predicate holds; false after maxFrames.
template <class Pred>
bool RunDeviceFrames(eng::test::TestEngine& t, Pred pred, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        DeviceFrame(t);
    }
    return pred();
}

}  // namespace tamrel_test
