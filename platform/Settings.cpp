/*
 * Holds the settings tree and gives typed access to it. Each getter goes through Find, which turns
 * the path into a JSON pointer and yields null when nothing is there; the getter then checks the
 * stored type and returns the caller's fallback on a mismatch. The setters write straight into the
 * tree and create missing levels on the way. Constructors and assignments leave both objects with
 * a tree, so the other methods dereference it without a check.
 */
#include "platform/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

namespace eng {

namespace {
// A plain name gets a leading slash, so "store" becomes "/store"; an empty path stays empty and
// means the whole document.
nlohmann::json::json_pointer PointerOf(const std::string& path) {
    return nlohmann::json::json_pointer(path.empty() || path[0] == '/' ? path : "/" + path);
}
}  // namespace

Settings::Settings() : m_root(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::Settings(const nlohmann::json& root) : m_root(std::make_unique<nlohmann::json>(root)) {}
Settings::Settings(const Settings& other)
    : m_root(std::make_unique<nlohmann::json>(*other.m_root)), m_baseDir(other.m_baseDir) {}
// The source receives a fresh empty object in exchange, so it can still be read and set.
Settings::Settings(Settings&& other) noexcept
    : m_root(std::exchange(other.m_root, std::make_unique<nlohmann::json>(nlohmann::json::object()))),
      m_baseDir(std::move(other.m_baseDir)) {}
Settings& Settings::operator=(const Settings& other) {
    if (this != &other) {
        *m_root = *other.m_root;
        m_baseDir = other.m_baseDir;
    }
    return *this;
}
Settings& Settings::operator=(Settings&& other) noexcept {
    if (this != &other) {
        // After the swap the source holds this object's former tree, not an empty one.
        std::swap(m_root, other.m_root);
        m_baseDir = std::move(other.m_baseDir);
    }
    return *this;
}
Settings::~Settings() = default;

std::optional<Settings> Settings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Settings file not found: " + file.string());
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test catches.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Settings file is not a JSON object: " + file.string());
        return std::nullopt;
    }
    Settings s;
    *s.m_root = std::move(doc);
    s.m_baseDir = std::filesystem::absolute(file).parent_path();
    return s;
}

// The result points into the tree, so a later change to the settings may invalidate it. A
// malformed pointer throws while it is built and counts as not found.
const nlohmann::json* Settings::Find(const std::string& path) const {
    try {
        auto ptr = PointerOf(path);
        if (!m_root->contains(ptr)) return nullptr;
        return &m_root->at(ptr);
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

std::string Settings::GetString(const std::string& path, const std::string& fallback) const {
    auto* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int64_t Settings::GetInt(const std::string& path, int64_t fallback) const {
    auto* v = Find(path);
    // 3.0 is stored as floating point and gives the fallback here, while GetDouble accepts both 3
    // and 3.0.
    return v && v->is_number_integer() ? v->get<int64_t>() : fallback;
}

double Settings::GetDouble(const std::string& path, double fallback) const {
    auto* v = Find(path);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& path, bool fallback) const {
    auto* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

bool Settings::Has(const std::string& path) const { return Find(path) != nullptr; }

std::filesystem::path Settings::GetPath(const std::string& path, const std::filesystem::path& fallback) const {
    std::string s = GetString(path);
    // The fallback is returned as given, without being joined to the base folder.
    if (s.empty()) return fallback;
    std::filesystem::path p(s);
    if (p.is_relative() && !m_baseDir.empty()) p = m_baseDir / p;
    return p.lexically_normal();
}

void Settings::Set(const std::string& path, const nlohmann::json& value) { (*m_root)[PointerOf(path)] = value; }
void Settings::SetString(const std::string& path, std::string value) { (*m_root)[PointerOf(path)] = std::move(value); }
void Settings::SetInt(const std::string& path, int64_t value) { (*m_root)[PointerOf(path)] = value; }
void Settings::SetDouble(const std::string& path, double value) { (*m_root)[PointerOf(path)] = value; }
void Settings::SetBool(const std::string& path, bool value) { (*m_root)[PointerOf(path)] = value; }

}  // namespace eng
