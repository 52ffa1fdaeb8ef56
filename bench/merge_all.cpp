// The local game server's merge-all over a full inventory: 5,000 pieces of
// equipment of the six types at the three grades merge-all takes, in-process
// over loopback, one whole request (read, decipher, the account loaded, every
// merge decided and applied in one transaction, the reply sealed). Before each
// request the inventory is laid down again outside the timing. Reported:
// the request's time and the records merged and consumed per request.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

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
#include "tools/server/ServerDatabase.h"

namespace {

using server::Json;

// Bound as ?2 in LayDown, where the recursion runs i from 0 to 4999.
constexpr int64_t kItems = 5000;

// What the setup in Shared leaves for the benchmark: the running server, the request key, a ready
// request body and the account's row id.
struct Fixture {
    std::filesystem::path root;
    std::unique_ptr<server::GameServer> server;
    std::string key;
    Json body;
    int64_t account = 0;

    // The first 16 characters of the key serve as the vector. Open has to derive it in the same
    // way, or the two sides no longer match.
    std::string Seal(const Json& j) const { return Security::AESEncrypt256(j.dump(), key, key.substr(0, 16)); }
    Json Open(const std::string& sealed) const {
        return Json::parse(Security::AESDecrypt256(sealed, key, key.substr(0, 16)));
    }
};

// Built on the first call and kept until the program ends, so repeated runs of the benchmark share
// one server and one login. If the setup throws, the once_flag stays unset and the next call tries
// again.
Fixture& Shared() {
    static Fixture f;
    static std::once_flag once;
    std::call_once(once, [] {
        eng::Log::SetConsoleEnabled(false);
        // The process id keeps the folders of two benchmark runs at the same time apart.
        f.root = std::filesystem::temp_directory_path() / ("tamrel_bench_merge_" + std::to_string(::getpid()));
        std::filesystem::create_directories(f.root);
        std::filesystem::path configFile = TAMREL_BENCH_SERVER_CONFIG;
        Json config = Json::parse(std::ifstream(configFile));
        // The configuration is rewritten into another folder, so its relative paths are first
        // joined to the folder they were written for. A path that is already absolute passes
        // through the join unchanged.
        config["clientSettings"] = (configFile.parent_path() / config["clientSettings"].get<std::string>()).string();
        config["maintenanceFile"] = (configFile.parent_path() / config["maintenanceFile"].get<std::string>()).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the server reads it.
        std::ofstream(f.root / "server.json") << config.dump();
        server::ServerOptions options;
        options.configFile = f.root / "server.json";
        options.dataFolder = f.root / "data";
        options.contentFolder = TAMREL_BENCH_CONTENT;
        // Port 0 lets the system pick a free port; the clients ask the server for the real one.
        options.port = 0;
        options.httpsPort = -1;
        std::string error;
        f.server = server::GameServer::Create(options, error);
        if (!f.server || !f.server->Start(error)) throw std::runtime_error(error);
        f.key = eng::Settings::LoadFile(configFile.parent_path() / "settings.json")->GetString("/security/requestKey");

        // Each step needs the reply before it: the sign-in gives the user id and refresh token,
        // these give the id token, and the login turns that into the access token that f.body
        // carries.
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
        Json envelope = f.Open(client.Post("/auth/login", httplib::Params{{"data", f.Seal(login)}})->body);
        f.body = {
            {"accessToken", envelope["data"]["accessToken"]}, {"appVersion", "1.0.0"}, {"loginId", user["userId"]}};
        // The query names no account, so it relies on the login above having made the only one.
        f.account = f.server->database().QueryOne("SELECT id FROM accounts")->Int(0);
    });
    return f;
}

// The account's equipment replaced by kItems pieces: types 1 to 6 in turn,
// grades basic, normal and rare in turn (index 10T00G), all at level 1, none worn.
void LayDown(Fixture& f) {
    server::ServerDatabase& db = f.server->database();
    // The delete and the insert commit together as one replacement.
    db.Query("BEGIN");
    db.Query("DELETE FROM items WHERE account_id = ?1 AND item_type = 6", {f.account});
    // The type changes fastest: i = 0 gives 101001, i = 7 gives 100000 + 2 * 1000 + 1 + 1 =
    // 102002. The 18 indexes repeat every 18 rows, so 5,000 rows hold each one 277 or 278 times.
    db.Query(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?2) "
        "INSERT INTO items (account_id, idx, item_type, count, level, equiped) "
        "SELECT ?1, 100000 + (i % 6 + 1) * 1000 + (i / 6) % 3 + 1, 6, 1, 1, 0 FROM n",
        {f.account, kItems});
    db.Query("COMMIT");
}

void BM_ServerMergeAll(benchmark::State& state) {
    Fixture& f = Shared();
    httplib::Client client("127.0.0.1", f.server->port());
    // Without a kept connection, each timed request could also pay for a new connect.
    client.set_keep_alive(true);
    const httplib::Params form{{"data", f.Seal(f.body)}};
    int64_t changed = 0, deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LayDown(f);
        state.ResumeTiming();
        auto reply = client.Post("/equip/merge_all", form);
        // Stopped here so that opening and checking the reply is not timed. The timer must run
        // again before the next round, which begins by pausing it.
        state.PauseTiming();
        if (!reply || reply->status != 200) {
            state.SkipWithError("the request failed");
            break;
        }
        Json envelope = f.Open(reply->body);
        // A reply without a code counts as refused.
        if (envelope.value("code", -1) != 0) {
            state.SkipWithError(("merge-all refused: " + envelope.dump()).c_str());
            break;
        }
        // Overwritten each round, not summed: the counters show the last request, and each request
        // meets the same inventory.
        changed = static_cast<int64_t>(envelope["data"]["items"].size());
        deleted = static_cast<int64_t>(envelope["data"]["delItems"].size());
        state.ResumeTiming();
    }
    state.counters["merged"] = static_cast<double>(changed);
    state.counters["consumed"] = static_cast<double>(deleted);
}
// The server answers on other threads, whose work this thread's CPU time would miss, so wall time
// is measured.
BENCHMARK(BM_ServerMergeAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
