/*
 * Fills request records and turns a finished web request into a reply record. For a reply, SetInfo
 * looks at the request's error text first, then ReadBody deciphers and parses the body, and
 * JsonDecode stores the code and data. A body that fails on the way becomes code -2 instead of an
 * exception.
 */
#include "framework/core/iWebNetworkData.h"

#include "framework/core/Security.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WebRequest.h"

JsonPtr ND_AccessToken::JsonEncode() {
    SetJsonValue("accessToken", strAccessTokenKey);
    return m_JsonObject;
}

JsonPtr ND_RefreshToken::JsonEncode() {
    // The base call comes first so the token is added ahead of the device identifier, which is
    // empty when no engine is running.
    ND_AccessToken::JsonEncode();
    eng::Engine* engine = eng::Engine::Current();
    SetJsonValue("duid", engine ? engine->device().uniqueIdentifier : std::string());
    return m_JsonObject;
}

void iWebNetworkResponseData::JsonDecode() {
    GetJsonValue("code", m_nCode);
    m_JsonTokenData = nullptr;
    JsonPtr data = GetJsonTokenValue("data");
    // The kind of value picks the field: {"code":0,"data":[1,2]} fills m_JsonTokenData, since an
    // array is not an object.
    if (data && data->is_object()) {
        m_JsonObjectData = std::move(data);
    } else {
        m_JsonTokenData = std::move(data);
    }
}

void iWebNetworkResponseData::Init() {
    m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SUCCESS);
    m_JsonObjectData = nullptr;
    m_strError.clear();
    m_bDebugLog = false;
}

void iWebNetworkResponseData::SetInfo(const eng::WebRequest& request, bool debugLog) {
    m_bDebugLog = debugLog;
    // With an error text the body is never read. Code 0 becomes -2, but a code already set to 8
    // stays 8.
    if (!request.error().empty()) {
        m_strError = request.error();
        // The data could not be taken in: that is a failure, never the success code.
        if (m_nCode == static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SUCCESS))
            m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR);
        return;
    }
    if (m_bDebugLog) eng::Log::Info("[iWebNetworkResponseData] " + request.url());
    try {
        ReadBody(request.downloadedText());
    } catch (const std::exception& e) {
        // Whatever the body does (exhausts memory, trips a check), the reply
        // still ends as a server error and is handed out like any other.
        m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR);
        m_JsonObjectData = nullptr;
        m_JsonTokenData = nullptr;
        eng::Log::Error(std::string("[iWebNetworkResponseData] the reply could not be read: ") + e.what());
    }
}

void iWebNetworkResponseData::ReadBody(const std::string& body) {
    std::string plain;
    try {
        // Only SecurityError is handled here; any other exception goes up to SetInfo, which also
        // drops the data.
        plain = Security::AESDecrypt256(body, Security::GetDefaultKey());
    } catch (const SecurityError&) {
        m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR);
        if (m_bDebugLog) eng::Log::Error("[iWebNetworkResponseData] " + TextForLog(body));
        return;
    }
    // Reached only with text that deciphered, so a failure here concerns its JSON.
    if (!StartJsonDecode(ParseJson(plain))) {
        m_nCode = static_cast<int32_t>(iWebErrorCodeType::ECT_WEB_SERVER_ERROR);
        if (m_bDebugLog) eng::Log::Error("[iWebNetworkResponseData] " + TextForLog(plain));
        return;
    }
    if (m_bDebugLog) eng::Log::Info("[iWebNetworkResponseData] " + TextForLog(plain));
}
