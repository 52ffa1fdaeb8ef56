#pragma once
// One bit per slot of a list, sixty-four to a word, for walks that visit only
// the marked slots of a long list (the bullets in flight, the attackers with
// work to do). Slots past the words are not marked; setting one is ignored,
// so the owner sizes the words with its list.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SlotBits {
    std::vector<uint64_t> words;

    // Words for `slots` slots, all clear.
    void Reset(size_t slots) { words.assign((slots + 63) / 64, 0); }
    // Room for slot `slot` (new words clear).
    void Cover(size_t slot) {
        if (slot / 64 >= words.size()) words.resize(slot / 64 + 1, 0);
    }
    void Set(size_t slot) {
        if (slot / 64 < words.size()) words[slot / 64] |= uint64_t{1} << (slot % 64);
    }
    void Clear(size_t slot) {
        if (slot / 64 < words.size()) words[slot / 64] &= ~(uint64_t{1} << (slot % 64));
    }
    void Set(size_t slot, bool on) {
        if (on)
            Set(slot);
        else
            Clear(slot);
    }
};
