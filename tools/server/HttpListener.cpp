/*
 * Runs an epoll loop on one thread and hands whole requests to a pool of workers. Bytes go from
 * Readable to Parse, which queues a Job; a worker runs the handler, pushes the serialized reply as
 * a Done and writes to the eventfd, and Finish on the event thread passes it to Send and Writable.
 * The threads meet at two locked queues, while connections belong to the event thread. Bind must
 * succeed before Start. Many paths can end in Close, which destroys the connection, so code that
 * goes on using one looks it up again first.
 */
#include "tools/server/HttpListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/Log.h"

namespace server {

namespace {

// Steady time rather than wall time, so a change of the system clock can neither expire a
// connection nor prolong it.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for a negative char, and bytes above 127 are
    // negative where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Gives a view into the caller's text, which must outlive it; a text of blanks alone gives an
// empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" becomes 4 * 16 + 1 = 65, 'A', and "a+b" becomes "a b". A '%' without two hex digits after
// it, as in "%4" or "%zz", is kept as it stands, so decoding has no failure to report.
std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 415: return "Unsupported Media Type";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        // A handler may set a status that is not listed; it goes out with this word as its phrase.
        default: return "Status";
    }
}

std::string Serialize(const HttpResponse& res, bool keepAlive) {
    std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + Reason(res.status) +
                      "\r\nContent-Type: " + res.contentType +
                      "\r\nContent-Length: " + std::to_string(res.body.size()) +
                      "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
    out += res.body;
    return out;
}

// Readable and Writable return at once in a phase that is not theirs, so a connection has at most
// one request with the workers at a time.
enum class Phase { Reading, Working, Writing };

struct Connection {
    int fd = -1;
    // Counted up and not given out again, unlike fd, which the system reuses after a close. Jobs
    // and replies carry the id, so a late reply cannot reach a newer connection that got the same
    // descriptor.
    uint64_t id = 0;
    Phase phase = Phase::Reading;
    // May hold more than one request: Parse removes the first and leaves the rest until its reply
    // is sent.
    std::string in;
    std::string out;
    size_t written = 0;
    // When the phase's time runs out: idle, request, or write deadline.
    int64_t deadline = 0;
    // Tells a request under way from an idle connection; it picks the deadline, and in Sweep it
    // decides between a 408 and a plain close.
    bool requestStarted = false;
    bool keepAlive = true;
    bool closeAfterWrite = false;
    bool peerClosed = false;
    // The epoll interest now set.
    uint32_t events = EPOLLIN | EPOLLRDHUP;
    size_t served = 0;
    // Parsed head of the request being read.
    bool headParsed = false;
    // Counts the closing blank line too, so the body begins at this offset in `in`.
    size_t headBytes = 0;
    size_t bodyBytes = 0;
    HttpRequest request;
};

struct Job {
    uint64_t id;
    HttpRequest request;
    bool keepAlive;
};

struct Done {
    uint64_t id;
    std::string bytes;
    bool keepAlive;
};

}  // namespace

// Compares exactly, so the caller must pass lower case: "Content-Type" finds nothing. The pointer
// leads into `headers` and holds only while the request lives unchanged.
const std::string* HttpRequest::Header(std::string_view lowerName) const {
    for (const auto& [name, value] : headers)
        if (name == lowerName) return &value;
    return nullptr;
}

const std::string* HttpRequest::Field(std::string_view name) const {
    for (const auto& [key, value] : form)
        if (key == name) return &value;
    return nullptr;
}

// Splits before it decodes, so an encoded '&' or '=' stays inside its name or value. "a=1&&b"
// gives ("a", "1") and ("b", ""): the empty piece is skipped and a piece without '=' has an empty
// value. Only the first '=' divides, so "a=b=c" has the value "b=c".
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!text.empty()) {
        size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        std::string_view key = pair.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        out.emplace_back(Decode(key), Decode(value));
    }
    return out;
}

struct HttpListener::Impl {
    HttpLimits limits;
    HttpHandler handler;
    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    int boundPort = 0;
    std::atomic<bool> stopping{false};
    std::thread eventThread;
    std::vector<std::thread> workers;

