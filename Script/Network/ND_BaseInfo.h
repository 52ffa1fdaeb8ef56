#pragma once
// The game's request-record bases. Every body starts with "accessToken"
// (ND_AccessToken), then "appVersion" (ND_BaseInfo), then "loginId"
// (ND_LoginId), then the request's own keys. The base keys' values are taken
// when the body is encoded, that is when the request leaves the queue, so a
// token or login set after queueing still reaches the body.
//
// A concrete record names its type, its base and its path once:
//
//     class ND_GetServerTime final
//         : public ND_Packet<NetworkPacketDataType::NPDT_GetServerTime, ND_BaseInfo, "app/time"> {};

#include <algorithm>
#include <cstddef>
#include <string>

#include "Script/Network/NetworkPacketDataType.h"
#include "framework/core/iWebNetworkData.h"

// Adds "appVersion": the app's version as the platform reports it.
class ND_BaseInfo : public ND_AccessToken {
public:
    JsonPtr JsonEncode() override;
    int GetNetworkDataType() const override { return static_cast<int>(NetworkPacketDataType::NPDT_BaseInfo); }
    std::string GetNetworkDataTypeString() const override { return "NPDT_BaseInfo"; }
};

// Adds "loginId": the logged-in user's login id from the player model.
class ND_LoginId : public ND_BaseInfo {
public:
    JsonPtr JsonEncode() override;
    int GetNetworkDataType() const override { return static_cast<int>(NetworkPacketDataType::NPDT_LoginId); }
    std::string GetNetworkDataTypeString() const override { return "NPDT_LoginId"; }
};

// A request path as a template argument.
template <size_t N>
struct NetworkUrl {
    char text[N]{};
    constexpr NetworkUrl(const char (&path)[N]) { std::copy_n(path, N, text); }  // NOLINT: written as a literal
};

// A concrete record's type, its type's name and its path.
template <NetworkPacketDataType Type, class Base, NetworkUrl Url>
class ND_Packet : public Base {
public:
    static constexpr int kType = static_cast<int>(Type);
    int GetNetworkDataType() const override { return kType; }
    std::string GetNetworkDataTypeString() const override { return std::string(EnumToName(Type)); }
    std::string GetNetworkUrl() const override { return Url.text; }
};
