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
#include "tools/server/GameRoutes.h"
#include "tools/server/IdentityService.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"
#include "tools/server/ServerDatabase.h"

namespace server {

namespace {

// A request body (form or multipart) larger than this is refused by the HTTP layer.
constexpr size_t kMaxPayloadBytes = 1 << 20;
constexpr size_t kMaxAnalyticsBytes = size_t{64} * 1024;
constexpr size_t kMaxSecretBytes = 256;

const std::set<std::string> kAnalyticsEvents = {"client_enter",    "client_select_bonus_zone", "client_shuffle_skill",
                                                "client_tutorial", "client_upgrade_skill",     "client_video_ad"};

std::string FormField(const httplib::Request& req, const char* name, bool& present) {
    present = true;
    if (req.has_param(name)) return req.get_param_value(name);
    if (req.has_file(name)) return req.get_file_value(name).content;
    present = false;
    return {};
}

void LogLine(const std::string& path, int code, std::chrono::steady_clock::time_point start,
             const std::string& why = {}) {
    auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream line;
    line << "[Server] " << path << " " << code << " " << (ms / 1000) << "." << (ms % 1000) / 100 << " ms";
    if (!why.empty()) line << " (" << why << ")";
    if (code == 0 || code == 200)
        eng::Log::Info(line.str());
    else
        eng::Log::Warning(line.str());
}

}  // namespace

struct GameServer::Impl {
    ServerOptions options;
    ServerConfig config;
    std::unique_ptr<ServerContent> content;
    std::unique_ptr<ServerDatabase> db;
    ServerClock clock;
    std::unique_ptr<IdentityService> identity;
    std::unique_ptr<IdentityTokenVerifier> verifier;
    std::unique_ptr<GameServices> services;
    GameRoutes routes;
    std::string iv;

    httplib::Server http;
    std::unique_ptr<httplib::SSLServer> https;
    int port = 0;
    int httpsPort = 0;
    std::vector<std::thread> threads;

