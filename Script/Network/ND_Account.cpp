/*
 * Builds the bodies of the account, start-up and tutorial requests. An encoder here first runs its
 * base encoder, which adds the token, the app version and, for records on ND_LoginId, the login
 * id; it then adds its own keys and returns m_JsonObject. The account check is the exception and
 * skips the base. Senders must fill a record's fields before it is encoded, while the device
 * details are read during encoding.
 */
#include "Script/Network/ND_Account.h"

#include "Script/Network/WebNetworkServices.h"
#include "platform/Engine.h"

namespace {
// Null when no engine is current, so callers must test the result before reading from it.
const eng::DeviceInfo* Device() {
    eng::Engine* engine = eng::Engine::Current();
    return engine ? &engine->device() : nullptr;
}
}  // namespace

// Asks for the device id during encoding, whereas login and the account check send the id stored
// in their own field.
JsonPtr ND_TesterUserCheck::JsonEncode() {
    ND_BaseInfo::JsonEncode();
    SetJsonValue("duid", WebNetworkServices::GetDeviceUID());
    return m_JsonObject;
}

JsonPtr ND_Login::JsonEncode() {
    ND_BaseInfo::JsonEncode();
    const eng::DeviceInfo* device = Device();
    SetJsonValue("authProvider", m_nAuthProvider);
    SetJsonValue("loginId", m_strLoginId);
    SetJsonValue("firebaseIdToken", m_strFirebaseIdToken);
    SetJsonValue("duid", m_strDeviceUID);
    // Without an engine the model and OS version are passed as empty strings; the device type does
    // not depend on this pointer.
    SetJsonValue("deviceModel", device ? device->model : std::string());
    SetJsonValue("deviceType", static_cast<int32_t>(WebNetworkServices::GetDeviceType()));
    SetJsonValue("osVersion", device ? device->operatingSystem : std::string());
    SetJsonValue("country", m_strCountry);
    SetJsonValue("nickname", m_strNickname);
    return m_JsonObject;
}

// Calling the base encoder here would add the token and app version to a body that holds the id
// alone.
JsonPtr ND_UserCheck::JsonEncode() {
    SetJsonValue("duid", m_strDeviceUID);
    return m_JsonObject;
}

JsonPtr ND_TutorialComplete::JsonEncode() {
    ND_LoginId::JsonEncode();
    // The enum goes out as its number, so renumbering TutorialType would change the body.
    SetJsonValue("tutorialType", static_cast<int32_t>(m_eTutorialType));
    return m_JsonObject;
}

JsonPtr ND_TutorialUnlcokContents::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("unlockContentsType", static_cast<int32_t>(m_eUnlockContentsType));
    return m_JsonObject;
}

JsonPtr ND_TutorialGamePlay::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("atk", m_nAtk);
    SetJsonValue("hp", m_nHp);
    return m_JsonObject;
}

JsonPtr ND_TutorialShopBuyItem::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("shopIndex", m_nShopIndex);
    SetJsonValue("shopMarketType", m_nShopMarketType);
    return m_JsonObject;
}

JsonPtr ND_RateUsOpen::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("rateUsOpen", static_cast<int32_t>(m_eRateUsOpen));
    return m_JsonObject;
}

JsonPtr ND_ChangeUserNickname::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("changeNickname", m_strChangeNickname);
    return m_JsonObject;
}

JsonPtr ND_ChangeUserProfile::JsonEncode() {
    ND_LoginId::JsonEncode();
    SetJsonValue("indexProfile", m_nIndexProfile);
    return m_JsonObject;
}
