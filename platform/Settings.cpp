#include "platform/Settings.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace eng {

namespace {
nlohmann::json::json_pointer PointerOf(const std::string& path) {
    return nlohmann::json::json_pointer(path.empty() || path[0] == '/' ? path : "/" + path);
}
}  // namespace

std::optional<Settings> Settings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Settings file not found: " + file.string());
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Settings file is not a JSON object: " + file.string());
        return std::nullopt;
    }
    Settings s(std::move(doc));
    s.m_baseDir = std::filesystem::absolute(file).parent_path();
    return s;
}

const nlohmann::json* Settings::Find(const std::string& path) const {
    try {
        auto ptr = PointerOf(path);
        if (!m_root.contains(ptr)) return nullptr;
        return &m_root.at(ptr);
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
    if (s.empty()) return fallback;
    std::filesystem::path p(s);
    if (p.is_relative() && !m_baseDir.empty()) p = m_baseDir / p;
    return p.lexically_normal();
}

void Settings::Set(const std::string& path, nlohmann::json value) { m_root[PointerOf(path)] = std::move(value); }

}  // namespace eng
