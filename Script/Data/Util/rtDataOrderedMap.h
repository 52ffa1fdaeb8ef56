#pragma once
// A map that enumerates its entries in the order they were added, with one hash
// probe per lookup. The template tables rely on this order: rows keep file
// order, tables keep the order in which they were first seen.
//
// The entries sit in one vector; the index is an open-addressed table of
// positions into it (no allocation per entry), at most half full.

#include <cstddef>
#include <cstdint>
#include <functional>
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
        if (2 * (m_entries.size() + 1) > m_slots.size()) Rehash(2 * (m_entries.size() + 1));
        size_t at = Start(key);
        for (; m_slots[at] != 0; at = (at + 1) & Mask())
            if (m_entries[m_slots[at] - 1].first == key) return false;
        m_entries.emplace_back(key, std::move(value));
        m_slots[at] = static_cast<uint32_t>(m_entries.size());
        return true;
    }
    bool Contains(const K& key) const { return Position(key) != kAbsent; }
    V* Find(const K& key) {
        const size_t at = Position(key);
        return at == kAbsent ? nullptr : &m_entries[at].second;
    }
    const V* Find(const K& key) const {
        const size_t at = Position(key);
        return at == kAbsent ? nullptr : &m_entries[at].second;
    }
    // The value by copy, or a value-initialised one (null for pointers) when the key is absent.
    V Get(const K& key) const {
        const V* value = Find(key);
        return value ? *value : V{};
    }
    bool Erase(const K& key) {
        const size_t at = Position(key);
        if (at == kAbsent) return false;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        // The later entries moved down by one: the index is made again.
        Rehash(m_slots.size());
        return true;
    }
    void Clear() {
        m_entries.clear();
        m_slots.clear();
    }
    // Room for that many entries without growing.
    void Reserve(size_t count) {
        m_entries.reserve(count);
        if (2 * count > m_slots.size()) Rehash(2 * count);
    }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const Entry& front() const { return m_entries.front(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    static constexpr size_t kAbsent = static_cast<size_t>(-1);

    size_t Mask() const { return m_slots.size() - 1; }
    // The hash's bits mixed, as the standard hash of an integer is the integer itself.
    size_t Start(const K& key) const {
        uint64_t h = static_cast<uint64_t>(std::hash<K>{}(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return static_cast<size_t>(h) & Mask();
    }
    size_t Position(const K& key) const {
        if (m_slots.empty()) return kAbsent;
        for (size_t at = Start(key); m_slots[at] != 0; at = (at + 1) & Mask())
            if (m_entries[m_slots[at] - 1].first == key) return m_slots[at] - 1;
        return kAbsent;
    }
    // An index of at least that many slots (a power of two) over the entries.
    void Rehash(size_t slots) {
        size_t capacity = 8;
        while (capacity < slots) capacity *= 2;
        m_slots.assign(capacity, 0);
        for (size_t i = 0; i < m_entries.size(); ++i) {
            size_t at = Start(m_entries[i].first);
            while (m_slots[at] != 0) at = (at + 1) & Mask();
            m_slots[at] = static_cast<uint32_t>(i + 1);
        }
    }

    std::vector<Entry> m_entries;
    // Position + 1 of an entry; 0 for an empty slot.
    std::vector<uint32_t> m_slots;
};

}  // namespace tamrelData
