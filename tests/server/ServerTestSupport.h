#pragma once
// The local server started in-process on free loopback ports, over a copy of
// the configuration that a test may change, with a data folder of its own;
// and a client that speaks the game protocol to it directly.

#include <httplib.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tools/server/GameServer.h"
#include "tools/server/ServerConfig.h"

namespace server_test {

using server::Json;

struct Reply {
    int httpStatus = 0;
    int code = -1000;
    Json data;
};

// Where a test server's clock starts. A server-only test starts at noon UTC of
// the real day, so a test that moves the clock by some hours stays inside one
// day whenever it runs; a test that drives the game's client starts at the real
// time, because the client reads its own clock beside the server's.
enum class TestClockStart { Noon, RealTime };

class TestServer {
public:
    // `tweak` edits the configuration's JSON before the server reads it.
    explicit TestServer(std::function<void(Json&)> tweak = {}, bool https = false,
                        TestClockStart clockStart = TestClockStart::Noon);
    ~TestServer();

    // On free ports, or on the ports of the last start.
    void Start(bool samePorts = false);
    void Stop();
    // Stops and starts again over the same data folder.
    void Restart();

    server::GameServer& server() { return *m_server; }
    bool IsRunning() const { return m_server != nullptr; }
    int port() const { return m_server->port(); }
    const std::filesystem::path& dataFolder() const { return m_data; }
    const std::filesystem::path& configFile() const { return m_config; }
    static std::string RequestKey();
    static std::string Audience();

    // Posts the body enciphered as the form field "data".
    Reply Post(const std::string& path, const Json& body);
    // Posts the form field "data" exactly as given.
    Reply PostRaw(const std::string& path, const std::string& dataField);
    // Identity role (plain JSON).
    httplib::Result PostIdentity(const std::string& path, const httplib::Params& form);

    // Signs in anonymously, fetches a token and logs in with the device id.
    struct Login {
        std::string loginId;
        std::string accessToken;
        Json data;
    };
    Login SignInAndLogin(const std::string& deviceId);
    Reply LoginWith(const std::string& loginId, const std::string& idToken, const std::string& deviceId);
    // A body with the base keys of a logged-in request.
    static Json Body(const Login& login, Json own = Json::object());

    // Every row of every table, as text: compared before and after a refused request.
    std::string Snapshot();

private:
    std::filesystem::path m_root, m_data, m_config;
    bool m_https;
    int64_t m_clockMs = 0;
    std::unique_ptr<server::GameServer> m_server;
    int m_lastPort = 0, m_lastHttpsPort = -1;
};

// A configuration tweak for tests that drive the game's own client: the
// server reads a copy of the client settings, written into `folder`, with the
// client fixture's test request key and the built content.
std::function<void(Json&)> WithTestKey(const std::filesystem::path& folder);

// A loopback port free at the moment of asking.
int FreePort();

// tamrel_server over the repository's configuration, on free ports, stopped by SIGTERM.
class ChildServer {
public:
    ChildServer();
    ~ChildServer();
    // Moves the server's test clock through its loopback control route.
    bool Advance(int64_t milliseconds);
    // SIGTERM; true when the server then ended on its own with status 0. `took` is how long that was.
    bool Stop(std::chrono::milliseconds* took = nullptr);
    std::filesystem::path folder;
    int port = 0, httpsPort = 0;
    pid_t pid = -1;
    bool ready = false;
};

// Seals a plain text as the client does, under the given key.
std::string Seal(const std::string& plain, const std::string& key);

}  // namespace server_test
