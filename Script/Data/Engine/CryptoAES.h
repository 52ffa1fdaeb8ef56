#pragma once
// AES (128-bit blocks, CBC mode, PKCS #7 padding) for the template-data
// container. The key length picks the key size: 16, 24 or 32 bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tamrelData {

class CryptoAES {
public:
    // A fresh random 32-byte key and 16-byte IV.
    static void CreateKeyIV(std::vector<uint8_t>& key, std::vector<uint8_t>& iv);

    // Over count bytes of src from offset. An empty source, key or IV (or a range
    // outside the source) throws std::invalid_argument naming the argument ("Src Data",
    // "Key", "Iv"). When the cipher itself fails (key or IV size, padding) the line
    // "Encrypt Error : {0}" / "Decrypt Error : {0}" goes to standard output and nothing comes back.
    static std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> src, int32_t offset, int32_t count,
                                                       std::span<const uint8_t> key, std::span<const uint8_t> iv);
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> src, int32_t offset, int32_t count,
                                                       std::span<const uint8_t> key, std::span<const uint8_t> iv);
};

}  // namespace tamrelData