    std::mutex jobsLock;
    std::condition_variable jobsReady;
    std::deque<Job> jobs;
    std::mutex doneLock;
    std::vector<Done> done;

    // Owned by the event thread only.
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections;
    std::unordered_map<int, uint64_t> byFd;
    uint64_t nextId = 1;

    void Loop();
    void Work();
    void Accept();
    void Readable(Connection& c);
    void Writable(Connection& c);
    void Parse(Connection& c);
    void Refuse(Connection& c, int status);
    void Send(Connection& c, std::string bytes, bool keepAlive);
    void Close(Connection& c);
    void Watch(Connection& c, uint32_t events);
    void Finish();
    void Sweep();
};

HttpListener::HttpListener(HttpLimits limits, HttpHandler handler) : m_impl(std::make_unique<Impl>()) {
    m_impl->limits = limits;
    m_impl->handler = std::move(handler);
}

HttpListener::~HttpListener() {
    // The threads use these descriptors until they end, so they are joined before anything is
    // closed.
    Stop();
    if (m_impl->listenFd >= 0) ::close(m_impl->listenFd);
    if (m_impl->epollFd >= 0) ::close(m_impl->epollFd);
    if (m_impl->wakeFd >= 0) ::close(m_impl->wakeFd);
}

std::string ListenFailure(const std::string& host, int port, int error) {
    std::string text = "cannot listen on " + host + ":" + std::to_string(port);
    if (error == EADDRINUSE) return text + ": address in use";
    if (error != 0) return text + ": " + std::strerror(error);
    return text;
}

bool HttpListener::Bind(const std::string& host, int port, std::string& error) {
    Impl& s = *m_impl;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        error = "cannot resolve " + host;
        return false;
    }
    int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int yes = 1;
    // Lets a restarted server bind while connections of its last run are still in TIME_WAIT.
    if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    bool ok =
        fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, s.limits.listenBacklog) == 0;
    // Saved here because the cleanup calls below may change errno.
    const int bindError = errno;
    ::freeaddrinfo(found);
    if (!ok) {
        error = ListenFailure(host, port, bindError);
        if (fd >= 0) ::close(fd);
        return false;
    }
    // With port 0 the system picks the number, so the bound port is read back from the socket; the
    // address family decides which structure holds it.
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    s.boundPort = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                             : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    s.listenFd = fd;
    s.epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    s.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = s.listenFd;
    ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, s.listenFd, &ev);
    ev.data.fd = s.wakeFd;
    ::epoll_ctl(s.epollFd, EPOLL_CTL_ADD, s.wakeFd, &ev);
    return true;
}

int HttpListener::port() const { return m_impl->boundPort; }

void HttpListener::Start() {
    Impl& s = *m_impl;
    s.stopping = false;
    // At least one worker runs even if the limit is zero or negative, or queued requests would
    // wait forever.
    for (int i = 0; i < std::max(1, s.limits.workers); ++i) s.workers.emplace_back([&s] { s.Work(); });
    s.eventThread = std::thread([&s] { s.Loop(); });
}

void HttpListener::Stop() {
    Impl& s = *m_impl;
    // Nothing runs, so a second call, such as the destructor's after an explicit Stop, does
    // nothing.
    if (!s.eventThread.joinable() && s.workers.empty()) return;
    s.stopping = true;
    {
        // The lock does more than guard the queue. A worker that saw `stopping` false under it is
        // already waiting once it is taken here, so notify_all cannot fall between that check and
        // the wait. Jobs not yet begun are dropped without a reply.
        std::lock_guard<std::mutex> lock(s.jobsLock);
        s.jobs.clear();
    }
    s.jobsReady.notify_all();
    uint64_t one = 1;
    // Wakes epoll_wait now instead of at its timeout.
    if (s.wakeFd >= 0) [[maybe_unused]]
        auto n = ::write(s.wakeFd, &one, sizeof one);
    if (s.eventThread.joinable()) s.eventThread.join();
    for (std::thread& t : s.workers)
        if (t.joinable()) t.join();
    s.workers.clear();
}

