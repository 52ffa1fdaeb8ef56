#pragma once
// Single bits of 32-bit and 64-bit flag sets, and two halves packed into one
// value. The item's low five bits (32-bit sets) or six bits (64-bit sets)
// select the bit, so item 32 on a 32-bit set is bit 0 and item -1 the highest
// bit. Everything is computed unsigned, so the highest bit is an ordinary one.

#include <cstdint>

class BitwiseOperation {
public:
    BitwiseOperation() = default;

    static void SetBitSet(int32_t& _nSet, int32_t _nItem) {
        _nSet = static_cast<int32_t>(Bits32(_nSet) | Mask32(_nItem));
    }
    static void ClearBitSet(int32_t& _nSet, int32_t _nItem) {
        _nSet = static_cast<int32_t>(Bits32(_nSet) & ~Mask32(_nItem));
    }
    static bool CheckBitSet(int32_t _nSet, int32_t _nItem) { return (Bits32(_nSet) & Mask32(_nItem)) != 0; }
    static void SetBitSet(uint32_t& _nSet, int32_t _nItem) { _nSet |= Mask32(_nItem); }
    static void ClearBitSet(uint32_t& _nSet, int32_t _nItem) { _nSet &= ~Mask32(_nItem); }
    static bool CheckBitSet(uint32_t _nSet, int32_t _nItem) { return ((_nSet >> (_nItem & 31)) & 1u) == 1u; }

    static void SetBitSet(int64_t& _lSet, int32_t _nItem) {
        _lSet = static_cast<int64_t>(Bits64(_lSet) | Mask64(_nItem));
    }
    static void ClearBitSet(int64_t& _lSet, int32_t _nItem) {
        _lSet = static_cast<int64_t>(Bits64(_lSet) & ~Mask64(_nItem));
    }
    static bool CheckBitSet(int64_t _lSet, int32_t _nItem) { return (Bits64(_lSet) & Mask64(_nItem)) != 0; }
    static void SetBitSet(uint64_t& _lSet, int32_t _nItem) { _lSet |= Mask64(_nItem); }
    static void ClearBitSet(uint64_t& _lSet, int32_t _nItem) { _lSet &= ~Mask64(_nItem); }
    static bool CheckBitSet(uint64_t _lSet, int32_t _nItem) { return ((_lSet >> (_nItem & 63)) & 1u) == 1u; }

    // low OR (hi shifted up by 32); low is not masked, so a negative low fills the high half.
    static void MakeLong(int64_t& _lResult, int64_t _lHi, int64_t _lLow) {
        _lResult = static_cast<int64_t>(Bits64(_lLow) | (Bits64(_lHi) << 32));
    }
    // low OR (hi shifted up by 16); low is not masked either.
    static void MakeParam(int32_t& _nResult, int32_t _nHi, int32_t _nLow) {
        _nResult = static_cast<int32_t>(Bits32(_nLow) | (Bits32(_nHi) << 16));
    }

private:
    static uint32_t Bits32(int32_t v) { return static_cast<uint32_t>(v); }
    static uint64_t Bits64(int64_t v) { return static_cast<uint64_t>(v); }
    static uint32_t Mask32(int32_t item) { return 1u << (item & 31); }
    static uint64_t Mask64(int32_t item) { return uint64_t{1} << (item & 63); }
};
