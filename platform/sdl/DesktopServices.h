#pragma once
// The desktop's device services: the system clipboard, and the opening of
// addresses by the desktop's opener program, started with an argument list
// (never through a shell, so no address is read as a command).

#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/UrlOpener.h"

namespace eng {

class Engine;

class SdlClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

class ExecUrlOpener : public UrlOpener {
public:
    // The program and its leading arguments; the address is the last argument.
    explicit ExecUrlOpener(std::vector<std::string> command = {"xdg-open"}) : m_command(std::move(command)) {}
    bool Open(const std::string& url) override;

private:
    std::vector<std::string> m_command;
};

// Puts the desktop's clipboard and opener into the engine.
void InstallDesktopServices(Engine& engine);

}  // namespace eng
