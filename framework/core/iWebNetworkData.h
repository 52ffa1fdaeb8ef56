#pragma once
// The records that travel over the game-server transport (iWebNetwork.h):
// request records, file attachments, the reply record that opens the reply
// envelope, and the library's result codes.
//
// The reply envelope: the body of every reply is Base64 of the request cipher
// (Security::AESEncrypt256 under the default key) over the UTF-8 text of one
// JSON object {"code": int, "data": any}. A missing "code" counts as 0
// (success); other members are ignored.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/core/EnumNames.h"
#include "framework/core/SerializerJson.h"

namespace eng {
class WebRequest;
}

// Request types; the game's own types are numbered in the same space.
enum class NetworkPacketType : int32_t { NPT_None = 0, NPT_RefreshToken = 1 };

// The library's result codes. Server codes of 100 and above belong to the game.
enum class iWebErrorCodeType : int32_t {
    ECT_WEB_SERVER_ERROR = -2,   // the reply could not be deciphered or is not a JSON object that decodes
    ECT_WEB_NETWORK_ERROR = -1,  // no reply within the retry window
    ECT_WEB_SUCCESS = 0,
    ECT_WEB_UNKNOWN = 1,
    ECT_WEB_INFO_ERROR = 8,
    ECT_WEB_DB_ERROR = 9,
};

inline std::span<const EnumName<iWebErrorCodeType>> EnumNames(iWebErrorCodeType) {
    static constexpr EnumName<iWebErrorCodeType> kNames[] = {
        {iWebErrorCodeType::ECT_WEB_SERVER_ERROR, "ECT_WEB_SERVER_ERROR"},
        {iWebErrorCodeType::ECT_WEB_NETWORK_ERROR, "ECT_WEB_NETWORK_ERROR"},
        {iWebErrorCodeType::ECT_WEB_SUCCESS, "ECT_WEB_SUCCESS"},
        {iWebErrorCodeType::ECT_WEB_UNKNOWN, "ECT_WEB_UNKNOWN"},
        {iWebErrorCodeType::ECT_WEB_INFO_ERROR, "ECT_WEB_INFO_ERROR"},
        {iWebErrorCodeType::ECT_WEB_DB_ERROR, "ECT_WEB_DB_ERROR"},
    };
    return kNames;
}

// Base of every request record: a JSON record that also names its type and
// the path the transport appends to the server address.
class iWebNetworkData : public SerializerJson {
public:
    // The record's object as it stands (empty after StartJsonEncode).
    JsonPtr JsonEncode() override { return m_JsonObject; }
    void JsonDecode() override {}

    // The request type: the key of the busy flags and of the record pools.
    virtual int GetNetworkDataType() const = 0;
    // The type's name, for debug logs.
    virtual std::string GetNetworkDataTypeString() const = 0;
    virtual std::string GetNetworkUrl() const = 0;
    // Stamped by the request queue just before the request goes out.
    virtual void SetAccessTokenKey(const std::string& token) {}
};

// A request record whose body starts with the access token.
class ND_AccessToken : public iWebNetworkData {
public:
    // Adds "accessToken"; records call it first, then add their own members.
    JsonPtr JsonEncode() override;
    int GetNetworkDataType() const override { return static_cast<int>(NetworkPacketType::NPT_None); }
    std::string GetNetworkDataTypeString() const override { return "NPT_None"; }
    void SetAccessTokenKey(const std::string& token) override { strAccessTokenKey = token; }

    std::string strAccessTokenKey;
};

// The access-token refresh: {"accessToken": token, "duid": device identifier}.
class ND_RefreshToken : public ND_AccessToken {
public:
    JsonPtr JsonEncode() override;
    int GetNetworkDataType() const override { return static_cast<int>(NetworkPacketType::NPT_RefreshToken); }
    std::string GetNetworkDataTypeString() const override { return "NPT_RefreshToken"; }
    std::string GetNetworkUrl() const override { return strUrl; }

    // Set by the sender.
    std::string strUrl;
};

// One file sent with a request as a multipart file section.
struct WebFileData {
    std::string strFileName;
    std::vector<uint8_t> fileData;
};

// The reply record: reads the envelope of a completed exchange.
class iWebNetworkResponseData : public SerializerJson {
public:
    JsonPtr JsonEncode() override { return m_JsonObject; }
    // Reads "code" (a missing one leaves the code as it is) and "data".
    void JsonDecode() override;

    // Code 0, no object data, no error text, debug off; the token data stays.
    virtual void Init();
    // Called once when the transport hands the reply out.
    virtual void OnSendResult() {}

    // Takes in a request that completed without a connection or HTTP error:
    // its error text, or else its deciphered and decoded body. A body that
    // does not open makes the code -2; it never raises.
    void SetInfo(const eng::WebRequest& request, bool debugLog);

    int32_t m_nCode = 0;
    JsonPtr m_JsonObjectData;  // "data" when it is an object
    JsonPtr m_JsonTokenData;   // "data" when it is anything else
    std::string m_strError;
    bool m_bDebugLog = false;

private:
    // Deciphers, parses and decodes the body (the part of SetInfo that reads outside data).
    void ReadBody(const std::string& body);
};
