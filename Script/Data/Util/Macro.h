/*
 * Splits and joins integers through unsigned types, so negative inputs keep their bit pattern and
 * right shifts bring in zeros.
 */
#pragma once
// Bit helpers of the data engine: words, bytes and 32-bit halves.

#include <array>
#include <cstdint>

namespace tamrelData {

struct Macro {
    static constexpr uint16_t HIWORD(int32_t value) {
        return static_cast<uint16_t>(static_cast<uint32_t>(value) >> 16);
    }
    static constexpr uint16_t LOWORD(int32_t value) { return static_cast<uint16_t>(static_cast<uint32_t>(value)); }
    static constexpr uint8_t HIBYTE(uint16_t value) { return static_cast<uint8_t>(value >> 8); }
    static constexpr uint8_t LOBYTE(uint16_t value) { return static_cast<uint8_t>(value); }
    // low is OR-ed in with all its 64 bits, so it must lie in 0 to 0xFFFFFFFF; a negative one
    // would set the whole upper half. MakeLong(1, 2) gives 0x100000002, which long2doubleInt
    // splits into {2, 1}.
    static constexpr int64_t MakeLong(int64_t high, int64_t low) {
        return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | static_cast<uint64_t>(low));
    }
    static constexpr int32_t HI32(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value) >> 32); }
    static constexpr int32_t LO32(int64_t value) { return static_cast<int32_t>(static_cast<uint64_t>(value)); }
    // Low half first, then the high half.
    static constexpr std::array<int32_t, 2> long2doubleInt(int64_t value) { return {LO32(value), HI32(value)}; }
};

}  // namespace tamrelData
