/*
 * Keeps one signed-in user and turns calls to the identity service into tasks that are finished by
 * polling. A sign-in or token fetch queues a Pending entry; Poll, run as a frame hook, takes out
 * the entries whose request is done, and Finish fills in each one's task. m_session is the source
 * of both m_user, the copy handed to callers, and the stored file, so a change to its user must be
 * followed by a new m_user. m_generation ties each entry to the user state it was started under.
 */
#include "platform/IdentityClient.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/WebRequest.h"

namespace eng {

namespace {

using Json = nlohmann::json;

enum Kind { kSignIn = 0, kToken = 1 };

constexpr char kSessionFileName[] = "identity_session.json";
constexpr size_t kMaxErrorTextBytes = 200;

std::unique_ptr<IdentityClient> g_client;
// The engine run g_client was built in; Default compares it with the current run to tell when the
// client must be replaced.
uint64_t g_clientRun = 0;

// A text a reply or the session file may carry: bounded, no control bytes.
bool PlainText(const Json& value, size_t maxBytes, bool mayBeEmpty = false) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > maxBytes || (!mayBeEmpty && text.empty())) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up pass: as a signed char, 0xC3 would be -61, below
    // 0x20, and be refused.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// The provider list of a reply or the session; nullopt when it is not a bounded list of plain texts.
std::optional<std::vector<std::string>> ProviderList(const Json& object) {
    std::vector<std::string> list;
    auto it = object.find("providerIds");
    // A missing list is valid and reads as empty, while a single bad entry refuses the whole list.
    if (it == object.end()) return list;
    if (!it->is_array() || it->size() > IdentityClient::kMaxProviders) return std::nullopt;
    for (const Json& id : *it) {
        if (!PlainText(id, IdentityClient::kMaxIdBytes)) return std::nullopt;
        list.push_back(id.get<std::string>());
    }
    return list;
}

// The service's refusal text, cut and cleaned, for a log line.
std::string RefusalText(const WebRequest& request) {
    std::string why = request.error();
    // With exceptions off, a body that is not JSON parses to a discarded value, which fails
    // is_object and leaves the request's own error in place.
    Json body = Json::parse(request.downloadedText(), nullptr, false);
    if (body.is_object() && body.contains("error") && PlainText(body["error"], kMaxErrorTextBytes))
        why = body["error"].get<std::string>();
    // A 401 with the body {"error": "expired"} becomes "HTTP 401: expired".
    if (request.result() == WebResult::ProtocolError)
        why = "HTTP " + std::to_string(request.responseCode()) + (why.empty() ? "" : ": " + why);
    return why.empty() ? std::string("no reply") : why;
}

}  // namespace

// One call under way. The task is shared with the caller and outlives this entry; generation is
// m_generation as it stood when the call was queued.
struct IdentityClient::Pending {
    int kind = kSignIn;
    std::shared_ptr<IdentityTask> task;
    std::shared_ptr<WebRequest> request;  // null for a scripted failure
    std::string scriptedError;
    uint64_t generation = 0;
};

IdentityClient& IdentityClient::Default() {
    if (!g_client || g_clientRun != Engine::RunId()) {
        // The previous engine, and the frame hook with it, is gone.
        g_client.reset(new IdentityClient());
        g_clientRun = Engine::RunId();
    }
    return *g_client;
}

// The session path must be set before LoadSession, which returns at once when it is empty. The
// hook captures this, so the client has to stay alive while the engine still runs its hooks.
IdentityClient::IdentityClient() {
    Engine& engine = Engine::Get();
    m_address = engine.settings().GetString("/identity/address");
    std::filesystem::path folder = engine.settings().GetPath("/folders/persistentData");
    if (!folder.empty()) m_sessionFile = folder / kSessionFileName;
    LoadSession();
    engine.AddFrameHook(FramePhase::Input, [this] { Poll(); });
}

// Defined here rather than in the header because destroying m_pending needs the complete Pending
// type.
IdentityClient::~IdentityClient() = default;

// The shared user is const: a later sign-in puts a new object in m_user and leaves the one a
// caller holds unchanged.
std::shared_ptr<const IdentityUser> IdentityClient::CurrentUser() const { return m_user; }

