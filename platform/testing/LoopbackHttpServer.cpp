/*
 * Runs a real HTTP server on the loopback address in its own thread, records each GET or POST and
 * answers with what the handler returns. A reply can be delayed, trickled out in small pieces or
 * cut off after the headers. The test's thread and the server's share the handler, the exchanges
 * and the stopping flag under one mutex, and the condition variable lets Stop cut every wait
 * short.
 */
#include "platform/testing/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace eng::test {

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    Handler handler;
    std::vector<HttpExchange> exchanges;
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_impl(std::make_unique<Impl>()) {
    m_impl->handler = std::move(handler);
    // Runs on the server's threads, not the test's. It holds a plain pointer to the state, which
    // stays valid because Stop joins the server thread before the state is destroyed.
    auto serve = [impl = m_impl.get()](const httplib::Request& req, httplib::Response& res) {
        HttpExchange ex;
        ex.method = req.method;
        ex.path = req.path;
        ex.body = req.body;
        if (req.is_multipart_form_data()) {
            for (auto& [name, file] : req.files) {
                ex.fields.emplace_back(name, file.content);
                if (!file.filename.empty()) ex.fileNames.push_back(file.filename);
            }
        } else {
            for (auto& [k, v] : req.params) ex.fields.emplace_back(k, v);
        }
        Handler h;
        {
            std::lock_guard lock(impl->mutex);
            // Recorded before the handler runs, so a test can see a request whose reply is still
            // being delayed.
            impl->exchanges.push_back(ex);
            // The handler is copied under the lock but called outside it, so it may itself call
            // Exchanges or SetHandler without a deadlock.
            h = impl->handler;
        }
        HttpReply reply = h ? h(ex) : HttpReply{};
        if (reply.delayMs > 0) {
            std::unique_lock lock(impl->mutex);
            // Waiting releases the mutex, and a stop ends the delay early.
            impl->stopped.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [impl] { return impl->stopping; });
        }
        res.status = reply.status;
        if (!reply.dropAfterHeaders && reply.trickleBytes == 0) {
            res.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        // The headers promise the whole body; the provider then sends it slowly or not at all.
        auto body = std::make_shared<std::string>(reply.body.empty() ? std::string(" ") : reply.body);
        // The provider runs after this function has returned, so it shares ownership of the body
        // and copies the reply.
        res.set_content_provider(body->size(), reply.contentType.c_str(),
                                 [impl, body, reply](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // Returning false ends the transfer short of the promised
                                     // length, which the client sees as a broken connection.
                                     if (reply.dropAfterHeaders) return false;
                                     std::unique_lock lock(impl->mutex);
                                     if (impl->stopped.wait_for(lock, std::chrono::milliseconds(reply.trickleMs),
                                                                [impl] { return impl->stopping; }))
                                         return false;
                                     lock.unlock();
                                     // Called again until the whole body is sent, with a pause
                                     // before each piece: 10 bytes at 4 a time go as 4, 4 and 2.
                                     return sink.write(body->data() + offset, std::min(length, reply.trickleBytes));
                                 });
    };
    // One exchange per connection, so stopping never waits on an idle keep-alive.
    m_impl->server.set_keep_alive_max_count(1);
    m_impl->server.Get(".*", serve);
    m_impl->server.Post(".*", serve);
    // Binding before the thread starts makes the port known to baseUrl as soon as the constructor
    // returns.
    m_port = m_impl->server.bind_to_any_port("127.0.0.1");
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->server.listen_after_bind(); });
    // Waits for the listener to run, for 2000 naps of a millisecond at most.
    for (int i = 0; i < 2000 && !m_impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Stop() {
    // Once joined, the thread is no longer joinable, so the destructor may follow an explicit
    // Stop.
    if (!m_impl->thread.joinable()) return;
    {
        std::lock_guard lock(m_impl->mutex);
        // Set under the mutex, so a waiter cannot miss it between checking the flag and going to
        // sleep.
        m_impl->stopping = true;
    }
    // Sleeping replies are woken before the join, which would otherwise last as long as their
    // delays.
    m_impl->stopped.notify_all();
    m_impl->server.stop();
    m_impl->thread.join();
}

std::string LoopbackHttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

std::vector<HttpExchange> LoopbackHttpServer::Exchanges() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->exchanges;
}

// Requests that have already copied the old handler still finish with it.
void LoopbackHttpServer::SetHandler(Handler handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->handler = std::move(handler);
}

int LoopbackHttpServer::UnusedPort() {
    // Bind an ephemeral port and let it go: nothing listens there afterwards.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname then reads back; the result is 0
    // if any step fails.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

}  // namespace eng::test
