/*
 * Keeps typed preferences in a map and stores them as one JSON object. The constructor fills the
 * map from the file; setting and deleting change only the map and mark it dirty, and nothing
 * reaches the disk until Save. Save hands the whole text to WriteFileAtomically, which writes and
 * flushes a temporary file, calls the hook if one is set, and renames the file over the target.
 */
#include "platform/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

namespace eng {

namespace {
AtomicWriteHook& WriteHook() {
    static AtomicWriteHook hook;
    return hook;
}
}  // namespace

void SetAtomicWriteHook(AtomicWriteHook hook) { WriteHook() = std::move(hook); }

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string* error,
                         unsigned permissions) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    // A failure here is not reported on its own; the open below then fails and gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    // A temporary left by an earlier crash would keep its old mode.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(permissions));
    if (fd < 0) return fail("cannot open " + tmp.string());
    size_t done = 0;
    // A write may take only part of the bytes: if 4 of 10 go out, the next round starts at offset
    // 4 with 6 left. An interrupting signal only means trying again.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write " + tmp.string());
        }
        done += static_cast<size_t>(n);
    }
    // The bytes must be on disk before the rename, or a power loss could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot flush " + tmp.string());
    }
    if (WriteHook() && !WriteHook()(tmp)) {
        if (error) *error = "interrupted before replacing " + file.string();
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace " + file.string());
    }
    return true;
}

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(m_file, ec)) return;
    std::ifstream in(m_file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a syntax error or an empty file gives a discarded value. Valid
    // JSON that is not an object, such as [1], is set aside in the same way.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::filesystem::path aside = m_file;
        aside += ".corrupt";
        std::filesystem::rename(m_file, aside, ec);
        Log::Error("Preferences file " + m_file.string() + " is unreadable; kept as " + aside.string() +
                   " and starting empty");
        return;
    }
    // The integer test comes first because is_number is true for integers too. So 3 loads as int
    // and 3.0 as float; booleans, nulls, arrays and nested objects are skipped.
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer())
            m_values[key] = v.get<int>();
        else if (v.is_number())
            m_values[key] = v.get<float>();
        else if (v.is_string())
            m_values[key] = v.get<std::string>();
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // A value of another type counts as absent: nothing is converted, so GetInt on a stored 2.5
    // gives the default.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Preferences::Set(const std::string& key, Value v) {
    m_values[key] = std::move(v);
    m_dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
    if (m_values.erase(key)) m_dirty = true;
}

void Preferences::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

bool Preferences::Save() {
    if (m_file.empty()) {
        m_dirty = false;
        return true;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& entry : m_values) std::visit([&](auto& x) { doc[entry.first] = x; }, entry.second);
    std::string error;
    if (!WriteFileAtomically(m_file, doc.dump(1), &error)) {
        Log::Error("Preferences not saved: " + error);
        // m_dirty is left as it was, so unsaved changes still show and Save can be called again.
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace eng
