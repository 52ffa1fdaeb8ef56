#pragma once
// An in-process web backend: every request is answered by a handler, and
// completes at the Poll after the given number of polls (frames). Until then
// each Poll reports an even share more of the body as received, of the
// body's length as the announced one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WebRequest.h"

namespace eng::test {

struct FakeWebReply {
    WebResult result = WebResult::Success;
    long status = 200;
    std::string body;
    std::string error;
    int framesUntilDone = 1;
};

class FakeWebBackend final : public WebBackend {
public:
    using Handler = std::function<FakeWebReply(const WebRequest&)>;
    explicit FakeWebBackend(Handler handler) : m_handler(std::move(handler)) {}

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Poll() override;
    void Abort(WebRequest* request) override;
    size_t ActiveCount() const override { return m_pending.size(); }
    // Every request started, in order.
    const std::vector<std::shared_ptr<WebRequest>>& Requests() const { return m_all; }

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        FakeWebReply reply;
        int frames = 1;  // the polls it takes in all
    };
    Handler m_handler;
    std::vector<Pending> m_pending;
    std::vector<std::shared_ptr<WebRequest>> m_all;
};

}  // namespace eng::test
