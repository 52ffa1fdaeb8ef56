#pragma once
// A recorded or replayed run of the client (platform/ReplayFile.h has the
// file). Both start a new device against a fresh server on its test clock,
// from one seed and one clock: the client's wall clock and the server's test
// clock both read the frame time (1/60 s a frame from the file's start
// moment), the server's moved before each request the game sends while no
// other is waiting. Recording writes the finger and key events, the widget
// each finger down reached, the frame each reply was handed over in and the
// error boxes; replaying plays the events and holds each reply for its
// frame, and stops the run, non-zero, at the first difference: a tap that
// reaches another widget (or none), a request sent otherwise, a reply that
// does not come, an error box the recording did not have. At the end both
// print the end-state hash: the requests in order with their bodies, the
// client's run notes and the account's rows as the server stores them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/InputRecording.h"
#include "platform/ReplayFile.h"
#include "platform/ReplayWebBackend.h"

namespace app {

struct ReplayOptions {
    std::filesystem::path settingsFile;
    std::filesystem::path recordFile;  // recording: where the replay goes
    std::filesystem::path replayFile;  // replaying: the file played
    uint64_t seed = 0;                 // recording: 0 takes the settings' seed, else 1
    std::string clock = "2026-01-01T00:00:00Z";
    bool fast = false;
    int replyWaitSeconds = 20;
    std::filesystem::path hashText;  // where the hashed lines go, to compare two runs; empty: nowhere
};

// Re-recording the committed replays, named by every content mismatch.
inline constexpr const char* kRecordCommand = "scripts/record-runs.sh";

class ReplaySession : public eng::InputSource {
public:
    explicit ReplaySession(ReplayOptions options);
    ~ReplaySession() override;
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Before the engine is made: reads (replaying) and checks the file, the
    // content and the new device's folder. False, logged, when the run must not start.
    bool Prepare();
    // The seed the engine is made with.
    uint64_t seed() const { return m_seed; }
    // The frames to run (replaying: to the recording's end; 0: no bound).
    long frames() const { return m_replaying ? static_cast<long>(m_file.endFrame) : 0; }

    // After the engine is made, before the first frame: the clocks, the web
    // backend, the recorder or the script, the checks. False, logged, on failure.
    bool Attach(eng::Engine& engine);
    // The engine's window or script close reaches the recording.
    eng::InputRecorder* recorder() const { return m_recorder.get(); }
    eng::InputScript* script() const { return m_script.get(); }

    // After the last frame: the end-state hash printed, written (recording)
    // or compared (replaying). The exit status: 0, or 1 after any fault.
    int Finish(int64_t framesRun);

    // The content digest of a built content folder: its files' names and bytes.
    static std::string ContentDigest(const std::filesystem::path& folder, std::string& error);
    // A request's part of the hash: its path and its fields, the game body
    // deciphered, every secret (tokens, login ids, receipts) left out, as
    // they come from keys a fresh server makes anew.
    static std::string RequestText(const eng::WebRequest& request);

    void FeedInput(eng::Engine& engine) override;

private:
    void Fault(const std::string& why);
    void AfterInput();
    bool MoveServerClock();
    bool CheckServerClock();
    std::string ServerDigest();
    static std::string StatusOf(const eng::WebRequest& request);

    ReplayOptions m_o;
    bool m_replaying = false;
    eng::ReplayFile m_file;
    uint64_t m_seed = 1;
    std::string m_content;
    int64_t m_startMs = 0;
    int64_t m_elapsedTicks = 0;   // the client's clock past the start
    int64_t m_serverMovedMs = 0;  // the server's clock past the start
    std::string m_server;         // the game server's address
    eng::Engine* m_engine = nullptr;
    eng::ManualClock* m_clock = nullptr;
    eng::ReplayWebBackend* m_web = nullptr;
    std::unique_ptr<eng::InputRecorder> m_recorder;
    std::shared_ptr<eng::InputScript> m_script;
    std::vector<std::string> m_hashLines;
    std::vector<std::pair<int64_t, int>> m_errorsSeen;
    int m_hook = 0;
    bool m_faulted = false;
};

}  // namespace app
