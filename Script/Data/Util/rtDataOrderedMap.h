#pragma once
// A map that enumerates its entries in the order they were added, with one hash
// probe per lookup. The template tables rely on this order: rows keep file
// order, tables keep the order in which they were first seen.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tamrelData {

template <class K, class V>
class rtDataOrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // False, changing nothing, when the key is present.
    bool Add(const K& key, V value) {
        if (m_position.count(key)) return false;
        m_position.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return true;
    }
    bool Contains(const K& key) const { return m_position.count(key) != 0; }
    V* Find(const K& key) {
        auto it = m_position.find(key);
        return it == m_position.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_position.find(key);
        return it == m_position.end() ? nullptr : &m_entries[it->second].second;
    }
    // The value by copy, or a value-initialised one (null for pointers) when the key is absent.
    V Get(const K& key) const {
        const V* value = Find(key);
        return value ? *value : V{};
    }
    bool Erase(const K& key) {
        auto it = m_position.find(key);
        if (it == m_position.end()) return false;
        size_t at = it->second;
        m_position.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < m_entries.size(); ++i) m_position[m_entries[i].first] = i;
        return true;
    }
    void Clear() {
        m_entries.clear();
        m_position.clear();
    }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const Entry& front() const { return m_entries.front(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<K, size_t> m_position;
};

}  // namespace tamrelData
