// The HTTP port against hostile and careless peers: heads out of bounds,
// bodies the port does not take, JSON nested to exhaust a stack, clients that
// trickle a request byte by byte or open connections and send nothing, and a
// stop while all of them hold on.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"

namespace server_test {
namespace {

using Clock = std::chrono::steady_clock;

int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void SendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// What the peer sends until it closes or `waitMs` passes; `closed` tells which.
// With `headOnly` it stops as soon as a reply's head is in.
std::string ReadUntilClosed(int fd, int waitMs, bool& closed, bool headOnly = false) {
    std::string out;
    closed = false;
    auto end = Clock::now() + std::chrono::milliseconds(waitMs);
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 1))) <= 0) continue;
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed = true;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
        if (headOnly && out.find("\r\n\r\n") != std::string::npos) break;
    }
    return out;
}

// The status of the first reply the raw request gets.
int StatusOf(int port, const std::string& raw) {
    int fd = Connect(port);
    if (fd < 0) return -1;
    SendAll(fd, raw);
    bool closed = false;
    std::string reply = ReadUntilClosed(fd, 3000, closed, true);
    ::close(fd);
    if (reply.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::stoi(reply.substr(9, 3));
}

std::string Post(const std::string& path, const std::string& headers, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void RaiseFileLimit() {
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
}

TEST(ServerConnection, HeadsAndBodiesOutOfBoundsAreRefusedWithTheirStatus) {
    TestServer t;
    std::string manyLines;
    for (int i = 0; i < 80; ++i) manyLines += "X-Filler-" + std::to_string(i) + ": 1\r\n";
    const struct {
        const char* what;
        std::string raw;
        int status;
    } cases[] = {
        {"too many header lines", Post("/ae/client_enter", manyLines, ""), 431},
        {"one header line too long", Post("/ae/client_enter", "X-Long: " + std::string(20000, 'a') + "\r\n", ""), 431},
        {"a head that never ends in bounds", "POST /ae/client_enter HTTP/1.1\r\nX: " + std::string(40000, 'b'), 431},
        {"multipart on a route that takes no files",
         Post("/auth/login", "Content-Type: multipart/form-data; boundary=b\r\n",
              "--b\r\nContent-Disposition: form-data; name=\"data\"\r\n\r\nx\r\n--b--\r\n"),
         415},
        {"a chunked body", "POST /auth/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\n", 411},
        {"a body over the bound",
         "POST /auth/login HTTP/1.1\r\nContent-Length: " + std::to_string(2 << 20) + "\r\n\r\n", 413},
        {"a length that is no number", "POST /auth/login HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", 400},
        {"no request line", "garbage\r\n\r\n", 400},
        {"a method the port does not serve", "GET /auth/login HTTP/1.1\r\n\r\n", 405},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusOf(t.port(), c.raw), c.status) << c.what;
    // A request answered after all of them.
    EXPECT_EQ(t.Post("notice/list", TestServer::Body(t.SignInAndLogin("device-1"))).code, 0);
}

TEST(ServerConnection, PipelinedRequestsOnOneConnectionAreAnsweredInOrder) {
    TestServer t;
    std::string form = "data=" + Seal(Json{{"loginId", "a"}}.dump(), TestServer::RequestKey());
    std::string one = Post("/ae/client_enter", "Content-Type: application/x-www-form-urlencoded\r\n", form);
    std::string unknown = Post("/ae/no_such_event", "", "");
    int fd = Connect(t.port());
    ASSERT_GE(fd, 0);
    SendAll(fd, one + unknown + one);
    bool closed = false;
    std::string replies = ReadUntilClosed(fd, 1500, closed);
    ::close(fd);
    size_t first = replies.find("HTTP/1.1 200");
    size_t second = replies.find("HTTP/1.1 404", first + 1);
    size_t third = replies.find("HTTP/1.1 200", second + 1);
    EXPECT_NE(first, std::string::npos) << replies;
    EXPECT_NE(second, std::string::npos) << replies;
    EXPECT_NE(third, std::string::npos) << replies;
}

TEST(ServerConnection, DeeplyNestedBodiesAreRefusedAndTheServerStaysUp) {
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string wideText = "{";
    for (int i = 0; i < 20000; ++i) wideText += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    wideText += "}";
    for (const std::string& path : {"ae/client_enter", "notice/list"}) {
        EXPECT_EQ(t.PostRaw(path, Seal(deep, TestServer::RequestKey())).code, 8) << path;
        EXPECT_EQ(t.PostRaw(path, Seal(wideText, TestServer::RequestKey())).code, 8) << path;
    }
    // A body nested just within the bound still reads.
    Json nested = Json::array();
    for (int i = 0; i < 60; ++i) nested = Json::array({nested});
    EXPECT_EQ(t.Post("ae/client_enter", Json{{"loginId", login.loginId}, {"deep", nested}}).code, 0);
    EXPECT_EQ(t.Post("notice/list", TestServer::Body(login)).code, 0);
}

// Sixteen clients that send a request a byte at a time and a thousand that
// connect and say nothing: a normal request beside them is answered at once,
// the tricklers are cut off at the request's deadline and the idle ones after
// the idle time.
TEST(ServerConnection, TricklingAndIdleClientsLeaveOthersAnswered) {
    RaiseFileLimit();
    TestServer t;
    TestServer::Login login = t.SignInAndLogin("device-1");
    std::vector<int> idle;
    for (int i = 0; i < 1000; ++i) {
        int fd = Connect(t.port());
        if (fd >= 0) idle.push_back(fd);
    }
    EXPECT_EQ(idle.size(), 1000U);
    std::vector<int> tricklers;
    for (int i = 0; i < 16; ++i) tricklers.push_back(Connect(t.port()));
    std::string slow = Post("/notice/list", "X-Pad: " + std::string(400, 'p') + "\r\n", "");
    auto started = Clock::now();
    std::thread trickle([&] {
        // One byte to each every 50 ms: the whole request would take about 25 s.
        for (size_t at = 0; at < slow.size() && Clock::now() - started < std::chrono::seconds(8); ++at) {
            for (int fd : tricklers) ::send(fd, &slow[at], 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    httplib::Client client("127.0.0.1", t.port());
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(3, 0);
    std::string read = "data=" + Seal(TestServer::Body(login).dump(), TestServer::RequestKey());
    auto answered = client.Post("/notice/list", read, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answered) << "no answer within 3 s beside the slow clients";
    EXPECT_EQ(answered->status, 200);

    for (int fd : tricklers) {
        bool closed = false;
        std::string reply = ReadUntilClosed(fd, 9000, closed);
        EXPECT_TRUE(closed);
        EXPECT_EQ(reply.rfind("HTTP/1.1 408", 0), 0U) << reply.substr(0, 40);
    }
    trickle.join();
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(9)) << "the deadline counts the whole request";
    int closedIdle = 0;
    for (int fd : idle) {
        bool closed = false;
        ReadUntilClosed(fd, 100, closed);
        closedIdle += closed ? 1 : 0;
        ::close(fd);
    }
    EXPECT_EQ(closedIdle, 1000);
    for (int fd : tricklers) ::close(fd);
    EXPECT_EQ(t.Post("notice/list", TestServer::Body(login)).code, 0);
}

TEST(ServerConnection, SigtermEndsTheServerWithinTwoSecondsWhateverClientsHold) {
    RaiseFileLimit();
    ChildServer server;
    ASSERT_TRUE(server.ready);
    std::vector<int> held;
    for (int i = 0; i < 200; ++i) held.push_back(Connect(server.port));
    // Half a request on some, a whole head promising a body that never comes on others.
    for (size_t i = 0; i < held.size(); i += 3) SendAll(held[i], "POST /notice/list HTTP/1.1\r\nX-Pa");
    for (size_t i = 1; i < held.size(); i += 3) SendAll(held[i], Post("/notice/list", "", "").substr(0, 60));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::chrono::milliseconds took{0};
    EXPECT_TRUE(server.Stop(&took));
    EXPECT_LT(took, std::chrono::seconds(2));
    for (int fd : held) ::close(fd);
}

}  // namespace
}  // namespace server_test
