#pragma once
// An HTTP server on 127.0.0.1 at an ephemeral port, run on its own thread for
// the length of a test. Every request is recorded and answered by a handler.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

struct HttpExchange {
    std::string method;
    std::string path;
    std::string body;  // raw request body
    // Form fields (URL-decoded) or multipart sections, by name in arrival order.
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> fileNames;  // multipart file names, in order
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Holds the reply back this long (stall); bounded by the server's life.
    int delayMs = 0;
    // Sends the body in pieces of this many bytes, trickleMs apart (a slow peer).
    size_t trickleBytes = 0;
    int trickleMs = 0;
    // Sends the headers and then cuts the connection before any of the body.
    bool dropAfterHeaders = false;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpExchange&)>;
    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    std::vector<HttpExchange> Exchanges() const;
    void SetHandler(Handler handler);
    void Stop();

    // A loopback port with nothing listening on it (for refused connections).
    static int UnusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

}  // namespace eng::test
