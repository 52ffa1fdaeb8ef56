#pragma once
// The app's settings file (JSON): cipher keys, server addresses, folders.
// Nothing of the kind is a literal in the code; every value is read here.
//
// The JSON tree is held behind a pointer so this header, which the engine's
// header includes, does not bring the JSON library to every file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class Settings {
public:
    Settings();
    explicit Settings(const nlohmann::json& root);
    Settings(const Settings& other);
    Settings(Settings&& other) noexcept;
    Settings& operator=(const Settings& other);
    Settings& operator=(Settings&& other) noexcept;
    ~Settings();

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

    // Plain values need nothing more; a JSON value (an object, an array)
    // needs <nlohmann/json.hpp> where it is made.
    template <class V>
    void Set(const std::string& path, const V& value) {
        if constexpr (std::is_same_v<V, bool>)
            SetBool(path, value);
        else if constexpr (std::is_integral_v<V>)
            SetInt(path, static_cast<int64_t>(value));
        else if constexpr (std::is_floating_point_v<V>)
            SetDouble(path, static_cast<double>(value));
        else if constexpr (std::is_convertible_v<const V&, std::string_view>)
            SetString(path, std::string(std::string_view(value)));
        else
            Set(path, static_cast<const nlohmann::json&>(value));
    }
    void Set(const std::string& path, const nlohmann::json& value);
    void SetString(const std::string& path, std::string value);
    void SetInt(const std::string& path, int64_t value);
    void SetDouble(const std::string& path, double value);
    void SetBool(const std::string& path, bool value);

    const nlohmann::json& Root() const { return *m_root; }
    const std::filesystem::path& BaseDirectory() const { return m_baseDir; }
    void SetBaseDirectory(std::filesystem::path dir) { m_baseDir = std::move(dir); }

private:
    const nlohmann::json* Find(const std::string& path) const;
    std::unique_ptr<nlohmann::json> m_root;  // never null
    std::filesystem::path m_baseDir;
};

}  // namespace eng