    void Install(httplib::Server& server);
    void ServeGame(const httplib::Request& req, httplib::Response& res);
    void ServeIdentity(const httplib::Request& req, httplib::Response& res);
    void ServeAnalytics(const httplib::Request& req, httplib::Response& res);
    void ServeMaintenance(const httplib::Request& req, httplib::Response& res);
    std::string Seal(int code, const Json& data) const {
        Json envelope{{"code", code}, {"data", data}};
        return Security::AESEncrypt256(envelope.dump(), config.requestKey, iv);
    }
    // The deciphered body as a JSON object; RequestError 8 otherwise.
    Json OpenBody(const httplib::Request& req) const;
};

std::unique_ptr<GameServer> GameServer::Create(const ServerOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    auto config = ServerConfig::Load(options.configFile, error);
    if (!config) return nullptr;
    impl->config = std::move(*config);
    impl->iv = impl->config.requestKey.substr(0, 16);
    std::filesystem::path contentFolder =
        options.contentFolder.empty() ? impl->config.contentFolder : options.contentFolder;
    impl->content = ServerContent::Load(contentFolder, error);
    if (!impl->content) return nullptr;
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
    std::filesystem::create_directories(options.dataFolder, ec);
    if (ec) {
        error = "cannot make " + options.dataFolder.string() + ": " + ec.message();
        return nullptr;
    }
    ::chmod(options.dataFolder.c_str(), 0700);
    impl->db = ServerDatabase::Open(options.dataFolder / "game.db", error);
    if (!impl->db) return nullptr;
    std::filesystem::path keyFile = impl->config.identityKeyFile.empty() ? options.dataFolder / "identity_ed25519.pem"
                                                                         : impl->config.identityKeyFile;
    Pkey key = LoadOrMakeEd25519(keyFile, error);
    if (!key) return nullptr;
    impl->identity = std::make_unique<IdentityService>(*impl->db, impl->config, impl->clock, std::move(key));
    impl->verifier =
        std::make_unique<IdentityTokenVerifier>(impl->identity->publicKey(), impl->config.identityAudience);
    impl->services = std::make_unique<GameServices>(
        GameServices{impl->config, *impl->content, *impl->db, impl->clock, *impl->verifier});
    if (options.httpsPort >= 0 && !EnsureTlsFiles(options.dataFolder, error)) return nullptr;

    AddAccountRoutes(impl->routes);
    AddInfoRoutes(impl->routes);
    AddStageRoutes(impl->routes);
    AddNotServedRoutes(impl->routes);
    return std::unique_ptr<GameServer>(new GameServer(std::move(impl)));
}

GameServer::GameServer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

GameServer::~GameServer() { Stop(); }

void GameServer::Impl::Install(httplib::Server& server) {
    int threads = options.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Replies go out in more than one write; without this each waits for the peer's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(kMaxPayloadBytes);
    server.set_read_timeout(10, 0);
    // An idle kept-alive connection holds a worker, and a stop waits for it.
    server.set_keep_alive_timeout(2);
    server.set_write_timeout(10, 0);
    // Address reuse lets a restarted server bind over connections still in
    // TIME_WAIT; port sharing is left off, so a second server on a port in use
    // fails to bind instead of splitting the connections with the first.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
}

namespace {

// The reason a bind failed, read from errno right after it.
std::string ListenError(const std::string& host, int port, int error) {
    std::string text = "cannot listen on " + host + ":" + std::to_string(port);
    if (error == EADDRINUSE) return text + ": address in use";
    if (error != 0) return text + ": " + std::strerror(error);
    return text;
}

}  // namespace

bool GameServer::Start(std::string& error) {
    Impl& s = *m_impl;
    s.Install(s.http);
    s.http.Post("/identity/.*",
                [&s](const httplib::Request& req, httplib::Response& res) { s.ServeIdentity(req, res); });
    s.http.Post("/ae/.*", [&s](const httplib::Request& req, httplib::Response& res) { s.ServeAnalytics(req, res); });
    s.http.Post(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.ServeGame(req, res); });
    errno = 0;
    s.port = s.options.port == 0 ? s.http.bind_to_any_port(s.options.host)
                                 : (s.http.bind_to_port(s.options.host, s.options.port) ? s.options.port : -1);
    if (s.port <= 0) {
        error = ListenError(s.options.host, s.options.port, errno);
        return false;
    }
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
        errno = 0;
        s.httpsPort = s.options.httpsPort == 0
                          ? s.https->bind_to_any_port(s.options.host)
                          : (s.https->bind_to_port(s.options.host, s.options.httpsPort) ? s.options.httpsPort : -1);
        if (s.httpsPort <= 0) {
            error = ListenError(s.options.host, s.options.httpsPort, errno);
            return false;
        }
        s.threads.emplace_back([&s] { s.https->listen_after_bind(); });
    }
    s.threads.emplace_back([&s] { s.http.listen_after_bind(); });
    eng::Log::Info("[Server] listening on http://" + s.options.host + ":" + std::to_string(s.port) + "/" +
                   (s.https ? " and https://" + s.options.host + ":" + std::to_string(s.httpsPort) + "/" : ""));
    return true;
}

