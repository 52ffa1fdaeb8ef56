#include "ServerTestSupport.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "framework/core/Security.h"
#include "platform/Settings.h"
#include "tests/support/ProtocolTestServer.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerDatabase.h"

namespace server_test {

namespace {
std::filesystem::path NewFolder() {
    std::random_device rd;
    auto folder = std::filesystem::temp_directory_path() /
                  ("tamrel_server_test_" + std::to_string(rd()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

const eng::Settings& ClientSettings() {
    static eng::Settings settings = *eng::Settings::LoadFile(TAMREL_SETTINGS_FILE);
    return settings;
}
}  // namespace

int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

ChildServer::ChildServer() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() /
             ("tamrel_child_server_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
    std::filesystem::remove_all(folder);
    std::string data = (folder / "data").string();
    // The test clock stands at the real time of the start, so identity tokens are current.
    std::string start = server::ServerClock::Utc(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // A port free when asked may be taken by a parallel test before the child binds it; the child then exits
    // at once ("address in use"), and the start is tried again on other ports.
    for (int attempt = 0; attempt < 5 && !ready; ++attempt) {
        port = FreePort();
        httpsPort = FreePort();
        std::string portText = std::to_string(port), httpsText = std::to_string(httpsPort);
        pid = ::fork();
        if (pid == 0) {
            ::execl(TAMREL_SERVER_EXE, TAMREL_SERVER_EXE, "--config", TAMREL_SERVER_CONFIG, "--data", data.c_str(),
                    "--port", portText.c_str(), "--https-port", httpsText.c_str(), "--content", TAMREL_CONTENT_DIR,
                    "--test-clock", start.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        httplib::Client probe("127.0.0.1", port);
        for (int i = 0; i < 400 && !ready; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                break;
            }
            ready = static_cast<bool>(probe.Post("/identity/none", "", "text/plain"));
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ready && pid > 0) break;  // alive but silent: no retry, Stop() ends it
    }
}

ChildServer::~ChildServer() {
    Stop();
    std::filesystem::remove_all(folder);
}

bool ChildServer::Advance(int64_t milliseconds) {
    httplib::Client control("127.0.0.1", port);
    auto reply = control.Post("/test/clock", httplib::Params{{"advanceMs", std::to_string(milliseconds)}});
    return reply && reply->status == 200;
}

bool ChildServer::Stop(std::chrono::milliseconds* took) {
    if (pid <= 0) return false;
    auto start = std::chrono::steady_clock::now();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (took) *took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    pid = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string TestServer::RequestKey() { return ClientSettings().GetString("/security/requestKey"); }
std::string TestServer::Audience() { return ClientSettings().GetString("/identity/audience"); }

std::function<void(Json&)> WithTestKey(const std::filesystem::path& folder) {
    return [folder](Json& config) {
        Json settings = Json::parse(std::ifstream(config["clientSettings"].get<std::string>()));
        settings["security"]["requestKey"] = tamrel_test::kTestRequestKey;
        settings["folders"]["content"] = TAMREL_CONTENT_DIR;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.json") << settings.dump();
        config["clientSettings"] = (folder / "settings.json").string();
    };
}

std::string Seal(const std::string& plain, const std::string& key) {
    return Security::AESEncrypt256(plain, key, key.substr(0, 16));
}

TestServer::TestServer(std::function<void(Json&)> tweak, bool https, TestClockStart clockStart) : m_https(https) {
    const int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    constexpr int64_t kDayMs = 86400 * 1000;
    m_clockMs = clockStart == TestClockStart::Noon ? nowMs / kDayMs * kDayMs + kDayMs / 2 : nowMs;
    m_root = NewFolder();
    m_data = m_root / "data";
    m_config = m_root / "server.json";
    std::ifstream in(TAMREL_SERVER_CONFIG);
    Json config = Json::parse(in);
    std::filesystem::path configFolder = std::filesystem::path(TAMREL_SERVER_CONFIG).parent_path();
    config["clientSettings"] = (configFolder / config["clientSettings"].get<std::string>()).string();
    config["maintenanceFile"] = (configFolder / config["maintenanceFile"].get<std::string>()).string();
    if (tweak) tweak(config);
    std::ofstream(m_config) << config.dump(2);
    Start();
}

TestServer::~TestServer() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

void TestServer::Start(bool samePorts) {
    server::ServerOptions options;
    options.configFile = m_config;
    options.dataFolder = m_data;
    options.contentFolder = TAMREL_CONTENT_DIR;
    options.port = samePorts ? m_lastPort : 0;
    options.httpsPort = m_https ? (samePorts ? m_lastHttpsPort : 0) : -1;
    // A test clock, standing where the constructor put it and kept over
    // restarts; tests move it.
    options.testClockStartMs = m_clockMs;
    std::string error;
    m_server = server::GameServer::Create(options, error);
    ASSERT_TRUE(m_server) << error;
    ASSERT_TRUE(m_server->Start(error)) << error;
    m_lastPort = m_server->port();
    m_lastHttpsPort = m_server->httpsPort();
}

void TestServer::Stop() {
    if (m_server) m_clockMs = m_server->clock().NowMilliseconds();
    if (m_server) m_server->Stop();
    m_server.reset();
}

void TestServer::Restart() {
    Stop();
    Start();
}

Reply TestServer::PostRaw(const std::string& path, const std::string& dataField) {
    httplib::Client client("127.0.0.1", port());
    client.set_read_timeout(10, 0);
    client.set_tcp_nodelay(true);
    Reply reply;
    auto res = client.Post(("/" + path).c_str(), httplib::Params{{"data", dataField}});
    if (!res) return reply;
    reply.httpStatus = res->status;
    if (res->status != 200) return reply;
    std::string key = RequestKey();
    Json envelope = Json::parse(Security::AESDecrypt256(res->body, key, key.substr(0, 16)));
    reply.code = envelope.at("code").get<int>();
    reply.data = envelope.at("data");
    return reply;
}

Reply TestServer::Post(const std::string& path, const Json& body) {
    return PostRaw(path, Seal(body.dump(), RequestKey()));
}

httplib::Result TestServer::PostIdentity(const std::string& path, const httplib::Params& form) {
    httplib::Client client("127.0.0.1", port());
    return client.Post(("/identity/" + path).c_str(), form);
}

TestServer::Login TestServer::SignInAndLogin(const std::string& deviceId) {
    Login login;
    auto signIn = PostIdentity("signInAnonymously", {});
    EXPECT_TRUE(signIn && signIn->status == 200);
    if (!signIn || signIn->status != 200) return login;
    Json user = Json::parse(signIn->body);
    auto token = PostIdentity("token", {{"userId", user["userId"]}, {"refreshToken", user["refreshToken"]}});
    EXPECT_TRUE(token && token->status == 200);
    if (!token || token->status != 200) return login;
    login.loginId = user["userId"];
    Reply reply = LoginWith(login.loginId, Json::parse(token->body)["idToken"], deviceId);
    EXPECT_EQ(reply.code, 0);
    login.data = reply.data;
    if (reply.code == 0) login.accessToken = reply.data["accessToken"];
    return login;
}

Reply TestServer::LoginWith(const std::string& loginId, const std::string& idToken, const std::string& deviceId) {
    return Post("auth/login", Json{{"accessToken", ""},
                                   {"appVersion", "1.0.0"},
                                   {"authProvider", 1},
                                   {"loginId", loginId},
                                   {"firebaseIdToken", idToken},
                                   {"duid", deviceId},
                                   {"deviceModel", "Headless"},
                                   {"deviceType", 1},
                                   {"osVersion", "test"},
                                   {"country", "us"},
                                   {"nickname", ""}});
}

Json TestServer::Body(const Login& login, Json own) {
    Json body{{"accessToken", login.accessToken}, {"appVersion", "1.0.0"}, {"loginId", login.loginId}};
    for (auto& [k, v] : own.items()) body[k] = v;
    return body;
}

std::string TestServer::Snapshot() {
    auto& db = m_server->database();
    std::lock_guard<std::mutex> lock(db.Lock());
    std::ostringstream out;
    for (const char* table : {"identity_users", "accounts", "items", "sessions", "league_scores", "analytics",
                              "store_receipts", "store_redeemed"}) {
        out << table << ":\n";
        for (const auto& row : db.Query(std::string("SELECT * FROM ") + table + " ORDER BY 1")) {
            for (size_t i = 0; i < row.values.size(); ++i) out << row.Text(i) << "|";
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace server_test
