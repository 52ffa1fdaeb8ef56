/*
 * Puts a queue between the game and the inner backend, so that the game sees a reply only in a
 * chosen frame. Start queues the game's request with a private copy, Pump runs the copies one
 * after another, and Poll passes finished results back through HandOver: when recording, from the
 * front of the queue, when replaying, by the frame in the schedule. SetSchedule switches to
 * replaying and belongs before the first request. The `frame` hook must be set, as it is called
 * without a test; the other hooks may be empty.
 */
#include "platform/ReplayWebBackend.h"

#include <algorithm>

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSlice = std::chrono::milliseconds(1);

// The inner backend works on this copy, so the game's request does not turn done when the transfer
// does. A setting that is not copied here has no effect on the real transfer.
std::shared_ptr<WebRequest> CopyOf(const WebRequest& r) {
    std::shared_ptr<WebRequest> copy;
    switch (r.method()) {
        case WebRequest::Method::Get: copy = WebRequest::Get(r.url()); break;
        case WebRequest::Method::PostForm: copy = WebRequest::PostForm(r.url(), r.fields()); break;
        case WebRequest::Method::PostMultipart: copy = WebRequest::PostMultipart(r.url(), r.sections()); break;
    }
    copy->timeoutSeconds = r.timeoutSeconds;
    copy->connectTimeoutSeconds = r.connectTimeoutSeconds;
    copy->lowSpeedSeconds = r.lowSpeedSeconds;
    copy->caFile = r.caFile;
    return copy;
}

}  // namespace

ReplayWebBackend::ReplayWebBackend(std::unique_ptr<WebBackend> inner, Hooks hooks)
    : m_inner(std::move(inner)), m_hooks(std::move(hooks)) {}

ReplayWebBackend::~ReplayWebBackend() {
    // Ends just the transfers under way on the inner backend; the game's requests are not
    // completed.
    for (Entry& e : m_entries)
        if (e.started && !e.real->isDone()) m_inner->Abort(e.real.get());
}

void ReplayWebBackend::SetSchedule(const std::vector<ReplayReply>& replies, std::chrono::milliseconds replyWait) {
    m_replaying = true;
    m_schedule = replies;
    m_replyWait = replyWait;
    m_byFrame.clear();
    // Blank slots (frame 0) and aborted requests are left out, since no reply is due for them.
    // Going through the schedule by number leaves the requests of one frame in sending order.
    for (const ReplayReply& r : m_schedule)
        if (r.frame > 0 && r.status != "aborted") m_byFrame[r.frame].push_back(r.index);
}

std::string ReplayWebBackend::PathOf(const std::string& url) {
    size_t scheme = url.find("://");
    // The search starts behind "://", so the slash found is the first one of the path. The host is
    // dropped, so a run against a server at another address still compares equal.
    size_t from = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
    if (from == std::string::npos) return "/";
    std::string path = url.substr(from);
    size_t query = path.find('?');
    return query == std::string::npos ? path : path.substr(0, query);
}

// This text is both written into the recording and compared in Poll, so changing it makes older
// recordings fail.
std::string ReplayWebBackend::StatusOf(const WebRequest& request) {
    if (request.result() == WebResult::Success) return std::to_string(request.responseCode());
    return WebResultName(request.result());
}

void ReplayWebBackend::Fault(const std::string& why) {
    if (m_faulted) return;  // the first fault says what went wrong; the rest follow from it
    // Set before the hook runs, so a fault raised from inside the hook is ignored. From here on
    // Start compares nothing and Poll hands over no scheduled reply.
    m_faulted = true;
    if (m_hooks.fault) m_hooks.fault(why);
}

// Takes no number and no queue entry, so the count of the game's requests stays as it was. WaitFor
// starts the next entry when one finishes, so the loop drains the whole queue; `limit` applies to
// each wait anew, not to the total.
bool ReplayWebBackend::SendNow(const std::shared_ptr<WebRequest>& request, std::chrono::milliseconds limit) {
    // Behind the game's transfer under way, so the server sees them in order.
    for (Entry& e : m_entries)
        if (e.started && !WaitFor(e, limit)) return false;
    m_inner->Start(request);
    const auto deadline = Clock::now() + limit;
    while (!request->isDone() && Clock::now() < deadline) {
        m_inner->WaitUntil(Clock::now() + kSlice);
        m_inner->Poll();
    }
    if (!request->isDone()) m_inner->Abort(request.get());
    return request->isDone() && request->result() == WebResult::Success;
}

void ReplayWebBackend::Start(const std::shared_ptr<WebRequest>& request) {
    const int64_t index = m_sent++;
    const std::string path = PathOf(request->url());
    if (m_replaying && !m_faulted) {
        // A request still under way when the recording ended may have no slot or a blank one; then
        // there is nothing to compare it with.
        const ReplayReply* recorded =
            index < static_cast<int64_t>(m_schedule.size()) ? &m_schedule[static_cast<size_t>(index)] : nullptr;
        if (recorded && !recorded->path.empty() && recorded->path != path)
            Fault("request " + std::to_string(index) + " is " + path + " in frame " + std::to_string(m_hooks.frame()) +
                  "; the recording's request " + std::to_string(index) + " was " + recorded->path);
        else if (recorded && recorded->frame > 0 && recorded->frame < m_hooks.frame())
            Fault("request " + std::to_string(index) + " (" + path + ") is sent in frame " +
                  std::to_string(m_hooks.frame()) + ", after frame " + std::to_string(recorded->frame) +
                  " where the recording had its reply");
    }
    if (m_hooks.beforeSend) m_hooks.beforeSend(index, *request);
    m_entries.push_back({index, request, CopyOf(*request), false});
    Pump();
}

