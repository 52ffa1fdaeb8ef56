#pragma once
// The device's account with the identity service: the signed-in user, an
// anonymous sign-in, a fresh identity token for that user, and sign-out,
// over the engine's web requests to the service's address (setting
// "/identity/address"):
//   POST <address>signInAnonymously            -> {"userId", "refreshToken", "providerIds"}
//   POST <address>token  (userId, refreshToken) -> {"idToken", "expiresIn"}; 401 {"error"} when refused
//
// Every asynchronous call returns a task that completes in a later frame, on
// the main thread (the engine's Input phase, right after the web requests
// were polled), never inside the call. A routine waits for one with
//   eng::WaitUntil done([task] { return task->isDone(); });
//   co_await done;
//
// The session (user id, display name, provider ids and the refresh secret
// the token fetch needs) is kept in "identity_session.json" in the persistent
// data folder ("/folders/persistentData"), written atomically with mode 0600,
// so the next run finds the same user. Identity tokens are never kept: each
// fetch asks the service for a new one, and none is logged. Without the
// folder setting the session lasts for the run only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class WebRequest;

struct IdentityUser {
    std::string userId;
    std::string displayName;
    // In the service's order ("anonymous" for a guest).
    std::vector<std::string> providerIds;
};

class IdentityTask {
public:
    bool isDone() const { return m_done; }
    bool succeeded() const { return m_done && m_error.empty(); }
    // Why it failed ("" while running and after a success).
    const std::string& error() const { return m_error; }
    // The signed-in user (sign-in).
    const std::shared_ptr<const IdentityUser>& user() const { return m_user; }
    // The new identity token (token fetch).
    const std::string& token() const { return m_token; }

private:
    friend class IdentityClient;
    bool m_done = false;
    std::string m_error;
    std::shared_ptr<const IdentityUser> m_user;
    std::string m_token;
};

class IdentityClient {
public:
    // The running engine's client, made on first use; a new engine run gets a
    // new one, which reads the stored session again.
    static IdentityClient& Default();
    ~IdentityClient();
    IdentityClient(const IdentityClient&) = delete;
    IdentityClient& operator=(const IdentityClient&) = delete;

    // The signed-in user, or null.
    std::shared_ptr<const IdentityUser> CurrentUser() const;
    // A new guest user, which becomes the current one and is stored.
    std::shared_ptr<IdentityTask> SignInAnonymously();
    // A new identity token for the current user, always asked of the service.
    // Fails without a current user.
    std::shared_ptr<IdentityTask> FetchFreshToken();
    // Forgets the user and removes the stored session.
    void SignOut();

    // Scripted outcomes for tests: a set error makes that call fail (in a
    // later frame, like a refusal of the service) without asking the
    // service; set provider ids replace those of the current user and of
    // every user signed in afterwards.
    struct Script {
        std::optional<std::string> signInError;
        std::optional<std::string> tokenError;
        std::optional<std::vector<std::string>> providerIds;
    };
    void SetScript(Script script);

    // Where the session is kept; empty when it is kept in memory only.
    const std::filesystem::path& SessionFile() const { return m_sessionFile; }

    // Bounds on what a reply or the session file may hold.
    static constexpr size_t kMaxIdBytes = 128;
    static constexpr size_t kMaxSecretBytes = 4096;
    static constexpr size_t kMaxTokenBytes = 8192;
    static constexpr size_t kMaxProviders = 32;
    static constexpr size_t kMaxSessionFileBytes = size_t{64} * 1024;

private:
    struct Pending;
    struct Session {
        IdentityUser user;
        std::string refreshSecret;
    };

    IdentityClient();
    void LoadSession();
    void StoreSession() const;
    void Poll();
    void Finish(Pending& pending);
    void FinishSignIn(Pending& pending);
    void FinishToken(Pending& pending);
    std::shared_ptr<IdentityTask> Start(int kind, const std::string& path,
                                        std::vector<std::pair<std::string, std::string>> fields);
    std::shared_ptr<IdentityTask> FailLater(int kind, std::string error);
    void ApplyScriptedProviders();

    std::string m_address;
    std::filesystem::path m_sessionFile;
    std::optional<Session> m_session;
    std::shared_ptr<const IdentityUser> m_user;  // m_session's user, shared with callers
    std::vector<std::unique_ptr<Pending>> m_pending;
    Script m_script;
    // Raised by every sign-in and sign-out: a reply to an older one changes nothing.
    uint64_t m_generation = 0;
};

}  // namespace eng
