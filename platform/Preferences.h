#pragma once
// The device's key-value preference store (int, float, string). Backed by a
// JSON file in the persistent data folder, written atomically on Save; with no
// file path it lives in memory only (tests).

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace eng {

class Preferences {
public:
    Preferences() = default;
    // Loads the file when it exists. A file that cannot be read is kept aside
    // as "<name>.corrupt" and the store starts empty, so nothing is overwritten blindly.
    explicit Preferences(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    bool HasKey(const std::string& key) const { return m_values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file (temporary file and rename). False, with an error logged, on failure.
    bool Save();
    bool IsDirty() const { return m_dirty; }
    const std::filesystem::path& FilePath() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(const std::string& key, Value v);
    std::map<std::string, Value> m_values;
    std::filesystem::path m_file;
    bool m_dirty = false;
};

// Writes bytes to a file through a temporary file in the same folder and a
// rename, so a crash never leaves a half-written file. False on failure.
// `permissions` are the new file's mode bits (less the process's mask); a
// secret is written 0600, so it is never readable by others, not even
// between the write and the rename.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string* error = nullptr,
                         unsigned permissions = 0644);

// Test hook: runs after the temporary file is written and flushed, just before
// the rename. Returning false stops the write there, as if the process had died
// at that moment: the temporary file stays behind, the target is untouched and
// WriteFileAtomically reports failure. An empty function removes the hook.
using AtomicWriteHook = std::function<bool(const std::filesystem::path& temporary)>;
void SetAtomicWriteHook(AtomicWriteHook hook);

}  // namespace eng
