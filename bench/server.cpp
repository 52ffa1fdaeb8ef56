// The local game server's throughput: requests per second from 8 loopback
// clients on keep-alive connections, each request deciphered, applied in its
// own transaction and answered enciphered. Half are stage enters (a write:
// energy spent, progress counted), half information reads.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "framework/core/Security.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "tools/server/GameServer.h"
#include "tools/server/IdentityService.h"
#include "tools/server/ServerConfig.h"

namespace {

using server::Json;

struct Fixture {
    std::filesystem::path root;
    std::unique_ptr<server::GameServer> server;
    std::string key;
    std::string enter, read;
};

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
        f.key = eng::Settings::LoadFile(configFile.parent_path() / "settings.json")->GetString("/security/requestKey");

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
        auto seal = [&](const Json& body) { return Security::AESEncrypt256(body.dump(), f.key, f.key.substr(0, 16)); };
        auto reply = client.Post("/auth/login", httplib::Params{{"data", seal(login)}});
        Json envelope = Json::parse(Security::AESDecrypt256(reply->body, f.key, f.key.substr(0, 16)));
        Json base{
            {"accessToken", envelope["data"]["accessToken"]}, {"appVersion", "1.0.0"}, {"loginId", user["userId"]}};
        Json enter = base;
        enter["stageNum"] = 1;
        enter["atk"] = 100;
        enter["hp"] = 1000;
        f.enter = seal(enter);
        f.read = seal(base);
    });
    return f;
}

void BM_ServerRequests(benchmark::State& state) {
    Fixture& f = Shared();
    httplib::Client client("127.0.0.1", f.server->port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    int64_t i = state.thread_index();
    for (auto _ : state) {
        bool isEnter = (i++ % 2) == 0;
        auto res = client.Post(isEnter ? "/game/stage/enter" : "/challenge/user_info/get",
                               httplib::Params{{"data", isEnter ? f.enter : f.read}});
        if (!res || res->status != 200) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerRequests)->Threads(8)->UseRealTime();

}  // namespace
