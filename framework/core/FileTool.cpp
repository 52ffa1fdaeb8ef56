/*
 * Lists files by folder and wildcard pattern. The StartAddFileList overloads build the folder
 * path, skip it when it is not a folder, and call AddMatching once per extension, which filters
 * the sorted entries through Matches and appends to m_listFile. Results accumulate over calls
 * until Clear; IsExistFile looks at the disk instead and leaves the list alone.
 */
#include "framework/core/FileTool.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "framework/core/TamrelFunction.h"
#include "framework/core/UnicodeText.h"

namespace fs = std::filesystem;

namespace tamrelEditor {

namespace {

// "*" matches any run of characters, "?" any one.
bool Matches(std::string_view name, std::string_view pattern) {
    // On a mismatch only the latest "*" is retried, taking one more character each time. With
    // "*.b" and "x.b.b", the star first takes "x", ".b" matches and the pattern ends too early;
    // the star grows to "x.b" and the rest matches.
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star starts by matching nothing; mark remembers where the name stood, so that it
            // can grow from there.
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool IsFolder(const std::string& path) {
    // With an error code, a failed check counts as "not a folder" instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// The folder's entries of one kind, sorted by name; nullopt when it cannot be listed.
std::optional<std::vector<fs::path>> Entries(const std::string& folder, bool folders) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::vector<fs::path> out;
    for (const fs::directory_entry& e : it) {
        // Kept apart from ec, so an entry whose kind cannot be read is left out without failing
        // the whole listing.
        std::error_code kind;
        if (folders ? e.is_directory(kind) : e.is_regular_file(kind)) out.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

bool FileTool::AddMatching(const std::string& folder, const std::string& pattern) {
    auto files = Entries(folder, false);
    if (!files) return false;
    for (const fs::path& file : *files) {
        std::string name = file.filename().string();
        if (Matches(name, pattern)) m_listFile.push_back({name, file.stem().string(), folder});
    }
    return true;
}

void FileTool::StartAddFileList(const std::vector<std::string>& folderNames, const std::vector<std::string>& extensions,
                                const std::string& localPath) {
    for (const std::string& folderName : folderNames) {
        std::string folder = localPath + folderName;
        if (!IsFolder(folder)) continue;
        // A folder that cannot be listed ends its own extension loop only; the next folder is
        // still tried.
        for (const std::string& ext : extensions)
            if (!AddMatching(folder, "*." + ext)) break;
    }
}

void FileTool::StartAddFileList(const std::vector<std::string>& folderNames, const std::string& extension,
                                const std::string& localPath) {
    StartAddFileList(folderNames, std::vector<std::string>{extension}, localPath);
}

void FileTool::StartAddFileList(const std::string& folderName, const std::string& extensions,
                                const std::string& localPath, bool subfolders) {
    std::string folder = localPath + folderName;
    if (!IsFolder(folder)) return;
    // Child paths already contain the local path, so the recursion passes an empty one. The
    // children's files are appended before this folder's own.
    if (subfolders)
        if (auto children = Entries(folder, true))
            for (const fs::path& child : *children) StartAddFileList(child.string(), extensions, "", true);
    std::vector<std::string> list;
    TamrelFunction::ParsingStringSpit(list, extensions, ',');
    for (const std::string& ext : list)
        if (!AddMatching(folder, "*." + ext)) break;
}

bool FileTool::IsExistFileName(std::string_view fileName) const {
    std::string wanted = utext::ToLower(fileName);
    return std::any_of(m_listFile.begin(), m_listFile.end(),
                       [&](const stFileItem& item) { return utext::ToLower(item.strFileName) == wanted; });
}

bool FileTool::IsExistFile(const std::string& folderName, const std::string& pattern, const std::string& localPath) {
    std::string folder = localPath + folderName;
    if (!IsFolder(folder)) return false;
    auto files = Entries(folder, false);
    return files && std::any_of(files->begin(), files->end(),
                                [&](const fs::path& f) { return Matches(f.filename().string(), pattern); });
}

}  // namespace tamrelEditor
