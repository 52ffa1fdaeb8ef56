/*
 * Builds one server from a configuration and answers the client's POST requests over HTTP, with a
 * few GET documents on an optional HTTPS port. Create loads and checks everything and fills the
 * route table, Start binds the ports and begins serving, and Stop ends both listeners before the
 * shared state goes away. Serve picks a role by path; a game request is deciphered, run by RunGame
 * and sealed again with its result code inside the envelope. The roles share one database: writing
 * game requests hold its lock around a transaction, while requests marked as reads first try a
 * snapshot without the lock. The listeners' callbacks keep a reference to the Impl, so it must
 * outlive them.
 */
#include "tools/server/GameServer.h"

#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "framework/core/Security.h"
#include "platform/Log.h"
#include "tools/server/AnalyticsStore.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/HttpListener.h"
#include "tools/server/IdentityService.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/NoticeImages.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"
#include "tools/server/StoreRole.h"

namespace server {

namespace {

// A request body (form or multipart) larger than this is refused by the HTTP layer.
constexpr size_t kMaxPayloadBytes = 1 << 20;
// 65536 bytes, measured on the deciphered event dumped back to text, not on the form field that
// carried it.
constexpr size_t kMaxAnalyticsBytes = size_t{64} * 1024;
// Caps the tokens, ids and product names a client sends before they reach a lookup or the
// database. The bound is inclusive: 256 bytes pass, 257 are refused.
constexpr size_t kMaxSecretBytes = 256;

// The name is what follows "/ae/" in the path and must match exactly, including case. Any other
// name gets a 404 before its body is deciphered, so a new client event has to be added here to be
// recorded.
const std::set<std::string> kAnalyticsEvents = {"client_enter",    "client_select_bonus_zone", "client_shuffle_skill",
                                                "client_tutorial", "client_upgrade_skill",     "client_video_ad"};

// A missing field and an empty one both return "", so callers that must tell them apart have to
// read `present`.
std::string FormField(const HttpRequest& req, const char* name, bool& present) {
    const std::string* value = req.Field(name);
    present = value != nullptr;
    return value ? *value : std::string();
}

// `code` is an HTTP status on some routes and an envelope code on others, which is why both 0 and
// 200 count as success. Any other value is logged as a warning.
void LogLine(const std::string& path, int code, std::chrono::steady_clock::time_point start,
             const std::string& why = {}) {
    // Despite its name this holds microseconds. The line below prints whole milliseconds and one
    // truncated decimal: 12345 gives 12 and 345 / 100 = 3, so "12.3 ms".
    auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream line;
    line << "[Server] " << path << " " << code << " " << (ms / 1000) << "." << (ms % 1000) / 100 << " ms";
    if (!why.empty()) line << " (" << why << ")";
    if (code == 0 || code == 200)
        eng::Log::Info(line.str());
    else
        eng::Log::Warning(line.str());
}

bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "::1" || host == "localhost"; }

}  // namespace

// Members are destroyed in reverse order of declaration. `services` holds references to the
// configuration, content, database, clock and verifier, and `store` is built on `services`, so
// each must stay declared after what it refers to.
struct GameServer::Impl {
    ServerOptions options;
    ServerConfig config;
    std::unique_ptr<ServerContent> content;
    std::unique_ptr<ServerDatabase> db;
    std::unique_ptr<AnalyticsStore> analytics;
    ServerClock clock;
    std::unique_ptr<IdentityService> identity;
    std::unique_ptr<IdentityTokenVerifier> verifier;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<StoreRole> store;
    GameRoutes routes;
    // The first 16 characters of the request key, set once in Create. Seal and OpenBody must use
    // the same value, because the client enciphers and deciphers with one pair of key and iv.
    std::string iv;

    std::unique_ptr<HttpListener> http;
    std::unique_ptr<httplib::SSLServer> https;
    // Both ports stay 0 until Start binds them, and then hold the port really bound, which differs
    // from the option when that asked for any free port.
    int port = 0;
    int httpsPort = 0;
    // Holds the HTTPS accept loop's thread; the HTTP listener is started and stopped through its
    // own object.
    std::vector<std::thread> threads;

