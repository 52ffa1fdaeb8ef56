#include "framework/core/Security.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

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

using ByteView = std::span<const uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
ByteView ViewOf(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
// Deciphered or decoded bytes as text: invalid UTF-8 costs one character, not the text.
std::string ToText(const Bytes& bytes) {
    return utf16::ToValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
uint8_t* BytesOf(std::string& text) { return reinterpret_cast<uint8_t*>(text.data()); }

// A cipher's key, vector and block lengths.
struct CipherSizes {
    size_t key, iv, block;
};
CipherSizes SizesOf(const EVP_CIPHER* cipher) {
    return {static_cast<size_t>(EVP_CIPHER_get_key_length(cipher)),
            static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher)),
            static_cast<size_t>(EVP_CIPHER_get_block_size(cipher))};
}

// What every cipher run checks before it starts.
void CheckCipherRun(const CipherSizes& sizes, size_t keySize, const ByteView* iv, size_t inputSize, bool encrypt) {
    if (keySize != sizes.key)
        Fail("the key is " + std::to_string(keySize) + " bytes, the cipher needs " + std::to_string(sizes.key));
    if (iv && iv->size() != sizes.iv)
        Fail("the initialisation vector is " + std::to_string(iv->size()) + " bytes, the cipher needs " +
             std::to_string(sizes.iv));
    if (!encrypt && (inputSize == 0 || inputSize % sizes.block != 0))
        Fail("the ciphertext is " + std::to_string(inputSize) + " bytes, not a whole number of " +
             std::to_string(sizes.block) + "-byte blocks");
    if (inputSize > static_cast<size_t>(INT_MAX) - sizes.block) Fail("the input is too long");
}

// The whole input through a context already set up, with PKCS #7 padding,
// written at `out`, which has `room` bytes: the input and one block, or for
// a decipher at least the input (a decipher may run in place, out == in).
// Returns the bytes written; a failure wipes the room and raises.
size_t RunPrepared(EVP_CIPHER_CTX* ctx, const uint8_t* in, size_t size, uint8_t* out, size_t room, bool encrypt) {
    static const uint8_t kNothing = 0;
    int written = 0, last = 0;
    bool ok = EVP_CipherUpdate(ctx, out, &written, size == 0 ? &kNothing : in, static_cast<int>(size)) == 1 &&
              EVP_CipherFinal_ex(ctx, out + written, &last) == 1;
    if (!ok) {
        // Nothing of a failed decipher is handed out or left in memory.
        OPENSSL_cleanse(out, room);
        Fail(encrypt ? "encipher failed" : "decipher failed (bad padding or wrong key)");
    }
    return static_cast<size_t>(written) + static_cast<size_t>(last);
}

// One whole buffer through a block cipher with PKCS #7 padding, on a context of its own.
Bytes RunCipher(const EVP_CIPHER* cipher, ByteView key, const ByteView* iv, ByteView input, bool encrypt) {
    ERR_clear_error();
    CheckCipherRun(SizesOf(cipher), key.size(), iv, input.size(), encrypt);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail("cannot create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv ? iv->data() : nullptr, encrypt ? 1 : 0) != 1)
        Fail("cannot set up the cipher");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    Bytes out(input.size() + static_cast<size_t>(EVP_CIPHER_get_block_size(cipher)));
    out.resize(RunPrepared(ctx.get(), input.data(), input.size(), out.data(), out.size(), encrypt));
    return out;
}

// The request cipher runs for every request and reply, so each thread keeps
// one context per direction and keys it once: a call with the same key only
// sets the vector. The key kept is the body key every client ships; the
// password-derived keys never come here. A failure resets the context, so
// nothing of a failed run stays in it.
class BodyCipher {
public:
    static BodyCipher& ForThread(bool encrypt) {
        thread_local BodyCipher encipher(true), decipher(false);
        return encrypt ? encipher : decipher;
    }
    BodyCipher(const BodyCipher&) = delete;
    BodyCipher& operator=(const BodyCipher&) = delete;
    ~BodyCipher() { OPENSSL_cleanse(m_key, sizeof m_key); }

    // Checks the run and readies the context for it.
    EVP_CIPHER_CTX* Prepare(ByteView key, ByteView iv, size_t inputSize) {
        // Clearing walks every slot of the thread's error queue; it is almost always empty
        // already, and a look at its first entry is cheaper than the walk.
        if (ERR_peek_error() != 0) ERR_clear_error();
        // The request cipher's lengths never change: asked of the library once.
        static const CipherSizes kSizes = SizesOf(EVP_aes_256_cbc());
        CheckCipherRun(kSizes, key.size(), &iv, inputSize, m_encrypt);
        if (!m_ctx) {
            m_ctx.reset(EVP_CIPHER_CTX_new());
            if (!m_ctx) Fail("cannot create a cipher context");
        }
        const bool keyed = m_keyed && std::memcmp(m_key, key.data(), sizeof m_key) == 0;
        if (keyed) {
            if (EVP_CipherInit_ex(m_ctx.get(), nullptr, nullptr, nullptr, iv.data(), -1) != 1)
                Reset("cannot set up the cipher");
            return m_ctx.get();
        }
        m_keyed = false;
        if (EVP_CipherInit_ex(m_ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), m_encrypt ? 1 : 0) != 1)
            Reset("cannot set up the cipher");
        EVP_CIPHER_CTX_set_padding(m_ctx.get(), 1);
        std::memcpy(m_key, key.data(), sizeof m_key);
        m_keyed = true;
        return m_ctx.get();
    }

    // Runs through RunPrepared; a failure resets the context before it raises.
    size_t Run(const uint8_t* in, size_t size, uint8_t* out, size_t room) {
        try {
            return RunPrepared(m_ctx.get(), in, size, out, room, m_encrypt);
        } catch (...) {
            Forget();
            throw;
        }
    }

private:
    explicit BodyCipher(bool encrypt) : m_encrypt(encrypt) {}
    void Forget() {
        if (m_ctx) EVP_CIPHER_CTX_reset(m_ctx.get());
        OPENSSL_cleanse(m_key, sizeof m_key);
        m_keyed = false;
    }
    [[noreturn]] void Reset(const std::string& what) {
        Forget();
        Fail(what);
    }

    CipherContext m_ctx;
    uint8_t m_key[32] = {};
    bool m_keyed = false;
    bool m_encrypt;
};

