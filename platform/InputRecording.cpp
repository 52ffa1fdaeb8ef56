/*
 * Turns a run's keys, pointer events and window close into text lines, and such lines back into
 * input calls at the same frame numbers. The recorder's frame hook reads the input reports and
 * writes them out; the script parses lines into a map keyed by frame, from which FeedInput plays
 * the current frame's entry. Both sides go by the engine's frameCount and keep output pixels in
 * the text, converting through the engine's display. A script has to be loaded before its frames
 * come round.
 */
#include "platform/InputRecording.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

namespace {

const char* KeyName(KeyCode key) {
    switch (key) {
        case KeyCode::Escape: return "escape";
        case KeyCode::Home: return "home";
        case KeyCode::Menu: return "menu";
        case KeyCode::None: break;
    }
    return "none";
}

KeyCode KeyOfName(const std::string& name) {
    if (name == "escape") return KeyCode::Escape;
    if (name == "home") return KeyCode::Home;
    if (name == "menu") return KeyCode::Menu;
    return KeyCode::None;
}

const char* ActionName(Input::PointerAction a) {
    switch (a) {
        case Input::PointerAction::Down: return "down";
        case Input::PointerAction::Move: return "move";
        case Input::PointerAction::Up: return "up";
        case Input::PointerAction::Scroll: return "scroll";
    }
    return "down";
}

}  // namespace

// Fills frame and event as it reads, so both may be half written on false and count only on true.
// "12 key up home" gives frame 12 and a key event with down false.
bool ParseInputLine(const std::string& line, int64_t& frame, RecordedInput& event) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> frame) || frame < 1 || !(in >> word)) return false;
    if (word == "close") {
        event.kind = RecordedInput::Kind::Close;
    } else if (word == "key") {
        std::string state, name;
        if (!(in >> state >> name) || (state != "down" && state != "up")) return false;
        event.kind = RecordedInput::Kind::Key;
        event.key = {KeyOfName(name), state == "down"};
        if (event.key.key == KeyCode::None) return false;
    } else {
        Input::PointerAction action;
        if (word == "down")
            action = Input::PointerAction::Down;
        else if (word == "move")
            action = Input::PointerAction::Move;
        else if (word == "up")
            action = Input::PointerAction::Up;
        else if (word == "scroll")
            action = Input::PointerAction::Scroll;
        else
            return false;
        int64_t id;
        float x, y;
        // The id is held to 0 to 1000 before it is narrowed to int, and infinite or NaN
        // coordinates are refused here.
        if (!(in >> id >> x >> y) || id < 0 || id > 1000 || !std::isfinite(x) || !std::isfinite(y)) return false;
        event.kind = RecordedInput::Kind::Pointer;
        event.pointer = {action, static_cast<int>(id), {x, y}};
        // A wheel's turn follows its position: "scroll ID X Y DX DY".
        if (action == Input::PointerAction::Scroll) {
            float dx, dy;
            if (!(in >> dx >> dy) || !std::isfinite(dx) || !std::isfinite(dy)) return false;
            event.pointer.scroll = {dx, dy};
        }
    }
    // Anything left over refuses the line, so "12 close now" is not taken for a close.
    std::string rest;
    return !(in >> rest);
}

// Opening truncates, so an earlier file at this path is lost. After a failed open no hook is
// installed, m_hook stays 0 and Write does nothing.
InputRecorder::InputRecorder(Engine& engine, const std::filesystem::path& file, const std::string& header)
    : m_engine(engine), m_run(Engine::RunId()), m_out(file, std::ios::trunc) {
    m_ok = static_cast<bool>(m_out);
    if (!m_ok) {
        Log::Error("Cannot write the input recording " + file.string());
        return;
    }
    Write(header.empty() ? "# input recording: frame, event" : header);
    m_hook = engine.AddFrameHook(FramePhase::Input, [this] { RecordFrame(); });
}