    void Install(httplib::Server& server);
    void Serve(const HttpRequest& req, HttpResponse& res);
    void ServeGame(const HttpRequest& req, HttpResponse& res);
    // Session, account, handler and save of one game request, inside the caller's transaction or snapshot.
    Json RunGame(const GameRoute& route, const Json& json, const RequestBody& body);
    void ServeIdentity(const HttpRequest& req, HttpResponse& res);
    void ServeStore(const HttpRequest& req, HttpResponse& res);
    void ServeAnalytics(const HttpRequest& req, HttpResponse& res);
    void ServeMaintenance(const httplib::Request& req, httplib::Response& res);
    void ServeTestClock(const HttpRequest& req, HttpResponse& res);
    void ServeTestDigest(const HttpRequest& req, HttpResponse& res);
    // Wraps a result as {"code": ..., "data": ...} and enciphers the text. ServeGame and
    // ServeAnalytics use it for failures as well, so the client reads the outcome from the
    // envelope and not from the HTTP status.
    std::string Seal(int code, const Json& data) const {
        Json envelope{{"code", code}, {"data", data}};
        return Security::AESEncrypt256(envelope.dump(), config.requestKey, iv);
    }
    // The deciphered body as a JSON object; RequestError 8 otherwise.
    Json OpenBody(const HttpRequest& req) const;
};

// Returns null with `error` filled at the first step that fails. The order matters: the content
// needs the file key from the configuration, and the database, identity and store steps each use
// what was made before them. No port is opened here; that waits for Start.
std::unique_ptr<GameServer> GameServer::Create(const ServerOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    auto config = ServerConfig::Load(options.configFile, error);
    if (!config) return nullptr;
    impl->config = std::move(*config);
    impl->iv = impl->config.requestKey.substr(0, 16);
    // The test clock has to be in place before the sessions are pruned and the identity service is
    // built, since both work from this clock. It is limited to loopback addresses because its
    // control route lets a caller move the server's time.
    if (options.testClockStartMs) {
        if (!IsLoopbackHost(options.host)) {
            error = "the test clock is refused on the address " + options.host + ": it is for loopback runs only";
            return nullptr;
        }
        impl->clock.UseTestClock(*options.testClockStartMs, options.testClockRate);
    }
    std::filesystem::path contentFolder =
        options.contentFolder.empty() ? impl->config.contentFolder : options.contentFolder;
    impl->content = ServerContent::Load(contentFolder, impl->config.fileKey, error);
    if (!impl->content) return nullptr;
    // A type of 0 means the content has no such row. Checking the configured indexes here turns a
    // mismatch between configuration and content into a failed start instead of a fault in the
    // middle of some player's request.
    for (int32_t idx : {impl->config.goldIdx, impl->config.rubyIdx, impl->config.energyIdx, impl->config.adsSkipIdx}) {
        if (impl->content->CurrencyType(idx) == 0) {
            error = "currency item " + std::to_string(idx) + " of the configuration is no currency row";
            return nullptr;
        }
    }
    for (const ItemGrant& g : impl->config.starterItems) {
        if (impl->content->ItemType(g.idx) == 0) {
            error = "starter item " + std::to_string(g.idx) + " has no row";
            return nullptr;
        }
    }

    std::error_code ec;
    // Returns true only if a folder was created; an existing one gives false with no error, so
    // `ec` has to be tested separately.
    bool made = std::filesystem::create_directories(options.dataFolder, ec);
    if (ec) {
        error = "cannot make " + options.dataFolder.string() + ": " + ec.message();
        return nullptr;
    }
    // Only a folder this server made is narrowed: an existing one keeps the mode its owner gave it.
    if (made) ::chmod(options.dataFolder.c_str(), 0700);
    impl->db = ServerDatabase::Open(options.dataFolder / "game.db", error);
    if (!impl->db) return nullptr;
    // Both steps touch the database right after it is opened, and DbError would otherwise leave
    // Create as an exception. Here it becomes an error text naming the database file, like the
    // other failures.
    try {
        PruneExpiredSessions(*impl->db, impl->clock.Now());
        impl->analytics = std::make_unique<AnalyticsStore>(*impl->db, AnalyticsLimits{});
    } catch (const DbError& e) {
        error = (options.dataFolder / "game.db").string() + ": " + e.what();
        return nullptr;
    }
    std::filesystem::path keyFile = impl->config.identityKeyFile.empty() ? options.dataFolder / "identity_ed25519.pem"
                                                                         : impl->config.identityKeyFile;
    Pkey key = LoadOrMakeEd25519(keyFile, error);
    if (!key) return nullptr;
    impl->identity = std::make_unique<IdentityService>(*impl->db, impl->config, impl->clock, std::move(key));
    // Built from the public half of the identity key, so it has to follow the identity service
    // that now owns the key.
    impl->verifier =
        std::make_unique<IdentityTokenVerifier>(impl->identity->publicKey(), impl->config.identityAudience);
    // `storeKey` is left at its default null here: the store role needs the finished services to
    // be built, and its key can only be asked for afterwards. The assignment below closes that
    // loop before any route can run.
    impl->services = std::make_unique<GameServices>(
        GameServices{impl->config, *impl->content, *impl->db, impl->clock, *impl->verifier});
    std::filesystem::path storeKeyFile =
        impl->config.storeKeyFile.empty() ? options.dataFolder / "store_ed25519.pem" : impl->config.storeKeyFile;
    Pkey storeKey = LoadOrMakeEd25519(storeKeyFile, error);
    if (!storeKey) return nullptr;
    impl->store = std::make_unique<StoreRole>(*impl->services, std::move(storeKey));
    impl->services->storeKey = impl->store->publicKey();
    // A negative port turns HTTPS off, so no TLS files are needed then. Zero and above both need
    // them, as Start loads cert.pem and key.pem from this folder.
    if (options.httpsPort >= 0 && !EnsureTlsFiles(options.dataFolder, error)) return nullptr;

    AddAccountRoutes(impl->routes);
    AddInfoRoutes(impl->routes);
    AddStageRoutes(impl->routes);
    AddOfferRoutes(impl->routes);
    AddUpgradeRoutes(impl->routes);
    AddChallengeRoutes(impl->routes);
    AddShopRoutes(impl->routes);
    AddBonusRoutes(impl->routes);
    AddEquipRoutes(impl->routes);
    AddMissionRoutes(impl->routes);
    AddPatrolRoutes(impl->routes);
    AddStagePrizeRoutes(impl->routes);
    AddNotServedRoutes(impl->routes);
    // Has to stay last. MarkReads ignores a path that is not in the table yet, and a later Add for
    // the same path would replace the entry and set readsOnly back to false.
    MarkReadRoutes(impl->routes);
    return std::unique_ptr<GameServer>(new GameServer(std::move(impl)));
}