void ReplayWebBackend::Pump() {
    m_inner->Poll();
    // One real transfer at a time, the oldest first.
    for (Entry& e : m_entries) {
        // Finished entries stay queued until they are handed over, and the loop passes them. With
        // A done, B running and C waiting it returns at B; once B is done, the next call starts C.
        if (!e.started) {
            e.started = true;
            m_inner->Start(e.real);
        }
        if (!e.real->isDone()) return;
    }
}

bool ReplayWebBackend::WaitFor(Entry& e, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // Pumping first lets a finished transfer return true even with a limit of 0. Older entries
    // ahead of this one have to finish within the same limit.
    Pump();
    while (!(e.started && e.real->isDone()) && Clock::now() < deadline) {
        m_inner->WaitUntil(Clock::now() + kSlice);
        Pump();
    }
    return e.started && e.real->isDone();
}

ReplayWebBackend::Entry* ReplayWebBackend::Find(int64_t index) {
    for (Entry& e : m_entries)
        if (e.index == index) return &e;
    return nullptr;
}

// Leaves the entry in the queue; the caller removes it.
void ReplayWebBackend::HandOver(Entry& e) {
    const WebRequest& real = *e.real;
    e.game->ReportDownload(real.downloadedBytes(), real.announcedBytes());
    e.game->Complete(real.result(), real.responseCode(), real.error(), real.downloadedText());
    if (m_hooks.handedOver) m_hooks.handedOver({e.index, m_hooks.frame(), StatusOf(real), PathOf(e.game->url())});
}

void ReplayWebBackend::Poll() {
    Pump();
    const int64_t frame = m_hooks.frame();
    if (!m_replaying) {
        // Only the front entry is waited for, as replies are handed over in sending order here.
        if (m_recordWait.count() > 0 && !m_entries.empty()) WaitFor(m_entries.front(), m_recordWait);
        while (!m_entries.empty() && m_entries.front().started && m_entries.front().real->isDone()) {
            HandOver(m_entries.front());
            m_entries.pop_front();
            Pump();
        }
        return;
    }
    // The match is exact, so Poll has to run in each frame that has a reply due; a skipped frame's
    // replies would not be made up later.
    auto due = m_byFrame.find(frame);
    if (due == m_byFrame.end() || m_faulted) return;
    for (int64_t index : due->second) {
        const ReplayReply& recorded = m_schedule[static_cast<size_t>(index)];
        Entry* e = Find(index);
        if (!e) {
            Fault("the recording's request " + std::to_string(index) + " (" + recorded.path +
                  ") was not sent by frame " + std::to_string(frame) + ", where its reply was handed over");
            return;
        }
        if (!WaitFor(*e, m_replyWait)) {
            Fault("no reply to request " + std::to_string(index) + " (" + recorded.path + ") within " +
                  std::to_string(m_replyWait.count() / 1000) + " s; the recording had it in frame " +
                  std::to_string(frame));
            return;
        }
        // Compared before the hand-over, so the game does not get to see an answer that differs
        // from the recorded one.
        if (StatusOf(*e->real) != recorded.status) {
            Fault("request " + std::to_string(index) + " (" + recorded.path + ") was answered " + StatusOf(*e->real) +
                  " in frame " + std::to_string(frame) + "; the recording's answer was " + recorded.status);
            return;
        }
        HandOver(*e);
        m_entries.erase(m_entries.begin() + (e - &m_entries.front()));
    }
    Pump();
}

void ReplayWebBackend::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    while (Clock::now() < deadline) {
        // Short slices let Pump start the next transfer soon after one ends. Nothing is given to
        // the game here, even if it is done.
        m_inner->WaitUntil(std::min(deadline, Clock::now() + std::chrono::milliseconds(4)));
        Pump();
    }
}

void ReplayWebBackend::Abort(WebRequest* request) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->game.get() != request) continue;
        // An entry that was not started is unknown to the inner backend and is just dropped from
        // the queue.
        if (it->started && !it->real->isDone()) m_inner->Abort(it->real.get());
        // The game's abort is its own doing, in a frame of its own: the request ends there.
        request->Complete(WebResult::ConnectionError, 0, "aborted", "");
        if (m_hooks.handedOver && !m_replaying)
            m_hooks.handedOver({it->index, m_hooks.frame(), "aborted", PathOf(request->url())});
        // Comes after the last use of `request` and `it`: the entry's shared pointer may be what
        // keeps the request alive. The Pump that follows starts the next transfer if this one was
        // blocking it.
        m_entries.erase(it);
        Pump();
        return;
    }
}

}  // namespace eng
