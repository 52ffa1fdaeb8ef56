#pragma once
// The plain HTTP port: one event thread owns every connection and reads each
// request whole before a worker sees it, so a client that sends slowly or not
// at all costs a buffer, never a worker. A request must arrive whole within
// its deadline (counted from its first byte, not per read); a kept-alive
// connection that sends nothing is closed after a short idle time; header
// lines are bounded in number and size and the body by its declared length.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;
    // The target without its query.
    std::string path;
    // Names in lower case, in arrival order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The URL-encoded form of the body, decoded; the first of a repeated name holds.
    std::vector<std::pair<std::string, std::string>> form;

    const std::string* Header(std::string_view lowerName) const;
    const std::string* Field(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;

    void SetContent(std::string text, std::string type) {
        body = std::move(text);
        contentType = std::move(type);
    }
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

struct HttpLimits {
    // The request line and every header line together, and their count.
    size_t maxHeaderBytes = size_t{16} * 1024;
    size_t maxHeaderLines = 64;
    size_t maxBodyBytes = 1 << 20;
    // From a request's first byte to its last.
    int64_t requestMilliseconds = 5000;
    // A connection that has sent nothing of its next request.
    int64_t idleMilliseconds = 2000;
    // A reply the peer does not take in.
    int64_t writeMilliseconds = 10000;
    size_t maxRequestsPerConnection = 1000;
    size_t maxConnections = 4096;
    int listenBacklog = 1024;
    int workers = 8;
};

// Splits an application/x-www-form-urlencoded text into decoded pairs.
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view text);

// The text of a failed bind of host:port, from the errno it left: "cannot
// listen on HOST:PORT: address in use" when another program holds the port.
std::string ListenFailure(const std::string& host, int port, int error);

class HttpListener {
public:
    HttpListener(HttpLimits limits, HttpHandler handler);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Port 0: any free port. False with the reason when it cannot listen.
    bool Bind(const std::string& host, int port, std::string& error);
    int port() const;
    // The event thread and the workers.
    void Start();
    // Closes every connection at once: a worker inside a handler finishes it,
    // nothing waits on a client.
    void Stop();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server
