#pragma once
// The library's cipher, hash and Base64 helpers.
//
// The request cipher protects every request and reply body: AES-256 in CBC
// mode with PKCS #7 padding and Base64 text outside, keyed by the UTF-8 bytes
// of a 32-character key text, with the first 16 characters of the default key
// as the initialisation vector. The default key is the settings value
// "/security/requestKey" of the running engine until ChangeDefaultKey
// replaces it; a new engine run starts again from the setting.
//
// Failures (text that is not Base64, a wrong length, bad padding, a key of the
// wrong size) raise SecurityError to the caller.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class SecurityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Security {
public:
    using Bytes = std::vector<uint8_t>;

    // Whether the text operations transform at all; on from the start.
    static void UseSecurity(bool use);
    // The default key while security is on, "" while it is off.
    static std::string GetDefaultKey();
    // Stores the key and makes the vector from it.
    static void ChangeDefaultKey(const std::string& key);
    // The first 16 characters of GetDefaultKey().
    static std::string MakeIV();
    // The initialisation vector in use: the first 16 characters of the stored key.
    static std::string GetIV();

    // The request cipher. The vector is always the stored one, whatever key is passed.
    static std::string AESEncrypt256(const std::string& text, const std::string& key);
    static std::string AESDecrypt256(const std::string& text, const std::string& key);
    // The same cipher under an explicit key and vector, whatever the stored
    // ones are; it reads no shared state, so a peer (a loopback server on its
    // own thread) can use it beside the client.
    static std::string AESEncrypt256(const std::string& text, const std::string& key, const std::string& ivText);
    static std::string AESDecrypt256(const std::string& text, const std::string& key, const std::string& ivText);

    // Triple-DES, ECB mode, PKCS #7 padding; a 16-byte key gives the two-key form, 24 bytes the three-key one.
    static Bytes Encrypt3DEString(const Bytes& value, const Bytes& key);
    static Bytes Decrypt3DEString(const Bytes& value, const Bytes& key);

    // Digests of bytes, of a text's UTF-8 bytes, and the latter as lower-case hexadecimal text.
    static Bytes MakeMD5Hash(const Bytes& value);
    static Bytes MakeMD5Hash(const std::string& text);
    static std::string MakeMD5HashToString(const std::string& text);
    static Bytes MakeSHA1Hash(const Bytes& value);
    static Bytes MakeSHA1Hash(const std::string& text);
    static std::string MakeSHA1HashToString(const std::string& text);
    static Bytes MakeSHA256Hash(const Bytes& value);
    static Bytes MakeSHA256Hash(const std::string& text);
    static std::string MakeSHA256HashToString(const std::string& text);
    static Bytes MakeSHA384Hash(const Bytes& value);
    static Bytes MakeSHA384Hash(const std::string& text);
    static std::string MakeSHA384HashToString(const std::string& text);
    static Bytes MakeSHA512Hash(const Bytes& value);
    static Bytes MakeSHA512Hash(const std::string& text);
    static std::string MakeSHA512HashToString(const std::string& text);
    // The MD5 hexadecimal digest of the text; the text itself while security is off.
    static std::string MD5(const std::string& text);

    // Base64 of a text's UTF-8 bytes and back; the text unchanged while security is off.
    static std::string Base64Encode(const std::string& text);
    static std::string Base64Decode(const std::string& text);

    // Password-based AES: key and vector derived from the password (PBKDF1 over
    // SHA-1, 100 rounds, salted with the password's length in decimal), the text
    // enciphered as UTF-16 (little-endian), Base64 text outside.
    static std::string AESEncrypt128(const std::string& text, const std::string& password);
    static std::string AESDecrypt128(const std::string& text, const std::string& password);

    // Base64 of bytes and back; text that is not Base64 raises SecurityError.
    static std::string ToBase64(const Bytes& bytes);
    static Bytes FromBase64(const std::string& text);

private:
    // Loads the key from the settings once per engine run.
    static void EnsureKey();

    static inline std::string m_strDefaultKey;
    static inline bool m_bUseSecurity = true;
    static inline std::string iv;
    // The engine run whose settings the key came from.
    static inline uint64_t s_keyRun = UINT64_MAX;
};