GameServer::GameServer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

GameServer::~GameServer() { Stop(); }

void GameServer::Impl::Install(httplib::Server& server) {
    // Copied so that the lambda can hold the count by value: httplib calls it later, when
    // listening begins and this function has returned.
    int threads = options.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Replies go out in more than one write; without this each waits for the peer's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(kMaxPayloadBytes);
    // The maintenance port serves one small document: short times keep a slow peer from holding its workers.
    server.set_read_timeout(2, 0);
    server.set_keep_alive_timeout(1);
    server.set_write_timeout(2, 0);
    // Address reuse lets a restarted server bind over connections still in
    // TIME_WAIT; port sharing is left off, so a second server on a port in use
    // fails to bind instead of splitting the connections with the first.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
}

// Binds both ports before either begins to serve, so a port in use is reported through `error` to
// the caller and not from a background thread. On false, whatever was already made stays in the
// Impl until Stop or the destructor.
bool GameServer::Start(std::string& error) {
    Impl& s = *m_impl;
    HttpLimits limits;
    limits.maxBodyBytes = kMaxPayloadBytes;
    limits.workers = s.options.threads;
    s.http =
        std::make_unique<HttpListener>(limits, [&s](const HttpRequest& req, HttpResponse& res) { s.Serve(req, res); });
    if (!s.http->Bind(s.options.host, s.options.port, error)) return false;
    s.port = s.http->port();
    if (s.options.httpsPort >= 0) {
        std::string cert = (s.options.dataFolder / "cert.pem").string();
        std::string key = (s.options.dataFolder / "key.pem").string();
        s.https = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        if (!s.https->is_valid()) {
            error = "the TLS files of " + s.options.dataFolder.string() + " do not load";
            return false;
        }
        s.Install(*s.https);
        s.https->Get("/maintenance.json",
                     [&s](const httplib::Request& req, httplib::Response& res) { s.ServeMaintenance(req, res); });
        // The two pages the settings popup links to, over the checked port.
        for (const char* page : {"/terms", "/privacy"})
            s.https->Get(page, [page](const httplib::Request&, httplib::Response& res) {
                const std::string title = std::string(page) == "/terms" ? "Terms of Service" : "Privacy Policy";
                res.set_content("<!doctype html><title>" + title + "</title><h1>" + title + "</h1>",
                                "text/html; charset=utf-8");
            });
        // The group takes 1 to 64 characters and no slash, so the name is always a single path
        // segment. A name without an image gets the 404.
        s.https->Get(R"(/notice/([A-Za-z0-9_.-]{1,64}))", [](const httplib::Request& req, httplib::Response& res) {
            if (auto image = NoticeImage(req.matches[1].str())) {
                res.set_content(*image, "image/png");
                return;
            }
            res.status = 404;
        });
        // Cleared so that a failed bind is not explained with an error number left by some earlier
        // call.
        errno = 0;
        // Option 0 lets the system pick and keeps the port it returns. A fixed option such as 8443
        // gives 8443 on success and -1 on failure, so the test below for 0 or less covers both
        // ways of failing.
        s.httpsPort = s.options.httpsPort == 0
                          ? s.https->bind_to_any_port(s.options.host)
                          : (s.https->bind_to_port(s.options.host, s.options.httpsPort) ? s.options.httpsPort : -1);
        if (s.httpsPort <= 0) {
            error = ListenFailure(s.options.host, s.options.httpsPort, errno);
            return false;
        }
        // The call blocks until the server is stopped, so it needs its own thread. Stop relies on
        // it returning before the join.
        s.threads.emplace_back([&s] { s.https->listen_after_bind(); });
    }
    // Comes after the HTTPS steps, so a failure there returns before any game request has been
    // served.
    s.http->Start();
    eng::Log::Info("[Server] listening on http://" + s.options.host + ":" + std::to_string(s.port) + "/" +
                   (s.https ? " and https://" + s.options.host + ":" + std::to_string(s.httpsPort) + "/" : ""));
    return true;
}

