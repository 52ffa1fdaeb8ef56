#pragma once
// The system clipboard. The engine starts with one kept in memory, which the
// headless program and the tests read back; the desktop window puts the
// system's own in its place.

#include <string>
#include <vector>

namespace eng {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

// Keeps the text, and every text ever put on it in order.
class RecordingClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override { m_history.push_back(text); }
    std::string GetText() const override { return m_history.empty() ? std::string() : m_history.back(); }
    const std::vector<std::string>& history() const { return m_history; }

private:
    std::vector<std::string> m_history;
};

}  // namespace eng