void HttpListener::Impl::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(jobsLock);
            jobsReady.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        HttpResponse res;
        try {
            // Runs outside both locks, so a slow handler holds up only its own worker. Several
            // workers may be in the handler at once, so it must bear concurrent calls.
            handler(job.request, res);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("[Server] request fault: ") + e.what());
            // Replaces the whole response, so nothing the handler filled in before it threw is
            // sent.
            res = HttpResponse{500, "text/plain", "server fault"};
        }
        {
            std::lock_guard<std::mutex> lock(doneLock);
            done.push_back(Done{job.id, Serialize(res, job.keepAlive), job.keepAlive});
        }
        // Must follow the push, so that the event thread finds the reply when it wakes. An eventfd
        // adds up its writes, so one wake may stand for several replies.
        uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
    }
}

void HttpListener::Impl::Loop() {
    constexpr int kEvents = 256;
    epoll_event events[kEvents];
    int64_t lastSweep = NowMs();
    while (!stopping) {
        // The 100 ms limit lets Sweep run without traffic. On an error n is -1 and the loop over
        // events is skipped.
        int n = ::epoll_wait(epollFd, events, kEvents, 100);
        if (stopping) break;
        for (int i = 0; i < n; ++i) {
            int fd = events[i].data.fd;
            if (fd == listenFd) {
                Accept();
                continue;
            }
            if (fd == wakeFd) {
                // The read resets the counter; without it the level-triggered epoll would report
                // wakeFd again at once.
                uint64_t count = 0;
                [[maybe_unused]] auto r = ::read(wakeFd, &count, sizeof count);
                Finish();
                continue;
            }
            auto at = byFd.find(fd);
            // An earlier event of this batch may have closed the connection, for example a reply
            // sent by Finish.
            if (at == byFd.end()) continue;
            Connection& c = *connections.at(at->second);
            // Epoll reports these two even when the interest is 0, so a broken connection is
            // closed while a worker still has its job; Finish then finds no such id and drops the
            // reply.
            if (events[i].events & (EPOLLERR | EPOLLHUP)) {
                Close(c);
                continue;
            }
            if (events[i].events & EPOLLOUT) {
                Writable(c);
                if (!byFd.count(fd)) continue;
            }
            if (events[i].events & EPOLLIN) Readable(c);
        }
        int64_t now = NowMs();
        if (now - lastSweep >= 100) {
            lastSweep = now;
            Sweep();
        }
    }
    // Close erases from the map, so the ids are copied before the walk.
    std::vector<uint64_t> ids;
    ids.reserve(connections.size());
    for (auto& [id, c] : connections) ids.push_back(id);
    for (uint64_t id : ids) Close(*connections.at(id));
}

void HttpListener::Impl::Accept() {
    for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // EAGAIN, or out of descriptors: the next wake tries again
        // A connection over the limit is taken and closed at once. Left in the backlog, it would
        // keep the listening socket ready and the loop spinning.
        if (connections.size() >= limits.maxConnections) {
            ::close(fd);
            continue;
        }
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->id = nextId++;
        c->deadline = NowMs() + limits.idleMilliseconds;
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP;
        ev.data.fd = fd;
        if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev) != 0) {
            ::close(fd);
            continue;
        }
        byFd[fd] = c->id;
        connections.emplace(c->id, std::move(c));
    }
}

void HttpListener::Impl::Watch(Connection& c, uint32_t events) {
    if (c.events == events) return;
    c.events = events;
    epoll_event ev{};
    ev.events = events;
    ev.data.fd = c.fd;
    ::epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &ev);
}

void HttpListener::Impl::Close(Connection& c) {
    ::epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
    ::close(c.fd);
    // Both maps must lose the entry together, and byFd goes first because its key is read from the
    // object that the next erase destroys.
    byFd.erase(c.fd);
    connections.erase(c.id);  // c is gone after this
}

