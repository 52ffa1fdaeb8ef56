/*
 * Turns a resource path into file bytes. The path is first checked purely as text, then joined to
 * the content folder from the running engine's settings, and tried as written before the known
 * extensions. Nothing is cached, so each load reads the disk again.
 */
#include "platform/TextAssets.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

namespace {

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty vector, which callers can tell from the nullopt of a missing
    // one.
    return bytes;
}

}  // namespace

std::filesystem::path ContentFolder() {
    Engine* engine = Engine::Current();
    return engine ? engine->settings().GetPath("/folders/content") : std::filesystem::path();
}

bool IsSafeAssetPath(std::string_view path) {
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return false;
    // System calls end a name at the first NUL, so the file opened would differ from the path
    // checked.
    if (path.find('\0') != std::string_view::npos) return false;
    // A drive letter ("C:") is absolute elsewhere; refuse it everywhere.
    if (path.size() >= 2 && path[1] == ':') return false;
    // Compares whole segments: "a/../b" is refused at its second one, while "a..b" is a single
    // segment and passes.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::vector<uint8_t>> LoadTextAsset(std::string_view path) {
    if (!IsSafeAssetPath(path)) {
        Log::Error("Text asset path refused (absolute or leaving the content folder): " + std::string(path));
        return std::nullopt;
    }
    std::filesystem::path folder = ContentFolder();
    if (path.empty() || folder.empty()) return std::nullopt;
    std::filesystem::path file = folder / std::filesystem::path(std::string(path));
    if (auto bytes = ReadRegularFile(file)) return bytes;
    for (const char* ext : {".bytes", ".txt", ".json"}) {
        // Starts again from the bare path each time and appends, so "v1.2" becomes "v1.2.bytes"
        // and keeps its own dot.
        std::filesystem::path candidate = file;
        candidate += ext;
        if (auto bytes = ReadRegularFile(candidate)) return bytes;
    }
    return std::nullopt;
}

}  // namespace eng