// Also run by the destructor, so it may follow an explicit Stop; the thread list is empty by then.
// The HTTPS server has to be told to stop before the join, because its thread returns from
// listening only then, and the join would otherwise wait forever.
void GameServer::Stop() {
    if (!m_impl) return;
    Impl& s = *m_impl;
    if (s.http) s.http->Stop();
    if (s.https) s.https->stop();
    for (std::thread& t : s.threads)
        if (t.joinable()) t.join();
    s.threads.clear();
}

int GameServer::port() const { return m_impl->port; }
int GameServer::httpsPort() const { return m_impl->httpsPort; }
ServerClock& GameServer::clock() { return m_impl->clock; }
ServerDatabase& GameServer::database() { return *m_impl->db; }
const std::filesystem::path& GameServer::dataFolder() const { return m_impl->options.dataFolder; }

// Shared by the game and analytics routes. Each way a body can be unusable (no field, text that
// does not decipher, something other than an object) becomes the same request code, with the
// reason kept for the log.
Json GameServer::Impl::OpenBody(const HttpRequest& req) const {
    bool present = false;
    std::string field = FormField(req, "data", present);
    if (!present) throw RequestError(code::kBadRequest, "no data field");
    std::string plain;
    // Cipher errors are translated here because ServeGame would otherwise treat them as a server
    // fault: code 1 and an error line in the log for what is only a bad request.
    try {
        plain = Security::AESDecrypt256(field, config.requestKey, iv);
    } catch (const std::exception&) {
        throw RequestError(code::kBadRequest, "the body does not decipher");
    }
    Json body = ParseBoundedJson(plain);
    if (!body.is_object()) throw RequestError(code::kBadRequest, "the body is not a JSON object within its bounds");
    return body;
}

