#pragma once
// The game's one gateway to the identity service: restores the device's
// signed-in user or makes a guest, fetches a fresh identity token for the
// game-server login, and answers the user id and the bit set of the user's
// sign-in providers.
//
// The routines fit the engine's routine model: a title routine awaits them,
//   co_await FirebaseAuth::Instance()->coCheckForExistingSession(onSuccess, {});
// and they end in the frame in which their body has completed, after the
// callbacks have run. Callbacks run on the main thread; either may be empty.
// Every failure (no user, a refused sign-in, a refused token) ends in the
// failure callback and nowhere else; no exception leaves the wrapper.
//
// The identity token is held only in m_strIdToken, for the login request: it
// is never logged and never written anywhere. The account-linking flows of
// other providers are not part of this build.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/ComponentSingleton.h"
#include "platform/Routine.h"

namespace eng {
class IdentityClient;
struct IdentityUser;
}  // namespace eng

class FirebaseAuth : public ComponentSingleton<FirebaseAuth> {
public:
    // Bit numbers of the provider bit set the login sends.
    enum class FirebaseProviderType : int32_t {
        FPT_Firebase = 0,  // any provider id not named below
        FPT_Password = 1,
        FPT_Google = 2,
        FPT_Facebook = 3,
        FPT_Twitter = 4,
        FPT_Github = 5,
        FPT_Apple = 6,
        FPT_Phone = 7,
        FPT_Anonymous = 8,
        FPT_Microsoft = 9,
        FPT_Yahoo = 10,
    };

    using AuthSuccessEvent = std::function<void(int32_t)>;  // the provider bit set
    using AuthFailEvent = std::function<void()>;

    // Takes the identity service's default instance; the title calls it
    // every time its scene wakes, before anything else here.
    void Init();

    // The stored session: with a user, a fresh token and success; without
    // one, failure (and no sign-in).
    eng::Routine coCheckForExistingSession(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail);
    // A new guest user, then a fresh token and success.
    eng::Routine coGuestLogin(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail);

    // The asynchronous bodies behind the two routines.
    eng::Routine CheckForExistingSessionAsync(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail);
    eng::Routine OnGuestLoginAsync(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail);
    // A new token for the signed-in user (never a cached one) into
    // m_strIdToken, then success with GetFirebaseProviderId(); failure
    // without a user or when the service refuses.
    eng::Routine CreateIdTokenAsync(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail);

    // The signed-in user's id, "" without one: the login id.
    std::string GetUserId() const;
    const std::string& GetIdToken() const { return m_strIdToken; }
    // Bit n for each provider entry of the signed-in user (0 without one).
    int32_t GetFirebaseProviderId() const;
    // An id not in the table is FPT_Firebase; the comparison is exact.
    static FirebaseProviderType ConvertFirebaseProviderIdToType(const std::string& providerId);
    bool IsFirebaseProvider(FirebaseProviderType e) const;
    // Signs out of the identity service.
    void OnLogout();

    // The last identity token fetched; "" until then.
    std::string m_strIdToken;

private:
    static void Call(const AuthSuccessEvent& event, int32_t providers);
    static void Call(const AuthFailEvent& event);

    eng::IdentityClient* m_auth = nullptr;
    std::shared_ptr<const eng::IdentityUser> m_firebaseUser;
};
