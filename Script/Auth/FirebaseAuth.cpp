/*
 * Restores the stored sign-in or makes a guest; both roads join in CreateIdTokenAsync, which keeps
 * a fresh token and reports the provider bits. Init has to come first, because the routine bodies
 * end in the failure callback while m_auth is null. The session check and the guest login set
 * m_firebaseUser, which the token step and the provider queries then read. Service tasks are
 * polled, and after each wait the component is tested again before its members are touched.
 */
#include "Script/Auth/FirebaseAuth.h"

#include <exception>
#include <utility>

#include "framework/core/BitwiseOperation.h"
#include "platform/IdentityClient.h"
#include "platform/Log.h"

namespace {

// The standard provider ids of the identity service.
struct ProviderName {
    const char* id;
    FirebaseAuth::FirebaseProviderType type;
};
using FPT = FirebaseAuth::FirebaseProviderType;
// A new provider needs an entry here as well as an enum value; until then its id falls through the
// search and sets bit 0.
constexpr ProviderName kProviders[] = {
    {"password", FPT::FPT_Password},   {"google.com", FPT::FPT_Google},   {"facebook.com", FPT::FPT_Facebook},
    {"twitter.com", FPT::FPT_Twitter}, {"github.com", FPT::FPT_Github},   {"apple.com", FPT::FPT_Apple},
    {"phone", FPT::FPT_Phone},         {"anonymous", FPT::FPT_Anonymous}, {"microsoft.com", FPT::FPT_Microsoft},
    {"yahoo.com", FPT::FPT_Yahoo},
};

// Waits for an identity task, one check per frame.
eng::Routine coWaitFor(std::shared_ptr<eng::IdentityTask> task) {
    // The lambda shares ownership of the task, so the task stays alive for as long as it is
    // polled.
    eng::WaitUntil done([task] { return task->isDone(); });
    co_await done;
}

}  // namespace

void FirebaseAuth::Init() { m_auth = &eng::IdentityClient::Default(); }

// An exception from the callback stops here, so it cannot unwind into the routine that reports the
// result. A throwing success callback is only logged; the failure callback does not run in its
// place.
void FirebaseAuth::Call(const AuthSuccessEvent& event, int32_t providers) {
    if (!event) return;
    try {
        event(providers);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[FirebaseAuth] the success callback raised: ") + e.what());
    } catch (...) {
        eng::Log::Error("[FirebaseAuth] the success callback raised an unknown exception");
    }
}

void FirebaseAuth::Call(const AuthFailEvent& event) {
    if (!event) return;
    try {
        event();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[FirebaseAuth] the failure callback raised: ") + e.what());
    } catch (...) {
        eng::Log::Error("[FirebaseAuth] the failure callback raised an unknown exception");
    }
}

// The callbacks are taken by value because the coroutine frame must own them across suspensions; a
// reference could dangle by the time the service answers.
eng::Routine FirebaseAuth::coCheckForExistingSession(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail) {
    co_await CheckForExistingSessionAsync(std::move(evtAuthSuccess), std::move(evtAuthFail));
}

eng::Routine FirebaseAuth::coGuestLogin(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail) {
    co_await OnGuestLoginAsync(std::move(evtAuthSuccess), std::move(evtAuthFail));
}

eng::Routine FirebaseAuth::CheckForExistingSessionAsync(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail) {
    if (!m_auth) {
        eng::Log::Error("[FirebaseAuth] CheckForExistingSession before Init");
        Call(evtAuthFail);
        co_return;
    }
    // Stored even when null, so after a check that finds nobody GetUserId gives "" and the
    // provider set is 0.
    m_firebaseUser = m_auth->CurrentUser();
    if (!m_firebaseUser) {
        eng::Log::Info("[FirebaseAuth] No user is signed in");
        Call(evtAuthFail);
        co_return;
    }
    eng::Log::Info("[FirebaseAuth] User is already signed in : " + m_firebaseUser->displayName);
    co_await CreateIdTokenAsync(std::move(evtAuthSuccess), std::move(evtAuthFail));
}

