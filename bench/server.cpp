// The local game server under load: 1, 8 and 32 loopback clients, each on
// its own keep-alive connection, sending prebuilt requests over raw sockets
// (so the client side costs a send and a read, never the server's limit).
// Three requests: one the server answers without its database (a body that
// deciphers to no JSON object: read, deciphered, parsed, answered sealed), a
// read (the notice list: session, account, reply) and a write (a stage enter:
// energy spent and the run counted, one transaction). Reported per instance:
// requests per second (items_per_second) and the latency percentiles p50 and
// p99 in microseconds over every request of the run.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "bench/BenchSupport.h"
#include "framework/core/Security.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "tools/server/GameServer.h"
#include "tools/server/ServerConfig.h"

namespace {

using server::Json;

constexpr int kMaxThreads = 32;

struct Fixture {
    std::filesystem::path root;
    std::unique_ptr<server::GameServer> server;
    std::string noDb, read, write;
};

std::string FormEscape(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string RawPost(const std::string& path, const std::string& sealed) {
    std::string form = "data=" + FormEscape(sealed);
    return "POST /" + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

Fixture& Shared() {
    static Fixture f;
    static std::once_flag once;
    std::call_once(once, [] {
        eng::Log::SetConsoleEnabled(false);
        f.root = std::filesystem::temp_directory_path() / ("tamrel_bench_server_" + std::to_string(::getpid()));
        std::filesystem::create_directories(f.root);
        std::filesystem::path configFile = TAMREL_BENCH_SERVER_CONFIG;
        Json config = Json::parse(std::ifstream(configFile));
        config["clientSettings"] = (configFile.parent_path() / config["clientSettings"].get<std::string>()).string();
        config["maintenanceFile"] = (configFile.parent_path() / config["maintenanceFile"].get<std::string>()).string();
        // Energy enough for every enter of the run.
        for (Json& item : config["starterItems"])
            if (item["idx"] == 5) item["count"] = int64_t{1} << 40;
        std::ofstream(f.root / "server.json") << config.dump();

        server::ServerOptions options;
        options.configFile = f.root / "server.json";
        options.dataFolder = f.root / "data";
        options.contentFolder = TAMREL_BENCH_CONTENT;
        options.port = 0;
        options.httpsPort = -1;
        std::string error;
        f.server = server::GameServer::Create(options, error);
        if (!f.server || !f.server->Start(error)) throw std::runtime_error(error);
        std::string key =
            eng::Settings::LoadFile(configFile.parent_path() / "settings.json")->GetString("/security/requestKey");
        auto seal = [&](const Json& body) { return Security::AESEncrypt256(body.dump(), key, key.substr(0, 16)); };

        httplib::Client client("127.0.0.1", f.server->port());
        Json user = Json::parse(client.Post("/identity/signInAnonymously", "", "text/plain")->body);
        Json token = Json::parse(client
                                     .Post("/identity/token", httplib::Params{{"userId", user["userId"]},
                                                                              {"refreshToken", user["refreshToken"]}})
                                     ->body);
        Json login{{"accessToken", ""},
                   {"appVersion", "1.0.0"},
                   {"authProvider", 1},
                   {"loginId", user["userId"]},
                   {"firebaseIdToken", token["idToken"]},
                   {"duid", "bench-device"},
                   {"deviceModel", "bench"},
                   {"deviceType", 1},
                   {"osVersion", "bench"},
                   {"country", "us"},
                   {"nickname", ""}};
        auto reply = client.Post("/auth/login", httplib::Params{{"data", seal(login)}});
        Json envelope = Json::parse(Security::AESDecrypt256(reply->body, key, key.substr(0, 16)));
        Json base{
            {"accessToken", envelope["data"]["accessToken"]}, {"appVersion", "1.0.0"}, {"loginId", user["userId"]}};
        Json enter = base;
        enter["stageNum"] = 1;
        enter["atk"] = 100;
        enter["hp"] = 1000;
        f.noDb = RawPost("notice/list", seal(Json::array({base})));
        f.read = RawPost("notice/list", seal(base));
        f.write = RawPost("game/stage/enter", seal(enter));
    });
    return f;
}

// One keep-alive connection that sends a prebuilt request and reads the reply
// whole, connecting again when the server ends the connection (it does after a
// set number of requests).
class Connection {
public:
    explicit Connection(int port) : m_port(port) { Open(); }
    ~Connection() { ::close(m_fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The reply's status, or 0 when the connection failed.
    int Exchange(const std::string& request) {
        if (m_closing) {
            ::close(m_fd);
            Open();
        }
        if (!m_ok || ::send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return 0;
        m_in.clear();
        size_t head = std::string::npos, need = 0;
        char buffer[16384];
        for (;;) {
            if (head != std::string::npos && m_in.size() >= need) return std::atoi(m_in.c_str() + 9);
            ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) return 0;
            m_in.append(buffer, static_cast<size_t>(n));
            if (head == std::string::npos && (head = m_in.find("\r\n\r\n")) != std::string::npos) {
                size_t at = m_in.find("Content-Length: ");
                if (at == std::string::npos || at > head) return 0;
                need = head + 4 + std::strtoul(m_in.c_str() + at + 16, nullptr, 10);
                m_closing = m_in.find("Connection: close") < head;
            }
        }
    }

private:
    void Open() {
        m_closing = false;
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        m_ok = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    int m_port;
    int m_fd = -1;
    bool m_closing = false;
    bool m_ok = false;
    std::string m_in;
};

// Latencies of the current instance, one list per client thread.
std::vector<double>& Latencies(int thread) {
    static std::vector<std::vector<double>> lists(kMaxThreads);
    return lists.at(static_cast<size_t>(thread));
}

void Run(benchmark::State& state, const std::string& request) {
    Fixture& f = Shared();
    Connection connection(f.server->port());
    std::vector<double>& mine = Latencies(state.thread_index());
    mine.clear();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int status = connection.Exchange(request);
        mine.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (status != 200) {
            state.SkipWithError(("request failed with status " + std::to_string(status)).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    // Every client has left the loop here: the first one reports for all.
    if (state.thread_index() != 0) return;
    std::vector<double> all;
    for (int t = 0; t < state.threads(); ++t) all.insert(all.end(), Latencies(t).begin(), Latencies(t).end());
    if (all.empty()) return;
    std::sort(all.begin(), all.end());
    state.counters["p50_us"] = all[all.size() / 2];
    state.counters["p99_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
}

void BM_ServerNoDatabase(benchmark::State& state) { Run(state, Shared().noDb); }
void BM_ServerRead(benchmark::State& state) { Run(state, Shared().read); }
void BM_ServerWrite(benchmark::State& state) { Run(state, Shared().write); }

BENCHMARK(BM_ServerNoDatabase)->Threads(1)->Threads(8)->Threads(32)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ServerRead)->Threads(1)->Threads(8)->Threads(32)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ServerWrite)->Threads(1)->Threads(8)->Threads(32)->UseRealTime()->MinTime(1.0);

// A read may cost at most twice the request that needs no database: half its rate.
const bench::Ratio kReadAgainstNoDatabase("BM_ServerRead", "BM_ServerNoDatabase", 2.0);
const bench::Ratio kWriteAgainstNoDatabase("BM_ServerWrite", "BM_ServerNoDatabase");

}  // namespace
