/*
 * Wraps OpenSSL for random tokens, secret digests, base64url text, Ed25519 keys and signatures,
 * and the certificate of the local HTTPS port. Both key makers, for Ed25519 and for TLS, pass the
 * key through PrivatePem to WritePrivateFile, so private keys reach the disk one way. File and key
 * set-up reports failure by a null or false result with a reason in `error`, while RandomToken and
 * SignEd25519 throw std::runtime_error. No state is kept between calls; what lasts is in the
 * files.
 */
#include "tools/server/ServerCrypto.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "framework/core/Security.h"

namespace server {

namespace {

struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};

// Writes the text to a new file readable by its owner only.
bool WritePrivateFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the target in one step. A reader finds the old file or the complete new one.
    std::filesystem::path temp = file;
    temp += ".tmp";
    // The mode given here counts only when the file is created. A leftover .tmp file keeps its old
    // mode until the fchmod below, which comes before any key text is written.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        error = "cannot write " + temp.string();
        return false;
    }
    ::fchmod(fd, 0600);
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
    // written.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            error = "cannot write " + temp.string();
            return false;
        }
        written += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// No cipher is passed, so the PEM text holds the key unencrypted and its protection rests on the
// file mode. The text belongs to the BIO and is copied into the string before the BIO is freed.
std::string PrivatePem(EVP_PKEY* key) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

}  // namespace

// Defined here so that the header needs only the forward declaration of EVP_PKEY, and users of
// Pkey need no OpenSSL headers.
void PkeyFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

// The result is longer than `bytes`, as each 3 bytes become 4 characters: 32 bytes give 43
// characters.
std::string RandomToken(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("random generator failed");
    return Base64UrlEncode(raw);
}

std::string HashSecret(const std::string& secret) { return Security::MakeSHA256HashToString(secret); }

// The size test comes first because CRYPTO_memcmp reads the same number of bytes from both texts.
// Unequal lengths return at once, so only the content is compared in constant time.
bool SecretEquals(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64UrlEncode(const std::string& bytes) {
    std::string text = Security::ToBase64(Security::Bytes(bytes.begin(), bytes.end()));
    while (!text.empty() && text.back() == '=') text.pop_back();
    // Swaps the two characters that have a special meaning in URLs. The bytes FB FF are \"+/8=\"
    // in base64 and leave here as \"-_8\".
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

bool Base64UrlDecode(const std::string& text, std::string& bytes) {
    // Four characters carry three bytes, so a remainder of 2 or 3 characters stands for one or two
    // bytes. A remainder of 1 holds only 6 bits, less than a byte, and no padding could complete
    // it.
    if (text.size() % 4 == 1) return false;
    std::string standard;
    standard.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '-')
            standard.push_back('+');
        else if (c == '_')
            standard.push_back('/');
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            standard.push_back(c);
        else
            return false;
    }
    while (standard.size() % 4) standard.push_back('=');
    try {
        // `bytes` is assigned only after the whole text has decoded, so a refused text leaves the
        // caller's value as it was.
        Security::Bytes raw = Security::FromBase64(standard);
        bytes.assign(raw.begin(), raw.end());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

Pkey LoadOrMakeEd25519(const std::filesystem::path& file, std::string& error) {
    if (std::filesystem::exists(file)) {
        // A file that exists but cannot be read or holds another kind of key is an error. It is
        // never replaced, since a new key could not verify what the old one signed.
        FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) {
            error = "cannot read " + file.string();
            return nullptr;
        }
        Pkey key(PEM_read_PrivateKey(in, nullptr, nullptr, nullptr));
        std::fclose(in);
        if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) {
            error = file.string() + " holds no Ed25519 private key";
            return nullptr;
        }
        return key;
    }
    Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) {
        error = "cannot make an Ed25519 key";
        return nullptr;
    }
    // The new key is returned only once it is saved. Otherwise signatures would be made with a key
    // that is lost when the process ends.
    if (!WritePrivateFile(file, PrivatePem(key.get()), error)) return nullptr;
    return key;
}

Pkey PublicOf(EVP_PKEY* key) {
    // An Ed25519 public key is 32 raw bytes. Rebuilding a key from them alone gives an object
    // without the private half, owned by the caller apart from `key`.
    unsigned char raw[32];
    size_t size = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key, raw, &size) != 1) return nullptr;
    return Pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw, size));
}

std::string SignEd25519(EVP_PKEY* key, const std::string& message) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(64, '\0');
    size_t size = signature.size();
    // The digest argument is null because Ed25519 does its own hashing. For the same reason the
    // message is signed in one call, not fed in pieces.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        throw std::runtime_error("signing failed");
    signature.resize(size);
    return signature;
}

bool VerifyEd25519(EVP_PKEY* publicKey, const std::string& message, const std::string& signature) {
    if (signature.size() != 64) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, publicKey) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

bool EnsureTlsFiles(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path certFile = folder / "cert.pem";
    std::filesystem::path keyFile = folder / "key.pem";
    // Both files must be present. If one is missing both are made anew, because a certificate fits
    // only the key it was made with.
    if (std::filesystem::exists(certFile) && std::filesystem::exists(keyFile)) return true;

    Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    std::unique_ptr<X509, X509Free> cert(X509_new());
    if (!key || !cert) {
        error = "cannot make the TLS key";
        return false;
    }
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    std::string serial = RandomToken(12);
    // The serial is built from the character codes of the token's first 12 characters (12 bytes
    // give 16), not from the raw bytes. They are ASCII, so the number is positive and not zero.
    BIGNUM* serialNumber = BN_bin2bn(reinterpret_cast<const unsigned char*>(serial.data()), 12, nullptr);
    BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert.get()));
    BN_free(serialNumber);
    // Starting one hour in the past lets a client whose clock runs slightly behind accept the
    // certificate at once.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 825);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Local game server"), -1,
                               -1, 0);
    // Issuer and subject are the same name, as the certificate is signed with its own key.
    X509_set_issuer_name(cert.get(), name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate stands as both issuer and subject. The \"hash\" value of the key identifier
    // is computed from the subject's public key, so X509_set_pubkey has to come before this.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {
        {NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,digitalSignature,keyCertSign"},
        {NID_ext_key_usage, "serverAuth"},           {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
        {NID_subject_key_identifier, "hash"},
    };
    for (auto [nid, value] : extensions) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) {
            error = "cannot make the certificate's extensions";
            return false;
        }
        // X509_add_ext stores a copy, so the extension is still freed here.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // The signature covers every field set above, so changes to the certificate belong before this
    // call.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        error = "cannot sign the certificate";
        return false;
    }
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert.get());
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    std::string certPem(data, static_cast<size_t>(size));
    // The key is written first. If that fails, cert.pem has not been touched, and a missing one
    // stays missing, so the next call starts over.
    if (!WritePrivateFile(keyFile, PrivatePem(key.get()), error)) return false;
    std::ofstream out(certFile, std::ios::binary | std::ios::trunc);
    out << certPem;
    // Flushing brings out write errors that the stream's buffer would otherwise hide until after
    // the return.
    if (!out.flush()) {
        error = "cannot write " + certFile.string();
        return false;
    }
    return true;
}

}  // namespace server
