/*
 * Encrypts and decrypts byte ranges through OpenSSL's EVP interface and makes random keys. Both
 * public directions go through Run, which checks the arguments, picks the cipher from the key
 * length and passes the data through one cipher context. Bad arguments throw, while a wrong key or
 * IV size or a cipher failure writes a console line and returns nullopt, so callers have to handle
 * both.
 */
#include "Script/Data/Engine/CryptoAES.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Script/Data/Util/rtDataFormat.h"

namespace tamrelData {

namespace {

constexpr size_t kDefaultKeySize = 32;
constexpr size_t kBlockSize = 16;

// Takes the oldest queued error, usually the root cause, and empties the rest of the queue so that
// a later failure does not report a stale one. The fallback text is used when nothing was queued.
std::string OpenSslError(const char* fallback) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return fallback;
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    return buf;
}

void Console(const std::string& line) { rtDataConsoleWrite(line); }

// Null for any other length, which Run reports as a failure instead of throwing.
const EVP_CIPHER* CipherForKey(size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

void CheckArguments(std::span<const uint8_t> src, int32_t offset, int32_t count, std::span<const uint8_t> key,
                    std::span<const uint8_t> iv) {
    if (src.empty()) throw std::invalid_argument("Src Data");
    if (key.empty()) throw std::invalid_argument("Key");
    if (iv.empty()) throw std::invalid_argument("Iv");
    // The sum is made in 64 bits: offset 2147483647 with count 1 would overflow an int32_t and
    // could slip past the range check.
    if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > static_cast<int64_t>(src.size()))
        throw std::invalid_argument("Src Data");
}

std::optional<std::vector<uint8_t>> Run(bool encrypt, std::span<const uint8_t> src, int32_t offset, int32_t count,
                                        std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    CheckArguments(src, offset, count, key, iv);
    const char* label = encrypt ? "Encrypt Error : " : "Decrypt Error : ";
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (!cipher) {
        Console(label + std::string("key length ") + std::to_string(key.size()) + " is not 16, 24 or 32 bytes");
        return std::nullopt;
    }
    if (iv.size() != kBlockSize) {
        Console(label + std::string("IV length ") + std::to_string(iv.size()) + " is not 16 bytes");
        return std::nullopt;
    }
    // The context is freed on every way out; a failed allocation leaves it null, which the first
    // test of the chain below catches.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so a full extra block is reserved: 16 bytes of input encrypt to
    // 32, and 20 also to 32.
    std::vector<uint8_t> out(static_cast<size_t>(count) + kBlockSize);
    int written = 0, last = 0;
    // The steps must run in this order, and the first failure stops the chain. The final step
    // writes the last block right behind what the update wrote, hence the offset by written.
    bool ok = ctx && EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx.get(), out.data(), &written, src.data() + offset, count) == 1 &&
              EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) == 1;
    if (!ok) {
        Console(label + OpenSslError(encrypt ? "encryption failed" : "bad padding or wrong key"));
        return std::nullopt;
    }
    // Cuts the spare room off: 32 encrypted bytes that hold 20 bytes of data start with a 48-byte
    // buffer and end with 20.
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

}  // namespace

void CryptoAES::CreateKeyIV(std::vector<uint8_t>& key, std::vector<uint8_t>& iv) {
    // Both vectors get their full size first, because RAND_bytes fills existing storage and does
    // not grow it.
    key.assign(kDefaultKeySize, 0);
    iv.assign(kBlockSize, 0);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1 ||
        RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
        // Without a working random source no key is made; the encipher step then refuses it.
        key.clear();
        // Both are emptied even if only the IV failed, so a caller never holds half a pair; Run
        // throws on the empty key.
        iv.clear();
    }
}

std::optional<std::vector<uint8_t>> CryptoAES::Encrypt(std::span<const uint8_t> src, int32_t offset, int32_t count,
                                                       std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    return Run(true, src, offset, count, key, iv);
}

std::optional<std::vector<uint8_t>> CryptoAES::Decrypt(std::span<const uint8_t> src, int32_t offset, int32_t count,
                                                       std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    return Run(false, src, offset, count, key, iv);
}

}  // namespace tamrelData