InputRecorder::~InputRecorder() {
    // The engine may be gone by now, so m_engine is called only if the current engine has its
    // address and the run id is unchanged. The address alone could match a later engine.
    if (m_hook && Engine::Current() == &m_engine && Engine::RunId() == m_run) m_engine.RemoveFrameHook(m_hook);
}

void InputRecorder::Write(const std::string& line) {
    if (!m_ok) return;
    m_out << line << '\n';
    m_out.flush();  // what was played so far stays readable if the run ends abruptly
}

// Keys go out before pointer events, so a replay feeds a frame's keys first.
void InputRecorder::RecordFrame() {
    const Input& input = m_engine.input();
    std::string frame = std::to_string(m_engine.time().frameCount);
    for (const auto& k : input.keyReports()) Write(frame + " key " + (k.down ? "down " : "up ") + KeyName(k.key));
    for (const auto& p : input.pointerReports()) {
        char buf[96];
        const Vector2 at = m_engine.display().ScreenToOutput(p.position);
        // Nine significant digits bring a float back to the same value when read. The longest text
        // here is about 50 characters, well within buf.
        std::snprintf(buf, sizeof buf, " %s %d %.9g %.9g", ActionName(p.action), p.pointerId, at.x, at.y);
        std::string line = frame + buf;
        if (p.action == Input::PointerAction::Scroll) {
            std::snprintf(buf, sizeof buf, " %.9g %.9g", p.scroll.x, p.scroll.y);
            line += buf;
        }
        Write(line);
    }
}

void InputRecorder::RecordClose() { Write(std::to_string(m_engine.time().frameCount) + " close"); }

bool InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the input script " + file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// Adds to the events already held, so several texts can be merged. Frames may come in any order,
// and events of one frame keep theirs. Skipped lines do not make it return false.
bool InputScript::Parse(const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a CRLF line, which the binary read in Load keeps.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        int64_t frame = 0;
        RecordedInput event;
        if (!ParseInputLine(line, frame, event)) {
            Log::Warning(origin + ":" + std::to_string(number) + ": not an input event, skipped");
            continue;
        }
        m_frames[frame].push_back(event);
    }
    return true;
}

// With frames 3, 5 and 9 held, a call in frame 5 drops 3, plays 5 and leaves 9.
void InputScript::FeedInput(Engine& engine) {
    int64_t frame = engine.time().frameCount;
    // Events of frames already gone (a script started late) are dropped, not replayed out of place.
    while (!m_frames.empty() && m_frames.begin()->first < frame) m_frames.erase(m_frames.begin());
    auto it = m_frames.find(frame);
    if (it == m_frames.end()) return;
    // The events are moved out and their entry erased before playing, so a close handler may add
    // to the script without upsetting this loop, and a second call in the same frame does not
    // repeat them.
    std::vector<RecordedInput> events = std::move(it->second);
    m_frames.erase(it);
    Input& input = engine.input();
    for (const RecordedInput& e : events) {
        switch (e.kind) {
            case RecordedInput::Kind::Pointer: {
                const Vector2 at = engine.display().OutputToScreen(e.pointer.position);
                if (e.pointer.action == Input::PointerAction::Down)
                    input.PointerDown(at, e.pointer.pointerId);
                else if (e.pointer.action == Input::PointerAction::Move)
                    input.PointerMove(at, e.pointer.pointerId);
                else if (e.pointer.action == Input::PointerAction::Scroll)
                    input.PointerScroll(at, e.pointer.scroll, e.pointer.pointerId);
                else
                    input.PointerUp(at, e.pointer.pointerId);
                break;
            }
            case RecordedInput::Kind::Key:
                if (e.key.down)
                    input.PressKey(e.key.key);
                else
                    input.ReleaseKey(e.key.key);
                break;
            case RecordedInput::Kind::Close:
                if (m_onClose)
                    m_onClose();
                else
                    engine.Quit();
                break;
        }
    }
}

}  // namespace eng