void GameServer::Impl::Serve(const HttpRequest& req, HttpResponse& res) {
    if (req.method != "POST") {
        res.status = 405;
        res.body = "only POST";
        LogLine(req.path, 405, std::chrono::steady_clock::now(), req.method);
        return;
    }
    // rfind with position 0 tests for a prefix. These three roles are taken out first; what is
    // left is looked up in the game route table, so a game path cannot begin with one of these
    // prefixes.
    if (req.path.rfind("/identity/", 0) == 0) return ServeIdentity(req, res);
    if (req.path.rfind("/ae/", 0) == 0) return ServeAnalytics(req, res);
    if (req.path.rfind("/store/", 0) == 0) return ServeStore(req, res);
    // The test clock's control route exists only on a test-clock server.
    if (req.path == "/test/clock" && clock.isTest()) return ServeTestClock(req, res);
    if (req.path == "/test/digest" && clock.isTest()) return ServeTestDigest(req, res);
    ServeGame(req, res);
}

// Runs once per attempt and may run twice for one request, when a route marked as a read turns out
// to write. Everything it needs is therefore loaded afresh here: the clock, the session and the
// player. It neither locks nor commits; the caller does.
Json GameServer::Impl::RunGame(const GameRoute& route, const Json& json, const RequestBody& body) {
    // One clock reading gives both values, so they always agree: 1700000000999 ms becomes second
    // 1700000000. Two separate readings could fall on either side of a second.
    int64_t nowMs = clock.NowMilliseconds();
    int64_t now = nowMs / 1000;
    std::optional<Player> player;
    std::string token;
    if (route.needsToken) {
        auto t = json.find("accessToken");
        // The size is checked on the string in place, so an oversized token is turned away before
        // it is copied or looked up.
        if (t == json.end() || !t->is_string() || t->get_ref<const std::string&>().size() > kMaxSecretBytes)
            throw RequestError(code::kTokenInvalid, "no access token");
        token = t->get<std::string>();
        auto session = services->FindSession(token, now);
        if (!session) throw RequestError(code::kTokenInvalid, "unknown or expired access token");
        player.emplace(*db, config, *content, now);
        if (!player->Load(session->accountId)) throw RequestError(code::kTokenInvalid, "the token's account is gone");
        // The login id is optional: a body without it passes. One that is present has to be a
        // string equal to the account's own, so a non-string value is a mismatch too and not
        // ignored.
        auto login = json.find("loginId");
        if (login != json.end() && (!login->is_string() || login->get<std::string>() != player->account().loginId))
            throw RequestError(code::kAccountMismatch, "the login id is not the token's account");
    }
    // On open routes `player` stays empty, so the handler gets a null pointer and "" as the token.
    GameCall call{body, *services, now, nowMs, player ? &*player : nullptr, token};
    Json data = route.handler(call);
    // Runs between the handler and Save: it completes the reply the handler built, and anything it
    // changes in the player is still written with the same request. If the handler throws, neither
    // this nor Save is reached.
    if (player) FinishMissionReply(*player, data);
    if (player) player->Save();
    return data;
}