eng::Routine FirebaseAuth::OnGuestLoginAsync(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail) {
    if (!m_auth) {
        eng::Log::Error("[FirebaseAuth] GuestLogin before Init");
        Call(evtAuthFail);
        co_return;
    }
    std::shared_ptr<eng::IdentityTask> task = m_auth->SignInAnonymously();
    // Taken before the wait, since the component may be destroyed while the routine is suspended.
    // In that case the routine ends and neither callback runs.
    eng::Ref<FirebaseAuth> self(this);
    co_await coWaitFor(task);
    if (!self) co_return;
    if (!task->succeeded()) {
        eng::Log::Error("[FirebaseAuth] SignInAnonymously error : " + task->error());
        Call(evtAuthFail);
        co_return;
    }
    // Must be set before the token step, which fails without a user.
    m_firebaseUser = task->user();
    eng::Log::Info("[FirebaseAuth] User signed in successfully: " + m_firebaseUser->displayName + " (" +
                   m_firebaseUser->userId + ")");
    co_await CreateIdTokenAsync(std::move(evtAuthSuccess), std::move(evtAuthFail));
}

eng::Routine FirebaseAuth::CreateIdTokenAsync(AuthSuccessEvent evtAuthSuccess, AuthFailEvent evtAuthFail) {
    if (!m_firebaseUser || !m_auth) {
        Call(evtAuthFail);
        co_return;
    }
    // Always a new token: a stored or cached one may have expired.
    std::shared_ptr<eng::IdentityTask> task = m_auth->FetchFreshToken();
    eng::Ref<FirebaseAuth> self(this);
    co_await coWaitFor(task);
    if (!self) co_return;
    if (!task->succeeded()) {
        // A refusal of the stored session (the server's accounts were reset)
        // is an expected road: the guest sign-in that follows makes a new account.
        if (task->error().starts_with("HTTP 4"))
            eng::Log::Info("[FirebaseAuth] the server no longer knows the stored session (" + task->error() +
                           "); a new account is made");
        else
            eng::Log::Error("[FirebaseAuth] Token error : " + task->error());
        // "HTTP 401" takes the info branch and "HTTP 503" the error branch, but the caller sees
        // the same failure. m_strIdToken keeps its earlier value.
        Call(evtAuthFail);
        co_return;
    }
    // Stored before the callback runs, so the success handler can already read it through
    // GetIdToken.
    m_strIdToken = task->token();
    Call(evtAuthSuccess, GetFirebaseProviderId());
}

std::string FirebaseAuth::GetUserId() const { return m_firebaseUser ? m_firebaseUser->userId : std::string(); }

int32_t FirebaseAuth::GetFirebaseProviderId() const {
    int32_t set = 0;
    if (!m_firebaseUser) return set;
    for (const std::string& id : m_firebaseUser->providerIds) {
        eng::Log::Info("[FirebaseAuth] Provider : " + id);
        // The enum value is the bit number: "password" (1) and "google.com" (2) together give 2 +
        // 4 = 6.
        BitwiseOperation::SetBitSet(set, static_cast<int32_t>(ConvertFirebaseProviderIdToType(id)));
    }
    return set;
}

FirebaseAuth::FirebaseProviderType FirebaseAuth::ConvertFirebaseProviderIdToType(const std::string& providerId) {
    for (const ProviderName& p : kProviders)
        if (providerId == p.id) return p.type;
    return FirebaseProviderType::FPT_Firebase;
}

// Compares types, not id strings, so FPT_Firebase matches when the user has an id outside the
// table.
bool FirebaseAuth::IsFirebaseProvider(FirebaseProviderType e) const {
    if (!m_firebaseUser) return false;
    for (const std::string& id : m_firebaseUser->providerIds)
        if (ConvertFirebaseProviderIdToType(id) == e) return true;
    return false;
}

void FirebaseAuth::OnLogout() {
    if (m_auth) m_auth->SignOut();
}
