#include "framework/core/Security.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "framework/core/RunSetting.h"
#include "framework/core/Utf16.h"

namespace {

using Bytes = Security::Bytes;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Raises the failure with OpenSSL's queued reasons, leaving the queue empty
// so nothing of it reaches the next call.
[[noreturn]] void Fail(const std::string& what) {
    std::string reasons;
    while (unsigned long code = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        reasons += reasons.empty() ? ": " : "; ";
        reasons += buf;
    }
    ERR_clear_error();
    throw SecurityError(what + reasons);
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Deciphered or decoded bytes as text: invalid UTF-8 costs one character, not the text.
std::string ToText(const Bytes& bytes) {
    return utf16::ToValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// One whole buffer through a block cipher with PKCS #7 padding.
Bytes RunCipher(const EVP_CIPHER* cipher, const Bytes& key, const Bytes* iv, const Bytes& input, bool encrypt) {
    ERR_clear_error();
    const size_t keyLength = static_cast<size_t>(EVP_CIPHER_get_key_length(cipher));
    const size_t block = static_cast<size_t>(EVP_CIPHER_get_block_size(cipher));
    if (key.size() != keyLength)
        Fail("the key is " + std::to_string(key.size()) + " bytes, the cipher needs " + std::to_string(keyLength));
    if (iv && iv->size() != static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher)))
        Fail("the initialisation vector is " + std::to_string(iv->size()) + " bytes, the cipher needs " +
             std::to_string(EVP_CIPHER_get_iv_length(cipher)));
    if (!encrypt && (input.empty() || input.size() % block != 0))
        Fail("the ciphertext is " + std::to_string(input.size()) + " bytes, not a whole number of " +
             std::to_string(block) + "-byte blocks");
    if (input.size() > static_cast<size_t>(INT_MAX) - block) Fail("the input is too long");

    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail("cannot create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv ? iv->data() : nullptr, encrypt ? 1 : 0) != 1)
        Fail("cannot set up the cipher");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    Bytes out(input.size() + block);
    static const uint8_t kNothing = 0;
    int written = 0, last = 0;
    bool ok = EVP_CipherUpdate(ctx.get(), out.data(), &written, input.empty() ? &kNothing : input.data(),
                               static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) == 1;
    if (!ok) {
        // Nothing of a failed decipher is handed out or left in memory.
        OPENSSL_cleanse(out.data(), out.size());
        Fail(encrypt ? "encipher failed" : "decipher failed (bad padding or wrong key)");
    }
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

Bytes Digest(const EVP_MD* md, const uint8_t* data, size_t size) {
    ERR_clear_error();
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    static const uint8_t kNothing = 0;
    if (EVP_Digest(size ? data : &kNothing, size, out.data(), &length, md, nullptr) != 1) Fail("digest failed");
    out.resize(length);
    return out;
}

std::string Hex(const Bytes& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The UTF-16 (little-endian) bytes of UTF-8 text, bad bytes replaced by the engine's one policy (Utf16.h).
Bytes Utf16LE(const std::string& text) {
    const std::u16string units = utf16::FromUtf8(text);
    Bytes out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

// UTF-16 (little-endian) bytes as UTF-8 text; an unpaired surrogate or an odd last byte reads as U+FFFD.
std::string FromUtf16LE(const Bytes& bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    std::string out = utf16::ToUtf8(units);
    if (bytes.size() % 2 != 0) utf16::AppendUtf8(out, 0xFFFD);
    return out;
}

// The password-derived byte stream: PBKDF1 over SHA-1 for the first digest,
// then counter-prefixed digests of the next-to-last round for more bytes.
class PasswordBytes {
public:
    PasswordBytes(const std::string& password, const Bytes& salt, int rounds) {
        Bytes seed = ToBytes(password);
        seed.insert(seed.end(), salt.begin(), salt.end());
        m_base = Digest(EVP_sha1(), seed.data(), seed.size());
        for (int r = 1; r < rounds - 1; ++r) m_base = Digest(EVP_sha1(), m_base.data(), m_base.size());
    }
    Bytes GetBytes(size_t count) {
        while (m_buffer.size() - m_read < count) {
            Bytes block;
            if (m_blocks == 0) {
                block = Digest(EVP_sha1(), m_base.data(), m_base.size());
            } else {
                Bytes input = ToBytes(std::to_string(m_blocks));
                input.insert(input.end(), m_base.begin(), m_base.end());
                block = Digest(EVP_sha1(), input.data(), input.size());
            }
            ++m_blocks;
            m_buffer.insert(m_buffer.end(), block.begin(), block.end());
        }
        Bytes out(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_read),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_read + count));
        m_read += count;
        return out;
    }
    ~PasswordBytes() {
        OPENSSL_cleanse(m_base.data(), m_base.size());
        OPENSSL_cleanse(m_buffer.data(), m_buffer.size());
    }

private:
    Bytes m_base;
    Bytes m_buffer;
    size_t m_read = 0;
    int m_blocks = 0;
};

void DeriveKeyAndIV(const std::string& password, Bytes& key, Bytes& iv) {
    PasswordBytes generator(password, ToBytes(std::to_string(utf16::Length(password))), 100);
    key = generator.GetBytes(32);
    iv = generator.GetBytes(16);
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

void Security::EnsureKey() {
    if (!ReadSettingOncePerRun(s_keyRun, "/security/requestKey", m_strDefaultKey)) return;
    m_bUseSecurity = true;
    iv = m_strDefaultKey.substr(0, 16);
}

void Security::UseSecurity(bool use) {
    EnsureKey();
    m_bUseSecurity = use;
}

std::string Security::GetDefaultKey() {
    EnsureKey();
    return m_bUseSecurity ? m_strDefaultKey : "";
}

void Security::ChangeDefaultKey(const std::string& key) {
    EnsureKey();
    m_strDefaultKey = key;
    // Made from the stored key even while security is off, so switching it
    // back on finds a vector that matches the key.
    iv = m_strDefaultKey.substr(0, 16);
}

std::string Security::MakeIV() { return GetDefaultKey().substr(0, 16); }

std::string Security::GetIV() {
    EnsureKey();
    return iv;
}

std::string Security::AESEncrypt256(const std::string& text, const std::string& key) {
    EnsureKey();
    if (!m_bUseSecurity) return text;
    return AESEncrypt256(text, key, iv);
}

std::string Security::AESDecrypt256(const std::string& text, const std::string& key) {
    EnsureKey();
    if (!m_bUseSecurity) return text;
    return AESDecrypt256(text, key, iv);
}

std::string Security::AESEncrypt256(const std::string& text, const std::string& key, const std::string& ivText) {
    Bytes vector = ToBytes(ivText);
    return ToBase64(RunCipher(EVP_aes_256_cbc(), ToBytes(key), &vector, ToBytes(text), true));
}

std::string Security::AESDecrypt256(const std::string& text, const std::string& key, const std::string& ivText) {
    Bytes vector = ToBytes(ivText);
    return ToText(RunCipher(EVP_aes_256_cbc(), ToBytes(key), &vector, FromBase64(text), false));
}

Security::Bytes Security::Encrypt3DEString(const Bytes& value, const Bytes& key) {
    return RunCipher(key.size() == 24 ? EVP_des_ede3_ecb() : EVP_des_ede_ecb(), key, nullptr, value, true);
}

Security::Bytes Security::Decrypt3DEString(const Bytes& value, const Bytes& key) {
    return RunCipher(key.size() == 24 ? EVP_des_ede3_ecb() : EVP_des_ede_ecb(), key, nullptr, value, false);
}

#define TAMREL_DIGEST_FORMS(Name, md)                                                    \
    Security::Bytes Security::Make##Name##Hash(const Bytes& value) {                     \
        return Digest(md(), value.data(), value.size());                                 \
    }                                                                                    \
    Security::Bytes Security::Make##Name##Hash(const std::string& text) {                \
        return Digest(md(), reinterpret_cast<const uint8_t*>(text.data()), text.size()); \
    }                                                                                    \
    std::string Security::Make##Name##HashToString(const std::string& text) { return Hex(Make##Name##Hash(text)); }

TAMREL_DIGEST_FORMS(MD5, EVP_md5)
TAMREL_DIGEST_FORMS(SHA1, EVP_sha1)
TAMREL_DIGEST_FORMS(SHA256, EVP_sha256)
TAMREL_DIGEST_FORMS(SHA384, EVP_sha384)
TAMREL_DIGEST_FORMS(SHA512, EVP_sha512)
#undef TAMREL_DIGEST_FORMS

std::string Security::MD5(const std::string& text) {
    EnsureKey();
    return m_bUseSecurity ? MakeMD5HashToString(text) : text;
}

std::string Security::Base64Encode(const std::string& text) {
    EnsureKey();
    return m_bUseSecurity ? ToBase64(ToBytes(text)) : text;
}

std::string Security::Base64Decode(const std::string& text) {
    EnsureKey();
    return m_bUseSecurity ? ToText(FromBase64(text)) : text;
}

std::string Security::AESEncrypt128(const std::string& text, const std::string& password) {
    EnsureKey();
    if (!m_bUseSecurity) return text;
    Bytes key, vector;
    DeriveKeyAndIV(password, key, vector);
    std::string out = ToBase64(RunCipher(EVP_aes_256_cbc(), key, &vector, Utf16LE(text), true));
    OPENSSL_cleanse(key.data(), key.size());
    return out;
}

std::string Security::AESDecrypt128(const std::string& text, const std::string& password) {
    EnsureKey();
    if (!m_bUseSecurity) return text;
    Bytes key, vector;
    DeriveKeyAndIV(password, key, vector);
    Bytes plain;
    try {
        plain = RunCipher(EVP_aes_256_cbc(), key, &vector, FromBase64(text), false);
    } catch (...) {
        OPENSSL_cleanse(key.data(), key.size());
        throw;
    }
    OPENSSL_cleanse(key.data(), key.size());
    return FromUtf16LE(plain);
}

std::string Security::ToBase64(const Bytes& bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX) / 4 * 3) throw SecurityError("the input is too long for Base64");
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    static const uint8_t kNothing = 0;
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.empty() ? &kNothing : bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

Security::Bytes Security::FromBase64(const std::string& text) {
    // White space may appear anywhere; the rest must be whole groups of four
    // with at most two padding characters at the very end.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) throw SecurityError("the text is not Base64 (its length is not a multiple of 4)");
    size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i + padding < clean.size(); ++i)
        if (!IsBase64Char(clean[i])) throw SecurityError("the text is not Base64 (unexpected character)");
    if (clean.empty()) return {};
    if (clean.size() > static_cast<size_t>(INT_MAX)) throw SecurityError("the text is too long");
    Bytes out(clean.size() / 4 * 3);
    ERR_clear_error();
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) Fail("the text is not Base64");
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}