// An unknown path gets a plain 404, while a known one always gets a sealed envelope. The body is
// deciphered and parsed before the database lock is taken, so that work does not hold up other
// requests.
void GameServer::Impl::ServeGame(const HttpRequest& req, HttpResponse& res) {
    auto start = std::chrono::steady_clock::now();
    // The table's paths have no leading slash: "/a/b" is looked up as "a/b", and "/" as "".
    std::string path = req.path.size() > 1 ? req.path.substr(1) : std::string();
    const GameRoute* route = routes.Find(path);
    if (!route) {
        res.status = 404;
        res.SetContent("not found", "text/plain");
        LogLine(req.path, 404, start, "unknown path");
        return;
    }
    int answer = code::kOk;
    Json data = Json::object();
    std::string why;
    try {
        Json json = OpenBody(req);
        RequestBody body(json);
        if (route->readsOnly) {
            try {
                // Lives only inside the inner try, so it is already gone when the catch block
                // takes the lock and opens the writing transaction. The second run starts from the
                // current rows and its result replaces `data`.
                DbSnapshot snapshot(*db);
                data = RunGame(*route, json, body);
            } catch (const DbReadOnly&) {
                // It changed something after all: once more, as a writer.
                std::lock_guard<std::mutex> lock(db->Lock());
                DbTransaction tx(*db);
                data = RunGame(*route, json, body);
                tx.Commit();
            }
        } else {
            // Declared before the transaction so that it is released after it: the transaction
            // ends, committed or not, while the lock is still held. An exception from RunGame
            // skips Commit.
            std::lock_guard<std::mutex> lock(db->Lock());
            DbTransaction tx(*db);
            data = RunGame(*route, json, body);
            tx.Commit();
        }
    } catch (const RequestError& e) {
        answer = e.code;
        data = e.data;
        why = e.what();
    } catch (const DbError& e) {
        answer = code::kDatabase;
        data = Json::object();
        why = e.what();
        eng::Log::Error("[Server] " + path + ": " + why);
    } catch (const std::exception& e) {
        answer = 1;
        data = Json::object();
        why = e.what();
        eng::Log::Error("[Server] " + path + ": " + why);
    }
    res.SetContent(Seal(answer, data), "text/plain");
    LogLine(req.path + " " + route->name, answer, start, why);
}

void GameServer::Impl::ServeIdentity(const HttpRequest& req, HttpResponse& res) {
    auto start = std::chrono::steady_clock::now();
    // Sets the status and the body and writes the log line, so a caller must return right after it
    // or the request would be answered and logged twice.
    auto refuse = [&](int status, const std::string& text) {
        res.status = status;
        res.SetContent(Json{{"error", text}}.dump(), "application/json");
        LogLine(req.path, status, start, text);
    };
    try {
        std::lock_guard<std::mutex> lock(db->Lock());
        if (req.path == "/identity/signInAnonymously") {
            DbTransaction tx(*db);
            // Committed before the reply is filled in, so the client is not handed an identity
            // that was never stored.
            Json reply = identity->SignInAnonymously();
            tx.Commit();
            res.SetContent(reply.dump(), "application/json");
            LogLine(req.path, 200, start);
            return;
        }
        if (req.path == "/identity/token") {
            bool hasUser = false, hasSecret = false;
            std::string userId = FormField(req, "userId", hasUser);
            std::string refresh = FormField(req, "refreshToken", hasSecret);
            if (!hasUser || !hasSecret || userId.size() > kMaxSecretBytes || refresh.size() > kMaxSecretBytes)
                return refuse(400, "userId and refreshToken are needed");
            auto reply = identity->IssueToken(userId, refresh);
            if (!reply) return refuse(401, "the user or its refresh token is not known");
            res.SetContent(reply->dump(), "application/json");
            LogLine(req.path, 200, start);
            return;
        }
        refuse(404, "unknown identity path");
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[Server] identity: ") + e.what());
        refuse(500, "server fault");
    }
}

