/*
 * Keeps one process-wide set of sinks behind a mutex and passes written lines to them, and to
 * standard error while the console is on. LogCapture works through a sink of its own: it registers
 * on construction, stores lines under a separate mutex and unregisters on destruction.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>

namespace eng {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
};
LogState& State() {
    // Built on first use, so logging works even from static constructors elsewhere.
    static LogState s;
    return s;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Sinks are copied under the lock and called after it is released: std::mutex is not
    // recursive, so a sink that logs or removes a sink would otherwise deadlock.
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(State().mutex);
        for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
        console = State().console;
    }
    // A string_view need not end in a zero byte, so the length is passed along.
    if (console) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    for (auto& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids only count up, so a removed id is not handed to the next sink.
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

bool Log::HasOutput() {
    std::lock_guard lock(State().mutex);
    return State().console || !State().sinks.empty();
}

LogCapture::LogCapture() {
    m_sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_sinkId); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (auto& l : m_lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    for (auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Takes no lock itself, since Count locks the same mutex.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const { return Count(level, fragment) > 0; }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (auto& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace eng
