/*
 * Wraps std::filesystem calls in their error-code forms, so a failed lookup comes back as false,
 * an empty string or a message rather than a filesystem exception.
 */
#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

namespace eng {

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!DirectoryExists(path)) {
        error = "a file stands in the way";
        return false;
    }
    return true;
}

std::string CurrentDirectory() {
    std::error_code ec;
    // A failed lookup gives an empty path and so an empty result; the root "/" keeps its only
    // slash.
    std::string dir = std::filesystem::current_path(ec).string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace eng