void GameServer::Impl::ServeStore(const HttpRequest& req, HttpResponse& res) {
    auto start = std::chrono::steady_clock::now();
    // Each branch only sets this value; the reply and the log line are written once at the end,
    // for faults as well.
    StoreRole::Answer answer;
    try {
        bool hasToken = false, present = false;
        std::string token = FormField(req, "accessToken", hasToken);
        if (!hasToken || token.size() > kMaxSecretBytes) {
            answer = {400, Json{{"error", "an access token is needed"}}};
        } else if (req.path == "/store/purchase") {
            std::string product = FormField(req, "productId", present);
            answer = present && product.size() <= kMaxSecretBytes
                         ? store->Purchase(token, product)
                         : StoreRole::Answer{400, Json{{"error", "a product id is needed"}}};
        } else if (req.path == "/store/pending") {
            answer = store->Pending(token);
        } else if (req.path == "/store/finish") {
            std::string receiptId = FormField(req, "receiptId", present);
            bool hasRefund = false;
            // Only the exact text "1" asks for a refund. A missing field reads as "" and so means
            // an ordinary finish.
            const bool refund = FormField(req, "refund", hasRefund) == "1";
            answer = present && receiptId.size() <= kMaxSecretBytes
                         ? store->Finish(token, receiptId, refund)
                         : StoreRole::Answer{400, Json{{"error", "a receipt id is needed"}}};
        } else {
            answer = {404, Json{{"error", "unknown store path"}}};
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[Server] store: ") + e.what());
        answer = {500, Json{{"error", "server fault"}}};
    }
    res.status = answer.status;
    res.SetContent(answer.body.dump(), "application/json");
    LogLine(req.path, answer.status, start, answer.status == 200 ? "" : answer.body.value("error", ""));
}

void GameServer::Impl::ServeAnalytics(const HttpRequest& req, HttpResponse& res) {
    auto start = std::chrono::steady_clock::now();
    std::string event = req.path.substr(std::string("/ae/").size());
    if (!kAnalyticsEvents.count(event)) {
        res.status = 404;
        res.SetContent("not found", "text/plain");
        LogLine(req.path, 404, start, "unknown event");
        return;
    }
    int answer = code::kOk;
    std::string why;
    try {
        Json body = OpenBody(req);
        std::string text = body.dump();
        if (text.size() > kMaxAnalyticsBytes) throw RequestError(code::kBadRequest, "the event is too large");
        // A missing or non-string login id is recorded as "" and does not reject the event, since
        // it is only a label on the row.
        auto login = body.find("loginId");
        std::string loginId = login != body.end() && login->is_string() ? login->get<std::string>() : "";
        if (loginId.size() > kMaxSecretBytes) throw RequestError(code::kBadRequest, "the login id is too long");
        // The event's token is not kept: it is blank by design, and a stored one would be a secret.
        body.erase("accessToken");
        // Taken only for the insert, after deciphering and the size checks, so a large or faulty
        // event does not block game requests meanwhile.
        std::lock_guard<std::mutex> lock(db->Lock());
        analytics->Record(event, loginId, body.dump(), clock.Now());
    } catch (const RequestError& e) {
        answer = e.code;
        why = e.what();
    } catch (const std::exception& e) {
        answer = code::kDatabase;
        why = e.what();
        eng::Log::Error("[Server] " + req.path + ": " + why);
    }
    res.SetContent(Seal(answer, Json::object()), "text/plain");
    LogLine(req.path, answer, start, why);
}

void GameServer::Impl::ServeMaintenance(const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    // Read at every request, so an edited document applies at once.
    std::ifstream in(config.maintenanceFile, std::ios::binary);
    if (!in) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        LogLine(req.path, 404, start, "no maintenance file");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    res.set_content(text.str(), "application/json");
    LogLine(req.path, 200, start);
}

}  // namespace server

namespace server {

namespace {

// A fresh server draws ids and secrets at random: the digest leaves them out
// wherever they are kept (the saved run keeps its bodies and replies).
void MaskDrawnIds(Json& value) {
    // Walks the whole tree in place. A matched value is replaced entirely, even an object or a
    // list, but its key stays, so a missing entry still changes the digest. Names are compared in
    // lower case, and any name containing "token" matches: "accessToken" becomes "*".
    if (value.is_array()) {
        for (Json& v : value) MaskDrawnIds(v);
        return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::string name = it.key();
        // The cast to unsigned char is required: tolower is undefined for negative values, which
        // bytes of non-ASCII names can be where char is signed.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.find("token") != std::string::npos || name == "loginid" || name == "puid" || name == "userid" ||
            name == "receipt" || name == "receiptid" || name == "signature")
            it.value() = "*";
        else
            MaskDrawnIds(it.value());
    }
}

}  // namespace

