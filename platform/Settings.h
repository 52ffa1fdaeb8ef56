#pragma once
// The app's settings file (JSON): cipher keys, server addresses, folders.
// Nothing of the kind is a literal in the code; every value is read here.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

class Settings {
public:
    Settings() : m_root(nlohmann::json::object()) {}
    explicit Settings(nlohmann::json root) : m_root(std::move(root)) {}

    // Reads and parses the file; nullopt, with an error logged, when it cannot.
    // Relative folder values are later resolved against the file's folder.
    static std::optional<Settings> LoadFile(const std::filesystem::path& file);

    // Values by JSON pointer ("/server/baseUrl") or by a plain member name.
    std::string GetString(const std::string& path, const std::string& fallback = "") const;
    int64_t GetInt(const std::string& path, int64_t fallback = 0) const;
    double GetDouble(const std::string& path, double fallback = 0.0) const;
    bool GetBool(const std::string& path, bool fallback = false) const;
    bool Has(const std::string& path) const;
    // A folder or file value, resolved against the settings file's own folder when relative.
    std::filesystem::path GetPath(const std::string& path, const std::filesystem::path& fallback = {}) const;

    void Set(const std::string& path, nlohmann::json value);
    const nlohmann::json& Root() const { return m_root; }
    const std::filesystem::path& BaseDirectory() const { return m_baseDir; }
    void SetBaseDirectory(std::filesystem::path dir) { m_baseDir = std::move(dir); }

private:
    const nlohmann::json* Find(const std::string& path) const;
    nlohmann::json m_root;
    std::filesystem::path m_baseDir;
};

}  // namespace eng
