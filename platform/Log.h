#pragma once
// The engine's log: information, warning and error lines, sent to every
// installed sink (standard error by default; tests install a capturing sink).

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether lines also go to standard error.
    static void SetConsoleEnabled(bool enabled);
    // Whether a line written now would go anywhere (the console or a sink), so
    // a line that costs something to make is made only when it will be read.
    static bool HasOutput();
};

// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    int m_sinkId = 0;
};

}  // namespace eng
