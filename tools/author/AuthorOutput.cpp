/*
 * Vets an output name, then gives the bytes that name in a single step. ResolveOutput throws on a
 * bad name, while WriteWhole returns false and fills in the error text. WriteWhole fills and syncs
 * a temporary file beside the target, then renames or links it into place, so the target name is
 * touched last. Once the temporary file is open, success and failure both run on to the same close
 * and unlink.
 */
#include "tools/author/AuthorOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "tools/author/AuthorInput.h"

namespace author {
namespace {

// Reads errno, so build the message before another call can change it; WriteWhole does so ahead of
// its close and unlink.
std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// write may take fewer bytes than asked, so the loop drops what was taken and carries on. An empty
// view succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Syncs the folder entry, so the new name also survives a crash. Failure is not reported, since
// the target is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path ResolveOutput(const std::filesystem::path& folder, std::string_view name) {
    // Cut at the first NUL so that messages can print it.
    const std::string shown(name.begin(), std::find(name.begin(), name.end(), '\0'));
    if (name.empty()) throw InputError("the output name is empty");
    if (name.find('\0') != std::string_view::npos) throw InputError("the output name \"" + shown + "\" holds a NUL");
    const std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        throw InputError("the output name \"" + shown + "\" is absolute; give a name inside " + folder.string());
    // Compares whole components: "a/../b" is refused although it would stay inside, while "a..b"
    // passes.
    for (const auto& part : relative)
        if (part == "..") throw InputError("the output name \"" + shown + "\" leaves the folder " + folder.string());
    // Catches "sub/", whose last component is empty, as well as "." and "sub/.".
    if (!relative.has_filename() || relative.filename() == ".")
        throw InputError("the output name \"" + shown + "\" names no file");
    return folder / relative;
}

bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, const WriteOptions& options,
                std::string& error) {
    static std::atomic<unsigned> s_counter{0};
    std::error_code ec;
    const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : ".";
    if (!std::filesystem::is_directory(parent, ec)) {
        error = parent.string() + ": no such folder";
        return false;
    }
    if (std::filesystem::is_directory(target, ec)) {
        error = target.string() + ": is a folder";
        return false;
    }
    if (!options.force && std::filesystem::exists(target, ec)) {
        error = target.string() + ": exists; give --force to replace it";
        return false;
    }
    // The process id separates processes and the counter separates calls within one. Sharing the
    // target's folder keeps rename and link on one file system, which both require.
    const std::filesystem::path temp = parent / ("." + target.filename().string() + ".tmp-" +
                                                 std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason(temp.string() + ": cannot be made");
        return false;
    }
    const size_t half = bytes.size() / 2;
    bool ok = WriteAll(fd, bytes.substr(0, half));
    if (ok && options.afterPartialWrite) options.afterPartialWrite();
    ok = ok && WriteAll(fd, bytes.substr(half)) && ::fsync(fd) == 0;
    if (!ok) error = Reason(temp.string() + ": cannot be written");
    // close can report a late write error. An earlier failure keeps its own message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason(temp.string() + ": cannot be written");
    }
    if (ok) {
        if (options.force) {
            if (::rename(temp.c_str(), target.c_str()) != 0) {
                ok = false;
                error = Reason(target.string() + ": cannot be replaced");
            }
        } else if (::link(temp.c_str(), target.c_str()) != 0) {
            // A link never replaces: a target made meanwhile stays as it is.
            ok = false;
            error = errno == EEXIST ? target.string() + ": exists; give --force to replace it"
                                    : Reason(target.string() + ": cannot be made");
        }
    }
    ::unlink(temp.c_str());
    if (ok) SyncFolder(parent);
    return ok;
}

}  // namespace author
