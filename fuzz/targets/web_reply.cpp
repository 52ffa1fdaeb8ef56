// The reply envelope: a completed request's body, read by
// iWebNetworkResponseData. The first byte picks what the rest is: bit 0 clear,
// the body as received (Base64 of the enciphered envelope); set, the plain
// envelope text, sealed first as the server seals it. Bit 1 turns the debug log
// on. A reply that opened must, written again as the server writes an envelope
// (its code and its data) and sealed, read back with the same code and data.

#include "framework/core/Security.h"
#include "framework/core/iWebNetworkData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/WebRequest.h"
#include "tests/support/ProtocolTestServer.h"

namespace {

using tamrel_test::ProtocolReply;
using tamrel_test::ProtocolTestServer;

iWebNetworkResponseData Read(const std::string& body, bool debugLog) {
    auto request = eng::WebRequest::PostForm("http://game.test/fuzz", {});
    request->Complete(eng::WebResult::Success, 200, "", body);
    iWebNetworkResponseData reply;
    reply.Init();
    reply.SetInfo(*request, debugLog);
    return reply;
}

std::string DataText(const iWebNetworkResponseData& reply) {
    const JsonPtr& data = reply.m_JsonObjectData ? reply.m_JsonObjectData : reply.m_JsonTokenData;
    return data ? SerializerJson::GetJsonString(data, 0) : "<none>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    if (size < 1) return 0;
    const std::string key = Security::GetDefaultKey();
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) body = ProtocolTestServer::Seal(body, key);
    const iWebNetworkResponseData reply = Read(body, (data[0] & 2) != 0);
    if (reply.m_nCode == static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR)) return 0;

    ProtocolReply written = ProtocolReply::Code(reply.m_nCode);
    if (const JsonPtr& d = reply.m_JsonObjectData ? reply.m_JsonObjectData : reply.m_JsonTokenData) written.data = *d;
    const iWebNetworkResponseData again = Read(ProtocolTestServer::Seal(written.EnvelopeText(), key), false);
    if (again.m_nCode != reply.m_nCode || DataText(again) != DataText(reply))
        fuzz::Fail("a reply written again reads back different: code " + std::to_string(reply.m_nCode) + " data " +
                   DataText(reply) + ", then code " + std::to_string(again.m_nCode) + " data " + DataText(again));
    return 0;
}
