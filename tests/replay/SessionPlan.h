#pragma once
// The whole session of the scripted player (tests/replay/RunDriver.cpp): once
// the new device's first run is back in the lobby, the finger goes through the
// lobby's screens in a fixed order of steps, each a tap on a button found by
// its name where a finger reaches it (the topmost widget there is the button
// or inside it), the back key, or a stage run the driver plays. It follows the
// guided tutorials and closes what covers the button it waits for (the
// arrival's cards and prompts, a reward); a step whose button never shows
// ends the run with the step and the button named. It also notes the frames
// the session's pictures are taken at, which the demo's picture run reads.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Engine;
struct Vector2;
}  // namespace eng

namespace replay_driver {

struct SessionStep {
    enum class Kind {
        Tap,   // the button of that name (the first whose path holds `under`, when given)
        Back,  // the back key
        Run,   // the stage run a PLAY started, played by the driver until the lobby is back
        Idle,  // the finger rests for `frames` (the lobby's timers run on)
    };
    Kind kind = Kind::Tap;
    std::string what;  // what the step is for, in the log and the failure line
    std::string button;
    std::string under;
    std::string picture;  // taken in the frame before the step acts
    int frames = 0;
    // Parts of the button (paths below it) that must show, or with a leading
    // '!' must not: which of many like-named entries of a list the finger takes.
    std::vector<std::string> marks;
};

class SessionPlan {
public:
    using Tap = std::function<void(eng::Vector2)>;

    SessionPlan();

    // Every frame, before the finger acts: notes the pictures the frame
    // shows. True while the finger should rest (a popup that opened a moment
    // ago settles first, as a player reads it before tapping).
    bool Observe(eng::Engine& engine, int64_t frame);
    // One frame of the session once the first run is back in the lobby.
    // False while a stage run is under way: the driver plays it.
    bool Act(eng::Engine& engine, int64_t frame, const Tap& tap);

    // Whether the session has begun (its first frame in the lobby has come).
    bool Started() const { return m_started; }
    bool Failed() const { return !m_failure.empty(); }
    bool Finished() const { return m_step >= m_steps.size(); }
    const std::string& failure() const { return m_failure; }
    // "FRAME NAME" a line, frames rising (the client's --screenshot-list).
    bool WritePictures(const std::filesystem::path& file) const;

private:
    bool FollowTutorial(eng::Engine& engine, const Tap& tap);
    bool Dismiss(eng::Engine& engine, const Tap& tap);
    void Picture(const std::string& name, int64_t frame);
    void Advance(int64_t frame);
    void Fail(eng::Engine& engine, const std::string& why);

    std::vector<SessionStep> m_steps;
    size_t m_step = 0;
    int64_t m_stepStart = -1;
    int64_t m_nextTap = 0;
    int64_t m_waited = 0;
    int m_scrolls = 0;
    bool m_started = false;
    bool m_runLeftLobby = false;
    std::string m_failure;

    std::map<int64_t, std::string> m_pictures;  // by frame
    std::map<std::string, int64_t> m_taken;     // by name
    std::map<const void*, int64_t> m_openedAt;  // each open popup's first frame
    std::string m_scene;
    int64_t m_sceneStart = 0;
    int m_battles = 0;
};

}  // namespace replay_driver
