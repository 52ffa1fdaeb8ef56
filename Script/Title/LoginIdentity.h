#pragma once
// What the login needs of the identity service: a restored session with a
// fresh identity token, else one guest sign-in, and then the user id and the
// token for the game server's login. The identity-service wrapper
// (FirebaseAuth) answers it unless another is installed with
// LoginIdentity::Set (tests that script the identity role).
//
// Each routine calls its success with the sign-in provider bit set before it
// ends, or ends without calling it (then the guest road's fail runs).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Routine.h"

class ILoginIdentity {
public:
    using SuccessEvent = std::function<void(int32_t authProvider)>;
    using FailEvent = std::function<void()>;
    virtual ~ILoginIdentity() = default;
    virtual eng::Routine coCheckForExistingSession(SuccessEvent success) = 0;
    virtual eng::Routine coGuestLogin(SuccessEvent success, FailEvent fail) = 0;
    virtual std::string GetUserId() const = 0;
    // The identity token of the last sign-in; held for the login only, never logged.
    virtual std::string GetIdToken() const = 0;
};

class LoginIdentity {
public:
    LoginIdentity() = delete;
    static void Set(std::shared_ptr<ILoginIdentity> identity) { s_identity = std::move(identity); }
    // The installed one, else the identity-service wrapper's.
    static std::shared_ptr<ILoginIdentity> Get();

private:
    static inline std::shared_ptr<ILoginIdentity> s_identity;
};
