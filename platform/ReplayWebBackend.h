#pragma once
// The web backend of a recorded or replayed run. It stands in front of the
// real one and makes the replies a function of the frame count, not of the
// threads and sockets:
//  - the real transfers run one at a time, in the order the game sent them,
//    so the server handles them in that order whatever their timing;
//  - recording, a reply is handed to the game in the first frame it is in
//    (a fast run waits a little for it, so replies come within a few frames),
//    and that frame is reported;
//  - replaying, a reply is handed over in exactly the frame the recording
//    had: the frame waits for it (bounded; past the bound the run fails
//    naming the request), and an early reply waits for its frame.
// A request the recording did not have, sent in another order or answered
// otherwise, is a fault reported through the fault hook.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ReplayFile.h"
#include "platform/WebRequest.h"

namespace eng {

class ReplayWebBackend : public WebBackend {
public:
    struct Hooks {
        std::function<int64_t()> frame;                                    // the current frame
        std::function<void(int64_t index, const WebRequest&)> beforeSend;  // before the request goes out
        std::function<void(const ReplayReply&)> handedOver;                // a reply given to the game
        std::function<void(const std::string&)> fault;                     // the run no longer follows its recording
    };
    ReplayWebBackend(std::unique_ptr<WebBackend> inner, Hooks hooks);
    ~ReplayWebBackend() override;

    // Replaying: the recorded hand-overs, and how long a frame waits for one.
    void SetSchedule(const std::vector<ReplayReply>& replies, std::chrono::milliseconds replyWait);
    // Recording: how long a frame waits for a reply under way before it goes on.
    void SetRecordWait(std::chrono::milliseconds wait) { m_recordWait = wait; }

    // A request outside the run's own (the server's clock, the end-state
    // digest): sent through the real backend and waited for at once; false
    // when it did not finish within the limit.
    bool SendNow(const std::shared_ptr<WebRequest>& request, std::chrono::milliseconds limit);
    // No request of the game is waiting for its reply.
    bool Idle() const { return m_entries.empty(); }
    // Requests the game sent so far.
    int64_t sentCount() const { return m_sent; }
    // The path of an address ("/game/stage/enter"): what the recording names a request by.
    static std::string PathOf(const std::string& url);
    // "200" for an answered request, else the failure's name.
    static std::string StatusOf(const WebRequest& request);

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Poll() override;
    void WaitUntil(std::chrono::steady_clock::time_point deadline) override;
    void Abort(WebRequest* request) override;
    size_t ActiveCount() const override { return m_entries.size(); }

private:
    struct Entry {
        int64_t index = 0;
        std::shared_ptr<WebRequest> game;  // what the game holds
        std::shared_ptr<WebRequest> real;  // the transfer on the real backend
        bool started = false;
    };
    // Moves the real transfers on and starts the next one when none runs.
    void Pump();
    void HandOver(Entry& e);
    // Waits, bounded, until the entry's transfer is done.
    bool WaitFor(Entry& e, std::chrono::milliseconds limit);
    Entry* Find(int64_t index);
    void Fault(const std::string& why);

    std::unique_ptr<WebBackend> m_inner;
    Hooks m_hooks;
    std::deque<Entry> m_entries;  // in the order sent
    int64_t m_sent = 0;
    bool m_replaying = false;
    bool m_faulted = false;
    std::vector<ReplayReply> m_schedule;
    std::map<int64_t, std::vector<int64_t>> m_byFrame;  // frame -> request indices handed over in it
    std::chrono::milliseconds m_replyWait{20000};
    std::chrono::milliseconds m_recordWait{0};
};

}  // namespace eng
