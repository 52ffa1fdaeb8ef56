#pragma once
// Writing the tool's outputs. An output name is a relative name inside the
// folder given ("..", absolute names and NUL are refused). The bytes go to a
// new temporary file in the target's own folder, are flushed to the disk and
// only then take the target's name, so an error or a kill never leaves a
// half-written target; an existing target is replaced only when asked.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace author {

// The target inside the folder; throws InputError for a name that would leave it.
std::filesystem::path ResolveOutput(const std::filesystem::path& folder, std::string_view name);

struct WriteOptions {
    // Replace an existing target.
    bool force = false;
    // Called once half of the bytes are in the temporary file (a test stops the process there).
    std::function<void()> afterPartialWrite;
};

// Writes the bytes whole or not at all; false with the reason otherwise.
bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, const WriteOptions& options,
                std::string& error);

}  // namespace author
