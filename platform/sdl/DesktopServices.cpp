/*
 * Connects the engine's clipboard and address opening to SDL and to a spawned program.
 * InstallDesktopServices hands the engine ownership of both services.
 */
#include "platform/sdl/DesktopServices.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"

extern char** environ;

namespace eng {

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Error(std::string("Clipboard: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocates the text it returns, so it is copied first and then released with SDL's own
    // free.
    SDL_free(text);
    return out;
}

bool ExecUrlOpener::Open(const std::string& url) {
    // With no command, the address itself would become argv[0], the program to run.
    if (m_command.empty()) return false;
    std::vector<std::string> args = m_command;
    args.push_back(url);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // argv points into the strings of args, so args must stay unchanged until the spawn returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Error("Open URL: could not start " + m_command.front());
        return false;
    }
    // The opener returns at once or lives on; its exit is collected aside.
    std::thread([pid] {
        int status = 0;
        // Waiting reaps the child, which would otherwise remain a zombie after it exits.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void InstallDesktopServices(Engine& engine) {
    engine.SetClipboard(std::make_unique<SdlClipboard>());
    engine.SetUrlOpener(std::make_unique<ExecUrlOpener>());
}

}  // namespace eng