// --- Base64 ---

constexpr uint8_t kPad = 0x40;  // '='
constexpr uint8_t kBad = 0x80;  // anything outside the alphabet, white space included

constexpr std::array<uint8_t, 256> MakeBase64Values() {
    std::array<uint8_t, 256> values{};
    for (auto& v : values) v = kBad;
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i) values[static_cast<uint8_t>(kAlphabet[i])] = i;
    values['='] = kPad;
    return values;
}
constexpr std::array<uint8_t, 256> kBase64Values = MakeBase64Values();

bool IsBase64Char(char c) { return kBase64Values[static_cast<uint8_t>(c)] < 64; }

// Decodes text that is whole groups of four alphabet characters, the last
// group ending in at most two '=', into `out` (Bytes or std::string). False,
// with `out` undefined, for anything else (white space included): the
// careful reading below then finds what is wrong.
template <class Out>
bool DecodePlainBase64(std::string_view text, Out& out) {
    const size_t n = text.size();
    if (n % 4 != 0 || n > static_cast<size_t>(INT_MAX)) return false;
    if (n == 0) {
        out.clear();
        return true;
    }
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t l0 = kBase64Values[in[n - 4]], l1 = kBase64Values[in[n - 3]];
    const uint8_t l2 = kBase64Values[in[n - 2]], l3 = kBase64Values[in[n - 1]];
    size_t padding = 0;
    if ((l0 | l1) >= 64) return false;
    if (l3 == kPad) {
        padding = l2 == kPad ? 2 : 1;
        if (padding == 1 && l2 >= 64) return false;
    } else if ((l2 | l3) >= 64) {
        return false;
    }
    out.resize(n / 4 * 3 - padding);
    auto* o = reinterpret_cast<uint8_t*>(out.data());
    uint8_t seen = 0;
    for (const uint8_t* last = in + n - 4; in < last; in += 4, o += 3) {
        const uint8_t a = kBase64Values[in[0]], b = kBase64Values[in[1]], c = kBase64Values[in[2]],
                      d = kBase64Values[in[3]];
        seen |= a | b | c | d;
        const uint32_t v = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | d;
        o[0] = static_cast<uint8_t>(v >> 16);
        o[1] = static_cast<uint8_t>(v >> 8);
        o[2] = static_cast<uint8_t>(v);
    }
    if (seen >= 64) return false;
    const uint32_t v = (uint32_t{l0} << 18) | (uint32_t{l1} << 12) | (uint32_t{l2 & 63u} << 6) | (l3 & 63u);
    o[0] = static_cast<uint8_t>(v >> 16);
    if (padding < 2) o[1] = static_cast<uint8_t>(v >> 8);
    if (padding < 1) o[2] = static_cast<uint8_t>(v);
    return true;
}

// Base64 text into `out`. White space may appear anywhere; the rest must be
// whole groups of four with at most two padding characters at the very end.
template <class Out>
void DecodeBase64(std::string_view text, Out& out) {
    if (DecodePlainBase64(text, out)) return;
    // Not plain: white space to drop, or something wrong to name.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) throw SecurityError("the text is not Base64 (its length is not a multiple of 4)");
    size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i + padding < clean.size(); ++i)
        if (!IsBase64Char(clean[i])) throw SecurityError("the text is not Base64 (unexpected character)");
    if (clean.size() > static_cast<size_t>(INT_MAX)) throw SecurityError("the text is too long");
    if (!DecodePlainBase64(clean, out)) throw SecurityError("the text is not Base64");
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
    BodyCipher& cipher = BodyCipher::ForThread(true);
    cipher.Prepare(ViewOf(key), ViewOf(ivText), text.size());
    Bytes sealed(text.size() + 16);
    sealed.resize(cipher.Run(ViewOf(text).data(), text.size(), sealed.data(), sealed.size()));
    return ToBase64(sealed);
}

std::string Security::AESDecrypt256(const std::string& text, const std::string& key, const std::string& ivText) {
    // The ciphertext is decoded straight into the result and deciphered there in place.
    std::string plain;
    DecodeBase64(text, plain);
    BodyCipher& cipher = BodyCipher::ForThread(false);
    cipher.Prepare(ViewOf(key), ViewOf(ivText), plain.size());
    plain.resize(cipher.Run(BytesOf(plain), plain.size(), BytesOf(plain), plain.size()));
    utf16::MakeValidUtf8(plain);
    return plain;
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
    const ByteView iv = vector;
    std::string out = ToBase64(RunCipher(EVP_aes_256_cbc(), key, &iv, Utf16LE(text), true));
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
        const ByteView iv = vector;
        plain = RunCipher(EVP_aes_256_cbc(), key, &iv, FromBase64(text), false);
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
    Bytes out;
    DecodeBase64(text, out);
    return out;
}
