// The replay file read strictly, and the replay backend handing each reply
// over in its recorded frame whatever the transfer's timing.

#include <gtest/gtest.h>

#include <string>

#include "platform/ReplayFile.h"
#include "platform/ReplayWebBackend.h"

namespace eng {
namespace {

// Sixty-four characters is a length the parser accepts for the content line; the three-character
// "abc" in the table of refused files is not.
const std::string kDigest(64, 'a');
std::string Header() { return ReplayFile::HeaderText(7, kDigest, "2026-01-01T00:00:00Z") + "\n"; }
// Frame 50 is the last on which a test's events may fall unless it passes another: the event at
// frame 60 in the refused cases is over the limit for this reason.
std::string End(int64_t frame = 50) { return ReplayFile::EndLines(frame, std::string(64, 'b')) + "\n"; }

TEST(ReplayFileTest, AWholeFileReadsBackWhatItsLinesSay) {
    // Request 1 is written ahead of request 0 on purpose, so the checks on replies can tell sorted
    // order from file order. An empty path in a hit is written as "-" and must read back as empty.
    const std::string text = Header() + "12 down 0 225 400\n" + ReplayFile::HitLine(12, {0, "Lobby/Play Button"}) +
                             "\n13 up 0 225 400\n" + ReplayFile::HitLine(14, {1, ""}) + "\n" +
                             ReplayFile::ReplyLine({1, 30, "200", "/game/stage/enter"}) + "\n" +
                             ReplayFile::ReplyLine({0, 20, "ConnectionError", "/auth/login"}) + "\n" +
                             ReplayFile::ErrorLine(31, -1) + "\n" + End();
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.Parse(text, error)) << error;
    EXPECT_EQ(file.seed, 7u);
    EXPECT_EQ(file.content, kDigest);
    // Inputs, hits and errors are looked up by frame number, and one frame can hold several of
    // each.
    EXPECT_EQ(file.inputs.at(12).size(), 1u);
    EXPECT_EQ(file.hits.at(12).at(0).path, "Lobby/Play Button");
    EXPECT_EQ(file.hits.at(14).at(0).path, "") << "\"-\" is no widget";
    ASSERT_EQ(file.replies.size(), 2u);
    EXPECT_EQ(file.replies[0].frame, 20) << "replies by request number, not by frame";
    EXPECT_EQ(file.replies[1].path, "/game/stage/enter");
    EXPECT_EQ(file.errors.at(31).at(0), -1);
    EXPECT_EQ(file.endFrame, 50);
}

TEST(ReplayFileTest, AnythingButAWholeReplayIsRefusedWithItsReason) {
    const struct {
        const char* name;
        std::string text;
        // A fragment looked for anywhere in the message, so the wording around it is free to
        // change.
        const char* error;
    } cases[] = {
        {"empty", "", "empty"},
        {"a plain input script", "12 down 0 1 1\n", "not a replay"},
        {"another version", "tamrel replay 2\n", "version 2"},
        {"no seed", "tamrel replay 1\ncontent " + kDigest + "\n", "seed"},
        {"a short digest", "tamrel replay 1\nseed 1\ncontent abc\n", "content"},
        {"cut before the end", Header() + "12 down 0 1 1\n", "truncated: the file ends before its end"},
        {"cut before the hash", Header() + "50 end\n", "before its hash"},
        {"a bad event", Header() + "12 down 0 left 1\n" + End(), "line 7: not an event"},
        {"frame 0", Header() + "0 down 0 1 1\n" + End(), "frame number"},
        {"a hit without a widget", Header() + "12 hit 0\n" + End(), "names the widget"},
        {"a second reply", Header() + "3 reply 0 200 /a\n4 reply 0 200 /a\n" + End(), "second reply"},
        {"an event after the end", Header() + "60 down 0 1 1\n" + End(), "after the end frame"},
        {"a line after the hash", Header() + End() + "1 close\n", "nothing may follow"},
    };
    for (const auto& c : cases) {
        // Both are made anew for each case, so neither fields nor a message from an earlier parse
        // can satisfy a later one.
        ReplayFile file;
        std::string error;
        EXPECT_FALSE(file.Parse(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// Transfers that finish when the test says so.
class HeldBackend : public WebBackend {
public:
    // Keeping the shared pointer keeps the request alive until the test answers it, and its index
    // is what Answer takes.
    void Start(const std::shared_ptr<WebRequest>& r) override { started.push_back(r); }
    void Poll() override {}
    // Returns without waiting for the deadline, and nothing completes during the call: a transfer
    // here ends only through Answer or Abort.
    void WaitUntil(std::chrono::steady_clock::time_point) override {}
    void Abort(WebRequest* r) override { r->Complete(WebResult::ConnectionError, 0, "aborted", ""); }
    size_t ActiveCount() const override { return 0; }
    std::vector<std::shared_ptr<WebRequest>> started;
};

struct Rig {
    Rig() {
        auto inner = std::make_unique<HeldBackend>();
        // Taken before the move below empties inner. The backend belongs to web from then on, so
        // held is good only as long as web lives.
        held = inner.get();
        ReplayWebBackend::Hooks hooks;
        // The hooks capture this and read frame when they are called. A test moves time by
        // assigning frame, and a Rig must stay where it was built.
        hooks.frame = [this] { return frame; };
        hooks.handedOver = [this](const ReplayReply& r) { handed.push_back(r); };
        hooks.fault = [this](const std::string& why) { faults.push_back(why); };
        web = std::make_unique<ReplayWebBackend>(std::move(inner), hooks);
    }
    std::shared_ptr<WebRequest> Send(const std::string& path) {
        auto r = WebRequest::PostForm("http://127.0.0.1:1" + path, {{"data", "x"}});
        web->Start(r);
        return r;
    }
    // The index counts transfers that reached the inner backend, not requests sent. In the first
    // test below, index 1 exists only after the poll that hands over /a.
    void Answer(size_t i) { held->started.at(i)->Complete(WebResult::Success, 200, "", "{}"); }
    HeldBackend* held = nullptr;
    std::unique_ptr<ReplayWebBackend> web;
    int64_t frame = 1;
    std::vector<ReplayReply> handed;
    std::vector<std::string> faults;
};

TEST(ReplayWebBackendTest, TransfersRunOneAtATimeAndRecordTheFrameOfEachHandOver) {
    Rig rig;
    auto a = rig.Send("/a");
    auto b = rig.Send("/b");
    EXPECT_EQ(rig.held->started.size(), 1u) << "the second waits for the first";
    rig.Answer(0);
    // The answer came while the frame was still 1, but 5 is recorded: what counts is the poll that
    // hands the reply over, not the moment the transfer finished.
    rig.frame = 5;
    rig.web->Poll();
    EXPECT_TRUE(a->isDone());
    ASSERT_EQ(rig.held->started.size(), 2u);
    rig.Answer(1);
    rig.frame = 6;
    rig.web->Poll();
    ASSERT_EQ(rig.handed.size(), 2u);
    EXPECT_EQ(rig.handed[0].frame, 5);
    EXPECT_EQ(rig.handed[1].frame, 6);
    EXPECT_EQ(rig.handed[1].path, "/b");
    EXPECT_TRUE(rig.faults.empty());
}

TEST(ReplayWebBackendTest, AReplayedReplyWaitsForItsFrameAndAMissingOneIsAFaultNamingIt) {
    Rig rig;
    // Each row is request number, frame, result and path, so /a is due at frame 10 and /b at frame
    // 12.
    rig.web->SetSchedule({{0, 10, "200", "/a"}, {1, 12, "200", "/b"}}, std::chrono::milliseconds(20));
    auto a = rig.Send("/a");
    rig.Answer(0);
    rig.web->Poll();
    EXPECT_FALSE(a->isDone()) << "early: held for frame 10";
    rig.frame = 10;
    rig.web->Poll();
    EXPECT_TRUE(a->isDone());
    rig.Send("/b");  // never answered
    rig.frame = 12;
    // Request 1 is due now and its transfer is still open, so this poll must report a fault.
    rig.web->Poll();
    ASSERT_EQ(rig.faults.size(), 1u);
    EXPECT_NE(rig.faults[0].find("no reply to request 1 (/b)"), std::string::npos) << rig.faults[0];
}

TEST(ReplayWebBackendTest, ARequestOtherThanTheRecordedOneIsAFault) {
    Rig rig;
    rig.web->SetSchedule({{0, 10, "200", "/a"}}, std::chrono::milliseconds(20));
    rig.Send("/other");
    // The fault comes out of Start itself, with no Poll in between, because the path is compared
    // with the recorded one as the request is sent.
    ASSERT_EQ(rig.faults.size(), 1u);
    EXPECT_NE(rig.faults[0].find("request 0 is /other"), std::string::npos) << rig.faults[0];
}

}  // namespace
}  // namespace eng
