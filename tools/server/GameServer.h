#pragma once
// The local game server: the game role (enciphered requests), the identity
// role (plain JSON under "/identity/") and the analytics role ("/ae/...") on
// the HTTP port, and the maintenance document on the HTTPS port. It makes its
// database, identity key and TLS files in the data folder at first start.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace server {

class ServerClock;
class ServerDatabase;

struct ServerOptions {
    std::filesystem::path configFile = "config/server.json";
    std::filesystem::path dataFolder = "run/server";
    // Empty: the client settings' content folder.
    std::filesystem::path contentFolder;
    std::string host = "127.0.0.1";
    int port = 9218;       // 0: any free port
    int httpsPort = 9219;  // 0: any free port; -1: no HTTPS port
    int threads = 8;
    // A test clock standing at this moment (epoch milliseconds), moved only by
    // the loopback route POST "/test/clock" or at `testClockRate` times real
    // time. Refused together with an address other than loopback.
    std::optional<int64_t> testClockStartMs;
    double testClockRate = 0;
};

class GameServer {
public:
    // Reads the configuration and the content and opens the data folder; null
    // with the reason when any of it fails.
    static std::unique_ptr<GameServer> Create(const ServerOptions& options, std::string& error);
    ~GameServer();

    // Binds the ports and serves on background threads.
    bool Start(std::string& error);
    void Stop();

    int port() const;
    int httpsPort() const;
    ServerClock& clock();
    ServerDatabase& database();
    const std::filesystem::path& dataFolder() const;

    struct Impl;

private:
    explicit GameServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server
