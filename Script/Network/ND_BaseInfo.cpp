/*
 * Adds the keys shared by the request bodies, each level calling the one below it first, so the
 * token precedes the app version and the login id comes last.
 */
#include "Script/Network/ND_BaseInfo.h"

#include "Script/Network/WebNetworkServices.h"
#include "platform/Engine.h"

namespace {
// Empty when no engine is current.
std::string AppVersion() {
    eng::Engine* engine = eng::Engine::Current();
    return engine ? engine->device().appVersion : std::string();
}
}  // namespace

JsonPtr ND_BaseInfo::JsonEncode() {
    ND_AccessToken::JsonEncode();
    SetJsonValue("appVersion", AppVersion());
    return m_JsonObject;
}

JsonPtr ND_LoginId::JsonEncode() {
    ND_BaseInfo::JsonEncode();
    SetJsonValue("loginId", WebNetworkServices::GetMyLoginId());
    return m_JsonObject;
}
