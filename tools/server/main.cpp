// The local game server:
//   tamrel_server [--config FILE] [--data DIR] [--host ADDR] [--port N] [--https-port N] [--content DIR]
//                 [--test-clock START [--test-clock-rate R]]
// Serves the game, identity and analytics roles on the HTTP port and the
// maintenance document on the HTTPS port until SIGINT or SIGTERM.

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <string>

#include "tools/server/GameServer.h"
#include "tools/server/ServerClock.h"

namespace {

int Usage(std::ostream& out, int code) {
    out << "usage: tamrel_server [--config FILE] [--data DIR] [--host ADDR] [--port N] [--https-port N] [--content "
           "DIR]\n"
           "                     [--test-clock START [--test-clock-rate R]]\n"
           "  --config      server configuration (default config/server.json)\n"
           "  --data        data folder: database, identity key, TLS files (default run/server)\n"
           "  --port        plain HTTP port of the game, identity and analytics roles (default 9218)\n"
           "  --https-port  HTTPS port of the maintenance document (default 9219)\n"
           "  --content     built content folder (default: the client settings' content folder)\n"
           "  --host        address to listen on (default 127.0.0.1)\n"
           "  --test-clock  a test clock standing at START (\"2026-01-01T00:00:00Z\"), moved by POST /test/clock\n"
           "                advanceMs=N; loopback addresses only\n"
           "  --test-clock-rate  the test clock also runs at R times real time (default 0: it stands)\n";
    return code;
}

bool ReadPort(const char* text, int& port) {
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        if (used != std::strlen(text) || value < 0 || value > 65535) return false;
        port = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadRate(const char* text, double& rate) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        if (used != std::strlen(text) || !(value >= 0) || value > 1000) return false;
        rate = value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return Usage(std::cout, 0);
        if (!hasValue) return Usage(std::cerr, 2);
        if (arg == "--config")
            options.configFile = argv[++i];
        else if (arg == "--data")
            options.dataFolder = argv[++i];
        else if (arg == "--content")
            options.contentFolder = argv[++i];
        else if (arg == "--host")
            options.host = argv[++i];
        else if (arg == "--test-clock") {
            int64_t seconds = 0;
            if (!server::ServerClock::ParseUtc(argv[++i], seconds)) return Usage(std::cerr, 2);
            options.testClockStartMs = seconds * 1000;
        } else if (arg == "--test-clock-rate") {
            if (!ReadRate(argv[++i], options.testClockRate)) return Usage(std::cerr, 2);
        } else if (arg == "--port") {
            if (!ReadPort(argv[++i], options.port)) return Usage(std::cerr, 2);
        } else if (arg == "--https-port") {
            if (!ReadPort(argv[++i], options.httpsPort)) return Usage(std::cerr, 2);
        } else
            return Usage(std::cerr, 2);
    }

    // The signals are taken by sigwait below, on this thread only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Every connection is a descriptor: take all the system allows, so many idle clients refuse no new one.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    if (options.testClockRate > 0 && !options.testClockStartMs) return Usage(std::cerr, 2);
    std::string error;
    auto server = server::GameServer::Create(options, error);
    if (!server || !server->Start(error)) {
        std::cerr << "tamrel_server: " << error << "\n";
        return 1;
    }
    int received = 0;
    sigwait(&signals, &received);
    std::cerr << "tamrel_server: stopping (signal " << received << ")\n";
    // The stop closes every connection at once; should a peer still hold it (the maintenance port waits for a
    // read in progress), the process ends anyway: every committed request is already in the database's log.
    auto stopped = std::async(std::launch::async, [&server] { server->Stop(); });
    if (stopped.wait_for(std::chrono::milliseconds(1500)) != std::future_status::ready) {
        std::cerr << "tamrel_server: a connection still held the stop; ending without it\n";
        std::_Exit(0);
    }
    return 0;
}
