// The content tool:
//   tamrel_content build [--settings FILE] [--source DIR] [--out DIR]
//   tamrel_content dump FILE
// `build` compiles the content sources into the resource folder (by default
// the settings' content folder); `dump` prints a template-data file's rows.

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "tools/content/ContentBuilder.h"

namespace {

// Returns 2, so a caller can tell a wrong command line from a build or dump that failed, which
// returns 1.
int Usage() {
    std::cerr << "usage: tamrel_content build [--settings FILE] [--source DIR] [--out DIR]\n"
                 "       tamrel_content dump FILE\n"
                 "  build   compiles the content sources (default: content) into the resource folder\n"
                 "          (default: the content folder of the settings, config/settings.json)\n"
                 "  dump    prints the rows of a template-data file (main or language) as JSON\n";
    return 2;
}

int RunBuild(int argc, char** argv) {
    std::filesystem::path settingsFile = "config/settings.json";
    std::filesystem::path source = "content";
    std::filesystem::path out;
    // Options start at index 2, after the program name and the word build. An option that comes
    // last without its value fails the i + 1 test and ends in the usage text, as an unknown word
    // does.
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--settings") && i + 1 < argc)
            settingsFile = argv[++i];
        else if (!std::strcmp(argv[i], "--source") && i + 1 < argc)
            source = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            out = argv[++i];
        else
            return Usage();
    }
    auto settings = eng::Settings::LoadFile(settingsFile);
    if (!settings) return 1;
    // The settings' folder is only a fallback: a folder given with --out is kept.
    if (out.empty()) out = settings->GetPath("/folders/content");
    if (out.empty()) {
        std::cerr << "tamrel_content: no --out folder and no /folders/content in " << settingsFile << "\n";
        return 1;
    }
    // The file cipher takes its key from the running engine's settings.
    eng::EngineOptions options;
    // The settings are moved from here on, so the output folder has to be read from them above.
    options.settings = std::move(*settings);
    eng::Engine engine(std::move(options));

    // The engine is not passed in, but it has to exist before this call and stay in scope until it
    // returns.
    content::BuildResult result = content::Build(source, out);
    // Error lines are printed whether or not the build succeeded; only result.ok decides the exit
    // code.
    for (const std::string& line : result.errors) std::cerr << "tamrel_content: " << line << "\n";
    if (!result.ok) {
        std::cerr << "tamrel_content: the content was not built (" << result.errors.size() << " faults)\n";
        return 1;
    }
    std::cout << "tamrel_content: built " << source.string() << " into " << out.string() << "\n";
    return 0;
}

int RunDump(int argc, char** argv) {
    // Exactly three arguments: the program, the word dump and one file.
    if (argc != 3) return Usage();
    std::string error;
    auto text = content::Dump(argv[2], error);
    if (!text) {
        std::cerr << "tamrel_content: " << error << "\n";
        return 1;
    }
    std::cout << *text << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && !std::strcmp(argv[1], "build")) return RunBuild(argc, argv);
    if (argc >= 2 && !std::strcmp(argv[1], "dump")) return RunDump(argc, argv);
    return Usage();
}
