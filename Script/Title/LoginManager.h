#pragma once
// Signs the device in with the identity service (the restored session, else
// one guest sign-in) and logs in to the game server with the identity token;
// the login reply fills the player model.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/SerializerJson.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class LoginManager : public eng::Component {
public:
    // Stores the callback and runs the sign-in.
    void OnLoginStart(std::function<void()> loginCompleteEvent);
    eng::Routine coSigninStart();
    // The identity success callback: sends the login (1101).
    void OnGameServerLogin(int32_t nAuthProvider);
    void OnLoginSuccess(const JsonPtr& data);
    // The failed guest sign-in box; its OK starts the title again.
    void OnAuthFailed();

    // The device's current region in lower case, as the login's "country".
    static std::string GetCountry();

    std::function<void()> EventLoginComplete;
    bool m_bLoginComplete = false;
};
