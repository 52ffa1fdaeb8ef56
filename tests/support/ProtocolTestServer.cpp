/*
 * Answers each loopback exchange with an enciphered envelope. Serve copies the exchange into a
 * ProtocolRequest, deciphers and parses its "data" field, records it and picks a handler under
 * m_mutex, then runs that handler unlocked and turns its ProtocolReply into an HTTP reply, where a
 * fault changes the body, the timing or the connection. The mutex guards the routes, the default
 * handler, the recorded requests and the over-limit count, which the test's thread shares with the
 * server's.
 */
#include "tests/support/ProtocolTestServer.h"

#include <algorithm>

#include "framework/core/Security.h"

namespace tamrel_test {

namespace {
constexpr int kStallMs = 30000;
// Eight bytes every 5 ms is at most about 1,600 bytes a second, so a 400-byte body takes some 250
// ms.
constexpr size_t kTrickleBytes = 8;
constexpr int kTrickleMs = 5;
}  // namespace

eng::test::TestEngineOptions ProtocolTestOptions(int boundSeconds) {
    eng::test::TestEngineOptions options;
    options.settings.Set("/security/requestKey", kTestRequestKey);
    options.settings.Set("/network/connectTimeoutSeconds", boundSeconds);
    options.settings.Set("/network/lowSpeedSeconds", boundSeconds);
    return options;
}

std::string ProtocolReply::EnvelopeText() const {
    JsonValue envelope = JsonValue::object();
    if (code) envelope["code"] = *code;
    if (data) envelope["data"] = *data;
    return envelope.dump();
}

std::string ProtocolTestServer::Seal(const std::string& plainText, const std::string& key) {
    // The first 16 characters of the key serve as the IV; Serve derives it the same way, so the
    // two must change together.
    return Security::AESEncrypt256(plainText, key, key.substr(0, 16));
}

// The callback captures this, so the members that Serve reads are initialised before m_http.
ProtocolTestServer::ProtocolTestServer(std::string key, int maxRequests)
    : m_key(std::move(key)),
      m_maxRequests(maxRequests),
      m_default([](const ProtocolRequest&) { return ProtocolReply::Ok(); }),
      m_http([this](const eng::test::HttpExchange& exchange) { return Serve(exchange); }) {}

ProtocolTestServer::~ProtocolTestServer() { m_http.Stop(); }

std::string ProtocolTestServer::RefusingUrl() {
    return "http://127.0.0.1:" + std::to_string(eng::test::LoopbackHttpServer::UnusedPort()) + "/";
}

void ProtocolTestServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(handler);
}

void ProtocolTestServer::SetDefault(Handler handler) {
    std::lock_guard lock(m_mutex);
    m_default = std::move(handler);
}

std::vector<ProtocolRequest> ProtocolTestServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<ProtocolRequest> ProtocolTestServer::Requests(const std::string& path) const {
    std::vector<ProtocolRequest> out;
    // Walks a copy taken under the lock by the other overload. Locking m_mutex here as well would
    // deadlock, since it is not recursive.
    for (auto& r : Requests())
        if (r.path == path) out.push_back(r);
    return out;
}

int ProtocolTestServer::OverLimitCount() const {
    std::lock_guard lock(m_mutex);
    return m_overLimit;
}

eng::test::HttpReply ProtocolTestServer::Serve(const eng::test::HttpExchange& exchange) {
    ProtocolRequest request;
    request.path = exchange.path.starts_with("/") ? exchange.path.substr(1) : exchange.path;
    request.fields = exchange.fields;
    request.fileNames = exchange.fileNames;
    auto data = std::find_if(exchange.fields.begin(), exchange.fields.end(),
                             [](const auto& field) { return field.first == "data"; });
    if (data == exchange.fields.end()) {
        request.error = "no \"data\" field";
    } else {
        // A failure lands in request.error and the request is still recorded and handled. When
        // only the parsing fails, plainText keeps the deciphered text.
        try {
            request.plainText = Security::AESDecrypt256(data->second, m_key, m_key.substr(0, 16));
            request.body = JsonValue::parse(request.plainText);
        } catch (const std::exception& e) {
            request.error = e.what();
        }
    }

    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        // Tested before recording: with a limit of 200, the 201st request only raises m_overLimit
        // and reaches no handler.
        if (static_cast<int>(m_requests.size()) >= m_maxRequests) {
            ++m_overLimit;
            return eng::test::HttpReply{503, "over the test's request limit"};
        }
        m_requests.push_back(request);
        auto route = m_routes.find(request.path);
        // Copied, so that the handler can run after the unlock: it may then call Route or Requests
        // itself, and a route replaced meanwhile does not destroy it.
        handler = route != m_routes.end() ? route->second : m_default;
    }
    ProtocolReply reply = handler(request);

    eng::test::HttpReply http;
    http.body = Seal(reply.EnvelopeText(), m_key);
    switch (reply.fault) {
        case ProtocolFault::None: break;
        case ProtocolFault::Stall: http.delayMs = kStallMs; break;
        case ProtocolFault::Trickle:
            http.trickleBytes = kTrickleBytes;
            http.trickleMs = kTrickleMs;
            break;
        case ProtocolFault::Reset: http.dropAfterHeaders = true; break;
        // Replaces the whole reply, so this body goes out as plain text, not enciphered.
        case ProtocolFault::Http500: http = eng::test::HttpReply{500, "Internal Server Error"}; break;
        case ProtocolFault::NotBase64: http.body = "this is not Base64 at all!"; break;
        case ProtocolFault::WrongKey: http.body = Seal(reply.EnvelopeText(), kWrongRequestKey); break;
        case ProtocolFault::NotJson: http.body = Seal("plain text, not JSON", m_key); break;
        case ProtocolFault::JsonArray: http.body = Seal("[1, 2, 3]", m_key); break;
    }
    return http;
}

}  // namespace tamrel_test