void HttpListener::Impl::Readable(Connection& c) {
    if (c.phase != Phase::Reading) return;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n == 0) {
            c.peerClosed = true;
            break;
        }
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            if (errno == EINTR) continue;
            return Close(c);
        }
        // Only the first bytes set the deadline. Later ones do not extend it, so a client that
        // sends one byte at a time still runs out of time.
        if (!c.requestStarted) {
            c.requestStarted = true;
            c.deadline = NowMs() + limits.requestMilliseconds;
        }
        c.in.append(buffer, static_cast<size_t>(n));
        // Bounds the buffer while the peer keeps sending: 16384 + 1048576 = 1064960 bytes with the
        // default limits.
        if (c.in.size() > limits.maxHeaderBytes + limits.maxBodyBytes) return Refuse(c, 413);
    }
    // Copied because Parse can refuse the request and close the connection, after which c dangles.
    uint64_t id = c.id;
    Parse(c);
    if (!connections.count(id)) return;
    if (c.peerClosed) {
        // The peer sends no more: a request already whole is still answered, then the connection ends.
        if (c.phase == Phase::Reading) return Close(c);
        c.keepAlive = false;
    }
}

// The buffered rest is dropped, since after a refusal nothing tells where a next request would
// begin. c may be destroyed on return, so callers return at once.
void HttpListener::Impl::Refuse(Connection& c, int status) {
    HttpResponse res{status, "text/plain", Reason(status)};
    c.in.clear();
    Send(c, Serialize(res, false), false);
}