void IdentityClient::LoadSession() {
    if (m_sessionFile.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(m_sessionFile, ec)) return;
    auto size = std::filesystem::file_size(m_sessionFile, ec);
    std::string text;
    // A file that is too large or cannot be opened leaves text empty; that fails to parse and is
    // handled like a damaged session.
    if (!ec && size <= kMaxSessionFileBytes) {
        std::ifstream in(m_sessionFile, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    Json doc = Json::parse(text, nullptr, false);
    std::optional<std::vector<std::string>> providers;
    // The order matters: each doc[...] is read only after contains has found the key, and
    // providers is assigned in the last term, so it holds a list whenever valid is true.
    bool valid = doc.is_object() && doc.contains("userId") && PlainText(doc["userId"], kMaxIdBytes) &&
                 doc.contains("refreshToken") && PlainText(doc["refreshToken"], kMaxSecretBytes) &&
                 (!doc.contains("displayName") || PlainText(doc["displayName"], kMaxIdBytes, true)) &&
                 (providers = ProviderList(doc));
    if (!valid) {
        // Kept aside, not overwritten: the account may still be recovered by hand.
        std::filesystem::path aside = m_sessionFile;
        aside += ".corrupt";
        std::filesystem::rename(m_sessionFile, aside, ec);
        Log::Warning("[Identity] the stored session cannot be read; kept aside as " + aside.filename().string() +
                     ", no user is signed in");
        return;
    }
    Session session;
    session.user.userId = doc["userId"].get<std::string>();
    session.user.displayName = doc.value("displayName", std::string());
    session.user.providerIds = std::move(*providers);
    session.refreshSecret = doc["refreshToken"].get<std::string>();
    m_session = std::move(session);
    m_user = std::make_shared<const IdentityUser>(m_session->user);
}

void IdentityClient::StoreSession() const {
    if (m_sessionFile.empty() || !m_session) return;
    Json doc = {{"userId", m_session->user.userId},
                {"displayName", m_session->user.displayName},
                {"providerIds", m_session->user.providerIds},
                {"refreshToken", m_session->refreshSecret}};
    std::string error;
    // Mode 0600 limits the file to its owner, as it holds the refresh secret. A failed write is
    // only logged, and the session goes on in memory.
    if (!WriteFileAtomically(m_sessionFile, doc.dump(1), &error, 0600))
        Log::Error("[Identity] the session was not stored: " + error);
}

void IdentityClient::SignOut() {
    // Replies to sign-ins and token fetches already under way no longer match, so none of them can
    // bring the user back.
    ++m_generation;
    m_session.reset();
    m_user.reset();
    if (m_sessionFile.empty()) return;
    std::error_code ec;
    // Removing a file that does not exist is not an error, so signing out twice logs nothing.
    std::filesystem::remove(m_sessionFile, ec);
    if (ec) Log::Error("[Identity] the stored session was not removed: " + ec.message());
}

void IdentityClient::SetScript(Script script) {
    m_script = std::move(script);
    ApplyScriptedProviders();
}

void IdentityClient::ApplyScriptedProviders() {
    if (!m_script.providerIds || !m_session) return;
    m_session->user.providerIds = *m_script.providerIds;
    // Builds a new object instead of changing the one callers may already share.
    m_user = std::make_shared<const IdentityUser>(m_session->user);
}

std::shared_ptr<IdentityTask> IdentityClient::SignInAnonymously() {
    // Raised before the entry copies it: if an earlier sign-in carries 4, this one gets 5 and the
    // earlier reply is dropped. Token fetches under way are overtaken too, even when this sign-in
    // then fails.
    ++m_generation;
    if (m_script.signInError) return FailLater(kSignIn, *m_script.signInError);
    return Start(kSignIn, "signInAnonymously", {});
}

std::shared_ptr<IdentityTask> IdentityClient::FetchFreshToken() {
    // Checked before the script, so without a user this message wins over a scripted token error.
    // Fetching leaves m_generation alone, so several fetches can run side by side.
    if (!m_session) return FailLater(kToken, "no user is signed in");
    if (m_script.tokenError) return FailLater(kToken, *m_script.tokenError);
    return Start(kToken, "token", {{"userId", m_session->user.userId}, {"refreshToken", m_session->refreshSecret}});
}

std::shared_ptr<IdentityTask> IdentityClient::Start(int kind, const std::string& path,
                                                    std::vector<std::pair<std::string, std::string>> fields) {
    if (m_address.empty()) return FailLater(kind, "no identity service address is set");
    auto pending = std::make_unique<Pending>();
    pending->kind = kind;
    pending->task = std::make_shared<IdentityTask>();
    pending->generation = m_generation;
    pending->request = WebRequest::PostForm(m_address + path, std::move(fields));
    pending->request->Send();
    auto task = pending->task;
    m_pending.push_back(std::move(pending));
    return task;
}

// Queues an entry without a request, which the next Poll takes as done. The caller thus gets an
// unfinished task even for a failure known at once.
std::shared_ptr<IdentityTask> IdentityClient::FailLater(int kind, std::string error) {
    auto pending = std::make_unique<Pending>();
    pending->kind = kind;
    pending->task = std::make_shared<IdentityTask>();
    pending->scriptedError = std::move(error);
    pending->generation = m_generation;
    auto task = pending->task;
    m_pending.push_back(std::move(pending));
    return task;
}

void IdentityClient::Poll() {
    // Finished ones first off the list: a task's waiter may start another call.
    std::vector<std::unique_ptr<Pending>> ready;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // The null test comes first because FailLater entries have no request to ask. erase
        // returns the following entry, so only the other branch advances; ready keeps the order in
        // which the calls were queued.
        if (!(*it)->request || (*it)->request->isDone()) {
            ready.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& pending : ready) Finish(*pending);
}

void IdentityClient::Finish(Pending& pending) {
    IdentityTask& task = *pending.task;
    if (!pending.request) {
        task.m_error = pending.scriptedError;
    } else if (pending.request->result() != WebResult::Success) {
        task.m_error = RefusalText(*pending.request);
    } else if (pending.kind == kSignIn) {
        FinishSignIn(pending);
    } else {
        FinishToken(pending);
    }
    // RefusalText can exceed the bound: 200 bytes of service text after "HTTP 401: " make 210, cut
    // back to 200 here.
    if (!task.m_error.empty() && task.m_error.size() > kMaxErrorTextBytes) task.m_error.resize(kMaxErrorTextBytes);
    // Set last, once the error or result is in place, since isDone is what waiters test before
    // reading them.
    task.m_done = true;
}

void IdentityClient::FinishSignIn(Pending& pending) {
    IdentityTask& task = *pending.task;
    Json reply = Json::parse(pending.request->downloadedText(), nullptr, false);
    std::optional<std::vector<std::string>> providers;
    if (!reply.is_object() || !reply.contains("userId") || !PlainText(reply["userId"], kMaxIdBytes) ||
        !reply.contains("refreshToken") || !PlainText(reply["refreshToken"], kMaxSecretBytes) ||
        !(providers = ProviderList(reply)) ||
        (reply.contains("displayName") && !PlainText(reply["displayName"], kMaxIdBytes, true))) {
        task.m_error = "the sign-in reply is not a user";
        return;
    }
    // The session in memory and the stored file stay as they are; only this task learns that its
    // reply came too late.
    if (pending.generation != m_generation) {
        task.m_error = "the sign-in was overtaken by a later sign-in or sign-out";
        return;
    }
    Session session;
    session.user.userId = reply["userId"].get<std::string>();
    session.user.displayName = reply.value("displayName", std::string());
    session.user.providerIds = std::move(*providers);
    session.refreshSecret = reply["refreshToken"].get<std::string>();
    m_session = std::move(session);
    m_user = std::make_shared<const IdentityUser>(m_session->user);
    // Must come before the next two steps, so that the stored file and the task's user both carry
    // the scripted providers.
    ApplyScriptedProviders();
    StoreSession();
    task.m_user = m_user;
}

void IdentityClient::FinishToken(Pending& pending) {
    IdentityTask& task = *pending.task;
    Json reply = Json::parse(pending.request->downloadedText(), nullptr, false);
    if (!reply.is_object() || !reply.contains("idToken") || !PlainText(reply["idToken"], kMaxTokenBytes)) {
        task.m_error = "the token reply holds no token";
        return;
    }
    // The token belongs to the user who was current when the fetch began, so it must not be handed
    // out as the present user's.
    if (pending.generation != m_generation) {
        task.m_error = "the user changed while the token was fetched";
        return;
    }
    task.m_token = reply["idToken"].get<std::string>();
}

}  // namespace eng
