/*
 * Supplies the identity service used for login: the one installed through LoginIdentity::Set, else
 * a single shared wrapper that forwards to FirebaseAuth. The wrapper looks FirebaseAuth up on
 * every call; without it the routines end with no callback run and the getters give empty strings.
 */
#include "Script/Title/LoginIdentity.h"

#include "Script/Auth/FirebaseAuth.h"

namespace {

class FirebaseLoginIdentity final : public ILoginIdentity {
public:
    eng::Routine coCheckForExistingSession(SuccessEvent success) override {
        // No fail handler is passed: a missing session is no error, the caller simply goes on to
        // the guest sign-in.
        if (FirebaseAuth* auth = FirebaseAuth::Instance()) co_await auth->coCheckForExistingSession(success, {});
    }
    eng::Routine coGuestLogin(SuccessEvent success, FailEvent fail) override {
        if (FirebaseAuth* auth = FirebaseAuth::Instance()) co_await auth->coGuestLogin(success, fail);
    }
    std::string GetUserId() const override {
        FirebaseAuth* auth = FirebaseAuth::Instance();
        return auth ? auth->GetUserId() : std::string();
    }
    std::string GetIdToken() const override {
        FirebaseAuth* auth = FirebaseAuth::Instance();
        return auth ? auth->GetIdToken() : std::string();
    }
};

}  // namespace

std::shared_ptr<ILoginIdentity> LoginIdentity::Get() {
    if (s_identity) return s_identity;
    static const std::shared_ptr<ILoginIdentity> wrapper = std::make_shared<FirebaseLoginIdentity>();
    return wrapper;
}
