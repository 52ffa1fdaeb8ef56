#pragma once
// A map from an object's address to a value, in one flat table (open
// addressing, linear probing): a look-up reads one slot, where a node-based
// map reads its bucket and then a node elsewhere in the heap. Pools look up
// every instance handed back this way, thousands a frame.
//
// The table grows when it is half full, so room made with Reserve means no
// allocation afterwards. Removal shifts the following slots back instead of
// leaving markers, so look-ups stay short however many removals are made.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Value>
class AddressIndex {
public:
    // Room for `count` entries without growing.
    void Reserve(size_t count) {
        if (2 * count > m_slots.size()) Rehash(std::bit_ceil(2 * count));
    }

    // The value kept for the address, or null.
    Value* Find(const void* key) {
        if (m_count == 0 || !key) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            if (m_slots[i].key == key) return &m_slots[i].value;
            if (!m_slots[i].key) return nullptr;
        }
    }

    // Keeps the value for the address (a null address is never kept).
    void Set(const void* key, Value value) {
        if (!key) return;
        // A key already kept takes no room: a table filled to its reserve must not grow for it.
        if (Value* kept = Find(key)) {
            *kept = value;
            return;
        }
        if (2 * (m_count + 1) > m_slots.size()) Rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
        size_t i = Home(key);
        while (m_slots[i].key && m_slots[i].key != key) i = (i + 1) & Mask();
        if (!m_slots[i].key) ++m_count;
        m_slots[i] = {key, value};
    }

    void Erase(const void* key) {
        if (m_count == 0 || !key) return;
        size_t i = Home(key);
        while (m_slots[i].key != key) {
            if (!m_slots[i].key) return;
            i = (i + 1) & Mask();
        }
        // Every later entry of the run that may sit in the freed slot moves back into it.
        for (size_t j = (i + 1) & Mask(); m_slots[j].key; j = (j + 1) & Mask()) {
            const size_t home = Home(m_slots[j].key);
            // Whether the entry's home lies cyclically outside (i, j]: then i is on its probe path.
            if (((j - home) & Mask()) >= ((j - i) & Mask())) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = {};
        --m_count;
    }

    size_t size() const { return m_count; }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    size_t Mask() const { return m_slots.size() - 1; }
    size_t Home(const void* key) const {
        // Fibonacci hashing of the address: objects of one size differ in their middle bits.
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(bits >> (64 - std::countr_zero(m_slots.size())));
    }

    void Rehash(size_t capacity) {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(capacity, Slot{});
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.key) Set(slot.key, slot.value);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
