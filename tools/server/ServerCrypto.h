#pragma once
// What the local server needs of OpenSSL beyond the request cipher: random
// secrets, digests for stored secrets, base64url, Ed25519 signing keys kept in
// PEM files (mode 0600), and the self-signed TLS certificate of the HTTPS port.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace server {

// `bytes` random bytes from the operating system's generator, as base64url text.
std::string RandomToken(size_t bytes);
// SHA-256 of the text as lower-case hexadecimal: how secrets are stored.
std::string HashSecret(const std::string& secret);
// Constant-time comparison of two texts of the same length.
bool SecretEquals(const std::string& a, const std::string& b);

std::string Base64UrlEncode(const std::string& bytes);
// False for text that is not base64url (padding refused).
bool Base64UrlDecode(const std::string& text, std::string& bytes);

struct PkeyFree {
    void operator()(EVP_PKEY* key) const;
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Loads the private key of the file, or makes a new Ed25519 key and writes it
// there (mode 0600) when the file does not exist. Null with the reason on failure.
Pkey LoadOrMakeEd25519(const std::filesystem::path& file, std::string& error);
// The public half of a key, as a key of its own.
Pkey PublicOf(EVP_PKEY* key);
std::string SignEd25519(EVP_PKEY* key, const std::string& message);
bool VerifyEd25519(EVP_PKEY* publicKey, const std::string& message, const std::string& signature);

// Makes cert.pem and key.pem (mode 0600) in the folder when either is missing:
// a self-signed P-256 certificate for 127.0.0.1 and localhost.
bool EnsureTlsFiles(const std::filesystem::path& folder, std::string& error);

}  // namespace server