// The stored state of the device's account as one digest, for replays to
// compare: every row the account owns, without the columns a fresh server
// fills from its own random source (ids, login id, public id, secrets).
void GameServer::Impl::ServeTestDigest(const HttpRequest& req, HttpResponse& res) {
    auto start = std::chrono::steady_clock::now();
    bool present = false;
    const std::string device = FormField(req, "deviceId", present);
    std::string text;
    {
        // Held over all the queries, so no locked writer can change the account between two
        // tables. It is released before the hash is computed.
        std::lock_guard<std::mutex> lock(db->Lock());
        // Several accounts may share a device; the lowest id is taken so that the choice is the
        // same at each call.
        auto account = db->QueryOne("SELECT id FROM accounts WHERE device_id = ?1 ORDER BY id LIMIT 1", {device});
        if (!present || !account) {
            res.status = 404;
            res.SetContent(Json{{"error", "no account of that device"}}.dump(), "application/json");
            LogLine(req.path, 404, start, "no account");
            return;
        }
        const int64_t id = account->Int(0);
        // The text built from these queries is what gets hashed, so the columns, their order and
        // the ORDER BY clauses are all part of the digest. Changing any of them changes the result
        // for the same state, and without a fixed row order equal states could differ.
        const std::pair<const char*, const char*> tables[] = {
            {"accounts",
             "SELECT device_id, device_type, nickname, country, level, exp, level_checked, tutorial, unlock_contents, "
             "rate_us, nickname_change_count, energy_next_charge, created_at, state FROM accounts WHERE id = ?1"},
            {"items",
             "SELECT idx, item_type, count, level, equiped FROM items WHERE account_id = ?1 "
             "ORDER BY idx, item_type, level, count, equiped"},
            {"league_scores",
             "SELECT turn, best_score, updated_at, rewarded FROM league_scores WHERE account_id = ?1 ORDER BY turn"},
            {"store_receipts",
             "SELECT product_id, shop_index, purchased_at, state FROM store_receipts WHERE account_id = ?1 "
             "ORDER BY purchased_at, product_id, state"},
            {"store_redeemed",
             "SELECT shop_index, redeemed_at FROM store_redeemed WHERE account_id = ?1 ORDER BY redeemed_at, "
             "shop_index"},
        };
        for (const auto& [table, sql] : tables) {
            text += std::string(table) + ":\n";
            for (const auto& row : db->Query(sql, {id})) {
                for (size_t i = 0; i < row.values.size(); ++i) {
                    std::string cell = row.Text(i);
                    // Picks out the accounts row's last column, the JSON state, which may hold
                    // drawn ids deep inside. The `state` column must therefore stay last in that
                    // query. The parse is told not to throw on bad text.
                    if (std::string(table) == "accounts" && i + 1 == row.values.size()) {
                        Json state = Json::parse(cell, nullptr, false);
                        MaskDrawnIds(state);
                        cell = state.dump();
                    }
                    // Each cell ends with a bar and each row with a line break, so the items row
                    // 7, 2, 5, 1, 0 adds "7|2|5|1|0|". Without the bar, 12 and 3 would read the
                    // same as 1 and 23.
                    text += cell + "|";
                }
                text += "\n";
            }
        }
    }
    res.SetContent(Json{{"digest", Security::MakeSHA256HashToString(text)}}.dump(), "application/json");
    LogLine(req.path, 200, start);
}

// Without an "advanceMs" field it only reports the current time; with one it moves the clock first
// and reports the time after the step.
void GameServer::Impl::ServeTestClock(const HttpRequest& req, HttpResponse& res) {
    auto start = std::chrono::steady_clock::now();
    // A test clock is refused with any but a loopback listening address, so only local peers reach this.
    int64_t step = 0;
    bool present = false;
    const std::string text = FormField(req, "advanceMs", present);
    if (present) {
        size_t used = 0;
        try {
            step = std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // `used` must equal the text's length, so trailing characters are refused: "250" reads 3
        // of 3 and passes, "250ms" reads 3 of 5 and fails. The tests run left to right, so Advance
        // is called only with a whole number that is not negative.
        if (used == 0 || used != text.size() || step < 0 || !clock.Advance(step)) {
            res.status = 400;
            res.SetContent(Json{{"error", "advanceMs is a count of milliseconds"}}.dump(), "application/json");
            LogLine(req.path, 400, start, "bad advanceMs");
            return;
        }
    }
    res.SetContent(Json{{"nowMs", clock.NowMilliseconds()}}.dump(), "application/json");
    LogLine(req.path, 200, start);
}

}  // namespace server