// Called whenever bytes arrive, and by Writable for bytes already buffered. The head is parsed
// once and kept in c; later calls only wait for the body to be complete, then queue the job.
void HttpListener::Impl::Parse(Connection& c) {
    if (!c.headParsed) {
        size_t end = c.in.find("\r\n\r\n");
        // Until the blank line arrives, all that was received counts as head, so one that never
        // ends is refused as it grows.
        size_t seen = end == std::string::npos ? c.in.size() : end;
        if (seen > limits.maxHeaderBytes) return Refuse(c, 431);
        // The last line's break belongs to the blank line and is not counted: a request line with
        // 64 headers has 64 newlines and passes, with 65 it is refused.
        if (static_cast<size_t>(std::count(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(seen), '\n')) >
            limits.maxHeaderLines)
            return Refuse(c, 431);
        if (end == std::string::npos) return;
        HttpRequest req;
        std::string_view head(c.in.data(), end);
        size_t lineEnd = head.find("\r\n");
        std::string_view line = head.substr(0, lineEnd);
        // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which gives the method "GET", the
        // target "/a?b=1" and the path "/a". The path is not percent-decoded.
        size_t sp1 = line.find(' ');
        size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp2 == std::string_view::npos) return Refuse(c, 400);
        req.method = std::string(line.substr(0, sp1));
        std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        std::string_view version = line.substr(sp2 + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return Refuse(c, 400);
        req.path = std::string(target.substr(0, target.find('?')));
        bool keepAlive = version == "HTTP/1.1";
        std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
        while (!rest.empty()) {
            size_t next = rest.find("\r\n");
            std::string_view h = rest.substr(0, next);
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 2);
            size_t colon = h.find(':');
            if (colon == std::string_view::npos || colon == 0) return Refuse(c, 400);
            req.headers.emplace_back(Lower(h.substr(0, colon)), std::string(Trim(h.substr(colon + 1))));
        }
        size_t length = 0;
        // The end of a body is found by its declared length alone, so a body in chunks could not
        // be delimited.
        if (req.Header("transfer-encoding")) return Refuse(c, 411);
        if (const std::string* value = req.Header("content-length")) {
            // Twelve digits fit easily in 64 bits, so stoull cannot overflow and throw.
            if (value->empty() || value->size() > 12 ||
                !std::all_of(value->begin(), value->end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                return Refuse(c, 400);
            length = static_cast<size_t>(std::stoull(*value));
        }
        if (length > limits.maxBodyBytes) return Refuse(c, 413);
        // No route of this port takes files: a multipart body is refused before it is read.
        if (const std::string* type = req.Header("content-type"); type && Lower(*type).rfind("multipart/", 0) == 0)
            return Refuse(c, 415);
        if (const std::string* connection = req.Header("connection")) {
            std::string value = Lower(*connection);
            // "keep-alive" is tested last and wins if both words appear; with neither, the version
            // decides.
            if (value.find("close") != std::string::npos) keepAlive = false;
            if (value.find("keep-alive") != std::string::npos) keepAlive = true;
        }
        if (const std::string* expect = req.Header("expect"); expect && Lower(*expect) == "100-continue") {
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            // Small and sent once: if the socket will not take it now, the body never comes and the deadline ends it.
            [[maybe_unused]] auto n = ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        }
        c.headParsed = true;
        c.headBytes = end + 4;
        c.bodyBytes = length;
        c.keepAlive = keepAlive;
        c.request = std::move(req);
    }
    // With a head of 60 bytes and a declared body of 10, nothing goes to a worker before 70 bytes
    // are here.
    if (c.in.size() < c.headBytes + c.bodyBytes) return;
    HttpRequest req = std::move(c.request);
    req.body = c.in.substr(c.headBytes, c.bodyBytes);
    // Keeps what the client sent after this request; Writable parses it once the reply is out.
    c.in.erase(0, c.headBytes + c.bodyBytes);
    const std::string* type = req.Header("content-type");
    if (type && Lower(*type).rfind("application/x-www-form-urlencoded", 0) == 0) req.form = ParseForm(req.body);
    c.headParsed = false;
    c.request = HttpRequest{};
    ++c.served;
    // With a limit of 1000, the 1000th reply is the one that announces the close.
    bool keepAlive = c.keepAlive && c.served < limits.maxRequestsPerConnection;
    c.phase = Phase::Working;
    // Sweep must not close a connection whose handler is still running, so this phase has no
    // deadline.
    c.deadline = INT64_MAX;
    // Bytes of a next request stay in the socket until this one is answered.
    Watch(c, 0);
    {
        std::lock_guard<std::mutex> lock(jobsLock);
        jobs.push_back(Job{c.id, std::move(req), keepAlive});
    }
    jobsReady.notify_one();
}

// Tries the socket at once instead of waiting for an event, so c may already be closed and
// destroyed on return.
void HttpListener::Impl::Send(Connection& c, std::string bytes, bool keepAlive) {
    c.phase = Phase::Writing;
    c.out = std::move(bytes);
    c.written = 0;
    c.closeAfterWrite = !keepAlive;
    c.deadline = NowMs() + limits.writeMilliseconds;
    Writable(c);
}

void HttpListener::Impl::Writable(Connection& c) {
    if (c.phase != Phase::Writing) return;
    while (c.written < c.out.size()) {
        ssize_t n = ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
        if (n < 0) {
            // The rest follows from `written` at the next EPOLLOUT. The deadline stays the one set
            // by Send, so it covers the whole reply and not each piece.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return Watch(c, EPOLLOUT);
            if (errno == EINTR) continue;
            return Close(c);
        }
        c.written += static_cast<size_t>(n);
    }
    if (c.closeAfterWrite || !c.keepAlive || c.peerClosed) return Close(c);
    Watch(c, EPOLLIN | EPOLLRDHUP);
    c.out.clear();
    c.phase = Phase::Reading;
    c.requestStarted = !c.in.empty();
    c.deadline = NowMs() + (c.requestStarted ? limits.requestMilliseconds : limits.idleMilliseconds);
    // Epoll reports only bytes still in the socket; without this call a request already buffered
    // would lie there until more input came.
    if (c.requestStarted) Parse(c);
}

void HttpListener::Impl::Finish() {
    std::vector<Done> ready;
    {
        std::lock_guard<std::mutex> lock(doneLock);
        // The swap keeps the lock short: workers can push new replies while these are written to
        // their sockets.
        ready.swap(done);
    }
    for (Done& d : ready) {
        auto at = connections.find(d.id);
        if (at == connections.end()) continue;
        Send(*at->second, std::move(d.bytes), d.keepAlive);
    }
}

void HttpListener::Impl::Sweep() {
    int64_t now = NowMs();
    // Refuse and Close can erase from the map, so the late ids are gathered before any is handled.
    std::vector<uint64_t> late;
    for (auto& [id, c] : connections)
        if (c->deadline <= now) late.push_back(id);
    for (uint64_t id : late) {
        Connection& c = *connections.at(id);
        // A request begun but not whole in time is told so; an idle connection or a stuck reply just closes.
        if (c.phase == Phase::Reading && c.requestStarted)
            Refuse(c, 408);
        else
            Close(c);
    }
}

}  // namespace server
