#pragma once
// Input recordings: every pointer and key change a frame's input snapshot
// took, with the frame's number, written as text one event a line, and played
// back into the same frames of a later run, so a session replays to the same
// state (with the same seed and frame step) and a screenshot can be taken at
// a chosen point of it.
//
//   # comment
//   <frame> down|move|up <pointer id> <x> <y>     output pixels (the window's, or the
//                                                 headless picture's), 0, 0 at the lower left
//   <frame> key down|up escape|home|menu
//   <frame> close                                 the window was closed
//
// A line that does not read is logged with its number and skipped.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/FrameIO.h"
#include "platform/Input.h"

namespace eng {

struct RecordedInput {
    enum class Kind { Pointer, Key, Close };
    Kind kind = Kind::Pointer;
    Input::PointerReport pointer{Input::PointerAction::Down, 0, {}};
    Input::KeyReport key{KeyCode::None, false};
};

// One event line ("12 down 0 225 400") into its frame and event; false when it does not read.
bool ParseInputLine(const std::string& line, int64_t& frame, RecordedInput& event);

// Writes what each frame's snapshot took; its hook runs in the Input phase.
class InputRecorder {
public:
    // `header` replaces the default comment line at the top of the file.
    InputRecorder(Engine& engine, const std::filesystem::path& file, const std::string& header = {});
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False, logged, when the file could not be opened.
    bool ok() const { return m_ok; }
    // The window's close, in the current frame.
    void RecordClose();
    // Another line of the file (a replay's own marks), written at once.
    void Write(const std::string& line);

private:
    void RecordFrame();

    Engine& m_engine;
    uint64_t m_run;
    std::ofstream m_out;
    bool m_ok = false;
    int m_hook = 0;
};

// Plays a recording back: feeds each frame's events just before its snapshot.
class InputScript : public InputSource {
public:
    // False, logged, when the file cannot be read; bad lines are skipped.
    bool Load(const std::filesystem::path& file);
    bool Parse(const std::string& text, const std::string& origin = "input script");
    // One event at a frame, as a line of the file would give it.
    void Add(int64_t frame, const RecordedInput& event) { m_frames[frame].push_back(event); }
    // What a recorded close does; the engine's quit when none is set.
    void SetCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }
    // Frames with events still to play.
    size_t PendingFrames() const { return m_frames.size(); }

    void FeedInput(Engine& engine) override;

private:
    std::map<int64_t, std::vector<RecordedInput>> m_frames;
    std::function<void()> m_onClose;
};

}  // namespace eng
