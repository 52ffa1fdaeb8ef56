/*
 * Start asks the handler for the reply at once and queues it; Poll counts it down, reports
 * progress and finally completes the request. Nothing completes inside Start, even for a reply of
 * zero frames.
 */
#include "platform/testing/FakeWebBackend.h"

#include <algorithm>

namespace eng::test {

void FakeWebBackend::Start(const std::shared_ptr<WebRequest>& request) {
    m_all.push_back(request);
    FakeWebReply reply = m_handler(*request);
    int frames = std::max(1, reply.framesUntilDone);
    m_pending.push_back({request, std::move(reply), frames});
}

void FakeWebBackend::Poll() {
    std::vector<Pending> due;
    for (auto& p : m_pending) {
        if (--p.reply.framesUntilDone <= 0) {
            due.push_back(p);
            continue;
        }
        const size_t size = p.reply.body.size();
        // With 100 bytes over 4 polls, the first leaves 3 to go and reports 25.
        const auto polled = static_cast<size_t>(p.frames - p.reply.framesUntilDone);
        p.request->ReportDownload(size * polled / static_cast<size_t>(p.frames), static_cast<int64_t>(size));
    }
    // Finished requests leave the queue before Complete runs, so a completion that starts another
    // request does not disturb the loop.
    std::erase_if(m_pending, [](const Pending& p) { return p.reply.framesUntilDone <= 0; });
    for (auto& p : due) p.request->Complete(p.reply.result, p.reply.status, p.reply.error, p.reply.body);
}

void FakeWebBackend::Abort(WebRequest* request) {
    for (auto& p : m_pending)
        if (p.request.get() == request) p.request->Complete(WebResult::ConnectionError, 0, "Request aborted", "");
    std::erase_if(m_pending, [request](const Pending& p) { return p.request.get() == request; });
}

}  // namespace eng::test