void GameServer::Stop() {
    if (!m_impl) return;
    Impl& s = *m_impl;
    s.http.stop();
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

Json GameServer::Impl::OpenBody(const httplib::Request& req) const {
    bool present = false;
    std::string field = FormField(req, "data", present);
    if (!present) throw RequestError(code::kBadRequest, "no data field");
    std::string plain;
    try {
        plain = Security::AESDecrypt256(field, config.requestKey, iv);
    } catch (const std::exception&) {
        throw RequestError(code::kBadRequest, "the body does not decipher");
    }
    Json body = Json::parse(plain, nullptr, false);
    if (!body.is_object()) throw RequestError(code::kBadRequest, "the body is not a JSON object");
    return body;
}

void GameServer::Impl::ServeGame(const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    std::string path = req.path.size() > 1 ? req.path.substr(1) : std::string();
    const GameRoute* route = routes.Find(path);
    if (!route) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        LogLine(req.path, 404, start, "unknown path");
        return;
    }
    int answer = code::kOk;
    Json data = Json::object();
    std::string why;
    try {
        Json json = OpenBody(req);
        RequestBody body(json);
        std::lock_guard<std::mutex> lock(db->Lock());
        DbTransaction tx(*db);
        int64_t now = clock.Now();
        std::optional<Player> player;
        std::string token;
        if (route->needsToken) {
            auto t = json.find("accessToken");
            if (t == json.end() || !t->is_string() || t->get_ref<const std::string&>().size() > kMaxSecretBytes)
                throw RequestError(code::kTokenInvalid, "no access token");
            token = t->get<std::string>();
            auto session = services->FindSession(token, now);
            if (!session) throw RequestError(code::kTokenInvalid, "unknown or expired access token");
            player.emplace(*db, config, *content, now);
            if (!player->Load(session->accountId))
                throw RequestError(code::kTokenInvalid, "the token's account is gone");
            auto login = json.find("loginId");
            if (login != json.end() && (!login->is_string() || login->get<std::string>() != player->account().loginId))
                throw RequestError(code::kAccountMismatch, "the login id is not the token's account");
        }
        GameCall call{body, *services, now, player ? &*player : nullptr, token};
        data = route->handler(call);
        if (player) player->Save();
        tx.Commit();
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
    res.set_content(Seal(answer, data), "text/plain");
    LogLine(req.path + " " + route->name, answer, start, why);
}

void GameServer::Impl::ServeIdentity(const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    auto refuse = [&](int status, const std::string& text) {
        res.status = status;
        res.set_content(Json{{"error", text}}.dump(), "application/json");
        LogLine(req.path, status, start, text);
    };
    try {
        std::lock_guard<std::mutex> lock(db->Lock());
        if (req.path == "/identity/signInAnonymously") {
            DbTransaction tx(*db);
            Json reply = identity->SignInAnonymously();
            tx.Commit();
            res.set_content(reply.dump(), "application/json");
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
            res.set_content(reply->dump(), "application/json");
            LogLine(req.path, 200, start);
            return;
        }
        refuse(404, "unknown identity path");
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("[Server] identity: ") + e.what());
        refuse(500, "server fault");
    }
}

void GameServer::Impl::ServeAnalytics(const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    std::string event = req.path.substr(std::string("/ae/").size());
    if (!kAnalyticsEvents.count(event)) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        LogLine(req.path, 404, start, "unknown event");
        return;
    }
    int answer = code::kOk;
    std::string why;
    try {
        Json body = OpenBody(req);
        std::string text = body.dump();
        if (text.size() > kMaxAnalyticsBytes) throw RequestError(code::kBadRequest, "the event is too large");
        auto login = body.find("loginId");
        std::string loginId = login != body.end() && login->is_string() ? login->get<std::string>() : "";
        if (loginId.size() > kMaxSecretBytes) throw RequestError(code::kBadRequest, "the login id is too long");
        // The event's token is not kept: it is blank by design, and a stored one would be a secret.
        body.erase("accessToken");
        std::lock_guard<std::mutex> lock(db->Lock());
        db->Query("INSERT INTO analytics (event, login_id, body, received_at) VALUES (?1, ?2, ?3, ?4)",
                  {event, loginId, body.dump(), clock.Now()});
    } catch (const RequestError& e) {
        answer = e.code;
        why = e.what();
    } catch (const std::exception& e) {
        answer = code::kDatabase;
        why = e.what();
        eng::Log::Error("[Server] " + req.path + ": " + why);
    }
    res.set_content(Seal(answer, Json::object()), "text/plain");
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
